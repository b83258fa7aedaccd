// Outils communs aux cibles de fuzzing.
#pragma once

#include "graphisme/graphisme.h"

namespace nacelix::fuzz {

// Se place une fois pour toutes dans un dossier de travail temporaire garni
// des données fournies (formes, icônes) : le programme y résout ses chemins.
void preparer_dossier_travail();

// Une conception ouverte sur la forme par défaut, comme après le choix d'une forme.
void ouvrir_conception(graphisme& g);

// Arrête le processus (le fuzzer le signale) si la conception enfreint une règle.
void exiger(const graphisme& g, const char* apres);

}  // namespace nacelix::fuzz
