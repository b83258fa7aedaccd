// Fuseau d'une forme fournie, prêt pour le plan de coupe : contour de coupe et
// ligne de couture exacts, calculés sur le profil comme pour le gabarit, dans
// le repère du fuseau, en mm. Sert aux tests et aux mesures.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "geometrie_fuseau/geometrie_fuseau.h"
#include "plan_coupe/plan_coupe.h"
#include "profil/forme.h"

namespace nacelix::tests {

inline plan_coupe::polygone vers_plan(const std::vector<point_mm>& p) {
    plan_coupe::polygone q;
    for (const point_mm a : p) q.push_back({a.x, a.y});
    return q;
}

// Entrée du plan pour la forme `fichier`, `fuseaux` fuseaux et une couture de `couture` mm.
inline plan_coupe::entree entree_plan(const std::filesystem::path& fichier, int fuseaux,
                                      double couture = 10, double laize = 150) {
    etat_conception etat;
    if (const resultat r = lire_forme(etat, fichier.string()); !r)
        throw std::runtime_error("forme illisible : " + fichier.string());
    std::vector<sommet_profil> profil;
    for (const point_profil& p : etat.points_profil)
        profil.push_back({double(p.hauteur), double(p.rayon)});
    const geometrie_fuseau c = calculer_geometrie_fuseau(profil, {fuseaux, couture, false});
    plan_coupe::entree e;
    e.coupe = vers_plan(c.coupe);
    e.couture = vers_plan(c.couture);
    e.nombre_fuseaux = fuseaux;
    e.laize = laize;
    return e;
}

}  // namespace nacelix::tests
