// Gabarit de coupe d'un fuseau, en vraie grandeur et en millimètres : le
// contour de coupe (couture comprise), la ligne de couture, la ligne médiane
// ou le pli, les repères des stations, le titre, le carré de contrôle de
// 10 cm et la barre de 1 m qui permettent de vérifier l'échelle d'impression.
#pragma once

#include <string>
#include <vector>

#include "donnees/donnees.h"
#include "gabarit/dessin.h"

namespace nacelix {

class graphisme;

// Ce que le gabarit reproduit : le fuseau tel que la fenêtre de conception le montre.
struct fuseau_a_couper {
    points_fuseau_t stations;    // cm ; 1 = pointe, 50 = bord bas
    double longueur = 0;         // longueur_fuseau, cm
    std::string nombre_fuseaux;  // texte du champ nbr_fuseaux
    std::string nom_forme;       // nom du fichier de forme, vide s'il n'est pas connu
    std::string date;            // telle qu'écrite dans le titre
};
fuseau_a_couper fuseau_de(const graphisme& g, std::string nom_forme, std::string date);

// Date du jour, « JJ/MM/AAAA ».
std::string date_du_jour();

inline constexpr double couture_par_defaut = 10;  // mm
inline constexpr double couture_maximale = 100;   // mm

struct options_gabarit {
    double couture = couture_par_defaut;  // mm, de 0 à couture_maximale
    bool demi_fuseau = false;             // la ligne médiane devient le pli du tissu
};

// Contour dans le repère du fuseau, en mm : x depuis la ligne médiane vers la
// droite, y depuis la pointe vers le bas (y = 10 × (position de la pointe − position)).
struct contour_fuseau {
    std::vector<point_mm> stations;  // point du bord droit de chaque station (indice 0 : station 1)
    std::vector<point_mm> bord;      // bord droit échantillonné, de la pointe au bord bas
    std::vector<point_mm> couture;   // fuseau entier : polygone fermé ; demi-fuseau : polyligne
                                     // ouverte de l'axe en haut à l'axe en bas
    std::vector<point_mm> coupe;     // polygone fermé, à la distance de la couture de la couture
                                     // (demi-fuseau : fermé le long du pli)
    point_mm pli_haut, pli_bas;      // demi-fuseau : extrémités du pli, sur l'axe
    double y_bas = 0;                // bord bas de la couture
};

// Les deux bords passent par les stations, joints par une spline d'Hermite
// monotone (pas de dépassement entre deux stations : ni creux, ni bosse que le
// tableau ne montre pas) ; la coupe suit la couture à la distance demandée,
// avec des coins arrondis là où le bord tourne franchement (pointe, bord bas).
// Lève std::invalid_argument si la couture n'est pas entre 0 et couture_maximale.
contour_fuseau calculer_contour(const points_fuseau_t& stations, const options_gabarit& options);

inline constexpr double marge_motif = 10;  // mm autour de tout ce qui est dessiné

struct gabarit {
    options_gabarit options;
    contour_fuseau contour;       // repère du fuseau
    point_mm origine;             // position de la pointe dans le motif
    dessin motif;                 // le document entier, marges comprises
    rectangle_mm carre_controle;  // 100 × 100 mm, dans le motif
    rectangle_mm barre_metre;     // 1000 mm de haut, dans le motif
    std::vector<std::string> titre;
    std::string nom_forme;
};

// Lignes du titre : nom de la forme s'il est connu, nombre de fuseaux,
// longueur et plus grande largeur du fuseau, couture, date.
std::vector<std::string> lignes_titre(const fuseau_a_couper& fuseau,
                                      const options_gabarit& options);

gabarit construire_gabarit(const fuseau_a_couper& fuseau, const options_gabarit& options);

// Le gabarit entier en SVG, en vraie grandeur.
std::string svg_gabarit(const gabarit& g);

}  // namespace nacelix
