// Ce que montre le rapport d'une conception, figé au moment où il est
// construit : les textes des champs et l'état. La fenêtre du rapport le garde,
// et le gabarit du fuseau se fait depuis lui, pas depuis la conception
// vivante : rapport et gabarit disent toujours la même chose.
#pragma once

#include <string>

#include "couleurs/habillage.h"
#include "donnees/donnees.h"
#include "gabarit/gabarit.h"
#include "rapport/rapport.h"

namespace nacelix {

class graphisme;

struct instantane_conception {
    champs_rapport champs;
    etat_conception etat;
    std::string materiau;  // nom du matériau choisi pour l'enveloppe, vide sans choix
    habillage couleurs;    // couleurs et panneaux, adaptés au nombre de fuseaux
    std::string forme;     // nom du fichier de la forme, vide s'il n'est pas connu
};

instantane_conception instantane(const graphisme& g);

// Le texte du rapport de cet instantané (le même que graphisme::rapport() au moment figé).
std::string texte_rapport(const instantane_conception& i);

// Le fuseau à couper : les points du profil et les textes des champs de l'instantané.
fuseau_a_couper fuseau_de(const instantane_conception& i, std::string nom_forme, std::string date);

}  // namespace nacelix
