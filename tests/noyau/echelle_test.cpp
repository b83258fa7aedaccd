// Barre d'un mètre à droite du profil : quatre blocs de 50 cm en damier, trois
// traits de niveau et leurs étiquettes, à l'échelle courante du profil.
#include <gtest/gtest.h>

#include <string>

#include "graphisme/graphisme.h"

namespace {

using nacelix::graphisme;

// One parameter row: the balloon height and the expected block height and line heights. Each row
// follows from the baseline 6350, e.g. 100 cm gives 6350 − 2915 = 3435 for the 0.5 m line and 3435
// − 2915 = 520 for the 1 m line.
struct cas_echelle {
    const char* nom;
    double hauteur_ballon;  // cm
    int m;                  // hauteur d'un bloc : 50 cm en unités de dessin, arrondie au pair
    int haut_rangee_basse;  // y du trait 0,5 m
    int haut_rangee_haute;  // y du trait 1 m
};

// 5830 / hauteur × 50, arrondi : 1 m → 58,3 × 50 = 2915 ; 2,5 m → 23,32 × 50 = 1166 ;
// 3 m → 971,67 → 972 ; 10 m → 5,83 × 50 = 291,5 → 292 (moitié vers le pair).
const cas_echelle cas_echelles[] = {
    {"un_metre", 100, 2915, 3435, 520},
    {"deux_metres_et_demi", 250, 1166, 5184, 4018},
    {"trois_metres", 300, 972, 5378, 4406},
    {"dix_metres", 1000, 292, 6058, 5766},
};

// Each case first sets the scale from the balloon height and only then draws the bar, so the
// blocks and lines come from that case's scale.
class EchelleProfil : public testing::TestWithParam<cas_echelle> {
  protected:
    void SetUp() override {
        g.etat.cadre_profil = nacelix::cadre_ouverture;
        g.etat.hauteur_ballon = GetParam().hauteur_ballon;
        nacelix::maj_echelle_profil(g.etat);
        g.tracer_echelle_profil();
    }
    graphisme g;
};

// All four blocks are 100 wide and m high. The right column at 9000 is the left column at 8900
// plus one block width, so the columns touch.
TEST_P(EchelleProfil, BlocsEnDamierSurLaLigneDeBase) {
    const cas_echelle& c = GetParam();
    const nacelix::forme_pleine* blocs[] = {&g.echelle_profil_1, &g.echelle_profil_2,
                                            &g.echelle_profil_3, &g.echelle_profil_4};
    for (const auto* b : blocs) {
        EXPECT_TRUE(b->visible);
        EXPECT_DOUBLE_EQ(b->largeur, 100);
        EXPECT_DOUBLE_EQ(b->hauteur, c.m);
    }
    // Colonne gauche 1 (haut) et 4 (bas), colonne droite 2 (haut) et 3 (bas), jointives.
    EXPECT_DOUBLE_EQ(g.echelle_profil_1.gauche, 8900);
    EXPECT_DOUBLE_EQ(g.echelle_profil_4.gauche, 8900);
    EXPECT_DOUBLE_EQ(g.echelle_profil_2.gauche, 9000);
    EXPECT_DOUBLE_EQ(g.echelle_profil_3.gauche, 9000);
    EXPECT_DOUBLE_EQ(g.echelle_profil_4.haut, c.haut_rangee_basse);
    EXPECT_DOUBLE_EQ(g.echelle_profil_3.haut, c.haut_rangee_basse);
    EXPECT_DOUBLE_EQ(g.echelle_profil_1.haut, c.haut_rangee_haute);
    EXPECT_DOUBLE_EQ(g.echelle_profil_2.haut, c.haut_rangee_haute);
    // The lower row rests on the baseline, e.g. 3435 + 2915 = 6350 for the one-metre case.
    EXPECT_DOUBLE_EQ(g.echelle_profil_4.haut + g.echelle_profil_4.hauteur, 6350);
}

TEST_P(EchelleProfil, TraitsEtEtiquettesCentreesSurLesTraits) {
    const cas_echelle& c = GetParam();
    struct niveau {
        const nacelix::ligne& trait;
        const nacelix::etiquette& texte;
        int y;
        std::string legende;
    };
    const niveau niveaux[] = {
        {g.echelle_niveau_0, g.echelle_profil_text_niveau_0, 6350, "0"},
        {g.echelle_niveau_50, g.echelle_profil_text_niveau_50, c.haut_rangee_basse, "0.5"},
        {g.echelle_niveau_100, g.echelle_profil_text_niveau_100, c.haut_rangee_haute, "1m"},
    };
    for (const niveau& n : niveaux) {
        SCOPED_TRACE(n.legende);
        EXPECT_TRUE(n.trait.visible);
        EXPECT_EQ(n.trait.x1, 8900);
        EXPECT_EQ(n.trait.x2, 9150);
        EXPECT_EQ(n.trait.y1, n.y);
        EXPECT_EQ(n.trait.y2, n.y);
        EXPECT_EQ(n.trait.epaisseur, 2);
        EXPECT_FALSE(n.trait.pointillee);
        EXPECT_TRUE(n.texte.visible);
        EXPECT_EQ(n.texte.texte, n.legende);  // "0.5" avec un point, quel que soit le séparateur
        EXPECT_DOUBLE_EQ(n.texte.gauche, 9180);
        EXPECT_DOUBLE_EQ(n.texte.hauteur, 255);
        // The label is centred on its line, e.g. for the 1 m line at 520 its top is 520 − 127.5 =
        // 392.5.
        EXPECT_DOUBLE_EQ(n.texte.haut + n.texte.hauteur / 2, n.y);
    }
}

// Copies are taken before a second drawing with the same state, then compared with operator==, so
// every field must come out identical.
TEST_P(EchelleProfil, RedessinerNeChangeRien) {
    const auto bloc = g.echelle_profil_1;
    const auto trait = g.echelle_niveau_100;
    const auto texte = g.echelle_profil_text_niveau_50;
    g.tracer_echelle_profil();
    EXPECT_EQ(g.echelle_profil_1, bloc);
    EXPECT_EQ(g.echelle_niveau_100, trait);
    EXPECT_EQ(g.echelle_profil_text_niveau_50, texte);
}

// The case's nom becomes the test suffix, e.g.
// Hauteurs/EchelleProfil.BlocsEnDamierSurLaLigneDeBase/un_metre.
INSTANTIATE_TEST_SUITE_P(Hauteurs, EchelleProfil, testing::ValuesIn(cas_echelles),
                         [](const auto& info) { return std::string(info.param.nom); });

// No drawing is done here: a freshly built graphisme already has the fills. Blocks 1 and 3 are
// white and 2 and 4 are black, so with 1 at top left and 3 at bottom right the pattern is a
// checkerboard.
TEST(EchelleProfilApparence, DamierFixeNoirEtBlanc) {
    graphisme g;
    EXPECT_EQ(g.echelle_profil_1.remplissage, nacelix::couleurs::blanc);
    EXPECT_EQ(g.echelle_profil_2.remplissage, nacelix::couleurs::noir);
    EXPECT_EQ(g.echelle_profil_3.remplissage, nacelix::couleurs::blanc);
    EXPECT_EQ(g.echelle_profil_4.remplissage, nacelix::couleurs::noir);
    EXPECT_TRUE(g.echelle_profil_1.contour);
    EXPECT_TRUE(g.echelle_profil_3.contour);
    EXPECT_FALSE(g.echelle_profil_1.ronde);
}

}  // namespace
