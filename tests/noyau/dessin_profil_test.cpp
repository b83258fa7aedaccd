// Dessin du profil : 30 cercles sur les points de contrôle, 29 segments à
// droite de l'axe et leurs 29 images à gauche, à l'échelle du cadre.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "graphisme/graphisme.h"

namespace {

using nacelix::graphisme;

// Fenêtre chargée après la fenêtre de choix (éléments à créer), cadre posé,
// sans fichier : chaque test pose sa forme puis dessine.
class DessinProfil : public testing::Test {
  protected:
    DessinProfil() {
        g.choix_formes_Form_Load();
        g.Form_Load();
        g.etat.cadre_profil = nacelix::cadre_ouverture;
    }
    void poser_hauteur(double hauteur_cm) {
        g.etat.hauteur_ballon = hauteur_cm;
        nacelix::maj_echelle_profil(g.etat);
    }
    // Profil en escalier sur l'axe : sommet et points au-dessus de k à la
    // hauteur de l'enveloppe, `p` au point k, les suivants à la base.
    void poser_point(int k, nacelix::point_profil p) {
        const auto h = static_cast<std::int16_t>(g.etat.hauteur_ballon);
        for (int i = 1; i <= 30; ++i)
            g.etat.points_profil[i] = i < k ? nacelix::point_profil{0, h} : nacelix::point_profil{};
        g.etat.points_profil[k] = p;
    }
    graphisme g;
};

struct cas_point {
    const char* nom;
    double hauteur_ballon;  // cm
    nacelix::point_profil point;
    int x, x_miroir, y;   // unités de dessin, arrondies au pair
    double gauche, haut;  // bords du cercle de 105 : centre − 52,5
};

// 3 m : échelle 19,433… ; 50 cm → 971,67, 150 cm → 2915.
// 2,12 m : échelle 27,5 exactement, les moitiés vont au pair
// (4882,5 → 4882, 4717,5 → 4718, 6322,5 → 6322 ; 4827,5 → 4828, 4772,5 → 4772, 6267,5 → 6268).
const cas_point cas_points[] = {
    {"trois_metres", 300, {50, 150}, 5772, 3828, 3435, 5719.5, 3382.5},
    {"moitie_paire_en_dessous", 212, {3, 1}, 4882, 4718, 6322, 4829.5, 6269.5},
    {"moitie_paire_au_dessus", 212, {1, 3}, 4828, 4772, 6268, 4775.5, 6215.5},
};

class DessinProfilPoint : public DessinProfil, public testing::WithParamInterface<cas_point> {};

TEST_P(DessinProfilPoint, CercleEtSegmentsAutourDuPoint) {
    const cas_point& c = GetParam();
    constexpr int k = 15;
    poser_hauteur(c.hauteur_ballon);
    poser_point(k, c.point);
    g.tracer_profil();

    const nacelix::forme_pleine& cercle = g.cercle_profil(k);
    EXPECT_TRUE(cercle.visible);
    EXPECT_DOUBLE_EQ(cercle.gauche, c.gauche);
    EXPECT_DOUBLE_EQ(cercle.haut, c.haut);
    // Le point est la seconde extrémité du segment k − 1 et la première du segment k.
    const nacelix::ligne& avant = g.ligne_profil(k - 1);
    const nacelix::ligne& apres = g.ligne_profil(k);
    EXPECT_EQ(avant.x2, c.x);
    EXPECT_EQ(avant.y2, c.y);
    EXPECT_EQ(apres.x1, c.x);
    EXPECT_EQ(apres.y1, c.y);
    const nacelix::ligne& avant_miroir = g.ligne_profil_symetrique(k - 1);
    const nacelix::ligne& apres_miroir = g.ligne_profil_symetrique(k);
    EXPECT_EQ(avant_miroir.x2, c.x_miroir);
    EXPECT_EQ(avant_miroir.y2, c.y);
    EXPECT_EQ(apres_miroir.x1, c.x_miroir);
    EXPECT_EQ(apres_miroir.y1, c.y);
}

INSTANTIATE_TEST_SUITE_P(Points, DessinProfilPoint, testing::ValuesIn(cas_points),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(DessinProfil, TousLesPointsSurLAxe) {
    poser_hauteur(290);
    for (int i = 1; i <= 30; ++i)
        g.etat.points_profil[i] = {0, static_cast<std::int16_t>(290 - 10 * (i - 1))};
    g.tracer_profil();

    for (int i = 1; i <= 30; ++i) {
        const nacelix::forme_pleine& c = g.cercle_profil(i);
        EXPECT_DOUBLE_EQ(c.gauche + c.largeur / 2, 4800) << "cercle " << i;
    }
    for (int j = 1; j <= 29; ++j) {
        SCOPED_TRACE("segment " + std::to_string(j));
        const nacelix::ligne& d = g.ligne_profil(j);
        EXPECT_EQ(d.x1, 4800);
        EXPECT_EQ(d.x2, 4800);
        EXPECT_EQ(g.ligne_profil_symetrique(j), d);  // les deux moitiés se recouvrent
    }
    // Le sommet au haut du cadre, la base sur la ligne de base.
    EXPECT_EQ(g.ligne_profil(1).y1, 520);
    EXPECT_EQ(g.ligne_profil(29).y2, 6350);
}

TEST_F(DessinProfil, PremierDessinCreeLesElementsDepuisLeModele) {
    poser_hauteur(300);
    poser_point(15, {50, 150});
    g.tracer_profil();

    EXPECT_EQ(g.etat.creer_elements_profil, nacelix::faux);
    EXPECT_EQ(g.cercle_profil.nombre(), 30);
    EXPECT_EQ(g.cercle_profil.dernier(), 30);
    EXPECT_EQ(g.ligne_profil.nombre(), 29);
    EXPECT_EQ(g.ligne_profil_symetrique.nombre(), 29);
    for (int i = 1; i <= 30; ++i) {
        const nacelix::forme_pleine& c = g.cercle_profil(i);
        EXPECT_TRUE(c.ronde);
        EXPECT_DOUBLE_EQ(c.largeur, 105);
        EXPECT_DOUBLE_EQ(c.hauteur, 105);
        EXPECT_EQ(c.remplissage, nacelix::couleurs::noir);
    }
    for (int j = 1; j <= 29; ++j) {
        EXPECT_TRUE(g.ligne_profil(j).visible);
        EXPECT_TRUE(g.ligne_profil_symetrique(j).visible);
        EXPECT_FALSE(g.ligne_profil(j).pointillee);
    }
    EXPECT_FALSE(g.cercle_profil.modele().visible);  // l'élément 0 reste caché
    EXPECT_FALSE(g.cercle_profil.existe(0));
    EXPECT_FALSE(g.cercle_profil.existe(31));
}

TEST_F(DessinProfil, SecondDessinNeCreeRienEtGardeLaCouleurDesCercles) {
    poser_hauteur(300);
    poser_point(15, {50, 150});
    g.tracer_profil();
    // Un cercle saisi est jaune ; un nouveau dessin ne le recrée pas en noir.
    g.cercle_profil(15).remplissage = nacelix::couleurs::jaune;
    const nacelix::forme_pleine cercle = g.cercle_profil(15);
    const nacelix::ligne segment = g.ligne_profil(14);
    const nacelix::ligne miroir = g.ligne_profil_symetrique(15);

    ASSERT_NO_THROW(g.tracer_profil());
    EXPECT_EQ(g.cercle_profil(15), cercle);
    EXPECT_EQ(g.ligne_profil(14), segment);
    EXPECT_EQ(g.ligne_profil_symetrique(15), miroir);
    EXPECT_EQ(g.cercle_profil.nombre(), 30);
    EXPECT_EQ(g.ligne_profil.nombre(), 29);
}

TEST_F(DessinProfil, LeDessinSuitLaFormeCourante) {
    poser_hauteur(300);
    poser_point(15, {50, 150});
    g.tracer_profil();
    poser_point(15, {0, 150});
    g.tracer_profil();
    EXPECT_DOUBLE_EQ(g.cercle_profil(15).gauche, 4800 - 52.5);
    EXPECT_EQ(g.ligne_profil(15).x1, 4800);
}

// Un ordre d'appel fautif échoue bruyamment au lieu de dessiner à moitié.
TEST(DessinProfilOrdre, SansElementsACreerLeDessinEchoue) {
    graphisme g;  // la fenêtre de choix n'a pas été chargée
    g.Form_Load();
    g.etat.cadre_profil = nacelix::cadre_ouverture;
    g.etat.hauteur_ballon = 300;
    nacelix::maj_echelle_profil(g.etat);
    EXPECT_THROW(g.tracer_profil(), std::logic_error);
}

TEST_F(DessinProfil, ElementsACreerDeuxFoisSansFermetureEchoue) {
    poser_hauteur(300);
    g.tracer_profil();
    g.choix_formes_Form_Load();  // drapeaux reposés alors que la fenêtre vit encore
    EXPECT_THROW(g.tracer_profil(), std::logic_error);
}

}  // namespace
