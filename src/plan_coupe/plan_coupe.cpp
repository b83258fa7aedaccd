// Plan de coupe : la pièce demandée, ce qu'il faut dire quand elle ne tient
// pas dans la laize, les coutures, les masses et le contrôle d'un plan.
#include "plan_coupe/plan_coupe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "plan_coupe/placement.h"

namespace nacelix::plan_coupe {
namespace {

constexpr double tolerance = 1e-6;  // mm, pour les contrôles exacts

// Nombre avec une décimale et une virgule : « 152,4 ».
std::string texte_mm_en_cm(double mm) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.1f", mm / 10);
    std::string s = tampon;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string texte_laize(double cm) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%g", cm);
    std::string s = tampon;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

void verifier_polygone(const polygone& p, const char* nom) {
    bool fini = p.size() >= 3;
    for (const point a : p) fini = fini && std::isfinite(a.x) && std::isfinite(a.y);
    if (!fini || !(aire(p) > 0))
        throw std::invalid_argument(std::string("Plan de coupe : le contour ") + nom +
                                    " n'est pas un polygone fermé utilisable.");
}

// Dernier sommet égal au premier : retiré, le polygone est fermé implicitement.
polygone sans_fermeture(polygone p) {
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    return p;
}

// Partie x ≥ 0 d'un polygone, sommets sur la ligne médiane calés sur x = 0
// et sans doublons.
polygone moitie_droite_nette(const polygone& p) {
    polygone q = moitie_droite(p);
    for (point& a : q)
        if (std::abs(a.x) < 1e-9) a.x = 0;
    polygone r;
    for (const point a : q)
        if (r.empty() || !(a == r.back())) r.push_back(a);
    while (r.size() > 1 && r.front() == r.back()) r.pop_back();
    return r;
}

plan preparer(const entree& e, bool demi) {
    plan p;
    p.demi_fuseaux = demi;
    p.nombre_pieces = demi ? 2 * e.nombre_fuseaux : e.nombre_fuseaux;
    const boite coupe = boite_de(e.coupe), couture = boite_de(e.couture);
    // La couture ajoutée est la marge de la coupe autour de la couture.
    const double marge = std::max(0.0, (coupe.largeur() - couture.largeur()) / 2);
    p.piece = demi ? contour_demi_fuseau(e.coupe, marge) : e.coupe;
    p.largeur_piece = boite_de(p.piece).largeur();
    p.aire_piece = aire(p.piece);
    p.aire_enveloppe = e.nombre_fuseaux * aire(e.couture);
    p.longueur_fuseau = couture.hauteur();
    // Une couture entre deux fuseaux voisins, et une au milieu de chaque fuseau en deux moitiés.
    p.nombre_coutures = demi ? 2 * e.nombre_fuseaux : e.nombre_fuseaux;
    p.longueur_coutures = p.nombre_coutures * p.longueur_fuseau;
    if (p.largeur_piece <= e.laize * 10)
        p.pose = disposer(p.piece, p.nombre_pieces, e.laize * 10, e.ecart);
    return p;
}

}  // namespace

polygone contour_demi_fuseau(const polygone& coupe, double couture) {
    const polygone droite = moitie_droite_nette(sans_fermeture(coupe));
    // Sommets sur l'axe : une seule suite, du haut au bas de la coupe.
    const std::size_t n = droite.size();
    std::size_t debut_axe = n;
    for (std::size_t i = 0; i < n; ++i)
        if (droite[i].x == 0 && droite[(i + n - 1) % n].x != 0) {
            if (debut_axe != n)
                throw std::invalid_argument(
                    "Plan de coupe : le fuseau touche sa ligne médiane entre la pointe et le "
                    "bord bas ; il ne se coupe pas en demi-fuseaux.");
            debut_axe = i;
        }
    if (debut_axe == n)
        throw std::invalid_argument("Plan de coupe : le contour de coupe ne croise pas l'axe.");
    std::size_t fin_axe = debut_axe;
    while (droite[(fin_axe + 1) % n].x == 0) fin_axe = (fin_axe + 1) % n;
    const point arrivee = droite[debut_axe], depart = droite[fin_axe];

    // Le bord droit, du départ sur l'axe à l'arrivée sur l'axe.
    polygone r;
    for (std::size_t i = fin_axe;; i = (i + 1) % n) {
        r.push_back(droite[i]);
        if (i == debut_axe) break;
    }
    // Le long de l'axe, côté x < 0 : la couture à la distance `couture` de la
    // ligne médiane, arrondie autour de ses deux bouts.
    const double haut = std::min(arrivee.y, depart.y), bas = std::max(arrivee.y, depart.y);
    const double y0 = std::min(haut + couture, (haut + bas) / 2);
    const double y1 = std::max(bas - couture, (haut + bas) / 2);
    polygone bande;
    constexpr int pas_quart = 18;  // 5° par pas
    for (int j = 1; j <= pas_quart; ++j) {
        const double t = -std::numbers::pi / 2 - j * std::numbers::pi / 2 / pas_quart;
        bande.push_back({couture * std::cos(t), y0 + couture * std::sin(t)});
    }
    for (int j = 0; j < pas_quart; ++j) {
        const double t = std::numbers::pi - j * std::numbers::pi / 2 / pas_quart;
        bande.push_back({couture * std::cos(t), y1 + couture * std::sin(t)});
    }
    for (point& a : bande)
        if (std::abs(a.x) < 1e-9) a.x = 0;
    // La bande va du haut vers le bas ; on la parcourt dans le sens du contour.
    if (arrivee.y > depart.y) std::reverse(bande.begin(), bande.end());
    r.insert(r.end(), bande.begin(), bande.end());
    return r;
}

resultat calculer_plan(const entree& brute) {
    entree e = brute;
    e.coupe = sans_fermeture(e.coupe);
    e.couture = sans_fermeture(e.couture);
    verifier_polygone(e.coupe, "de coupe");
    verifier_polygone(e.couture, "de couture");
    if (e.nombre_fuseaux < 1 || e.nombre_fuseaux > fuseaux_maximal)
        throw std::invalid_argument(
            "Plan de coupe : le nombre de fuseaux doit être entre 1 et 32.");
    if (!(e.laize >= laize_minimale && e.laize <= laize_maximale))
        throw std::invalid_argument("Plan de coupe : la laize doit être entre 10 et 1000 cm.");
    if (!(e.ecart >= 0 && e.ecart <= ecart_maximal))
        throw std::invalid_argument(
            "Plan de coupe : l'écart entre les pièces doit être entre 0 et 100 mm.");

    resultat r;
    r.demande = preparer(e, e.demi_fuseaux);
    if (r.demande.pose) {
        r.fuseaux_minimum = e.nombre_fuseaux;
        return r;
    }
    // La largeur d'un fuseau sans couture, 2π·r/n, varie comme 1/n ; la
    // couture ajoutée de chaque côté reste la même.
    const double laize = e.laize * 10;
    const double largeur_couture = boite_de(e.couture).largeur();
    const double marge = (boite_de(e.coupe).largeur() - largeur_couture) / 2;
    const auto largeur_piece = [&](int n) {
        const double l = largeur_couture * e.nombre_fuseaux / n;
        return e.demi_fuseaux ? l / 2 + 2 * marge : l + 2 * marge;
    };
    for (int n = e.nombre_fuseaux + 1; n <= fuseaux_maximal && r.fuseaux_minimum == 0; ++n)
        if (largeur_piece(n) <= laize) r.fuseaux_minimum = n;

    r.trop_large = true;
    r.message = std::string(e.demi_fuseaux ? "Le demi-fuseau" : "Le fuseau") +
                ", couture comprise, mesure " + texte_mm_en_cm(r.demande.largeur_piece) +
                " cm de large : plus que la laize de " + texte_laize(e.laize) + " cm.";
    const std::string nombre =
        r.fuseaux_minimum > 0
            ? " Il faut au moins " + std::to_string(r.fuseaux_minimum) +
                  " fuseaux pour qu'il tienne"
            : " Même avec " + std::to_string(fuseaux_maximal) + " fuseaux, il ne tiendrait pas";
    if (e.demi_fuseaux) {
        r.message += nombre + ".";
        return r;
    }
    try {
        r.demi_fuseaux = preparer(e, true);
    } catch (const std::invalid_argument&) {
        // Un fuseau pincé sur sa ligne médiane (un rayon nul entre la pointe
        // et le bord bas, sans couture ajoutée) ne se coupe pas en deux
        // moitiés d'un seul tenant : pas de demi-fuseaux à proposer.
        r.message += nombre + ".";
        return r;
    }
    const std::string demi =
        "des demi-fuseaux (" + texte_mm_en_cm(r.demi_fuseaux->largeur_piece) + " cm de large)";
    if (!r.demi_fuseaux->pose)
        r.message += nombre + " ; " + demi + " ne tiendraient pas non plus.";
    else if (r.fuseaux_minimum > 0)
        r.message += nombre + ", ou " + demi + " cousus le long de la ligne médiane.";
    else
        r.message += nombre + " : coupez " + demi + ", cousus le long de la ligne médiane.";
    return r;
}

masses calculer_masses(const plan& p, double densite, double masse_lineique) {
    if (!(densite >= 0 && masse_lineique >= 0 && std::isfinite(densite) &&
          std::isfinite(masse_lineique)))
        throw std::invalid_argument(
            "Plan de coupe : les masses doivent être des nombres positifs.");
    constexpr double m2_par_mm2 = 1e-6;
    masses m;
    m.tissu_conception = p.aire_enveloppe * m2_par_mm2 * densite;
    m.tissu_pieces = p.nombre_pieces * p.aire_piece * m2_par_mm2 * densite;
    m.coutures = p.longueur_coutures / 1000 * masse_lineique;
    m.enveloppe = m.tissu_pieces + m.coutures;
    return m;
}

std::optional<std::string> verifier(const disposition& d, double ecart) {
    const auto nom = [](const piece_posee& p) { return "la pièce " + std::to_string(p.numero); };
    for (const piece_posee& p : d.pieces) {
        const boite b = boite_de(p.contour);
        if (b.x0 < d.rouleau.x0 - tolerance || b.x1 > d.rouleau.x1 + tolerance ||
            b.y0 < d.rouleau.y0 - tolerance || b.y1 > d.rouleau.y1 + tolerance)
            return nom(p) + " sort du rouleau";
    }
    for (std::size_t i = 0; i < d.pieces.size(); ++i)
        for (std::size_t j = i + 1; j < d.pieces.size(); ++j) {
            const separation s = separer(d.pieces[i].contour, d.pieces[j].contour, ecart);
            if (s.empietent) return nom(d.pieces[i]) + " touche " + nom(d.pieces[j]);
            if (s.distance < ecart - tolerance)
                return nom(d.pieces[i]) + " est trop près de " + nom(d.pieces[j]);
        }
    return std::nullopt;
}

}  // namespace nacelix::plan_coupe
