// Point d'entrée : les fenêtres, ou le mode ligne de commande quand des
// arguments sont donnés (il ne demande aucun affichage).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "dxf/dxf.h"
#include "ligne_commande/ligne_commande.h"

#ifdef NACELIX_AVEC_QT
#include "dossier_travail/dossier_travail.h"
#include "fenetres/application.h"
#include "profil/fichiers.h"
#endif

namespace {

// Une sortie standard fermée au lancement garde sa place, ouverte en lecture
// seule : un fichier ouvert ensuite ne reçoit pas le rapport à sa place, et
// l'écriture échoue, ce qui se signale.
void garder_sorties_standard() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
}

}  // namespace

int main(int argc, char** argv) {
    garder_sorties_standard();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (nacelix::demande_ligne_commande(arguments)) {
        // La ligne de commande reste dans le dossier d'où elle est lancée : ses
        // chemins s'y résolvent.
        nacelix::ecrivains_gabarit ecrivains;
        ecrivains.dxf = nacelix::ecrire_gabarit_dxf;
        return nacelix::executer_ligne_commande(arguments, std::cout, std::cerr, ecrivains);
    }
#ifdef NACELIX_AVEC_QT
    // Les fenêtres travaillent dans le dossier de l'utilisateur, d'où qu'elles
    // soient lancées (terminal, menu du bureau), préparé au premier lancement.
    const nacelix::preparation_dossier p = nacelix::preparer_dossier_de_travail(
        nacelix::chemin_executable(argc > 0 ? argv[0] : nullptr), nacelix::variable_du_processus);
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
#else
    std::cerr
        << "nacelix : ce programme a été construit sans les fenêtres ; voir nacelix --help.\n";
    return 1;
#endif
}
