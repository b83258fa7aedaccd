// Contour d'un fuseau : 50 stations, la demi-largeur prise au même chemin
// parcouru le long de la couture que la station.
#include <gtest/gtest.h>

#include <map>

#include "calculs/calculs.h"
#include "conception_ouverte.h"
#include "fuseau/fuseau.h"

namespace nacelix::tests {
namespace {

// Cylindre de 100 cm × 290 cm : hauteurs 290, 280, … 0.
points_profil_t cylindre() {
    return points_cylindre(100, 290);
}

// Cône pointe en haut : rayon round(100 (i − 1) / 29), hauteur 290 − 10 (i − 1).
points_profil_t cone() {
    points_profil_t p;
    for (int i = 1; i <= 30; ++i)
        p[i] = {arrondi_16(100.0 * (i - 1) / 29), static_cast<std::int16_t>(290 - 10 * (i - 1))};
    return p;
}

// Sommet plat : un disque de 100 cm de rayon (point 1 au centre, point 2 au
// bord) sur un flanc droit de 290 cm. Le long de la couture, le premier mètre
// est le disque ; à la même fraction de la hauteur, ce serait déjà le flanc.
points_profil_t sommet_plat() {
    points_profil_t p;
    p[1] = {0, 290};
    for (int i = 2; i <= 30; ++i)
        p[i] = {100, static_cast<std::int16_t>(290 - (290 * (i - 2) + 14) / 28)};
    return p;
}

struct cas_fuseau {
    const char* nom;
    points_profil_t (*profil)();
    double longueur;  // cm, à 1e-3 près
    std::map<int, point_fuseau> stations;
};

class ContourFuseau : public testing::TestWithParam<cas_fuseau> {};

TEST_P(ContourFuseau, StationsDouzeFuseaux) {
    const cas_fuseau& cas = GetParam();
    etat_conception etat;
    etat.points_profil = cas.profil();
    etat.hauteur_ballon = etat.points_profil[1].hauteur;
    calculer_longueur_fuseau(etat);
    EXPECT_NEAR(etat.longueur_fuseau, cas.longueur, 1e-3);
    calculer_fuseau(etat, 12);
    for (const auto& [k, attendu] : cas.stations) EXPECT_EQ(etat.points_fuseau[k], attendu) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Profils, ContourFuseau,
    testing::Values(
        // 100 × 628,3184 / 12 / 2 = 26,18 → 26 ; positions 290 − 5,8 (k − 1).
        cas_fuseau{"cylindre",
                   cylindre,
                   290,
                   {{1, {0, 290}},
                    {2, {26, 284}},
                    {3, {26, 278}},
                    {4, {26, 273}},
                    {25, {26, 151}},
                    {46, {26, 29}},
                    {47, {26, 23}},
                    {48, {26, 17}},
                    {49, {26, 12}},
                    {50, {26, 0}}}},
        cas_fuseau{"cone",
                   cone,
                   307.059,
                   {{1, {0, 307}},
                    {2, {0, 301}},
                    {3, {1, 295}},
                    {4, {2, 289}},
                    {5, {2, 282}},
                    {6, {3, 276}},
                    {50, {26, 0}}}},
        // Longueur 100 + 290 = 390 cm ; station 2 à 7,8 cm du centre :
        // 0,078 × 628,3184 / 24 = 2,04 → 2 ; station 14 déjà sur le flanc : 26.
        cas_fuseau{"sommet_plat",
                   sommet_plat,
                   390,
                   {{1, {0, 390}}, {2, {2, 382}}, {3, {4, 374}}, {14, {26, 289}}, {50, {26, 0}}}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Chaque demi-largeur du cylindre vaut 26, sauf la pointe.
TEST(ContourFuseauCylindre, DemiLargeurConstante) {
    etat_conception etat;
    etat.points_profil = cylindre();
    etat.hauteur_ballon = 290;
    calculer_longueur_fuseau(etat);
    calculer_fuseau(etat, 12);
    for (int k = 2; k <= 50; ++k) EXPECT_EQ(etat.points_fuseau[k].demi_largeur, 26) << k;
}

// Une station qui tombe sur un point du profil prend le segment au-dessus ;
// un segment de longueur nulle est sauté.
TEST(ChercherSegment, SommetDuProfilEtSegmentNul) {
    etat_conception etat;
    etat.points_profil = cone();
    const abscisses_profil a = calculer_abscisses(etat);
    for (int k = 2; k <= 29; ++k) {
        EXPECT_EQ(chercher_segment(a, a.debut[static_cast<std::size_t>(k)]), k - 1) << k;
        EXPECT_EQ(chercher_segment(a, a.debut[static_cast<std::size_t>(k)] + 1e-9), k) << k;
    }
    EXPECT_EQ(chercher_segment(a, 0), 1);

    // Point 1 doublé : le segment 1 est nul, le chemin 0 est sur le segment 2.
    etat.points_profil[1] = etat.points_profil[2];
    const abscisses_profil b = calculer_abscisses(etat);
    EXPECT_EQ(chercher_segment(b, 0), 2);
    // Au-delà de la couture (arrondis), le dernier segment.
    EXPECT_EQ(chercher_segment(b, 100), 29);
}

// Les fuseaux cousus ensemble couvrent l'enveloppe : aire d'un fuseau × nombre
// de fuseaux = surface de l'enveloppe, à 3 % près (demi-largeurs arrondies au
// cm). Échantillonnée à la hauteur, une enveloppe ronde en demanderait un quart de plus.
TEST(ContourFuseauToile, LesFuseauxCouvrentLEnveloppe) {
    for (std::int16_t numero : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(numero);
        conception_ouverte c(numero_forme{numero});
        const graphisme& g = c.g;
        ASSERT_TRUE(c.issue.ouverte);
        const auto& f = g.etat.points_fuseau;
        double aire_cm2 = 0;  // trapèzes entre stations : (d_k + d_k+1) × Δposition
        for (int k = 1; k <= 49; ++k)
            aire_cm2 += (f[k].demi_largeur + f[k + 1].demi_largeur) *
                        static_cast<double>(f[k].position - f[k + 1].position);
        const double toile = aire_cm2 * 12 / 10000;
        EXPECT_NEAR(toile / g.etat.surface_enveloppe, 1.0, 0.03);
    }
}

}  // namespace
}  // namespace nacelix::tests
