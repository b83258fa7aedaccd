// Documents d'atelier en DXF, pour les traceurs de découpe et les découpeuses
// laser : écrits par dxflib (DXF R2000, ASCII), en millimètres. Bibliothèque à
// part du noyau, qui ne lie que la bibliothèque standard.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gabarit/gabarit.h"
#include "profil/fichiers.h"
#include "trace/trace.h"

namespace nacelix {

struct calque_dxf {
    std::string nom;
    int couleur = 7;  // couleur AutoCAD (ACI) : 1 rouge, 5 bleu, 7 noir ou blanc, 8 gris
};

// Le dessin en DXF : chaque trait sur son calque (`calques.front()` s'il n'en
// a pas), contours seuls ; chaque texte sur `calque_textes`. Le DXF a y vers
// le haut : le dessin est retourné pour que son haut reste en haut, le coin
// bas gauche en (0, 0). Textes en ASCII, les autres caractères en \U+XXXX.
std::string texte_dxf(const dessin& d, const std::vector<calque_dxf>& calques,
                      const std::string& calque_textes);

// Calques du gabarit : « coupe » (contour de coupe), « couture », « mediane »
// (ou pli), « reperes » (stations, carré, barre) et « textes ».
std::string dxf_gabarit(const gabarit& g);

// Écrit le DXF du gabarit de façon atomique.
resultat ecrire_gabarit_dxf(const gabarit& g, const std::filesystem::path& chemin);

}  // namespace nacelix
