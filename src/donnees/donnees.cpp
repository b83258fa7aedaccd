#include "donnees/donnees.h"

#include <cmath>
#include <limits>

namespace nacelix {

void maj_echelle_profil(etat_conception& etat) {
    etat.echelle_profil =
        static_cast<double>(etat.cadre_profil.hauteur_cadre) / etat.hauteur_ballon;
}

void maj_echelle_fuseau(etat_conception& etat) {
    etat.echelle_fuseau =
        static_cast<double>(etat.cadre_fuseau.hauteur_cadre) / etat.longueur_fuseau;
}

double arrondi_pair(double x) {
    if (!std::isfinite(x)) return x;
    const double plancher = std::floor(x);
    const double reste = x - plancher;
    if (reste > 0.5) return plancher + 1;
    if (reste < 0.5) return plancher;
    return std::fmod(plancher, 2.0) == 0 ? plancher : plancher + 1;
}

entier_16 vers_16_bits(double x) {
    constexpr double bas = std::numeric_limits<std::int16_t>::min();
    constexpr double haut = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(x)) return {0, true};
    const double r = arrondi_pair(x);
    if (r < bas) return {std::numeric_limits<std::int16_t>::min(), true};
    if (r > haut) return {std::numeric_limits<std::int16_t>::max(), true};
    return {static_cast<std::int16_t>(r), false};
}

}  // namespace nacelix
