// Le programme des fenêtres, lancé par `nacelix` sans argument (voir
// nacelix.cpp) : il prépare le dossier de travail puis ouvre l'accueil.
#include <filesystem>
#include <iostream>
#include <string>

#include "dossier_travail/dossier_travail.h"
#include "fenetres/application.h"
#include "profil/fichiers.h"

int main(int argc, char** argv) {
    // Les fenêtres travaillent dans le dossier de l'utilisateur, d'où qu'elles
    // soient lancées (terminal, menu du bureau), préparé au premier lancement
    // avec les données installées à côté du programme `nacelix`.
    const std::filesystem::path fenetres = nacelix::chemin_executable(argc > 0 ? argv[0] : nullptr);
    const nacelix::preparation_dossier p = nacelix::preparer_dossier_de_travail(
        nacelix::programme_ligne_commande(fenetres), nacelix::variable_du_processus);
    std::string erreur = p.erreur;
    if (erreur.empty()) {
        std::error_code ec;
        std::filesystem::current_path(p.dossier, ec);
        if (ec)
            erreur = "Impossible d'entrer dans le dossier de travail « " + p.dossier.string() +
                     " » : " + nacelix::raison_systeme(ec.value()) + ".";
    }
    for (const std::string& m : p.avertissements) std::cerr << "nacelix : " << m << "\n";
    if (!erreur.empty()) std::cerr << "nacelix : " << erreur << "\n";
    return nacelix::fenetres::lancer_application(argc, argv, erreur, p.avertissements);
}
