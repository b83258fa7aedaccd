// Mode ligne de commande : rapport et verdict d'une conception sans affichage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace nacelix {

// Codes de sortie.
inline constexpr int sortie_ok = 0;
inline constexpr int sortie_usage = 2;
inline constexpr int sortie_forme = 3;
inline constexpr int sortie_verrou = 4;
inline constexpr int sortie_ecriture = 5;

extern const char* const texte_usage;

// Vrai quand les arguments (sans le nom du programme) demandent le mode ligne de commande.
bool demande_ligne_commande(const std::vector<std::string>& arguments);

// nacelix --rapport FORME.nx [options] : voir texte_usage.
int executer_ligne_commande(const std::vector<std::string>& arguments, std::ostream& sortie,
                            std::ostream& erreurs);

}  // namespace nacelix
