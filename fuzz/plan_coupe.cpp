// Le plan de coupe de fuseaux quelconques : contours tirés d'un profil de 2
// à 30 points (hauteurs et rayons de 0 à 15 m), 1 à 32 fuseaux, couture de
// 0 à 100 mm, laize de 10 à 1000 cm, écart de 0 à 100 mm, fuseaux entiers ou
// demi-fuseaux, parfois des valeurs hors bornes. Une entrée refusée l'est par
// std::invalid_argument et seulement si elle est hors bornes. Chaque plan
// posé est contrôlé ici sans le code du plan : aucune pièce n'en touche une
// autre ni ne l'empiète, chacune reste dans le rouleau, la longueur n'est pas
// plus courte que l'aire des pièces divisée par la laize, et le même appel
// rend le même plan.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "commun/evenements.h"
#include "commun/fuseau_plan.h"
#include "commun_fuzz.h"
#include "geometrie_fuseau/geometrie_fuseau.h"
#include "plan_coupe/plan_coupe.h"

namespace {

using namespace nacelix;
using plan_coupe::point;
using plan_coupe::polygone;

// Valeur de 0 à `maximum` par pas de `maximum / 1000` ; un octet de tête
// 0xFF donne une valeur brute (hors bornes, infinie, NaN).
double valeur(tests::lecteur_octets& l, double maximum, bool& valable) {
    if (l.octet() == 0xFF) {
        const double v = fuzz::double_brut(l);
        valable = valable && v >= 0 && v <= maximum;
        return v;
    }
    return maximum * (static_cast<std::uint16_t>(l.entier_16()) % 1001) / 1000;
}

double orient(point a, point b, point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool sur_segment(point a, point b, point p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Segments qui se touchent ou se croisent (extrémités comprises).
bool se_touchent(point a, point b, point c, point d) {
    const double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a),
                 o4 = orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    return (o1 == 0 && sur_segment(a, b, c)) || (o2 == 0 && sur_segment(a, b, d)) ||
           (o3 == 0 && sur_segment(c, d, a)) || (o4 == 0 && sur_segment(c, d, b));
}

bool dans(point p, const polygone& poly) {
    bool dedans = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const point a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            dedans = !dedans;
    }
    return dedans;
}

struct encadre {
    double x0, y0, x1, y1;
};

encadre encadrement(const polygone& p) {
    encadre b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const point a : p)
        b = {std::min(b.x0, a.x), std::min(b.y0, a.y), std::max(b.x1, a.x), std::max(b.y1, a.y)};
    return b;
}

bool disjointes(const encadre& a, const encadre& b) {
    return a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
}

// Deux pièces posées ne se touchent pas et aucune n'est dans l'autre.
void exiger_separees(const polygone& a, const polygone& b, const std::string& noms) {
    const encadre ba = encadrement(a), bb = encadrement(b);
    if (disjointes(ba, bb)) return;
    if (dans(a.front(), b) || dans(b.front(), a)) fuzz::faute(noms + " : l'une est dans l'autre");
    for (std::size_t i = 0; i < a.size(); ++i) {
        const point p = a[i], q = a[(i + 1) % a.size()];
        const encadre s{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                        std::max(p.y, q.y)};
        if (disjointes(s, bb)) continue;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const point r = b[j], t = b[(j + 1) % b.size()];
            if (se_touchent(p, q, r, t)) fuzz::faute(noms + " se touchent");
        }
    }
}

// Un sommet du contour sur l'axe, ailleurs qu'en haut ou en bas.
bool pince_sur_l_axe(const polygone& p) {
    const encadre b = encadrement(p);
    for (const point a : p)
        if (std::abs(a.x) < 1e-9 && a.y > b.y0 && a.y < b.y1) return true;
    return false;
}

double aire_exacte(const polygone& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const point u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

void verifier_pose(const plan_coupe::plan& p, const plan_coupe::entree& e) {
    const plan_coupe::disposition& d = *p.pose;
    const double laize = e.laize * 10;
    if (static_cast<int>(d.pieces.size()) != p.nombre_pieces)
        fuzz::faute("nombre de pièces posées");
    if (!std::isfinite(d.longueur) || d.longueur <= 0) fuzz::faute("longueur non finie ou nulle");
    constexpr double tolerance = 1e-6;
    double aire_pieces = 0;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        const polygone& c = d.pieces[i].contour;
        // Le contour posé est la pièce, décalée ou tournée bout pour bout.
        const plan_coupe::piece_posee& pp = d.pieces[i];
        if (c.size() != p.piece.size()) fuzz::faute("contour posé d'une autre taille que la pièce");
        for (std::size_t k = 0; k < c.size(); ++k) {
            const double sens = pp.retournee ? -1 : 1;
            if (std::abs(c[k].x - (pp.origine.x + sens * p.piece[k].x)) > 1e-6 ||
                std::abs(c[k].y - (pp.origine.y + sens * p.piece[k].y)) > 1e-6)
                fuzz::faute("contour posé déformé");
        }
        for (const point a : c)
            if (!(a.x >= -tolerance && a.x <= laize + tolerance && a.y >= -tolerance &&
                  a.y <= d.longueur + tolerance))
                fuzz::faute("pièce " + std::to_string(i + 1) + " hors du rouleau");
        aire_pieces += aire_exacte(c);
        for (std::size_t j = 0; j < i; ++j)
            exiger_separees(c, d.pieces[j].contour,
                            "pièces " + std::to_string(j + 1) + " et " + std::to_string(i + 1));
    }
    if (d.longueur * laize < aire_pieces * (1 - 1e-9))
        fuzz::faute("plan plus court que l'aire des pièces ne le permet");
    if (d.longueur < d.borne_aire * (1 - 1e-9))
        fuzz::faute("longueur sous la borne d'aire annoncée");
    if (const auto f = plan_coupe::verifier(d, e.ecart)) fuzz::faute("contrôle du plan : " + *f);
}

