// Le gabarit du fuseau en PDF : nombre de pages et étiquettes lus par
// pdfinfo et pdftotext, échelle mesurée sur les pages rendues par pdftoppm ;
// puis le chemin de l'utilisateur depuis la fenêtre du rapport.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "commun/dossier_travail.h"
#include "commun/fuseaux_types.h"
#include "fenetres/dialogue_gabarit.h"
#include "fenetres/gabarit_pdf.h"
#include "fenetres/informations.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

using nacelix::tests::fuseau_cone;

// Sortie d'une commande de poppler-utils (paquet installé par les scripts du dépôt).
std::string commande(const std::string& c) {
    std::string sortie;
    FILE* f = ::popen((c + " 2>/dev/null").c_str(), "r");
    if (f == nullptr) return sortie;
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;)
        sortie.append(tampon, n);
    ::pclose(f);
    return sortie;
}

int nombre_pages(const std::string& pdf) {
    std::istringstream info(commande("pdfinfo " + pdf));
    for (std::string ligne; std::getline(info, ligne);)
        if (ligne.starts_with("Pages:")) return std::stoi(ligne.substr(6));
    return -1;
}

// Lignes du texte d'une page, blancs de bord retirés.
std::vector<std::string> lignes_page(const std::string& pdf, int page) {
    std::istringstream texte(commande("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                      std::to_string(page) + " " + pdf + " -"));
    std::vector<std::string> lignes;
    for (std::string l; std::getline(texte, l);) {
        std::istringstream mots(l);
        for (std::string mot; mots >> mot;) lignes.push_back(mot);
    }
    return lignes;
}

bool contient(const std::vector<std::string>& mots, const std::string& mot) {
    return std::find(mots.begin(), mots.end(), mot) != mots.end();
}

class gabarit_pdf : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(commande("pdfinfo -v 2>&1; echo").empty());
        ASSERT_TRUE(fenetres::ecrire_gabarit_pdf(g, plan, "cone.pdf").reussi());
    }
    dossier_travail dossier{false};
    gabarit g = construire_gabarit(fuseau_cone(), {});
    plan_pavage plan = planifier_pavage(g, format_papier::a4);
};

// Le document mesure 340 × 2040 mm : en A4 portrait, cadres de 190 × 277 mm
// avançant de 180 et 267 mm, 2 colonnes × 8 rangées ; plus la page d'aperçu.
TEST_F(gabarit_pdf, fuseau_haut_en_a4_chaque_page_porte_son_etiquette) {
    ASSERT_EQ(nombre_pages("cone.pdf"), 17);
    const std::vector<std::string> apercu = lignes_page("cone.pdf", 1);
    EXPECT_TRUE(contient(apercu, "d'assemblage"));
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 2; ++k) {
            const std::string etiquette =
                std::string(1, static_cast<char>('A' + r)) + std::to_string(k + 1);
            const int page = 2 + 2 * r + k;
            const std::vector<std::string> mots = lignes_page("cone.pdf", page);
            EXPECT_TRUE(contient(mots, etiquette)) << "page " << page;
            EXPECT_TRUE(contient(mots, std::to_string(page) + "/17")) << "page " << page;
            EXPECT_TRUE(contient(apercu, etiquette)) << "grille de l'aperçu";
        }
    }
}

// Image en niveaux de gris (PGM binaire de pdftoppm -gray).
struct image_grise {
    int largeur = 0, hauteur = 0;
    std::vector<unsigned char> pixels;
    bool sombre(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
                      static_cast<std::size_t>(x)] < 128;
    }
};

image_grise rendre_page(const std::string& pdf, int page, int ppp) {
    commande("pdftoppm -gray -r " + std::to_string(ppp) + " -f " + std::to_string(page) + " -l " +
             std::to_string(page) + " -singlefile " + pdf + " rendu");
    std::ifstream f("rendu.pgm", std::ios::binary);
    image_grise im;
    std::string magique;
    int maximum = 0;
    f >> magique >> im.largeur >> im.hauteur >> maximum;
    f.get();
    im.pixels.resize(static_cast<std::size_t>(im.largeur) * static_cast<std::size_t>(im.hauteur));
    f.read(reinterpret_cast<char*>(im.pixels.data()),
           static_cast<std::streamsize>(im.pixels.size()));
    return im;
}

