/*
 * Checks that an open design window still agrees with its rules after any event: profile geometry,
 * field ranges, air densities, lock boxes, verdict icon and the exact drawn fuseau, scale and
 * profile, and that undo and redo round-trip. Each check returns the first broken rule as a
 * message, or an empty string when all hold.
 */
#include "commun/invariants.h"

#include <cmath>

#include "chaines/chaines.h"
#include "conditions/altitude.h"
#include "graphisme/graphisme.h"
#include "physique/physique.h"

namespace nacelix::tests {
namespace {

// std::to_string gives six decimals, so an index prints as e.g. 3.000000.
std::string n(double x) {
    return std::to_string(x);
}

// Un champ en cours de saisie (entrée incomplète) ou un nombre dans [bas, haut].
bool dans_limites(const champ_texte& c, double bas, double haut) {
    // An incomplete entry passes only if cleaning it would leave it unchanged, meaning it holds
    // nothing the input filter strips.
    if (entree_incomplete(c.texte())) return nettoyer_saisie(c.texte()) == c.texte();
    const auto v = lire_reel(c.texte());
    return v && *v >= bas && *v <= haut;
}

}  // namespace

std::string verifier_profil(const etat_conception& etat) {
    const auto& p = etat.points_profil;
    const double h = etat.hauteur_ballon;
    // Points are indexed 1..30, so slot 0 of points_profil is never checked.
    if (p[1].hauteur != h) return "point 1 à " + n(p[1].hauteur) + " au lieu de " + n(h);
    if (p[30].hauteur != 0) return "point 30 pas à 0";
    for (int i = 1; i <= 30; ++i) {
        // Equal heights are allowed; only a rise from one point to the next fails.
        if (i > 1 && p[i].hauteur > p[i - 1].hauteur)
            return "point " + n(i) + " plus haut que le précédent";
        if (p[i].rayon < 0) return "rayon négatif au point " + n(i);
        if (p[i].rayon > 4 * h) return "rayon du point " + n(i) + " au-delà de 4 fois la hauteur";
    }
    return {};
}

std::string verifier_conception(const graphisme& g) {
    const etat_conception& e = g.etat;
    if (e.hauteur_ballon < 100 || e.hauteur_ballon > 1000 ||
        e.hauteur_ballon != std::floor(e.hauteur_ballon))
        return "hauteur_ballon " + n(e.hauteur_ballon);
    // Exact equality: the scale must come from the same division, e.g. a height of 500 gives
    // 11.66.
    if (e.echelle_profil != 5830.0 / e.hauteur_ballon) return "échelle du profil désaccordée";
    if (auto r = verifier_profil(e); !r.empty()) return r;

    if (!dans_limites(g.hauteur, 1, 10)) return "champ hauteur « " + g.hauteur.texte() + " »";
    if (!dans_limites(g.nbr_fuseaux, 1, 32))
        return "champ nbr_fuseaux « " + g.nbr_fuseaux.texte() + " »";
    // A non-numeric entry was already accepted as incomplete by dans_limites, so only a readable
    // non-integer fails here.
    if (const auto v = lire_reel(g.nbr_fuseaux.texte()); v && *v != std::floor(*v))
        return "nombre de fuseaux non entier";
    if (!dans_limites(g.temp_int, -60, 200)) return "champ temp_int « " + g.temp_int.texte() + " »";
    if (!dans_limites(g.temp_ext, -60, 200)) return "champ temp_ext « " + g.temp_ext.texte() + " »";
    if (!dans_limites(g.densite_surf, 0, 10000))
        return "champ densite_surf « " + g.densite_surf.texte() + " »";
    // The payload has no range; only a readable number or an incomplete entry is demanded.
    if (!dans_limites(g.charge_utile, -HUGE_VAL, HUGE_VAL))
        return "champ charge_utile « " + g.charge_utile.texte() + " »";
    for (const champ_texte* c : {&g.volume, &g.surface, &g.densite_int_vol, &g.densite_ext_vol,
                                 &g.masse_toile, &g.hauteur_fuseau, &g.largeur_max_fuseau})
        if (!lire_reel(c->texte())) return "champ calculé illisible « " + c->texte() + " »";

    // Chaque densité de l'air est celle de sa température à l'altitude du site
    // (à un millième près : le calcul d'un verrou peut laisser l'arrondi voisin).
    if (!(g.altitude >= 0 && g.altitude <= altitude_maximale)) return "altitude " + n(g.altitude);
    for (auto [temperature, densite] :
         {std::pair{&g.temp_int, &g.densite_int_vol}, std::pair{&g.temp_ext, &g.densite_ext_vol}}) {
        const auto t = lire_reel(temperature->texte());
        const auto rho = lire_reel(densite->texte());
        // The 0.0011 tolerance covers a neighbouring rounding; if either text is unreadable the
        // pair is skipped.
        if (t && rho && std::fabs(*rho - densite_air(*t, g.rapport_pression_site())) > 0.0011)
            return "densité « " + densite->texte() + " » désaccordée de la température « " +
                   temperature->texte() + " » à " + n(g.altitude) + " m";
    }
    if (g.temp_int.alerte && !g.materiau_choisi) return "alerte sans matériau";
    // The alert must be raised exactly when the inside temperature exceeds the material's maximum,
    // e.g. 130 against 120 alerts while 120 does not.
    if (const auto t = lire_reel(g.temp_int.texte());
        t && g.materiau_choisi && g.temp_int.alerte != (*t > g.materiau_choisi->temperature_max))
        return "alerte de l'air intérieur désaccordée";

    const case_a_cocher* cases[] = {&g.verrou_densite_toile, &g.verrou_int, &g.verrou_ext,
                                    &g.verrou_charge_utile};
    int fermes = 0;
    for (int k = 1; k <= 4; ++k) {
        const bool coche = cases[k - 1]->coche();
        fermes += coche ? 1 : 0;
        // Any flag other than faux counts as closed and must match a ticked box.
        if ((e.etat_verrous[k] != faux) != coche) return "verrou " + n(k) + " désaccordé";
    }
    if (e.nombre_verrous_fermes != fermes) return "compte des verrous fermés désaccordé";
    if (g.image_test_vol != icone_oui && g.image_test_vol != icone_non)
        return "verdict « " + g.image_test_vol + " »";

    // Fuseau : exactement les règles de dessin.
    const double ef = e.echelle_fuseau;
    // Line i joins fuseau points i and i+1 of the 50, offset from the axis and measured up from
    // the base; its mirror must reflect x across the axis and share the same y.
    for (int i = 1; i <= 49; ++i) {
        const auto& a = e.points_fuseau[i];
        const auto& b = e.points_fuseau[i + 1];
        const ligne attendue{arrondi_16(e.x_axe_fuseau + a.demi_largeur * ef),
                             arrondi_16(e.cadre_fuseau.y_base - a.position * ef),
                             arrondi_16(e.x_axe_fuseau + b.demi_largeur * ef),
                             arrondi_16(e.cadre_fuseau.y_base - b.position * ef), true};
        const ligne& l = g.ligne_fuseau(i);
        if (l.x1 != attendue.x1 || l.y1 != attendue.y1 || l.x2 != attendue.x2 ||
            l.y2 != attendue.y2 || !l.visible)
            return "ligne du fuseau " + n(i) + " hors des règles de dessin";
        const ligne& m = g.ligne_fuseau_symetrique(i);
        if (m.x1 != arrondi_16(e.x_axe_fuseau - a.demi_largeur * ef) ||
            m.x2 != arrondi_16(e.x_axe_fuseau - b.demi_largeur * ef) || m.y1 != l.y1 ||
            m.y2 != l.y2)
            return "miroir du fuseau " + n(i) + " hors des règles de dessin";
    }
    // Échelle : bloc de 50 cm.
    const double m = arrondi_pair(e.echelle_profil * 50);
    if (g.echelle_profil_4.hauteur != m || g.echelle_niveau_0.y1 != e.cadre_profil.y_base ||
        g.echelle_niveau_100.y1 != e.cadre_profil.y_base - 2 * m)
        return "échelle d'un mètre hors des règles";

    // Profil : segments joints aux centres des cercles ; un changement de
    // hauteur ne redessine pas, et l'arrondi d'un point au centimètre à
    // l'échelle d'alors (58,3 unités par cm au plus) reste visible : cercles à
    // moins de 60 unités (4 pixels) de leurs points.
    const double ep = e.echelle_profil;
    for (int i = 1; i <= 30; ++i) {
        const forme_pleine& c = g.cercle_profil(i);
        const double cx = c.gauche + c.largeur / 2, cy = c.haut + c.hauteur / 2;
        const double px = e.x_axe_profil + e.points_profil[i].rayon * ep;
        const double py = e.cadre_profil.y_base - e.points_profil[i].hauteur * ep;
        if (std::abs(cx - px) > 60 || std::abs(cy - py) > 60)
            return "cercle " + n(i) + " loin de son point";
        // Segment i must start at circle i's rounded centre; there are 29 segments, so circle 30
        // is checked for position only.
        if (i <= 29 &&
            (g.ligne_profil(i).x1 != std::lround(cx) || g.ligne_profil(i).y1 != std::lround(cy)))
            return "segment " + n(i) + " détaché de son cercle";
    }
    return {};
}

std::string verifier_historique(graphisme& g) {
    if (g.etat.point_selectionne != 0) return {};
    // present is the reference snapshot; each branch must end back at it, leaving the design as it
    // was found.
    const instantane_edition present = g.capturer();
    // annuler can still return false after peut_annuler; only a successful undo is checked
    // further.
    if (g.historique_conception().peut_annuler() && g.annuler()) {
        if (auto f = verifier_conception(g); !f.empty()) return "après annuler : " + f;
        if (g.capturer() == present) return "annuler n'a rien changé";
        if (!g.retablir()) return "rien à rétablir après une annulation";
        if (!(g.capturer() == present)) return "annuler puis rétablir ne rend pas la conception";
    }
    // Mirror of the undo branch, again ending back at present.
    if (g.historique_conception().peut_retablir() && g.retablir()) {
        if (auto f = verifier_conception(g); !f.empty()) return "après rétablir : " + f;
        if (!g.annuler()) return "rien à annuler après un rétablissement";
        if (!(g.capturer() == present)) return "rétablir puis annuler ne rend pas la conception";
    }
    return {};
}

}  // namespace nacelix::tests
