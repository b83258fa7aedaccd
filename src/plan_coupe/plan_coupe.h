// Plan de coupe : les fuseaux posés sur un rouleau de tissu, la longueur de
// tissu à acheter, les coutures et la masse de l'enveloppe cousue.
//
// Les fuseaux suivent le rouleau (le droit fil le long du fuseau) ; chacun peut
// être tourné bout pour bout (180°) pour qu'une partie large se loge à côté de
// la partie étroite d'un voisin. Les pièces ne se touchent pas (elles gardent
// entre elles l'écart demandé, et au moins jeu_minimal), restent dans la laize,
// et le même appel donne toujours le même plan.
//
// Repère du rouleau : x en travers de 0 à la laize, y le long du rouleau depuis
// son début, en mm, y vers le bas comme en SVG.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan_coupe/geometrie.h"

namespace nacelix::plan_coupe {

inline constexpr double laize_minimale = 10;    // cm
inline constexpr double laize_maximale = 1000;  // cm
inline constexpr double ecart_maximal = 100;    // mm
inline constexpr int fuseaux_maximal = 32;      // comme le champ du nombre de fuseaux
inline constexpr double jeu_minimal = 0.01;     // mm entre deux pièces, même sans écart demandé

// Ce que le plan reçoit, dans le repère du fuseau : le fuseau symétrique
// autour de l'axe x = 0, pointe en haut, y vers le bas, en mm. La couture
// ajoutée se lit sur les deux largeurs (coupe = couture + 2 × couture ajoutée) :
// elle sert aux demi-fuseaux et au nombre de fuseaux qui tiendraient.
struct entree {
    polygone coupe;    // contour de coupe d'un fuseau, couture comprise
    polygone couture;  // ligne de couture : le fuseau sans sa couture
    int nombre_fuseaux = 0;
    double laize = 150;         // cm, de laize_minimale à laize_maximale
    double ecart = 0;           // mm entre deux pièces, de 0 à ecart_maximal
    bool demi_fuseaux = false;  // poser 2 demi-fuseaux par fuseau
};

struct piece_posee {
    int numero = 0;          // 1, 2, … dans l'ordre du rouleau (début d'abord)
    bool retournee = false;  // tournée de 180° : la pointe vers la fin du rouleau
    // Où tombe l'origine du repère du fuseau (la pointe sur l'axe) : un point
    // (x, y) du contour donné se pose en origine + (x, y), ou origine − (x, y)
    // si la pièce est retournée.
    point origine;
    polygone contour;  // contour de coupe sur le rouleau
};

struct disposition {
    std::vector<piece_posee> pieces;
    boite rouleau;                 // (0, 0) à (laize, longueur), mm
    double longueur = 0;           // mm de tissu utilisé
    double utilisation = 0;        // aire des pièces ÷ aire du tissu utilisé
    double borne_aire = 0;         // mm : aire des pièces ÷ laize, qu'aucun plan ne bat
    double longueur_couloirs = 0;  // mm : une pièce par couloir, bout à bout
    int couloirs = 0;              // couloirs de ce plan de référence
};

// Les pièces d'une sorte (fuseaux entiers ou demi-fuseaux) et leur plan.
struct plan {
    bool demi_fuseaux = false;
    int nombre_pieces = 0;
    polygone piece;                   // contour de coupe d'une pièce, repère du fuseau
    double largeur_piece = 0;         // mm
    double aire_piece = 0;            // mm²
    double aire_enveloppe = 0;        // mm² : les fuseaux sans leur couture
    double longueur_fuseau = 0;       // mm, de la pointe au bord bas le long de l'axe
    int nombre_coutures = 0;          // entre fuseaux voisins, et au milieu des demi-fuseaux
    double longueur_coutures = 0;     // mm
    std::optional<disposition> pose;  // absent si la pièce est plus large que la laize
};

struct resultat {
    plan demande;             // ce que l'entrée demande
    bool trop_large = false;  // la pièce demandée ne tient pas dans la laize
    // Plus petit nombre de fuseaux, de celui demandé à fuseaux_maximal, pour
    // lequel la pièce demandée tient dans la laize (0 : aucun).
    int fuseaux_minimum = 0;
    std::optional<plan> demi_fuseaux;  // proposés quand le fuseau entier ne tient pas
    std::string message;               // ce qu'il faut dire quand la pièce ne tient pas
};

// Lève std::invalid_argument (message en français) pour une entrée hors limites.
resultat calculer_plan(const entree& e);

// Contour de coupe d'un demi-fuseau : la moitié x ≥ 0 du fuseau, avec sa
// propre couture le long de l'axe (une bande de la largeur de la couture et des
// coins arrondis, comme la couture tout autour). Lève std::invalid_argument si
// le contour ne traverse pas l'axe d'un seul tenant.
polygone contour_demi_fuseau(const polygone& coupe, double couture);

// Masses en grammes.
struct masses {
    double tissu_conception = 0;  // les fuseaux sans couture : la masse de toile de la conception
    double tissu_pieces = 0;      // le tissu des pièces coupées, couture comprise
    double coutures = 0;          // fil ou ruban des coutures
    double enveloppe = 0;         // l'enveloppe cousue : tissu des pièces et coutures
};
// densite : g/m² ; masse_lineique : g/m de couture (fil ou ruban), 0 si
// inconnue. Lève std::invalid_argument pour une valeur négative ou non finie.
masses calculer_masses(const plan& p, double densite, double masse_lineique);

// Contrôle exact d'une disposition : chaque contour dans le rouleau, aucun
// contact ni empiètement entre deux pièces, au moins `ecart` entre elles.
// Renvoie la première faute trouvée, en français.
std::optional<std::string> verifier(const disposition& d, double ecart);

}  // namespace nacelix::plan_coupe
