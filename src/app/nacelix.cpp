// Le programme `nacelix` : la ligne de commande quand des arguments sont
// donnés, sinon les fenêtres. Il ne lie pas Qt : le rapport et le gabarit
// démarrent sans charger les bibliothèques des fenêtres, qui sont un second
// programme (nacelix-fenetres) auquel celui-ci passe la main.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "dxf/dxf.h"
#include "ligne_commande/ligne_commande.h"

#ifdef NACELIX_AVEC_FENETRES
#include "chaines/chaines.h"
#include "dossier_travail/dossier_travail.h"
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

#ifdef NACELIX_AVEC_FENETRES
// Remplace ce processus par le programme des fenêtres, avec les mêmes arguments
// et le même environnement. Il est cherché à côté de ce programme-ci, tel que
// le noyau le nomme (/proc/self/exe), jamais dans le PATH ni le dossier courant.
int lancer_les_fenetres(char** argv) {
    std::error_code ec;
    const std::filesystem::path moi = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "nacelix : les fenêtres ne peuvent pas démarrer : le chemin de ce programme "
                     "est inconnu (/proc/self/exe : "
                  << nacelix::raison_systeme(ec.value()) << ").\n";
        return 1;
    }
    const std::filesystem::path fenetres = nacelix::programme_des_fenetres(moi);
    ::execv(fenetres.c_str(), argv);
    const int erreur = errno;
    std::cerr << "nacelix : les fenêtres ne peuvent pas démarrer : le programme « "
              << nacelix::citation(fenetres.string()) << " » "
              << (erreur == ENOENT ? std::string("est introuvable")
                                   : "ne se lance pas (" + nacelix::raison_systeme(erreur) + ")")
              << ". Réinstallez Nacelix ; la ligne de commande reste utilisable "
                 "(nacelix --help).\n";
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    garder_sorties_standard();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (nacelix::demande_ligne_commande(arguments)) {
        // La ligne de commande reste dans le dossier d'où elle est lancée : ses
        // chemins s'y résolvent.
        nacelix::ecrivains_gabarit ecrivains;
        ecrivains.dxf = nacelix::ecrire_gabarit_dxf;
        return nacelix::executer_ligne_commande(arguments, std::cout, std::cerr, ecrivains);
    }
#ifdef NACELIX_AVEC_FENETRES
    return lancer_les_fenetres(argv);
#else
    std::cerr
        << "nacelix : ce programme a été construit sans les fenêtres ; voir nacelix --help.\n";
    return 1;
#endif
}
