// Règles qu'une conception ouverte garde après tout événement, quel qu'il
// soit : servies aux tests de propriétés et aux cibles de fuzzing.
#pragma once

#include <string>

#include "donnees/donnees.h"

namespace nacelix {
class graphisme;
}

namespace nacelix::tests {

// Règles du profil : hauteurs décroissantes du point 1 au point 30, point 1
// à la hauteur de l'enveloppe, point 30 à 0, rayons entre 0 et 4 fois la hauteur.
// Renvoie la première règle enfreinte, ou un texte vide.
std::string verifier_profil(const etat_conception& etat);

// Tout ce qu'une conception ouverte doit tenir : hauteur 100..1000 cm et
// échelle assortie, profil, champs dans leurs limites (ou en cours de
// saisie), tenue des verrous fidèle aux cases, verdict oui ou non, dessins du
// fuseau et de l'échelle exactement ceux des règles, profil dessiné à moins
// de 4 pixels de ses points.
std::string verifier_conception(const graphisme& g);

// Annuler puis rétablir rend exactement la conception, et rétablir puis
// annuler aussi, chaque conception intermédiaire gardant ses règles. La
// conception finit telle qu'elle était (seul l'historique peut perdre des
// étapes qui ne changeaient rien). Rien n'est vérifié pendant qu'un point est
// porté : annuler le lâcherait d'abord.
std::string verifier_historique(graphisme& g);

}  // namespace nacelix::tests
