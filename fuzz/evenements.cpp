// Suites d'événements de la fenêtre de conception : souris n'importe où,
// verrous, clic sur le verdict, valeurs par défaut, hauteurs, chargement d'une
// forme fournie. Les règles tiennent après chaque événement.
#include "commun/evenements.h"
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace nacelix;
    fuzz::preparer_dossier_travail();
    graphisme g;
    fuzz::ouvrir_conception(g);
    tests::lecteur_octets l(donnees, taille);
    while (!l.vide()) fuzz::exiger(g, tests::appliquer_evenement(g, l));
    return 0;
}
