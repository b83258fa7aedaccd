// Rapport complet de la conception : 125 lignes terminées par CR LF (126 avec
// la ligne de l'altitude du site), avec les tableaux du profil et du fuseau
// dont le fabricant a besoin pour couper.
#pragma once

#include <string>
#include <string_view>

#include "donnees/donnees.h"

namespace nacelix {

// Textes des champs tels que la fenêtre de conception les montre.
struct champs_rapport {
    std::string hauteur, volume, surface;
    std::string temp_int, temp_ext;
    std::string densite_int_vol, densite_ext_vol;
    std::string densite_surf, masse_toile, charge_utile, nbr_fuseaux;
    // Altitude du site (m) et pression qu'elle donne (hPa) ; vides au niveau
    // de la mer, où le rapport n'a pas de ligne d'altitude.
    std::string altitude = {}, pression = {};
};

// "| " cellule cadrée à droite sur 14 " | " cellule sur 14 " |" : 35 caractères.
std::string ligne_tableau(std::string_view cellule_gauche, std::string_view cellule_droite);

// Texte du rapport, en UTF-8.
std::string texte_rapport(const champs_rapport& champs, const etat_conception& etat);

// Octets d'un fichier de rapport : le texte en Windows-1252 (un octet par
// caractère ; « ? » pour un caractère hors de cette page) suivi d'une fin de ligne.
std::string octets_fichier_rapport(std::string_view texte);

}  // namespace nacelix
