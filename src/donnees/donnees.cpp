/*
 * Recomputes both drawing scales, in drawing units per centimetre, from each frame's height and
 * the balloon height or gore length.
 */
#include "donnees/donnees.h"

namespace nacelix {

void maj_echelle_profil(etat_conception& etat) {
    etat.echelle_profil =
        static_cast<double>(etat.cadre_profil.hauteur_cadre) / etat.hauteur_ballon;
}

void maj_echelle_fuseau(etat_conception& etat) {
    etat.echelle_fuseau =
        static_cast<double>(etat.cadre_fuseau.hauteur_cadre) / etat.longueur_fuseau;
}

}  // namespace nacelix
