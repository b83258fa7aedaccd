// Outils communs aux cibles de fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commun/evenements.h"
#include "graphisme/graphisme.h"

namespace nacelix::fuzz {

// Se place une fois pour toutes dans un dossier de travail temporaire garni
// des données fournies (formes, icônes) : le programme y résout ses chemins.
void preparer_dossier_travail();

// Une conception ouverte sur la forme par défaut, comme après le choix d'une forme.
void ouvrir_conception(graphisme& g);

// Arrête le processus (le fuzzer le signale) si la conception enfreint une règle.
void exiger(const graphisme& g, const char* apres);

// Une conception fraîchement ouverte, puis les actions tirées des octets une
// à une, les règles vérifiées après chacune.
using action = const char* (*)(graphisme&, tests::lecteur_octets&);
int executer_suite(const std::uint8_t* donnees, std::size_t taille, action appliquer);

}  // namespace nacelix::fuzz
