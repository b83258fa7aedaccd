// Textes quelconques écrits dans chaque champ de saisie d'une conception
// ouverte : jamais de faute, et toutes les règles tiennent après chaque saisie.
#include "commun/evenements.h"
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace nacelix;
    fuzz::preparer_dossier_travail();
    graphisme g;
    fuzz::ouvrir_conception(g);
    tests::lecteur_octets l(donnees, taille);
    while (!l.vide()) fuzz::exiger(g, tests::appliquer_saisie(g, l));
    return 0;
}
