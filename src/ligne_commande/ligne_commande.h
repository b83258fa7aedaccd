// Mode ligne de commande : rapport et verdict d'une conception sans affichage.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "profil/fichiers.h"

namespace nacelix {

// Codes de sortie.
inline constexpr int sortie_ok = 0;
inline constexpr int sortie_usage = 2;
inline constexpr int sortie_forme = 3;
inline constexpr int sortie_verrou = 4;
inline constexpr int sortie_ecriture = 5;
inline constexpr int sortie_trop_large = 6;  // plan de coupe : un fuseau plus large que la laize

extern const char* const texte_usage;

// Vrai quand les arguments (sans le nom du programme) demandent le mode ligne de commande.
bool demande_ligne_commande(const std::vector<std::string>& arguments);

struct gabarit;
// Écrit le DXF d'un gabarit (fourni par le programme, qui lie la bibliothèque DXF).
using ecrivain_dxf_gabarit = std::function<resultat(const gabarit&, const std::filesystem::path&)>;

// Les écrivains que le programme prête à --gabarit ; le SVG et le PDF s'écrivent toujours.
struct ecrivains_gabarit {
    ecrivain_dxf_gabarit dxf;
};

// nacelix --rapport FORME.nx [options] ou nacelix --gabarit FORME.nx [options] : voir texte_usage.
int executer_ligne_commande(const std::vector<std::string>& arguments, std::ostream& sortie,
                            std::ostream& erreurs, const ecrivains_gabarit& ecrivains = {});

}  // namespace nacelix
