// Géométrie de l'enveloppe : volume, surface de toile, masse de toile et
// longueur du fuseau, sur des profils calculables à la main.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "calculs/calculs.h"
#include "chaines/chaines.h"
#include "profils_types.h"

namespace nacelix {
namespace {

using tests::etat_cone;
using tests::etat_cylindre;
using tests::etat_ouvert;
using tests::etat_sphere;

// Ce que montre un champ pour une grandeur calculée.
std::string affiche(double v) {
    return texte_reel(arrondi_millieme(v));
}

void calculer(etat_conception& e) {
    calculer_volume(e);
    calculer_surface(e);
    calculer_longueur_fuseau(e);
}

TEST(Geometrie, Cylindre) {
    // Rayon 1 m, 29 tranches de 0,1 m : V = 29 × 0,1 × π = 9,1106168 ;
    // S = 29 × 2π × 0,1 = 18,2212336 ; les disques du haut et du bas ne comptent pas.
    etat_conception e = etat_cylindre();
    calculer(e);
    EXPECT_NEAR(e.volume_enveloppe, 9.1106168, 1e-9);
    EXPECT_NEAR(e.surface_enveloppe, 18.2212336, 1e-9);
    EXPECT_NEAR(e.longueur_fuseau, 290, 1e-9);
    EXPECT_EQ(affiche(e.volume_enveloppe), "9,111");
    EXPECT_EQ(affiche(e.surface_enveloppe), "18,221");
}

TEST(Geometrie, AnneauPuisFlancVertical) {
    // Sommet plat du rayon 0 au rayon 100 à 100 cm (anneau π × 1² = 3,141592),
    // puis flanc vertical de rayon 100 jusqu'à 0 (2π × 1 × 1 = 6,283184). Les
    // derniers points, confondus à la base, ne comptent pour rien.
    etat_conception e = etat_ouvert();
    e.hauteur_ballon = 100;
    e.points_profil[1] = {0, 100};
    for (int k = 2; k <= 30; ++k)
        e.points_profil[k] = {100, static_cast<std::int16_t>(std::max(0, 100 - 4 * (k - 2)))};
    calculer(e);
    EXPECT_NEAR(e.volume_enveloppe, 3.141592, 1e-9);  // l'anneau (Δh = 0) n'ajoute rien
    EXPECT_NEAR(e.surface_enveloppe, 9.424776, 1e-9);
    EXPECT_NEAR(e.longueur_fuseau, 200, 1e-9);
}

TEST(Geometrie, SegmentMontant) {
    // Seul le segment 1 compte : rayon 100 cm, il monte de 0 à 100 cm.
    etat_conception e = etat_ouvert();
    e.points_profil[1] = {100, 0};
    for (int k = 2; k <= 30; ++k) e.points_profil[k] = {100, 100};
    calculer(e);
    // Le volume d'une tranche montante se retranche…
    EXPECT_NEAR(e.volume_enveloppe, -3.141592, 1e-9);
    // …mais sa toile reste de la toile : π(r1 + r2) × génératrice = 2π × 1.
    EXPECT_NEAR(e.surface_enveloppe, 6.283184, 1e-9);
    EXPECT_NEAR(e.longueur_fuseau, 100, 1e-9);
}

TEST(Geometrie, MasseDeToile) {
    EXPECT_EQ(affiche(masse_de_toile(60, 18.2212336)), "1093,274");
    EXPECT_EQ(masse_de_toile(0, 18.2212336), 0);
    // Au-delà de 2147483,647 g l'affichage reste juste.
    EXPECT_EQ(affiche(masse_de_toile(10000, 300.0001234)), "3000001,234");
}

// Solides exacts, tolérance 0,5 % : 29 tranches arrondies au centimètre.
constexpr double tolerance = 0.005;

TEST(Geometrie, SphereDeRayonUnMetre) {
    etat_conception e = etat_sphere(100);
    ASSERT_EQ(e.points_profil[1], (point_profil{0, 200}));
    ASSERT_EQ(e.points_profil[30], (point_profil{0, 0}));
    calculer(e);
    constexpr double pi = std::numbers::pi;
    EXPECT_NEAR(e.surface_enveloppe, 4 * pi, tolerance * 4 * pi);             // 12,566 m2
    EXPECT_NEAR(e.volume_enveloppe, 4.0 / 3 * pi, tolerance * 4.0 / 3 * pi);  // 4,189 m3
    EXPECT_NEAR(e.longueur_fuseau, pi * 100, tolerance * pi * 100);           // demi-circonférence
}

TEST(Geometrie, ConeSurfaceLateraleParLaGeneratrice) {
    // Rayon de base 1 m, hauteur 2,9 m : la génératrice mesure √(1 + 2,9²) m.
    etat_conception e = etat_cone(100, 290);
    calculer(e);
    constexpr double pi = std::numbers::pi;
    const double generatrice = std::hypot(1.0, 2.9);
    const double volume = pi * 1 * 1 * 2.9 / 3;
    const double surface = pi * 1 * generatrice;
    EXPECT_NEAR(e.volume_enveloppe, volume, tolerance * volume);
    EXPECT_NEAR(e.surface_enveloppe, surface, tolerance * surface);
    EXPECT_NEAR(e.longueur_fuseau, 100 * generatrice, tolerance * 100 * generatrice);
}

}  // namespace
}  // namespace nacelix
