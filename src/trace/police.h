// Police des textes des documents d'atelier : Helvetica et Helvetica-Bold,
// polices standard du PDF, qui n'y sont pas incluses. Nimbus Sans, Liberation
// Sans et Arial, que nomme le SVG, ont les mêmes chasses : un texte y occupe
// la même largeur.
#pragma once

#include <string>
#include <string_view>

namespace nacelix {

// Octets du texte UTF-8 dans le codage WinAnsi de ces polices (Windows-1252) :
// « ? » pour un caractère hors de cette page de code, un blanc pour un
// caractère de contrôle ou un octet sans glyphe.
std::string octets_winansi(std::string_view texte);

// Chasse d'un octet WinAnsi, en millièmes du corps.
int chasse_winansi(unsigned char octet, bool gras);

// Largeur, en mm, d'un texte UTF-8 écrit dans un corps de `taille` mm.
double largeur_texte(std::string_view texte, double taille, bool gras);

}  // namespace nacelix
