// Coutures horizontales des panneaux : vérifier une liste donnée, ou la
// produire pour des panneaux de même longueur ou d'une longueur maximale.
// Longueurs en cm le long du fuseau, depuis son bord bas.
#pragma once

#include <string>
#include <vector>

#include "donnees/donnees.h"

namespace nacelix {

// Longueur du fuseau le long de sa ligne médiane, du bord bas à la pointe :
// la longueur du méridien du profil (somme des segments), en cm.
double longueur_meridien(const points_profil_t& points);

// Coutures ou message d'erreur (vide : `coutures` est bonne).
struct coutures_calculees {
    std::vector<double> coutures;
    std::string erreur;
};

// Vérifie une liste (triée au passage) pour un fuseau de `longueur` cm : au
// plus coutures_max coutures, chacune à au moins 1 cm de ses voisines et des
// deux bouts du fuseau. Le message nomme la couture refusée.
coutures_calculees verifier_coutures(std::vector<double> coutures, double longueur);

// « N panneaux de même longueur » : N − 1 coutures aux k·L/N, arrondies au mm.
coutures_calculees coutures_panneaux_egaux(int panneaux, double longueur);

// « Panneaux d'au plus L cm » : le moins de panneaux de même longueur qui
// ne dépassent pas L (une feuille, la longueur utile d'un rouleau).
coutures_calculees coutures_longueur_max(double longueur_max, double longueur);

// « 120 ; 240,5 » : les coutures lisibles, séparées par des points-virgules.
std::string texte_coutures(const std::vector<double>& coutures);
// Lit une liste tapée (« 120 ; 240,5 », « 120 240.5 ») ; erreur sur un mot
// qui n'est pas un nombre.
coutures_calculees lire_coutures(const std::string& texte);

}  // namespace nacelix
