// Planche « Profil » de la fenêtre du rapport : l'enveloppe et un fuseau
// dessinés à la même échelle, avec leurs cotes (hauteur, plus grand diamètre,
// longueur du fuseau et plus grande largeur, nombre de fuseaux). Composée en
// millimètres de planche avec les éléments de trace/ ; une vue ne fait que la
// peindre.
#pragma once

#include <string>
#include <vector>

#include "gabarit/gabarit.h"
#include "trace/trace.h"

namespace nacelix {

struct planche_profil {
    dessin d;                          // largeur × hauteur demandées, en mm de planche
    int echelle = 0;                   // 1:echelle ; 0 : rien n'est dessiné
    double hauteur = 0;                // cm, du sommet à la bouche
    double diametre = 0;               // cm, deux fois le plus grand rayon
    int nombre_fuseaux = 0;            // 0 : le fuseau n'est pas dessiné
    double longueur_fuseau = 0;        // cm, le long du fuseau, sans couture
    double largeur_fuseau = 0;         // cm, plus grande largeur, sans couture
    std::vector<std::string> legende;  // lignes écrites sous les dessins
    std::string message;               // pourquoi le fuseau (ou tout) manque, sinon vide
};

// Échelles proposées : 1, 2, 2,5, 5 ou 7,5 fois une puissance de dix, entières
// (1:1, 1:2, 1:5, 1:10, 1:20, 1:25, 1:50, 1:75, 1:100…). La plus petite qui
// fait tenir `taille` mm réels dans `place` mm de planche.
int echelle_pour(double taille, double place);

// Compose la planche d'un fuseau à couper (profil en cm, textes des champs)
// dans un rectangle de `largeur` × `hauteur` mm. Le fuseau est celui de la
// ligne de couture (sans couture ajoutée) ; un nombre de fuseaux ou une
// hauteur que verifier_fuseau refuse laisse l'enveloppe seule, avec le message.
planche_profil construire_planche_profil(const fuseau_a_couper& f, double largeur, double hauteur);

}  // namespace nacelix
