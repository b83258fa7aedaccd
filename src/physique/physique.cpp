#include "physique/physique.h"

namespace nacelix {

double densite_air(double t) {
    const double kelvin = t + decalage_kelvin;
    const double d = kelvin * constante_gaz;
    return numerateur_air / d;
}

double temperature_air(double rho) {
    const double d = rho * constante_gaz;
    const double q = numerateur_air / d;
    return q - decalage_kelvin;
}

}  // namespace nacelix
