// Suites d'événements de la fenêtre de conception : souris n'importe où,
// verrous, clic sur le verdict, valeurs par défaut, hauteurs, chargement d'une
// forme fournie. Les règles tiennent après chaque événement.
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    return nacelix::fuzz::executer_suite(donnees, taille, nacelix::tests::appliquer_evenement);
}
