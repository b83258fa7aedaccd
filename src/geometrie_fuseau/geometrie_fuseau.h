// Contour exact d'un fuseau, en double et en millimètres, calculé sur le
// profil lui-même (et non sur les stations arrondies du rapport).
//
// L'enveloppe est une suite de troncs de cône : le long d'un segment du
// profil, le rayon r(s) varie linéairement avec le chemin s parcouru depuis
// le sommet. Un fuseau sur n couvre 1/n de chaque bande : la demi-largeur de
// la ligne de couture à la distance s de la pointe est π·r(s)/n, droite d'un
// point du profil au suivant (le développement exact de chaque bande), et n
// fois l'aire du fuseau est la surface de l'enveloppe.
//
// Repère : x depuis la ligne médiane vers la droite, y depuis le sommet (la
// pointe) vers le bas, en mm.
#pragma once

#include <vector>

#include "trace/trace.h"

namespace nacelix {

// Point du profil, en cm ; le premier est le sommet, le dernier la bouche.
struct sommet_profil {
    double hauteur = 0;
    double rayon = 0;
};

inline constexpr double couture_maximale = 100;  // mm
// Au-delà (10 km), les longueurs du fuseau ne seraient plus des nombres finis.
inline constexpr double cote_maximale_profil = 1e6;  // cm

struct parametres_fuseau {
    int nombre_fuseaux = 12;   // n ≥ 1
    double couture = 10;       // mm ajoutés à l'extérieur de la couture, ≥ 0
    bool demi_fuseau = false;  // moitié droite, à couper sur un pli
};

// Station du tableau du fuseau du rapport, placée sur le contour exact.
struct station_fuseau {
    int ligne = 0;            // rang dans le tableau, compté de haut en bas : 1 au bord bas
    double position = 0;      // cm depuis le bord bas, le long du fuseau, avant arrondi
    double y = 0;             // mm depuis la pointe
    double demi_largeur = 0;  // mm, sur la ligne de couture exacte
};

struct geometrie_fuseau {
    // Bord droit de la couture, un point par point du profil (sans doublon),
    // de la pointe (y = 0) au bord bas (y = longueur).
    std::vector<point_mm> bord;
    // Polygones fermés, sans répéter le premier point. Fuseau entier : le
    // fuseau sans couture, puis la coupe à la distance `couture` tout autour
    // (coins saillants arrondis). Demi-fuseau : leurs moitiés x ≥ 0, fermées
    // le long du pli (x = 0).
    std::vector<point_mm> couture;
    std::vector<point_mm> coupe;
    // Demi-fuseau : extrémités du pli sur l'axe, de la coupe en haut à la coupe en bas.
    point_mm pli_haut, pli_bas;
    std::vector<station_fuseau> stations;  // 50, de la pointe (ligne 50) au bord bas (ligne 1)
    double longueur = 0;                   // mm, de la pointe au bord bas le long du fuseau
    double largeur_maximale = 0;           // mm, deux fois la plus grande demi-largeur
};

// Lève std::invalid_argument pour moins de deux points, un point non fini ou
// au-delà de cote_maximale_profil, un rayon négatif, n < 1 ou une couture
// hors de 0 … 100 mm.
geometrie_fuseau calculer_geometrie_fuseau(const std::vector<sommet_profil>& profil,
                                           const parametres_fuseau& parametres);

// Demi-largeur (mm) du bord à la distance y (mm) de la pointe ; 0 hors du fuseau.
double demi_largeur_a(const std::vector<point_mm>& bord, double y);

// Aire d'un polygone simple fermé (mm²) : celle de la pièce coupée pour `coupe`.
double aire_polygone(const std::vector<point_mm>& polygone);

}  // namespace nacelix
