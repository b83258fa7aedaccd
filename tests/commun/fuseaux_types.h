// Fuseaux types des tests du gabarit de coupe.
#pragma once

#include <cmath>

#include "gabarit/gabarit.h"

namespace nacelix::tests {

// Cône pointe en haut, de 200 cm de long et de 15 cm de demi-largeur en bas,
// stations placées comme le fait le calcul du fuseau (1 à 49 tous les 4 cm, 50 au bord bas).
inline fuseau_a_couper fuseau_cone() {
    fuseau_a_couper f;
    for (int k = 1; k <= 50; ++k) {
        const int position = k == 50 ? 0 : 4 * (51 - k);
        f.stations[k] = {static_cast<std::int16_t>(std::lround(15 - 15.0 * position / 200)),
                         static_cast<std::int16_t>(position)};
    }
    f.longueur = 200;
    f.nombre_fuseaux = "12";
    f.nom_forme = "cone.nx";
    f.date = "01/06/2026";
    return f;
}

}  // namespace nacelix::tests
