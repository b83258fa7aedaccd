/*
 * Builds a gore outline from the design profile. calculer_abscisses measures the cumulative path,
 * in metres, along profile points 1 to 30. calculer_fuseau then walks 50 evenly spaced stations
 * down that path and interpolates the radius inside each station's segment. The forward-only
 * chercher_segment lets each station resume at the previous station's segment, so the abscissae
 * must come from the same profile.
 */
#include "fuseau/fuseau.h"

#include <algorithm>
#include <cmath>

namespace nacelix {
namespace {

constexpr double cent = 100;
constexpr double nombre_pas = 50;
constexpr double deux_pi_cent = 628.3184;  // 2π × 100 : rayon en m, résultat en cm
constexpr double deux_pi = 6.283184;       // rayon déjà en cm
constexpr double moitie = 2;

}  // namespace

abscisses_profil calculer_abscisses(const etat_conception& etat) {
    abscisses_profil a;
    double somme = 0;
    for (int i = 1; i <= 29; ++i) {
        const point_profil& p = etat.points_profil[i];
        const point_profil& q = etat.points_profil[i + 1];
        // Radii and heights are stored in cm and converted to metres before squaring. Segment i
        // joins points i and i+1, and index 0 of both arrays stays unused.
        const double dr = p.rayon / cent - q.rayon / cent;
        const double dz = p.hauteur / cent - q.hauteur / cent;
        const double l = std::sqrt(dz * dz + dr * dr);
        a.debut[static_cast<std::size_t>(i)] = somme;
        a.longueur[static_cast<std::size_t>(i)] = l;
        somme = l + somme;
    }
    return a;
}

std::int16_t chercher_segment(const abscisses_profil& a, double s) {
    return chercher_segment(a, s, 1);
}

std::int16_t chercher_segment(const abscisses_profil& a, double s, std::int16_t depuis) {
    std::int16_t dernier = 0;
    for (std::int16_t i = std::max<std::int16_t>(depuis, 1); i <= 29; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (a.longueur[k] == 0) continue;
        // Example: starts 0 and 0.5, both of length 0.5. For s = 0.7, segment 1 ends at 0.5 and is
        // skipped, and segment 2 (end 1.0) is returned.
        if (a.debut[k] + a.longueur[k] >= s) return i;
        dernier = i;
    }
    return dernier;
}

double longueur_profil_cm(const abscisses_profil& a) {
    // La somme des longueurs dans l'ordre : celle de calculer_longueur_fuseau.
    return (a.debut[29] + a.longueur[29]) * 100;
}

void calculer_fuseau(etat_conception& etat, double n) {
    calculer_fuseau(etat, n, calculer_abscisses(etat));
}

void calculer_fuseau(etat_conception& etat, double n, const abscisses_profil& abscisses) {
    std::int16_t segment = 1;
    const double longueur_m = etat.longueur_fuseau / cent;
    double l = etat.longueur_fuseau / cent;
    // Station k sits at s = (k − 1) × dl from the top. With a 10 m length, dl is 0.2 m, so the
    // loop's station 50 is at 9.8 m before the closing assignments set it.
    const double dl = (etat.longueur_fuseau / cent) / nombre_pas;
    for (int k = 1; k <= 50; ++k) {
        const double s = longueur_m - l;  // chemin parcouru depuis le sommet, en m
        const std::int16_t i = segment = chercher_segment(abscisses, s, segment);
        // Segment 0 means no segment has any length, so the radius of point 1 is kept.
        double r = etat.points_profil[1].rayon / cent;
        if (i > 0) {
            const auto ki = static_cast<std::size_t>(i);
            const double ra = etat.points_profil[i].rayon / cent;
            const double rb = etat.points_profil[i + 1].rayon / cent;
            // The clamp keeps t within [0, 1] when s runs past the last segment end, holding the
            // radius at that end point.
            const double t =
                std::clamp((s - abscisses.debut[ki]) / abscisses.longueur[ki], 0.0, 1.0);
            r = ra + t * (rb - ra);
        }
        point_fuseau& station = etat.points_fuseau[k];
        // A radius in m times 628.3184 gives the circumference in cm. For example, r = 1 m with 8
        // gores gives 628.3184 / 8 / 2 ≈ 39.3 cm.
        station.demi_largeur = arrondi_16(((r * deux_pi_cent) / n) / moitie);
        station.position = arrondi_16(l * cent);
        l = l - dl;
    }
    // Pointe et bord bas : la pointe n'a pas de largeur ; le bord bas partage
    // la circonférence du point 30 entre les fuseaux.
    etat.points_fuseau[1] = {0, arrondi_16(etat.longueur_fuseau)};
    // Point 30's radius is already in cm, hence the 2π factor without the 100.
    etat.points_fuseau[50] = {arrondi_16(((etat.points_profil[30].rayon * deux_pi) / n) / moitie),
                              0};
}

}  // namespace nacelix
