// Fuseaux types des tests du gabarit de coupe.
#pragma once

#include <cmath>
#include <numbers>

#include "gabarit/gabarit.h"

namespace nacelix::tests {

// Cône pointe en haut, de 200 cm le long du fuseau, 12 fuseaux, de rayon
// 180/π cm à la bouche : la demi-largeur y est π·r/12 = 15 cm. 30 points
// également espacés le long de la génératrice.
inline fuseau_a_couper fuseau_cone() {
    const double rayon = 180 / std::numbers::pi;
    const double hauteur = std::sqrt(200.0 * 200.0 - rayon * rayon);
    fuseau_a_couper f;
    for (int i = 0; i < 30; ++i) f.profil.push_back({hauteur * (29 - i) / 29, rayon * i / 29});
    f.nombre_fuseaux = "12";
    f.hauteur = "1,916";
    f.densite_toile = "40";
    f.nom_forme = "cone.nx";
    f.date = "01/06/2026";
    return f;
}

}  // namespace nacelix::tests
