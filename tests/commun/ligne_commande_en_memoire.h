// La ligne de commande lancée dans le processus des tests : son code de
// sortie et ce qu'elle écrit sur ses deux sorties.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ligne_commande/ligne_commande.h"

namespace nacelix::tests {

struct execution {
    int code = -1;
    std::string sortie, erreurs;
};

inline execution lancer(const std::vector<std::string>& arguments,
                        const ecrivains_gabarit& ecrivains = {}) {
    std::ostringstream sortie, erreurs;
    execution e;
    e.code = executer_ligne_commande(arguments, sortie, erreurs, ecrivains);
    e.sortie = sortie.str();
    e.erreurs = erreurs.str();
    return e;
}

// Un mauvais usage et le message qui doit le dire.
struct cas_usage {
    const char* nom;
    std::vector<std::string> arguments;
    const char* message;
};
inline void PrintTo(const cas_usage& c, std::ostream* o) {
    *o << c.nom;
}

}  // namespace nacelix::tests
