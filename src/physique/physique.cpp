#include "physique/physique.h"

namespace nacelix {

// À f = 1, f × 2933.648 vaut 2933.648 exactement : les résultats sont ceux
// de la pression fixe, au bit près.
double densite_air(double t, double rapport_pression) {
    const double kelvin = t + decalage_kelvin;
    const double d = kelvin * constante_gaz;
    return rapport_pression * numerateur_air / d;
}

double densite_air(double t) {
    return densite_air(t, 1.0);
}

double temperature_air(double rho, double rapport_pression) {
    const double d = rho * constante_gaz;
    const double q = rapport_pression * numerateur_air / d;
    return q - decalage_kelvin;
}

double temperature_air(double rho) {
    return temperature_air(rho, 1.0);
}

}  // namespace nacelix
