// Outils communs aux cibles de fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "commun/evenements.h"
#include "graphisme/graphisme.h"

namespace nacelix::fuzz {

// À appeler de LLVMFuzzerInitialize : rend absolus les chemins de la ligne du
// fuzzer (corpus, artefacts, dictionnaire), puis se place une fois pour
// toutes dans un dossier de travail temporaire garni des données fournies
// (formes, icônes), où le programme résout ses chemins. Le dossier est
// effacé à la sortie du processus.
void preparer_dossier_travail(int* argc, char*** argv);

// Remet les fichiers que les événements écrivent (tmp.nx, essai.nx) comme au
// départ : chaque exécution part du même dossier, et se rejoue à l'identique.
void remettre_fichiers();

// Une conception ouverte sur la forme par défaut, comme après le choix d'une forme.
void ouvrir_conception(graphisme& g);

// Arrête le processus (le fuzzer le signale) si la conception enfreint une
// règle, ou si annuler puis rétablir (ou l'inverse) ne la rend pas exactement.
void exiger(graphisme& g, const char* apres);

// Une conception fraîchement ouverte, puis les actions tirées des octets une
// à une, les règles vérifiées après chacune.
using action = const char* (*)(graphisme&, tests::lecteur_octets&);
int executer_suite(const std::uint8_t* donnees, std::size_t taille, action appliquer);

// Arrête le processus (le fuzzer le signale) en nommant la règle enfreinte.
[[noreturn]] void faute(const std::string& regle);

// Huit octets pris tels quels : NaN, infinis, négatifs, énormes.
double double_brut(tests::lecteur_octets& l);

}  // namespace nacelix::fuzz