bool memes(const plan_coupe::plan& a, const plan_coupe::plan& b) {
    if (a.pose.has_value() != b.pose.has_value() || a.piece != b.piece) return false;
    if (!a.pose) return true;
    if (a.pose->longueur != b.pose->longueur || a.pose->pieces.size() != b.pose->pieces.size())
        return false;
    for (std::size_t i = 0; i < a.pose->pieces.size(); ++i)
        if (a.pose->pieces[i].contour != b.pose->pieces[i].contour ||
            a.pose->pieces[i].retournee != b.pose->pieces[i].retournee)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::preparer_dossier_travail(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    tests::lecteur_octets l(donnees, taille);
    const std::uint8_t drapeaux = l.octet();
    std::vector<sommet_profil> profil;
    const int points = 2 + l.octet() % 29;
    for (int i = 0; i < points; ++i) {
        const double h = static_cast<std::uint16_t>(l.entier_16()) % 15001 / 10.0;
        const double r = static_cast<std::uint16_t>(l.entier_16()) % 15001 / 10.0;
        profil.push_back({h, r});
    }
    const int fuseaux = 1 + l.octet() % 32;
    const double couture = static_cast<std::uint16_t>(l.entier_16()) % 1001 / 10.0;
    geometrie_fuseau g;
    try {
        g = calculer_geometrie_fuseau(profil, {fuseaux, couture, false});
    } catch (const std::invalid_argument&) {
        fuzz::faute("contour refusé pour un profil valable");
    }

    plan_coupe::entree e;
    e.coupe = tests::vers_plan(g.coupe);
    e.couture = tests::vers_plan(g.couture);
    bool valable = true;
    // Le nombre de fuseaux du plan peut différer de celui du contour, comme un champ changé.
    e.nombre_fuseaux = drapeaux & 1 ? static_cast<int>(l.entier_16()) : fuseaux;
    valable = e.nombre_fuseaux >= 1 && e.nombre_fuseaux <= plan_coupe::fuseaux_maximal;
    // Les bornes se jugent sur les valeurs données au plan : 10 + v peut
    // s'arrondir dans la plage quand v en sort d'un rien.
    bool brut_valable = true;
    e.laize = plan_coupe::laize_minimale +
              valeur(l, plan_coupe::laize_maximale - plan_coupe::laize_minimale, brut_valable);
    e.ecart = valeur(l, plan_coupe::ecart_maximal, brut_valable);
    valable = valable && e.laize >= plan_coupe::laize_minimale &&
              e.laize <= plan_coupe::laize_maximale && e.ecart >= 0 &&
              e.ecart <= plan_coupe::ecart_maximal;
    e.demi_fuseaux = drapeaux & 2;
    // Un contour plat (tous les rayons nuls) n'a pas d'aire : refusé lui aussi.
    const bool contours_valables = aire_exacte(e.coupe) > 0 && aire_exacte(e.couture) > 0;

    plan_coupe::resultat r;
    try {
        r = plan_coupe::calculer_plan(e);
    } catch (const std::invalid_argument& x) {
        // Un fuseau pincé sur l'axe entre la pointe et le bord bas ne se coupe
        // pas en deux moitiés d'un seul tenant : des demi-fuseaux sont refusés.
        if (valable && contours_valables && !(e.demi_fuseaux && pince_sur_l_axe(e.coupe)))
            fuzz::faute(std::string("plan refusé pour une entrée valable : ") + x.what());
        return 0;
    }
    if (!valable) fuzz::faute("entrée hors bornes acceptée");
    if (r.demande.pose) verifier_pose(r.demande, e);
    if (r.demande.pose.has_value() == r.trop_large) fuzz::faute("trop large et posé à la fois");
    if (r.trop_large && r.message.empty()) fuzz::faute("pièce trop large sans message");
    if (r.demi_fuseaux && r.demi_fuseaux->pose) verifier_pose(*r.demi_fuseaux, e);

    // Le plan coûte cher sous les sanitizers : rejoué une fois sur deux.
    if (!(drapeaux & 4)) return 0;
    const plan_coupe::resultat s = plan_coupe::calculer_plan(e);
    if (!memes(r.demande, s.demande) || s.message != r.message ||
        r.demi_fuseaux.has_value() != s.demi_fuseaux.has_value() ||
        (r.demi_fuseaux && !memes(*r.demi_fuseaux, *s.demi_fuseaux)))
        fuzz::faute("deux appels pareils donnent deux plans différents");
    return 0;
}
