// Le gabarit du fuseau en PDF : nombre de pages et étiquettes lus par
// pdfinfo et pdftotext, échelle mesurée sur les pages rendues par pdftoppm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commun/dossier_travail.h"
#include "commun/fuseaux_types.h"
#include "commun/poppler.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"

namespace nacelix::tests {
namespace {

class gabarit_pdf : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(commande("pdfinfo -v 2>&1; echo").empty());
        ASSERT_TRUE(ecrire_gabarit_pdf(g, plan, "cone.pdf").reussi());
    }
    dossier_travail dossier{false};
    gabarit g = construire_gabarit(fuseau_cone(), {});
    plan_pavage plan = planifier_pavage(g, format_papier::a4);
};

// Le document mesure 340 × 2040 mm : en A4 portrait, cadres de 190 × 277 mm
// avançant de 180 et 267 mm, 2 colonnes × 8 rangées ; plus la page d'aperçu.
TEST_F(gabarit_pdf, fuseau_haut_en_a4_chaque_page_porte_son_etiquette) {
    ASSERT_EQ(nombre_pages("cone.pdf"), 17);
    const std::vector<std::string> apercu = mots_page("cone.pdf", 1);
    EXPECT_TRUE(contient(apercu, "d'assemblage"));
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 2; ++k) {
            const std::string etiquette =
                std::string(1, static_cast<char>('A' + r)) + std::to_string(k + 1);
            const int page = 2 + 2 * r + k;
            const std::vector<std::string> mots = mots_page("cone.pdf", page);
            EXPECT_TRUE(contient(mots, etiquette)) << "page " << page;
            EXPECT_TRUE(contient(mots, std::to_string(page) + "/17")) << "page " << page;
            EXPECT_TRUE(contient(apercu, etiquette)) << "grille de l'aperçu";
        }
    }
}

// Rendu à 300 points par pouce : les traits mesurés doivent être à leur
// longueur en vraie grandeur, à 0,5 mm près (6 pixels).
TEST_F(gabarit_pdf, carre_de_controle_a_10_cm) {
    constexpr int ppp = 300;
    const rectangle_mm carre = page_apercu(g, plan).carre_controle;
    const image_page im = rendre_page("cone.pdf", 1, ppp);
    // Page A4 entière (595,28 points) : pdftoppm arrondit sa largeur au pixel supérieur.
    ASSERT_EQ(im.largeur, static_cast<int>(std::ceil(210 / 25.4 * ppp)));
    const double y = carre.y + 85, x = carre.x + 85;  // loin des textes du carré
    const double gauche = centre_trait(im, true, y, carre.x);
    const double droite = centre_trait(im, true, y, carre.droite());
    const double haut = centre_trait(im, false, x, carre.y);
    const double bas = centre_trait(im, false, x, carre.bas());
    EXPECT_NEAR(droite - gauche, 100, 0.5);
    EXPECT_NEAR(bas - haut, 100, 0.5);
}

// Le même carré, entier sur la feuille du titre, mesure 10 cm sur la page rendue.
TEST_F(gabarit_pdf, carre_de_controle_entier_sur_une_feuille) {
    constexpr int ppp = 300;
    const feuille* f = feuille_entiere(plan, g.carre_controle);
    ASSERT_NE(f, nullptr);
    const int page = 2 + static_cast<int>(f - plan.feuilles.data());
    const rectangle_mm cadre = plan.cadre();
    const rectangle_mm carre{cadre.x + g.carre_controle.x - f->zone.x,
                             cadre.y + g.carre_controle.y - f->zone.y, 100, 100};
    const image_page im = rendre_page("cone.pdf", page, ppp);
    const double y = carre.y + 85, x = carre.x + 85;
    EXPECT_NEAR(centre_trait(im, true, y, carre.droite()) - centre_trait(im, true, y, carre.x), 100,
                0.5);
    EXPECT_NEAR(centre_trait(im, false, x, carre.bas()) - centre_trait(im, false, x, carre.y), 100,
                0.5);
}

TEST_F(gabarit_pdf, barre_de_5_cm_d_une_feuille) {
    constexpr int ppp = 300;
    const rectangle_mm cadre = plan.cadre();
    const image_page im = rendre_page("cone.pdf", 2, ppp);
    // Les deux taquets verticaux aux bouts de la barre, sous son trait.
    const double y = plan.hauteur_page - marge_feuille + 3.4;
    const double gauche = centre_trait(im, true, y, cadre.droite() - 50);
    const double droite = centre_trait(im, true, y, cadre.droite());
    EXPECT_NEAR(droite - gauche, 50, 0.5);
}

// Deux feuilles l'une sous l'autre impriment la même bande de 10 mm du
// motif : la ligne médiane en tirets y a ses tirets aux mêmes endroits sur
// les deux, le motif continuant d'une feuille à l'autre (10 pixels par mm).
TEST_F(gabarit_pdf, tirets_continus_d_une_feuille_a_l_autre) {
    const double x = g.origine.x;  // la ligne médiane, dans le motif
    const feuille* haut = nullptr;
    const feuille* bas = nullptr;
    for (const feuille& f : plan.feuilles) {
        bas = plan.trouver(f.rangee + 1, f.colonne);
        if (bas != nullptr && f.zone.x + 1 < x && x < f.zone.droite() - 1 &&
            bas->zone.y + 10 < g.origine.y + g.geometrie.longueur) {
            haut = &f;
            break;
        }
    }
    ASSERT_NE(haut, nullptr);
    const rectangle_mm cadre = plan.cadre();
    const auto page = [&](const feuille* f) {
        return 2 + static_cast<int>(f - plan.feuilles.data());
    };
    const image_page ih = rendre_page("cone.pdf", page(haut), 254);
    const image_page ib = rendre_page("cone.pdf", page(bas), 254);
    int pareils = 0, sombres = 0, n = 0;
    for (double y = bas->zone.y + 0.5; y < bas->zone.y + 9.5; y += 0.1, ++n) {
        const bool h = ih.sombre_mm(cadre.x + x - haut->zone.x, cadre.y + y - haut->zone.y);
        const bool b = ib.sombre_mm(cadre.x + x - bas->zone.x, cadre.y + y - bas->zone.y);
        pareils += h == b;
        sombres += b;
    }
    EXPECT_GT(sombres, n / 4);  // des tirets…
    EXPECT_LT(sombres, n - 5);  // … et des blancs
    EXPECT_GE(pareils, n - 3) << pareils << " sur " << n;
}

}  // namespace
}  // namespace nacelix::tests
