// Textes quelconques écrits dans chaque champ de saisie d'une conception
// ouverte : jamais de faute, et toutes les règles tiennent après chaque saisie.
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace nacelix;
    fuzz::preparer_dossier_travail();
    graphisme g;
    fuzz::ouvrir_conception(g);
    champ_texte graphisme::*const champs[] = {&graphisme::hauteur,     &graphisme::densite_surf,
                                              &graphisme::nbr_fuseaux, &graphisme::temp_int,
                                              &graphisme::temp_ext,    &graphisme::charge_utile};
    fuzz::lecteur l(donnees, taille);
    while (!l.vide()) {
        champ_texte& champ = g.*champs[l.octet() % 6];
        const std::string texte = l.texte();
        champ.saisir(texte, static_cast<int>(texte.size()));
        fuzz::exiger(g, "une saisie");
    }
    return 0;
}
