/*
 * Toggles or resets the four lock flags in the design state and keeps their closed count.
 */
#include "verrous/verrous.h"

namespace nacelix {

void basculer_verrou(etat_conception& etat, std::int16_t k, bool case_cochee) {
    etat.etat_verrous[k] = etat.etat_verrous[k] != faux ? faux : vrai;
    // The count moves by case_cochee, not by the new flag, so callers pass the box's new state.
    etat.nombre_verrous_fermes =
        static_cast<std::int16_t>(etat.nombre_verrous_fermes + (case_cochee ? 1 : -1));
}

void verrous_par_defaut(etat_conception& etat) {
    etat.etat_verrous[1] = vrai;
    etat.etat_verrous[2] = vrai;
    etat.etat_verrous[3] = vrai;
    etat.etat_verrous[4] = faux;
    etat.nombre_verrous_fermes = 3;
}

}  // namespace nacelix
