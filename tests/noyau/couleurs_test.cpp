// Couleurs et panneaux : motifs, peinture, palette, grille adaptée au nombre
// de fuseaux, coutures vérifiées ou produites, maillage du ballon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "conception_ouverte.h"
#include "couleurs/ballon_3d.h"
#include "couleurs/coutures.h"
#include "couleurs/habillage.h"

namespace nacelix::tests {
namespace {

using grille = std::vector<std::vector<int>>;

// 4 fuseaux, 3 panneaux (2 coutures), couleurs choisies 1, 2, 3.
habillage quatre_sur_trois() {
    // Two seams split the gore into three panels, and adapter_pieces resizes the grid to one row
    // per panel and one column per gore. That gives the 3 rows of 4 that the pattern and paint
    // tests expect.
    habillage h = habillage_par_defaut(4);
    h.coutures = {100, 200};
    adapter_pieces(h, 4);
    return h;
}

// One pattern case: the colour choices passed to appliquer_motif and the whole expected grid,
// indexed [panel][gore].
struct cas_motif {
    const char* nom;
    motif m;
    std::vector<int> choix;
    grille attendue;  // rangées du bas vers le haut
};

class Motifs : public testing::TestWithParam<cas_motif> {};

TEST_P(Motifs, RemplissentLaGrille) {
    habillage h = quatre_sur_trois();
    appliquer_motif(h, GetParam().m, GetParam().choix);
    EXPECT_EQ(h.pieces, GetParam().attendue);
}

// Reading the expected grids: "uni" uses only the first choice (2), and the 3 is ignored.
// fuseaux_alternes cycles the choices by gore, so gore 3 wraps back to choice 1. bandes cycles by
// panel. damier alternates on gore plus panel.
INSTANTIATE_TEST_SUITE_P(
    Habillage, Motifs,
    testing::Values(
        cas_motif{"uni", motif::uni, {2, 3}, {{2, 2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}}},
        cas_motif{"fuseaux_alternes_3",
                  motif::fuseaux_alternes,
                  {1, 2, 3},
                  {{1, 2, 3, 1}, {1, 2, 3, 1}, {1, 2, 3, 1}}},
        cas_motif{"bandes", motif::bandes, {1, 2}, {{1, 1, 1, 1}, {2, 2, 2, 2}, {1, 1, 1, 1}}},
        cas_motif{"damier", motif::damier, {0, 5}, {{0, 5, 0, 5}, {5, 0, 5, 0}, {0, 5, 0, 5}}},
        // Trois secteurs de fuseaux (⌊i·3/4⌋ : 0, 0, 1, 2), décalés d'un fuseau par panneau.
        cas_motif{
            "spirale", motif::spirale, {1, 2, 3}, {{1, 1, 2, 3}, {1, 2, 3, 1}, {2, 3, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.nom); });

// With 16 gores and 5 panels, every row is the row below shifted one gore to the left with
// wrap-around. For example, row 1 gore 15 must equal row 0 gore 0.
TEST(Habillage, LaSpiraleAvanceDUnFuseauParPanneau) {
    habillage h = habillage_par_defaut(16);
    h.coutures = {100, 200, 300, 400};
    adapter_pieces(h, 16);
    appliquer_motif(h, motif::spirale, {1, 2, 3});
    // Starts at row 1 because row 0 has no row below to compare with.
    for (std::size_t j = 1; j < h.pieces.size(); ++j)
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(h.pieces[j][i], h.pieces[j - 1][(i + 1) % 16]) << j << ", " << i;
}

TEST(Habillage, PeindreUnePieceUneRangeeUnFuseau) {
    habillage h = quatre_sur_trois();
    // The argument order is gore, panel, colour: gore 3 of panel 1 becomes 4.
    peindre_piece(h, 3, 1, 4);
    EXPECT_EQ(h.pieces, (grille{{0, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}}));
    peindre_rangee(h, 2, 1);
    EXPECT_EQ(h.pieces, (grille{{0, 0, 0, 0}, {0, 0, 0, 4}, {1, 1, 1, 1}}));
    // Painting gore 0 also overwrites the colour 1 that the row fill left in column 0 of panel 2.
    peindre_fuseau(h, 0, 2);
    EXPECT_EQ(h.pieces, (grille{{2, 0, 0, 0}, {2, 0, 0, 4}, {2, 1, 1, 1}}));
    // Hors de la grille : rien.
    peindre_piece(h, 4, 0, 3);
    // Gore 4 and panel 3 lie outside the 4×3 grid, so both calls leave every cell unchanged.
    peindre_rangee(h, 3, 3);
    EXPECT_EQ(h.pieces, (grille{{2, 0, 0, 0}, {2, 0, 0, 4}, {2, 1, 1, 1}}));
}

TEST(Habillage, RangeesRepeteesOuCoupeesAuNombreDeFuseaux) {
    habillage h = habillage_par_defaut(2);
    h.coutures = {50};
    h.pieces = {{0, 1}, {2, 3, 4, 5, 6, 7}};
    // A non-empty message reports that the grid was changed. The short row {0, 1} is repeated
    // cyclically to 0, 1, 0, 1, 0, and the long row is cut after five entries.
    EXPECT_NE(adapter_pieces(h, 5), "");
    EXPECT_EQ(h.pieces, (grille{{0, 1, 0, 1, 0}, {2, 3, 4, 5, 6}}));
    EXPECT_EQ(adapter_pieces(h, 5), "") << "une grille déjà adaptée ne change pas";
    // Une couture de plus : la rangée ajoutée reprend la dernière.
    h.coutures = {50, 90};
    adapter_pieces(h, 5);
    EXPECT_EQ(h.pieces.back(), (std::vector<int>{2, 3, 4, 5, 6}));
    // With no seams there is a single panel, so the grid shrinks to one row.
    h.coutures.clear();
    adapter_pieces(h, 5);
    EXPECT_EQ(h.pieces.size(), 1u);
}

TEST(Habillage, RetirerUneCouleurDecaleLesIndices) {
    habillage h = quatre_sur_trois();
    h.pieces = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 1, 1, 1}};
    // Indices above the removed colour move down by one. Cells painted with colour 1 itself end up
    // as 0, as the all-1 bottom row shows.
    EXPECT_EQ(retirer_couleur(h, 1), "");
    EXPECT_EQ(h.palette[1].nom, "jaune");
    EXPECT_EQ(h.pieces, (grille{{0, 0, 1, 2}, {2, 1, 0, 0}, {0, 0, 0, 0}}));
    habillage seule = habillage_par_defaut(1);
    seule.palette.resize(1);
    // A palette holding one colour cannot lose it.
    EXPECT_NE(retirer_couleur(seule, 0), "");
    while (h.palette.size() < couleurs_max) ASSERT_EQ(ajouter_couleur(h, {"gris", {}}), "");
    EXPECT_NE(ajouter_couleur(h, {"treizième", {}}), "");
    // A name made only of a space counts as empty.
    EXPECT_NE(modifier_couleur(h, 0, {" ", {}}), "") << "un nom vide est refusé";
}

TEST(Habillage, CouleursEnHexadecimal) {
    // Each channel is written as two lowercase hex digits after '#': 200 → c8, 16 → 10, 46 → 2e.
    EXPECT_EQ(texte_rgb({200, 16, 46}), "#c8102e");
    // Reading accepts uppercase digits. It rejects a missing '#', five or seven digits, a non-hex
    // digit and an empty string.
    EXPECT_EQ(lire_rgb("#C8102e"), (couleur{200, 16, 46}));
    for (const char* faux : {"c8102e", "#c8102", "#c8102e0", "#g8102e", ""})
        EXPECT_FALSE(lire_rgb(faux)) << faux;
}

// Coutures d'un fuseau de 500 cm.
struct cas_coutures {
    const char* nom;
    std::vector<double> coutures;
    // An empty extract means the seams must be accepted. Otherwise it is a substring searched for
    // in the message.
    const char* erreur;  // extrait du message, vide si acceptées
};

class Coutures : public testing::TestWithParam<cas_coutures> {};

TEST_P(Coutures, UnCentimetreDesVoisinesEtDesBouts) {
    // The gore is 500 cm long. Accepted seams come back sorted, so unsorted input such as {240.5,
    // 120} still passes.
    const coutures_calculees c = verifier_coutures(GetParam().coutures, 500);
    if (*GetParam().erreur == '\0') {
        EXPECT_EQ(c.erreur, "");
        EXPECT_TRUE(std::ranges::is_sorted(c.coutures));
    } else {
        EXPECT_NE(c.erreur.find(GetParam().erreur), std::string::npos) << c.erreur;
    }
}

// 1 cm is allowed exactly: 1 from the bottom, 2 from 1, and 499 from the 500 cm tip. 0.5 and the
// gap of 0.9 after 100 are refused. 41 seams exceed the limit of 40, and the message prints
// decimals with a comma.
INSTANTIATE_TEST_SUITE_P(
    Panneaux, Coutures,
    testing::Values(cas_coutures{"aucune", {}, ""},
                    cas_coutures{"triees_au_passage", {240.5, 120}, ""},
                    cas_coutures{"un_cm_tout_juste", {1, 2, 499}, ""},
                    cas_coutures{"pres_du_bord_bas",
                                 {0.5},
                                 "Couture à 0,5 cm refusée : à moins de 1 cm du bord bas"},
                    cas_coutures{"pres_de_la_pointe", {499.5}, "de la pointe"},
                    cas_coutures{"pres_d_une_autre", {100, 100.9}, "de la couture à 100 cm"},
                    cas_coutures{"quarante_et_une", std::vector<double>(41, 10), "Au plus 40"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Coutures, PanneauxDeMemeLongueurOuDUneLongueurMaximale) {
    // n panels give n − 1 seams at L·k/n, rounded to one decimal: 100/3 → 33.3 and 200/3 → 66.7.
    // 42 panels would need 41 seams, one more than allowed.
    EXPECT_EQ(coutures_panneaux_egaux(5, 500).coutures, (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(coutures_panneaux_egaux(3, 100).coutures, (std::vector<double>{33.3, 66.7}));
    EXPECT_TRUE(coutures_panneaux_egaux(1, 500).coutures.empty());
    EXPECT_NE(coutures_panneaux_egaux(42, 500).erreur, "");
    // Le moins de panneaux égaux qui ne dépassent pas la longueur donnée.
    EXPECT_EQ(coutures_longueur_max(125, 500).coutures, (std::vector<double>{125, 250, 375}));
    EXPECT_EQ(coutures_longueur_max(124.9, 500).coutures.size(), 4u);
    EXPECT_EQ(coutures_longueur_max(600, 500).coutures.size(), 0u);
    EXPECT_NE(coutures_longueur_max(10, 500).erreur, "") << "50 panneaux : trop";
    // Des panneaux de moins de 1 cm laisseraient des coutures trop proches.
    EXPECT_EQ(coutures_panneaux_egaux(41, 42).erreur, "");
    EXPECT_NE(coutures_panneaux_egaux(41, 40).erreur, "");
}

TEST(Coutures, ListeTapee) {
    // Either ';' or spaces separate values, and either a comma or a point marks decimals. Output
    // always uses " ; " and a comma.
    EXPECT_EQ(lire_coutures("120 ; 240,5").coutures, (std::vector<double>{120, 240.5}));
    EXPECT_EQ(lire_coutures(" 120 240.5 ").coutures, (std::vector<double>{120, 240.5}));
    EXPECT_NE(lire_coutures("120 ; abc").erreur, "");
    EXPECT_EQ(texte_coutures({120, 240.5}), "120 ; 240,5");
}

TEST(Coutures, LongueurDuMeridien) {
    // Un cylindre ouvert de 300 cm de rayon et 500 de haut : son flanc seul.
    EXPECT_NEAR(longueur_meridien(points_cylindre(300, 500)), 500, 1e-9);
    points_profil_t p = points_cylindre(300, 500);
    // The cylinder's first segment ran vertically from height 500 down to p[2]. Moving p[1] onto
    // the axis replaces that vertical stretch with the hypotenuse from radius 300 down to p[2].
    p[1].rayon = 0;  // le sommet sur l'axe : le premier segment penche
    EXPECT_NEAR(longueur_meridien(p),
                500 - (500 - p[2].hauteur) + std::hypot(300, 500 - p[2].hauteur), 1e-9);
}

TEST(Ballon3d, FacettesTourneesVersLObservateurEtPiecesVisees) {
    // Eight gores with one seam at 200 give two panels. Only panel 1 of gore 0 is painted, with
    // colour 1.
    habillage h = habillage_par_defaut(8);
    h.coutures = {200};
    adapter_pieces(h, 8);
    peindre_piece(h, 0, 1, 1);
    ballon_3d b;
    b.construire(points_cylindre(150, 400), 8, h);
    std::vector<facette> f;
    b.projeter({0, 0, 1}, 400, 400, f);
    ASSERT_FALSE(f.empty());
    // Vu de côté sans inclinaison, à peu près la moitié des flancs se voit.
    EXPECT_LT(f.size(), b.nombre_facettes() * 3 / 4);
    // Facets facing away are dropped, so fewer than three quarters remain. The survivors come
    // sorted by depth.
    EXPECT_TRUE(std::ranges::is_sorted(f, {}, &facette::profondeur));
    // Le fuseau 0 fait face à l'observateur à lacet 90° (θ de 0 à 45° vers +z).
    b.projeter({-67.5, 0, 1}, 400, 400, f);
    // In the 400×400 view, y = 120 lies above the seam and hits panel 1, while y = 280 hits panel
    // 0. The corner (5, 5) misses the balloon.
    const auto haut = piece_sous(f, 200, 120);
    ASSERT_TRUE(haut);
    EXPECT_EQ(*haut, (piece_visee{0, 1}));
    const auto bas = piece_sous(f, 200, 280);
    ASSERT_TRUE(bas);
    EXPECT_EQ(*bas, (piece_visee{0, 0}));
    EXPECT_FALSE(piece_sous(f, 5, 5)) << "hors du ballon";
    // La pièce rouge est plus sombre loin de la lumière, jamais plus claire que sa couleur.
    for (const facette& x : f)
        if (x.fuseau == 0 && x.panneau == 1) {
            // 0xc8 is 200, the red channel that shading may darken but never exceed.
            EXPECT_LE(x.teinte.r, 0xc8);
        }
}

TEST(Ballon3d, FuseauxAPlatDecoupesAuxCoutures) {
    habillage h = habillage_par_defaut(4);
    h.coutures = {100, 300};
    adapter_pieces(h, 4);
    // Four gores with seams at 100 and 300 give three flat panels over a 400 cm meridian.
    const fuseaux_a_plat plat = calculer_fuseaux_a_plat(points_cylindre(200, 400), 4, h);
    ASSERT_EQ(plat.panneaux.size(), 3u);
    EXPECT_NEAR(plat.longueur, 400, 1e-9);
    // Sur le flanc, un quart de la circonférence : π·200/4·2.
    EXPECT_NEAR(plat.largeur_maximale, 3.14159265358979 * 200 / 2, 1e-9);
    for (std::size_t j = 0; j < 3; ++j) {
        // The sentinels make the first point set both bounds. Each panel must span seam to seam:
        // 0–100, 100–300, 300–400.
        double bas = 1e9, haut = -1e9;
        for (const point_ecran& p : plat.panneaux[j]) {
            bas = std::min(bas, p.y);
            haut = std::max(haut, p.y);
        }
        EXPECT_NEAR(bas, j == 0 ? 0 : h.coutures[j - 1], 1e-9);
        EXPECT_NEAR(haut, j == 2 ? 400 : h.coutures[j], 1e-9);
    }
}

}  // namespace
}  // namespace nacelix::tests
