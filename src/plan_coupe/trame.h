// Trame du rouleau pour chercher vite une place : la laize est découpée en
// colonnes, et chaque colonne garde les intervalles de y déjà occupés. Une
// pièce y est décrite, colonne par colonne, par l'étendue en y de sa partie
// dans la colonne : c'est une borne sûre, deux pièces disjointes sur la trame
// le sont aussi en vrai ; la place se cherche en y sans arrondi.
#pragma once

#include <vector>

#include "plan_coupe/geometrie.h"

namespace nacelix::plan_coupe {

struct intervalle {
    double debut = 0;
    double fin = -1;  // debut > fin : vide
    bool vide() const { return debut > fin; }
};

// Une pièce dans une orientation, son encombrement calé en (0, 0).
struct emprise {
    // Étendue de la pièce élargie de `dilatation` de tous côtés (ce qu'une
    // nouvelle pièce ne doit pas toucher) : colonnes à partir de `decalage`.
    int decalage = 0;
    std::vector<intervalle> elargie;
    // Étendue exacte de la pièce dans ses colonnes 0, 1, …
    std::vector<intervalle> propre;
};
emprise emprise_de(const polygone& p, double pas, double dilatation);

class trame {
  public:
    trame(int colonnes, double pas) : colonnes_(static_cast<std::size_t>(colonnes)), pas_(pas) {}
    double pas() const { return pas_; }
    int colonnes() const { return static_cast<int>(colonnes_.size()); }

    // Plus petit y ≥ depart où la pièce, posée à la colonne k, ne touche
    // rien ; s'arrête dès que y atteint `borne` (la réponse est alors ≥ borne,
    // et aucune place libre ne se trouve en dessous).
    double premiere_place(const emprise& e, int k, double borne, double depart) const;
    // Occupe les colonnes de la pièce posée en (colonne k, y).
    void poser(const emprise& e, int k, double y);

  private:
    std::vector<std::vector<intervalle>> colonnes_;
    double pas_;
};

}  // namespace nacelix::plan_coupe
