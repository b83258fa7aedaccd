/*
 * Computes the envelope's volume, fabric surface and profile length from etat.points_profil, and
 * the mass balance that decides whether the balloon flies. Each geometry function walks the 29
 * segments between points 1 and 30 and stores its total in etat, so it must run after the profile
 * points are set. evaluer_vol and resoudre_grandeur take their values as arguments and never touch
 * etat.
 */
#include "calculs/calculs.h"

#include <cmath>

namespace nacelix {
namespace {

// Applied by resoudre_grandeur before any ×1000, so a solved fabric density moves by 1 g/m2, a
// density by 0.001 kg/m3 and a payload by 1 g.
constexpr double marge = 0.001;

struct segment_m {
    double r1, r2, dh;
};

// Segment i (1..29) en mètres ; Δh est formé sur les entiers puis converti.
segment_m segment(const etat_conception& etat, int i) {
    // With i from 1 to 29, indices 1 to 30 are read and index 0 never is.
    const point_profil& a = etat.points_profil[i];
    const point_profil& b = etat.points_profil[i + 1];
    const int difference = a.hauteur - b.hauteur;
    return {a.rayon / 100.0, b.rayon / 100.0, difference / 100.0};
}

}  // namespace

// Each term is signed by dh, so a segment whose next point is higher subtracts. For a cylinder
// segment with r1 = r2 = 1 m and dh = 1 m, the term is 3 · π/3 = 3,141592 m3.
void calculer_volume(etat_conception& etat) {
    etat.volume_enveloppe = 0;
    for (int i = 1; i <= 29; ++i) {
        const auto [r1, r2, dh] = segment(etat, i);
        const double terme = ((r2 * r2 + r1 * r1) + r2 * r1) * ((dh * pi_nacelix) / 3);
        etat.volume_enveloppe = etat.volume_enveloppe + terme;
    }
}

// dh and dr enter squared, so each band adds a non-negative area. For r1 = 1 m, r2 = 0 and dh = 0,
// the band is a flat disc of π · 1 · 1 = 3,141592 m2.
void calculer_surface(etat_conception& etat) {
    etat.surface_enveloppe = 0;
    for (int i = 1; i <= 29; ++i) {
        const auto [r1, r2, dh] = segment(etat, i);
        const double dr = r1 - r2;
        const double generatrice = std::sqrt(dh * dh + dr * dr);
        etat.surface_enveloppe = etat.surface_enveloppe + ((r2 + r1) * pi_nacelix) * generatrice;
    }
}

double masse_de_toile(double densite_surfacique, double surface) {
    return densite_surfacique * surface;
}

// Example: rayon 300 to 0 and hauteur 0 to 400 form a 3-4-5 segment of 5 m, stored as 500 cm.
void calculer_longueur_fuseau(etat_conception& etat) {
    double somme = 0;
    for (int i = 1; i <= 29; ++i) {
        const point_profil& a = etat.points_profil[i];
        const point_profil& b = etat.points_profil[i + 1];
        const double dr = a.rayon / 100.0 - b.rayon / 100.0;
        const double dz = a.hauteur / 100.0 - b.hauteur / 100.0;
        somme = std::sqrt(dz * dz + dr * dr) + somme;
    }
    etat.longueur_fuseau = somme * 100;
}

// Example: ρi 0,9, ρe 1,2, V 10 m3 give −3 kg; 50 g/m2 over 20 m2 adds 1 kg; a 500 g payload adds
// 0,5 kg; the balance of −1,5 kg flies.
double bilan_vol(double rho_int, double rho_ext, double densite_surf_g, double charge_g,
                 double volume, double surface) {
    double t = (rho_int - rho_ext) * volume;
    t = (densite_surf_g / 1000) * surface + t;
    return charge_g / 1000 + t;
}

verdict_vol evaluer_vol(double densite_surf_g, double rho_int, double rho_ext, double charge_g,
                        double volume, double surface) {
    // The !(x > 0) form also turns NaN inputs into ne_vole_pas; a balance of exactly zero does not
    // fly either.
    if (!(densite_surf_g > 0) || !(rho_int > 0) || !(rho_ext > 0) || !(charge_g > 0))
        return verdict_vol::ne_vole_pas;
    const double b = bilan_vol(rho_int, rho_ext, densite_surf_g, charge_g, volume, surface);
    return b < 0 ? verdict_vol::vole : verdict_vol::ne_vole_pas;
}

// Each case solves bilan_vol = 0 for the locked quantity, then moves by marge toward flying. Case
// 1 with V 10, ρe 1,2, ρi 0,9, payload 500 g and S 20: (3 − 0,5)/20 = 0,125, minus 0,001, gives
// 124 g/m2.
std::optional<double> resoudre_grandeur(int verrou, const donnees_verrou& d) {
    double resultat = 0;
    switch (verrou) {
        case 1: {
            if (d.surface == 0) return std::nullopt;
            double t = d.volume * (d.rho_ext - d.rho_int);
            t = t - d.charge / 1000;
            t = t / d.surface;
            resultat = (t - marge) * 1000;
            break;
        }
        case 2: {
            if (d.volume == 0) return std::nullopt;
            double t = d.surface * (d.densite_surf / 1000);
            t = d.charge / 1000 + t;
            t = t / d.volume;
            resultat = (d.rho_ext - t) - marge;
            break;
        }
        case 3: {
            if (d.volume == 0) return std::nullopt;
            double t = d.densite_surf * (d.surface / 1000);
            t = d.charge / 1000 + t;
            t = t / d.volume;
            resultat = (d.rho_int + t) + marge;
            break;
        }
        case 4: {
            // No division here, so no zero check is needed.
            double t = d.volume * (d.rho_ext - d.rho_int);
            t = t - d.surface * (d.densite_surf / 1000);
            resultat = (t - marge) * 1000;
            break;
        }
        default:
            return std::nullopt;
    }
    // Infinite or NaN inputs, or an overflowing product, end here as nullopt.
    if (!std::isfinite(resultat)) return std::nullopt;
    return resultat;
}

}  // namespace nacelix
