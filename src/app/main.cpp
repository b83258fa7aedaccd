// Point d'entrée : les fenêtres, ou le mode ligne de commande quand des
// arguments sont donnés (il ne demande aucun affichage).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "dxf/dxf.h"
#include "ligne_commande/ligne_commande.h"

#ifdef NACELIX_AVEC_QT
#include "fenetres/application.h"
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
        nacelix::ecrivains_gabarit ecrivains;
        ecrivains.dxf = nacelix::ecrire_gabarit_dxf;
        return nacelix::executer_ligne_commande(arguments, std::cout, std::cerr, ecrivains);
    }
#ifdef NACELIX_AVEC_QT
    return nacelix::fenetres::lancer_application(argc, argv);
#else
    std::cerr
        << "nacelix : ce programme a été construit sans les fenêtres ; voir nacelix --help.\n";
    return 1;
#endif
}
