// Gabarit de coupe d'un fuseau, en vraie grandeur et en millimètres : le
// contour de coupe (couture comprise), la ligne de couture, la ligne médiane
// ou le pli, les repères des stations, le titre, le carré de contrôle de
// 10 cm et la barre de 1 m qui permettent de vérifier l'échelle d'impression.
#pragma once

#include <string>
#include <vector>

#include "geometrie_fuseau/geometrie_fuseau.h"
#include "profil/fichiers.h"
#include "trace/trace.h"

namespace nacelix {

// Ce que le gabarit reproduit, figé par l'appelant (la fenêtre du rapport, la
// ligne de commande, un test) : le profil et les textes des champs tels que
// le rapport les montre.
struct fuseau_a_couper {
    std::vector<sommet_profil> profil;  // cm, du sommet à la bouche
    std::string nombre_fuseaux;         // texte du champ « nombre de fuseaux »
    std::string hauteur;                // texte du champ « hauteur » (m)
    std::string densite_toile;          // texte du champ « densité de la toile » (g/m²)
    std::string toile;                  // nom du matériau choisi, vide sans choix
    std::string nom_forme;              // nom du fichier de forme, vide s'il n'est pas connu
    std::string date;                   // telle qu'écrite dans le titre
};

// Vide si le gabarit peut se faire ; sinon le message, en français, qui dit
// quel champ compléter (nombre de fuseaux ou hauteur vide ou incomplet).
resultat verifier_fuseau(const fuseau_a_couper& fuseau);

// Date du jour, « JJ/MM/AAAA ».
std::string date_du_jour();

inline constexpr double couture_par_defaut = 10;  // mm

struct options_gabarit {
    double couture = couture_par_defaut;  // mm, de 0 à couture_maximale
    bool demi_fuseau = false;             // la ligne médiane devient le pli du tissu
};

inline constexpr double marge_motif = 10;  // mm autour de tout ce qui est dessiné

// Repère d'une station : son texte, comme une ligne du tableau du fuseau.
struct repere_station {
    int ligne = 0;      // rang dans le tableau, compté de haut en bas
    std::string texte;  // « 25 · 159 cm »
    point_mm position;  // point de la ligne médiane repéré, dans le motif
};

struct gabarit {
    options_gabarit options;
    int nombre_fuseaux = 0;
    geometrie_fuseau geometrie;           // repère du fuseau (pointe en 0, 0)
    point_mm origine;                     // position de la pointe dans le motif
    dessin motif;                         // le document entier, marges comprises
    rectangle_mm carre_controle;          // 100 × 100 mm, dans le motif
    rectangle_mm annexe;                  // titre, légende et carré, dans le motif
    rectangle_mm barre_metre;             // 1000 mm de haut, dans le motif
    std::vector<repere_station> reperes;  // 50, de la pointe au bord bas
    std::vector<std::string> titre;
    std::string nom_forme;
};

// Lignes du titre : nom de la forme s'il est connu, nombre de fuseaux,
// longueur et plus grande largeur du fuseau, couture, toile, date.
std::vector<std::string> lignes_titre(const fuseau_a_couper& fuseau, const geometrie_fuseau& g,
                                      const options_gabarit& options);

// Lève std::invalid_argument si verifier_fuseau refuse le fuseau, ou pour une
// couture hors de 0 … couture_maximale.
gabarit construire_gabarit(const fuseau_a_couper& fuseau, const options_gabarit& options);

// Le gabarit entier en SVG, en vraie grandeur.
std::string svg_gabarit(const gabarit& g);

// Titre du document (PDF, SVG, DXF).
std::string titre_document(const gabarit& g);

}  // namespace nacelix
