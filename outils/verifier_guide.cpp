// Vérifie le guide de l'utilisateur d'un dossier : chaque page du sommaire
// existe et mène à la suivante, chaque lien et chaque image mène à un fichier.
// Code 0 : rien à redire ; 1 : les défauts sont écrits sur la sortie d'erreur.
#include <iostream>

#include "guide/guide.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage : verifier_guide DOSSIER_DU_GUIDE\n";
        return 2;
    }
    const std::vector<std::string> defauts = nacelix::verifier_guide(argv[1]);
    for (const std::string& d : defauts) std::cerr << "verifier_guide : " << d << "\n";
    if (defauts.empty()) std::cout << "Guide complet : " << argv[1] << "\n";
    return defauts.empty() ? 0 : 1;
}
