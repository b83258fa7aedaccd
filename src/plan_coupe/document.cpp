// Le plan de coupe d'une conception : le fuseau exact du profil, le plan, les
// chiffres en texte et le rouleau dessiné en vraie grandeur.
#include "plan_coupe/document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "chaines/chaines.h"
#include "geometrie_fuseau/geometrie_fuseau.h"

namespace nacelix::plan_coupe {
namespace {

constexpr couleur teinte_rouleau{250, 246, 232};
constexpr couleur teinte_piece{214, 232, 250};
constexpr couleur teinte_piece_retournee{250, 226, 206};
constexpr couleur teinte_couture{0, 70, 170};
constexpr couleur teinte_repere{90, 90, 90};

// Nombre écrit avec `decimales` décimales et une virgule.
std::string nombre(double x, int decimales) {
    // Values that would print as zero are forced to 0 so snprintf prints no sign. For example,
    // -0.04 with 1 decimal gives -0.4, which rounds to -0; -0 equals 0, so the output is "0,0".
    if (std::round(x * std::pow(10, decimales)) == 0) x = 0;  // ni « -0,0 »
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", decimales, x);
    std::string s = tampon;
    // The point becomes a comma, so every figure in the French text uses the same separator.
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string grammes(double g) {
    return nombre(g, 1) + " g";
}

// Accepts only whole counts from 1 to fuseaux_maximal. "12.5" and "0" are refused. A NaN fails the
// floor comparison, since NaN never equals itself, and an infinity fails the upper bound.
std::optional<int> lire_nombre_fuseaux(const std::string& texte) {
    const std::optional<double> v = lire_reel(texte);
    if (!v || *v < 1 || *v > fuseaux_maximal || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
}

polygone vers_plan(const std::vector<point_mm>& p) {
    polygone q;
    for (const point_mm a : p) q.push_back({a.x, a.y});
    return q;
}

// Centre de gravité d'un polygone : où poser le numéro d'une pièce.
point centre(const polygone& p) {
    // Uses the shoelace formula: a sums twice the signed area, so dividing by 3a equals dividing
    // by six times the area. The signs cancel, so either winding gives the same centre. A flat or
    // empty contour falls back to its first vertex or the origin.
    double a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const point u = p[i], v = p[(i + 1) % p.size()];
        const double c = u.x * v.y - v.x * u.y;
        a += c;
        cx += (u.x + v.x) * c;
        cy += (u.y + v.y) * c;
    }
    if (a == 0) return p.empty() ? point{} : p.front();
    return {cx / (3 * a), cy / (3 * a)};
}

// Un point du repère du fuseau posé sur le rouleau.
point pose_point(const piece_posee& p, point a) {
    // A flipped piece is turned by 180 degrees by negating both coordinates, as retourne does,
    // before it is moved to the piece's origin on the roll.
    return p.retournee ? point{p.origine.x - a.x, p.origine.y - a.y}
                       : point{p.origine.x + a.x, p.origine.y + a.y};
}

std::string texte_pieces(const document& d) {
    // With half gores, 8 gores read "8 fuseaux en 16 demi-fuseaux".
    const std::string fuseaux = std::to_string(d.nombre_fuseaux) + " fuseaux";
    if (!d.demande.demi_fuseaux) return fuseaux;
    return fuseaux + " en " + std::to_string(2 * d.nombre_fuseaux) + " demi-fuseaux";
}

std::vector<std::string> lignes_chiffres(const document& d) {
    const plan& p = d.calcul.demande;
    std::vector<std::string> l;
    // Fabric length and usage exist only when the pieces fit. Usage 0.743 is shown as "74,3 %".
    if (d.pose()) {
        l.push_back("Longueur de tissu : " + texte_metres(d.longueur_achat));
        l.push_back("Utilisation du tissu : " + nombre(100 * d.disposee().utilisation, 1) + " %");
    }
    // The plan's lengths are in mm; dividing by 1000 writes them in metres.
    l.push_back("Longueur des coutures : " + nombre(p.longueur_coutures / 1000, 2) + " m (" +
                std::to_string(p.nombre_coutures) + " coutures de " +
                nombre(p.longueur_fuseau / 1000, 2) + " m)");
    if (d.masse) {
        l.push_back("Masse de toile de la conception : " + grammes(d.masse->tissu_conception));
        l.push_back("Masse du tissu des pièces coupées : " + grammes(d.masse->tissu_pieces));
        if (d.demande.ruban > 0)
            l.push_back("Masse des coutures : " + grammes(d.masse->coutures) + " (" +
                        texte_reel(d.demande.ruban) + " g/m)");
        l.push_back("Masse de l'enveloppe cousue : " + grammes(d.masse->enveloppe));
    } else {
        l.push_back("Masses : densité de la toile inconnue");
    }
    // The cost uses the rounded purchase length, not the used length. For example, 7.43 m at 12
    // €/m gives "89,16 €".
    if (d.demande.prix && d.pose())
        l.push_back("Coût du tissu : " + nombre(d.longueur_achat * *d.demande.prix, 2) + " € (" +
                    texte_metres(d.longueur_achat) + " à " + nombre(*d.demande.prix, 2) + " €/m)");
    return l;
}

// Le rouleau en vraie grandeur : le rectangle, les pièces numérotées avec
// leur ligne de couture, un repère à chaque mètre le long du bord gauche.
dessin dessiner_rouleau(const document& d) {
    // disposee dereferences the optional pose, so this runs only when d.pose() holds, as
    // construire_document checks first. Roll point (0, 0) lands at (60, 40) in the drawing.
    constexpr double marge = 20, marge_gauche = 60, marge_haut = 40;
    const disposition& pose = d.disposee();
    const double laize = pose.rouleau.largeur(), longueur = pose.rouleau.hauteur();
    dessin s;
    s.largeur = marge_gauche + laize + marge;
    s.hauteur = marge_haut + longueur + marge;
    const double ox = marge_gauche, oy = marge_haut;
    const auto ici = [&](point a) { return point_mm{ox + a.x, oy + a.y}; };

    s.textes.push_back(texte({ox, oy - 14}, d.titre, 12, ancrage::debut, true));
    // Une laize étroite : le dessin s'élargit jusqu'au bout du titre.
    s.largeur = std::max(s.largeur, encombrement_texte(s.textes.back()).droite() + marge);
    trait rouleau;
    rouleau.points = {ici({0, 0}), ici({laize, 0}), ici({laize, longueur}), ici({0, longueur})};
    rouleau.ferme = true;
    rouleau.epaisseur = 0.5;
    rouleau.rempli = true;
    rouleau.remplissage = teinte_rouleau;
    rouleau.id = "rouleau";
    s.traits.push_back(rouleau);

    // Un repère tous les 10 cm, plus long et numéroté à chaque mètre.
    for (int cm = 10; cm * 10.0 <= longueur + 1e-9; cm += 10) {
        const double y = oy + cm * 10.0;
        const bool metre = cm % 100 == 0;
        s.traits.push_back(
            segment({ox - (metre ? 20 : 8), y}, {ox, y}, metre ? 0.8 : 0.4, teinte_repere));
        if (metre)
            s.textes.push_back(
                texte({ox - 24, y + 4}, std::to_string(cm / 100) + " m", 12, ancrage::fin));
    }

    const plan& p = d.calcul.demande;
    // For a piece 100 mm wide the number is 35 units high. A 300 mm piece would give 105, which is
    // capped at 80.
    const double taille_numero = std::clamp(0.35 * p.largeur_piece, 8.0, 80.0);
    for (const piece_posee& piece : pose.pieces) {
        trait coupe;
        for (const point a : piece.contour) coupe.points.push_back(ici(a));
        coupe.ferme = true;
        coupe.epaisseur = 0.6;
        coupe.rempli = true;
        coupe.remplissage = piece.retournee ? teinte_piece_retournee : teinte_piece;
        coupe.id = "fuseau-" + std::to_string(piece.numero);
        s.traits.push_back(std::move(coupe));
        // The seam line is placed with the same pose_point as the cut contour, so a flipped
        // piece's seam turns with it. It is drawn only when a seam allowance is set.
        if (!d.couture_piece.empty() && d.demande.couture > 0) {
            trait couture;
            for (const point a : d.couture_piece)
                couture.points.push_back(ici(pose_point(piece, a)));
            couture.ferme = true;
            couture.epaisseur = 0.4;
            couture.teinte = teinte_couture;
            couture.tirets = {6, 3};
            s.traits.push_back(std::move(couture));
        }
        // The label is centred on the centroid of the requested piece, with its baseline lowered
        // by 0.35 times its size.
        const point_mm c = ici(pose_point(piece, centre(p.piece)));
        s.textes.push_back(texte({c.x, c.y + 0.35 * taille_numero}, std::to_string(piece.numero),
                                 taille_numero, ancrage::milieu, true));
    }
    return s;
}

}  // namespace

// For example, 7425 mm gives 742.5 cm, minus 1e-6 rounded up to 743, so 7.43 m. An exact 7430 mm
// stays at 7.43 m.
double longueur_a_acheter(double mm) {
    // Au centimètre supérieur ; un reste d'arrondi (1230,000001 mm) ne coûte pas un cm.
    return std::ceil(mm / 10 - 1e-6) / 100;
}

std::string texte_metres(double m) {
    return nombre(m, 2) + " m";
}

// Each test is written negated, so a NaN fails it and returns the message. The messages spell out
// the bounds in words, so changing laize_minimale or the other limits also means changing the
// text. A missing price is accepted.
std::string verifier_reglages(const reglages& r) {
    if (!(r.laize >= laize_minimale && r.laize <= laize_maximale))
        return "La laize doit être entre 10 et 1000 cm.";
    if (!(r.couture >= 0 && r.couture <= couture_maximale))
        return "La couture doit être entre 0 et 100 mm.";
    if (!(r.ecart >= 0 && r.ecart <= ecart_maximal))
        return "L'écart entre les pièces doit être entre 0 et 100 mm.";
    if (!(r.ruban >= 0 && std::isfinite(r.ruban)))
        return "La masse linéique des coutures doit être un nombre positif.";
    if (r.prix && !(*r.prix >= 0 && std::isfinite(*r.prix)))
        return "Le prix du mètre de tissu doit être un nombre positif.";
    return {};
}

std::string verifier_plan(const fuseau_a_couper& f, const reglages& r) {
    // The design's own error comes first; the settings are checked only once it passes.
    if (const nacelix::resultat v = verifier_fuseau(f); !v) return v.erreur;
    return verifier_reglages(r);
}

document construire_document(const fuseau_a_couper& f, const reglages& r) {
    // Refused input throws before anything is computed. A piece too wide for the roll still yields
    // a document, just one without a pose.
    if (const std::string e = verifier_plan(f, r); !e.empty()) throw std::invalid_argument(e);
    document d;
    d.demande = r;
    d.nombre_fuseaux = *lire_nombre_fuseaux(f.nombre_fuseaux);
    d.nom_forme = texte_utf8_valide(f.nom_forme);
    d.date = texte_utf8_valide(f.date);

    // The gore is built with the seam allowance, giving the cut contour and the seam contour that
    // the plan places.
    const geometrie_fuseau g =
        calculer_geometrie_fuseau(f.profil, {d.nombre_fuseaux, r.couture, false});
    entree e;
    e.coupe = vers_plan(g.coupe);
    e.couture = vers_plan(g.couture);
    e.nombre_fuseaux = d.nombre_fuseaux;
    e.laize = r.laize;
    e.ecart = r.ecart;
    e.demi_fuseaux = r.demi_fuseaux;
    d.calcul = calculer_plan(e);
    // Demi-fuseau : sa ligne de couture fermée le long de la ligne médiane
    // (où se coud la couture du milieu).
    d.couture_piece = r.demi_fuseaux ? moitie_droite(e.couture) : e.couture;

    // Une densité vide, incomplète ou négative (le champ la montre en rouge) : pas de masse.
    if (const std::optional<double> densite = lire_reel(f.densite_toile); densite && *densite >= 0)
        d.masse = calculer_masses(d.calcul.demande, *densite, r.ruban);
    // Without a pose, longueur_achat keeps 0.
    if (d.pose()) d.longueur_achat = longueur_a_acheter(d.disposee().longueur);

    // For example: "Plan de coupe de X : 8 fuseaux, laize de 150 cm, couture de 10 mm". The gap
    // between pieces is appended only when it is above 0.
    d.titre = "Plan de coupe" + (d.nom_forme.empty() ? std::string() : " de " + d.nom_forme) +
              " : " + texte_pieces(d) + ", laize de " + texte_reel(r.laize) + " cm, couture de " +
              texte_reel(r.couture) + " mm";
    if (r.ecart > 0) d.titre += ", écart de " + texte_reel(r.ecart) + " mm";
    // Order matters here. The figures read masse and longueur_achat, and the roll drawing prints
    // titre, so all three must be set before these two calls.
    d.chiffres = lignes_chiffres(d);
    if (d.pose()) d.rouleau = dessiner_rouleau(d);
    return d;
}

// The title comes first, then each figure in the order lignes_chiffres built them.
std::vector<std::string> lignes_plan(const document& d) {
    std::vector<std::string> l{d.titre};
    l.insert(l.end(), d.chiffres.begin(), d.chiffres.end());
    return l;
}

std::string svg_plan(const document& d) {
    // Without a pose the roll drawing was never built, so the SVG is refused rather than written
    // empty.
    if (!d.pose()) throw std::invalid_argument("Plan de coupe : les pièces ne tiennent pas.");
    return texte_svg(d.rouleau, d.titre);
}

}  // namespace nacelix::plan_coupe
