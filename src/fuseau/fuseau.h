// Contour d'un fuseau : 50 stations, de la pointe (1) au bord bas (50). La
// demi-largeur d'une station est la circonférence de l'enveloppe au même
// chemin parcouru le long de la couture, divisée par deux fois le nombre de
// fuseaux : un fuseau cousu suit la couture, pas la hauteur.
#pragma once

#include <array>
#include <cstdint>

#include "donnees/donnees.h"

namespace nacelix {

// Abscisse curviligne du profil, en mètres depuis le point 1 : début et
// longueur de chaque segment i (1..29), calculés comme la longueur du fuseau.
struct abscisses_profil {
    std::array<double, 30> debut{};     // indice i : début du segment i
    std::array<double, 30> longueur{};  // indice i : longueur du segment i
};
abscisses_profil calculer_abscisses(const etat_conception& etat);

// Premier segment de longueur non nulle dont la fin est à s ou au-delà ; à
// défaut le dernier segment de longueur non nulle (0 s'il n'y en a aucun).
std::int16_t chercher_segment(const abscisses_profil& abscisses, double s);
// La même recherche reprise au segment `depuis`, trouvé pour une abscisse au
// plus égale à s : les fins de segments croissent, aucun segment avant lui ne
// peut convenir. Les stations, dans l'ordre, n'avancent qu'une fois sur le profil.
std::int16_t chercher_segment(const abscisses_profil& abscisses, double s, std::int16_t depuis);

// Longueur du profil en cm, comme calculer_longueur_fuseau, depuis ses abscisses.
double longueur_profil_cm(const abscisses_profil& abscisses);

// Remplit points_fuseau pour `nombre_fuseaux` fuseaux (1 à 32).
void calculer_fuseau(etat_conception& etat, double nombre_fuseaux);
// La même chose depuis les abscisses du profil courant, déjà calculées.
void calculer_fuseau(etat_conception& etat, double nombre_fuseaux,
                     const abscisses_profil& abscisses);

}  // namespace nacelix
