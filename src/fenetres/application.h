#pragma once

#include <string>
#include <vector>

namespace nacelix::fenetres {

// Démarre les fenêtres du programme et rend le code de sortie. Une
// `erreur_fatale` (dossier de travail impossible à préparer) est montrée, puis
// le programme s'arrête ; les `avertissements` sont montrés sur l'accueil.
int lancer_application(int argc, char** argv, const std::string& erreur_fatale = {},
                       const std::vector<std::string>& avertissements = {});

}  // namespace nacelix::fenetres
