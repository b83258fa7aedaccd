// Géométrie de l'enveloppe : solide de révolution du profil, chaque paire de
// points consécutifs bornant un tronc de cône. π vaut 3,141592 partout.
#pragma once

#include <optional>

#include "donnees/donnees.h"

namespace nacelix {

inline constexpr double pi_nacelix = 3.141592;

// Somme des 29 troncs : V = π·Δh/3 · (r1² + r2² + r1·r2), en m3.
void calculer_volume(etat_conception& etat);
// Somme des 29 bandes de toile : S = π·(r1 + r2)·L, L = √(Δh² + Δr²) la
// longueur de la génératrice, en m2 (un segment horizontal donne l'anneau plat).
void calculer_surface(etat_conception& etat);
// Masse de toile en g : densité surfacique (g/m2) × surface (m2).
double masse_de_toile(double densite_surfacique, double surface);
// Longueur de la polyligne du profil, du point 1 au point 30, en cm.
void calculer_longueur_fuseau(etat_conception& etat);

// Bilan des masses en kg : (ρi − ρe)·V + σ/1000·S + m/1000 ; le ballon vole
// quand il est négatif.
double bilan_vol(double rho_int, double rho_ext, double densite_surf_g, double charge_g,
                 double volume, double surface);

enum class verdict_vol { vole, ne_vole_pas };
// Verdict du test de vol ; ne vole pas dès qu'une donnée n'est pas > 0.
verdict_vol evaluer_vol(double densite_surf_g, double rho_int, double rho_ext, double charge_g,
                        double volume, double surface);

// Verrou ouvert, numéroté comme les cases : 1 toile, 2 air intérieur, 3 air extérieur, 4 charge.
// Données lues dans les champs (volume et surface tels qu'affichés).
struct donnees_verrou {
    double densite_surf = 0;  // g/m2
    double rho_int = 0;       // kg/m3
    double rho_ext = 0;       // kg/m3
    double charge = 0;        // g
    double volume = 0;        // m3
    double surface = 0;       // m2
};
// Valeur qui fait tout juste voler le ballon pour le verrou ouvert, avec la
// marge de 0,001 : g/m2 (1), kg/m3 (2 et 3) ou g (4). std::nullopt quand le
// calcul diviserait par zéro ou ne donnerait pas un nombre fini.
std::optional<double> resoudre_grandeur(int verrou, const donnees_verrou& d);

}  // namespace nacelix
