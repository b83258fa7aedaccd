// Tenue des quatre verrous : 1 densité de toile, 2 air intérieur, 3 air
// extérieur, 4 charge utile. Une case cochée est un verrou fermé.
#pragma once

#include <cstdint>

#include "donnees/donnees.h"

namespace nacelix {

// Inverse l'état du verrou k (1..4) et compte un verrou fermé de plus ou de
// moins selon que sa case est maintenant cochée ou non.
void basculer_verrou(etat_conception& etat, std::int16_t k, bool case_cochee);

// Défauts : verrous 1 à 3 fermés, 4 ouvert, trois verrous fermés.
void verrous_par_defaut(etat_conception& etat);

}  // namespace nacelix
