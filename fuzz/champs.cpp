// Textes quelconques écrits dans chaque champ de saisie d'une conception
// ouverte : jamais de faute, et toutes les règles tiennent après chaque saisie.
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    nacelix::fuzz::preparer_dossier_travail(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    return nacelix::fuzz::executer_suite(donnees, taille, nacelix::tests::appliquer_saisie);
}
