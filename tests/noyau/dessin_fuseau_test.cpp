// Dessin d'un fuseau : 49 segments de chaque côté de l'axe, la hauteur du
// fuseau et sa largeur maximale dans leurs champs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "graphisme/graphisme.h"

namespace {

using nacelix::graphisme;
using nacelix::point_fuseau;

// Fenêtre ouverte après la fenêtre de choix, cadre posé. Le champ du nombre
// de fuseaux est vidé comme par l'utilisateur : le dessin garde alors le
// contour posé par le test au lieu de le recalculer.
class DessinFuseau : public testing::Test {
  protected:
    DessinFuseau() {
        g.choix_formes_Form_Load();
        g.Form_Load();
        g.etat.cadre_fuseau = nacelix::cadre_ouverture;
        g.nbr_fuseaux.ecrire("");
        poser_longueur(412.3574);
    }
    void poser_longueur(double cm) {
        g.etat.longueur_fuseau = cm;
        nacelix::maj_echelle_fuseau(g.etat);
    }
    // Contour régulier de la pointe (position 412) au bord bas (0), demi-largeur 20.
    void poser_contour_regulier() {
        for (int j = 1; j <= 50; ++j)
            g.etat.points_fuseau[j] = {20, static_cast<std::int16_t>(412 * (50 - j) / 49)};
    }
    graphisme g;
};

TEST_F(DessinFuseau, StationDessineeALEchelleDuFuseau) {
    poser_contour_regulier();
    g.etat.points_fuseau[20] = {30, 200};
    g.tracer_fuseau();

    // Échelle 5830 / 412,3574 = 14,138… : x 12480 ± 424,15, y 6350 − 2827,64 ; tolérance nulle.
    const nacelix::ligne& avant = g.ligne_fuseau(19);
    const nacelix::ligne& apres = g.ligne_fuseau(20);
    EXPECT_EQ(avant.x2, 12904);
    EXPECT_EQ(avant.y2, 3522);
    EXPECT_EQ(apres.x1, 12904);
    EXPECT_EQ(apres.y1, 3522);
    EXPECT_EQ(g.ligne_fuseau_symetrique(19).x2, 12056);
    EXPECT_EQ(g.ligne_fuseau_symetrique(19).y2, 3522);
    EXPECT_EQ(g.ligne_fuseau_symetrique(20).x1, 12056);
    EXPECT_EQ(g.ligne_fuseau_symetrique(20).y1, 3522);
    EXPECT_EQ(g.hauteur_fuseau.texte(), "412,357");
}

TEST_F(DessinFuseau, CreeLes98SegmentsVisiblesUneSeuleFois) {
    poser_contour_regulier();
    g.tracer_fuseau();
    EXPECT_EQ(g.etat.creer_elements_fuseau, nacelix::faux);
    EXPECT_EQ(g.ligne_fuseau.nombre(), 49);
    EXPECT_EQ(g.ligne_fuseau_symetrique.nombre(), 49);
    EXPECT_EQ(g.ligne_fuseau.dernier(), 49);
    for (int i = 1; i <= 49; ++i) {
        EXPECT_TRUE(g.ligne_fuseau(i).visible);
        EXPECT_TRUE(g.ligne_fuseau_symetrique(i).visible);
        // Le segment i va de la station i à la station i + 1 : la chaîne est continue.
        if (i < 49) {
            EXPECT_EQ(g.ligne_fuseau(i).y2, g.ligne_fuseau(i + 1).y1);
        }
    }
    // Bord bas sur la ligne de base.
    EXPECT_EQ(g.ligne_fuseau(49).y2, 6350);

    const nacelix::ligne segment = g.ligne_fuseau(20);
    const std::string hauteur = g.hauteur_fuseau.texte();
    const std::string largeur = g.largeur_max_fuseau.texte();
    ASSERT_NO_THROW(g.tracer_fuseau());
    EXPECT_EQ(g.ligne_fuseau(20), segment);
    EXPECT_EQ(g.hauteur_fuseau.texte(), hauteur);
    EXPECT_EQ(g.largeur_max_fuseau.texte(), largeur);
    EXPECT_EQ(g.ligne_fuseau.nombre(), 49);
}

struct cas_largeur {
    const char* nom;
    std::int16_t plus_large;  // demi-largeur de la station 33, les autres à 20
    std::int16_t autres;
    const char* attendu;
};

const cas_largeur cas_largeurs[] = {
    {"demi_largeur_49", 49, 20, "98"},
    {"toutes_egales_a_20", 20, 20, "40"},
    {"demi_largeurs_negatives_ne_comptent_pas", -5, -60, "0"},
};

class DessinFuseauLargeur : public DessinFuseau, public testing::WithParamInterface<cas_largeur> {};

TEST_P(DessinFuseauLargeur, LargeurMaximaleDoubleLaPlusGrandeDemiLargeur) {
    const cas_largeur& c = GetParam();
    poser_contour_regulier();
    for (int j = 1; j <= 50; ++j) g.etat.points_fuseau[j].demi_largeur = c.autres;
    g.etat.points_fuseau[33].demi_largeur = c.plus_large;
    g.tracer_fuseau();
    EXPECT_EQ(g.largeur_max_fuseau.texte(), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Contours, DessinFuseauLargeur, testing::ValuesIn(cas_largeurs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(DessinFuseau, FuseauToutAZeroDessineSurLAxe) {
    for (point_fuseau& p : g.etat.points_fuseau) p = {};
    g.tracer_fuseau();
    for (int i = 1; i <= 49; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const nacelix::ligne& d = g.ligne_fuseau(i);
        EXPECT_EQ(d.x1, 12480);
        EXPECT_EQ(d.x2, 12480);
        EXPECT_EQ(d.y1, 6350);
        EXPECT_EQ(d.y2, 6350);
        EXPECT_EQ(g.ligne_fuseau_symetrique(i), d);
    }
    EXPECT_EQ(g.largeur_max_fuseau.texte(), "0");
}

TEST(DessinFuseauOrdre, SansElementsACreerLeDessinEchoue) {
    graphisme g;  // la fenêtre de choix n'a pas été chargée
    g.Form_Load();
    g.etat.cadre_fuseau = nacelix::cadre_ouverture;
    g.etat.longueur_fuseau = 300;
    nacelix::maj_echelle_fuseau(g.etat);
    EXPECT_THROW(g.tracer_fuseau(), std::logic_error);
}

}  // namespace
