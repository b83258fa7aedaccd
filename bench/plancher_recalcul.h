// Plancher arithmétique du recalcul : les mêmes volume, surface, stations du
// fuseau et textes des champs que calculer_tout, calculés d'une traite sur des
// valeurs déjà lues, sans rien d'autre (ni champs à gestionnaires, ni dessins).
#pragma once

#include <cstdint>
#include <string>

namespace nacelix::banc {

struct entrees_plancher {
    std::int16_t rayon[31]{}, hauteur[31]{};  // points 1..30, en cm
    double densite_surf = 0, rho_int = 0, rho_ext = 0, charge = 0, nombre_fuseaux = 0;
};

struct sorties_plancher {
    double volume = 0, surface = 0, longueur_fuseau = 0;
    std::int16_t demi_largeur[51]{}, position[51]{};  // stations 1..50
    bool vole = false;
    std::string volume_texte, surface_texte, masse_texte, hauteur_fuseau_texte, largeur_max_texte,
        marge_texte;
};

void calculer_plancher(const entrees_plancher& e, sorties_plancher& s);

}  // namespace nacelix::banc