// Centre, en mm, du trait sombre le plus proche de `attendu` (mm) le long
// d'une ligne (horizontale) ou d'une colonne de pixels passant à `fixe` mm.
double centre_trait(const image_grise& im, int ppp, bool horizontal, double fixe, double attendu) {
    const double px_mm = ppp / 25.4;
    const int f = static_cast<int>(std::lround(fixe * px_mm));
    const int debut = static_cast<int>((attendu - 3) * px_mm);
    const int fin = static_cast<int>((attendu + 3) * px_mm);
    double meilleur = NAN;
    for (int i = debut; i <= fin;) {
        const auto noir = [&](int j) { return horizontal ? im.sombre(j, f) : im.sombre(f, j); };
        if (!noir(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j <= fin && noir(j)) ++j;
        const double centre = (i + j - 1) / 2.0 / px_mm;
        if (std::isnan(meilleur) || std::abs(centre - attendu) < std::abs(meilleur - attendu))
            meilleur = centre;
        i = j;
    }
    return meilleur;
}

// Rendu à 300 points par pouce : les traits mesurés doivent être à leur
// longueur en vraie grandeur, à 0,5 mm près (6 pixels).
TEST_F(gabarit_pdf, carre_de_controle_a_10_cm) {
    constexpr int ppp = 300;
    const rectangle_mm carre = page_apercu(g, plan).carre_controle;
    const image_grise im = rendre_page("cone.pdf", 1, ppp);
    ASSERT_EQ(im.largeur, std::lround(210 / 25.4 * ppp));  // page A4 entière
    const double y = carre.y + 85, x = carre.x + 85;       // loin des textes du carré
    const double gauche = centre_trait(im, ppp, true, y, carre.x);
    const double droite = centre_trait(im, ppp, true, y, carre.droite());
    const double haut = centre_trait(im, ppp, false, x, carre.y);
    const double bas = centre_trait(im, ppp, false, x, carre.bas());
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
    const image_grise im = rendre_page("cone.pdf", page, ppp);
    const double y = carre.y + 85, x = carre.x + 85;
    EXPECT_NEAR(
        centre_trait(im, ppp, true, y, carre.droite()) - centre_trait(im, ppp, true, y, carre.x),
        100, 0.5);
    EXPECT_NEAR(
        centre_trait(im, ppp, false, x, carre.bas()) - centre_trait(im, ppp, false, x, carre.y),
        100, 0.5);
}

TEST_F(gabarit_pdf, barre_de_5_cm_d_une_feuille) {
    constexpr int ppp = 300;
    const rectangle_mm cadre = plan.cadre();
    const image_grise im = rendre_page("cone.pdf", 2, ppp);
    // Les deux taquets verticaux aux bouts de la barre, sous son trait.
    const double y = plan.hauteur_page - marge_feuille + 3.4;
    const double gauche = centre_trait(im, ppp, true, y, cadre.droite() - 50);
    const double droite = centre_trait(im, ppp, true, y, cadre.droite());
    EXPECT_NEAR(droite - gauche, 50, 0.5);
}

// Depuis la fenêtre du rapport : « Gabarit du fuseau… », les options, puis
// le dialogue d'enregistrement, qui ajoute l'extension et écrit le fichier.
struct cas_dialogue {
    const char* nom;
    fenetres::format_gabarit format;
    const char* bouton;  // bouton radio du format
    const char* fichier;
    const char* debut;
};
void PrintTo(const cas_dialogue& c, std::ostream* o) {
    *o << c.nom;
}

class gabarit_dialogue : public ::testing::TestWithParam<cas_dialogue> {};

TEST_P(gabarit_dialogue, du_bouton_au_fichier) {
    const cas_dialogue& cas = GetParam();
    dossier_travail dossier;
    graphisme modele;
    modele.choix_formes_Form_Load();
    modele.Form_Load();
    ASSERT_TRUE(modele.ouvrir_fichier(chemin_forme(1)).ouverte);
    auto rapport = std::make_unique<fenetres::informations>(modele);
    rapport->affiche();
    rapport->show();

    auto* bouton = rapport->findChild<QPushButton*>("gabarit");
    auto* enregistrer = rapport->findChild<QPushButton*>("enregistrer");
    auto* quitter = rapport->findChild<QPushButton*>("quitter");
    ASSERT_TRUE(bouton && enregistrer && quitter);
    EXPECT_EQ(bouton->text(), "Gabarit du fuseau…");
    EXPECT_EQ(bouton->y(), enregistrer->y());
    EXPECT_GT(bouton->x(), enregistrer->geometry().right());
    EXPECT_LT(bouton->geometry().right(), quitter->x());

    QTest::mouseClick(bouton, Qt::LeftButton);
    auto* options = rapport->findChild<fenetres::dialogue_gabarit*>();
    ASSERT_TRUE(options && options->isVisible());
    options->findChild<QRadioButton*>(cas.bouton)->setChecked(true);
    options->findChild<QDoubleSpinBox*>("couture")->setValue(5);
    options->findChild<QCheckBox*>("demi")->setChecked(true);
    QTest::mouseClick(options->findChild<QPushButton*>("ok"), Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());

    fenetres::sauvegarder_gabarit* sauvegarde = options->enregistrement(cas.format);
    ASSERT_TRUE(sauvegarde && sauvegarde->isVisible());
    sauvegarde->findChild<QLineEdit*>("nom")->setText("essai");
    QTest::mouseClick(sauvegarde->findChild<QPushButton*>("ok"), Qt::LeftButton);
    EXPECT_FALSE(sauvegarde->isVisible());
    const std::string contenu = dossier.lire(std::string("FICHIERS/") + cas.fichier);
    EXPECT_TRUE(contenu.starts_with(cas.debut)) << contenu.substr(0, 20);
    if (cas.format == fenetres::format_gabarit::svg) {
        EXPECT_NE(contenu.find("Demi-fuseau : couper sur le pli"), std::string::npos);
        EXPECT_NE(contenu.find("Couture comprise : 5 mm"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(gabarit, gabarit_dialogue,
                         ::testing::Values(cas_dialogue{"pdf", fenetres::format_gabarit::pdf, "pdf",
                                                        "essai.pdf", "%PDF"},
                                           cas_dialogue{"svg", fenetres::format_gabarit::svg, "svg",
                                                        "essai.svg", "<?xml"},
                                           cas_dialogue{"dxf", fenetres::format_gabarit::dxf, "dxf",
                                                        "essai.dxf", "999\ndxflib"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Le gabarit suit le rapport affiché : un nombre de fuseaux changé ensuite
// dans la conception n'y entre pas ; un nombre de fuseaux vide au moment du
// rapport refuse le gabarit par un message, sans rien écrire.
class gabarit_du_rapport : public ::testing::Test {
  protected:
    void SetUp() override {
        modele.choix_formes_Form_Load();
        modele.Form_Load();
        ASSERT_TRUE(modele.ouvrir_fichier(chemin_forme(2)).ouverte);
        modele.nbr_fuseaux.ecrire("12");
    }
    // Le rapport affiché puis le clic sur « Gabarit du fuseau… ».
    fenetres::dialogue_gabarit* cliquer_gabarit(fenetres::informations& rapport) {
        QTest::mouseClick(rapport.findChild<QPushButton*>("gabarit"), Qt::LeftButton);
        return rapport.findChild<fenetres::dialogue_gabarit*>();
    }
    dossier_travail dossier;
    graphisme modele;
};

TEST_F(gabarit_du_rapport, suit_le_rapport_montre_pas_la_conception) {
    fenetres::informations rapport(modele);
    rapport.affiche();
    rapport.show();
    modele.nbr_fuseaux.ecrire("6");  // après l'affichage du rapport
    fenetres::dialogue_gabarit* options = cliquer_gabarit(rapport);
    ASSERT_TRUE(options && options->isVisible());
    options->findChild<QRadioButton*>("svg")->setChecked(true);
    QTest::mouseClick(options->findChild<QPushButton*>("ok"), Qt::LeftButton);
    fenetres::sauvegarder_gabarit* sauvegarde =
        options->enregistrement(fenetres::format_gabarit::svg);
    ASSERT_TRUE(sauvegarde);
    sauvegarde->findChild<QLineEdit*>("nom")->setText("douze");
    QTest::mouseClick(sauvegarde->findChild<QPushButton*>("ok"), Qt::LeftButton);
    const std::string svg = dossier.lire("FICHIERS/douze.svg");
    EXPECT_NE(svg.find("Nombre de fuseaux : 12"), std::string::npos);
    EXPECT_EQ(svg.find("Nombre de fuseaux : 6"), std::string::npos);
    EXPECT_NE(rapport.texte().toStdString().find("chacun des 12 fuseaux"), std::string::npos);
}

TEST_F(gabarit_du_rapport, nombre_de_fuseaux_vide_refuse_par_un_message) {
    modele.nbr_fuseaux.ecrire("");
    fenetres::informations rapport(modele);
    rapport.affiche();
    rapport.show();
    fenetres::dialogue_gabarit* options = cliquer_gabarit(rapport);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->isVisible());
    auto* boite = rapport.findChild<QMessageBox*>("refus_gabarit");
    ASSERT_TRUE(boite && boite->isVisible());
    EXPECT_EQ(boite->windowTitle(), "Nacelix");
    EXPECT_TRUE(boite->text().contains("nombre de fuseaux est vide ou incomplet"))
        << boite->text().toStdString();
    boite->close();
    // Complété dans la conception, il ne compte qu'au prochain rapport.
    modele.nbr_fuseaux.ecrire("12");
    cliquer_gabarit(rapport);
    EXPECT_FALSE(options->isVisible());
    rapport.affiche();
    cliquer_gabarit(rapport);
    EXPECT_TRUE(options->isVisible());
}

}  // namespace
}  // namespace nacelix::tests
