// Recherche d'une disposition de pièces identiques sur un rouleau.
#pragma once

#include "plan_coupe/plan_coupe.h"

namespace nacelix::plan_coupe {

// Jeu gardé entre deux pièces : l'écart demandé, et jamais moins que jeu_minimal.
double jeu_entre_pieces(double ecart);

// Pose `nombre` pièces de contour `piece` (repère du fuseau, mm) sur une laize
// de `laize` mm, à `ecart` mm au moins l'une de l'autre. La pièce doit tenir
// dans la laize. La disposition rendue a passé le contrôle exact (verifier).
disposition disposer(const polygone& piece, int nombre, double laize, double ecart);

}  // namespace nacelix::plan_coupe
