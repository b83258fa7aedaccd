// Suites d'événements de la fenêtre de conception : souris n'importe où,
// verrous, clic sur le verdict, valeurs par défaut, hauteurs, chargement d'une
// forme fournie, enregistrement, fermeture et réouverture, annuler, rétablir,
// Échap. Les règles tiennent après chaque événement ; une forme écrite se
// relit à l'identique, et annuler puis rétablir rend exactement la conception.
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    nacelix::fuzz::preparer_dossier_travail(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    return nacelix::fuzz::executer_suite(donnees, taille, nacelix::tests::appliquer_evenement);
}
