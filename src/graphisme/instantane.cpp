/*
 * Freezes a graphisme into an instantane_conception, then builds both the report text and the gore
 * to cut from that snapshot. Both therefore describe the same moment even after the design
 * changes.
 */
#include "graphisme/instantane.h"

#include "graphisme/graphisme.h"

namespace nacelix {

instantane_conception instantane(const graphisme& g) {
    return {g.champs_du_rapport(), g.etat, g.materiau_choisi ? g.materiau_choisi->nom : "",
            g.habillage_montre(), g.nom_forme};
}

std::string texte_rapport(const instantane_conception& i) {
    return texte_rapport(i.champs, i.etat);
}

fuseau_a_couper fuseau_de(const instantane_conception& i, std::string nom_forme, std::string date) {
    fuseau_a_couper f;
    // Profile points are converted to doubles in their stored order. The gore takes its count,
    // height and fabric density from the snapshot's report fields, not from the live controls.
    for (const point_profil& p : i.etat.points_profil)
        f.profil.push_back({double(p.hauteur), double(p.rayon)});
    f.nombre_fuseaux = i.champs.nbr_fuseaux;
    f.hauteur = i.champs.hauteur;
    f.densite_toile = i.champs.densite_surf;
    f.toile = i.materiau;
    f.nom_forme = std::move(nom_forme);
    f.date = std::move(date);
    return f;
}

}  // namespace nacelix
