// Le lecteur de formes sur des octets quelconques : jamais de faute ; soit une
// erreur et rien de changé, soit une forme qui garde toutes les règles.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "commun/invariants.h"
#include "profil/forme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace nacelix;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    // Points courants : un profil valide de 300 cm, sous les points du fichier.
    points_profil_t actuels;
    for (int i = 1; i <= 30; ++i)
        actuels[i] = {static_cast<std::int16_t>(i * 3),
                      static_cast<std::int16_t>(300 - (i - 1) * 300 / 29)};
    forme_lue sentinelle;
    sentinelle.hauteur = 12345;
    forme_lue sortie = sentinelle;
    const resultat r = analyser_forme(texte, "fuzz.nx", actuels, sortie);
    if (!r) {
        if (r.erreur.find("fuzz.nx") == std::string::npos || sortie.hauteur != 12345 ||
            !(sortie.points == sentinelle.points))
            std::abort();
        return 0;
    }
    etat_conception etat;
    etat.hauteur_ballon = sortie.hauteur;
    etat.points_profil = sortie.points;
    if (const auto faute = tests::verifier_profil(etat); !faute.empty()) {
        std::fprintf(stderr, "forme acceptée qui enfreint une règle : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
