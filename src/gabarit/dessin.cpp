/*
 * Turns a dessin of millimetre traits and placed texts into a standalone SVG document, and
 * estimates bounding boxes without any font. Number formatting, XML escaping and hex colours are
 * local helpers shared by the SVG writer. encombrement_texte rotates its estimated box about the
 * anchor the same way texte_svg's rotate transform does, so estimated extents follow what is
 * drawn.
 */
#include "gabarit/dessin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

constexpr double chasse = 0.6;   // largeur d'un caractère / taille
constexpr double montant = 0.8;  // au-dessus de la ligne de base / taille
constexpr double jambage = 0.25;

// Nombre SVG : point décimal quelle que soit la langue du système, 3 décimales au plus.
std::string nombre(double x) {
    // Tiny values are forced to 0 so they print as "0" rather than "-0".
    if (std::abs(x) < 0.0005) x = 0;
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, 3);
    std::string s(tampon, fin.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Replaces the characters that would close a double-quoted attribute or open markup. It is used
// for both the title and every text.
std::string echapper(const std::string& texte) {
    std::string s;
    for (char c : texte) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

std::string teinte_svg(couleur c) {
    static const char chiffres[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        // Each channel is written as its high nibble then its low nibble, so (255, 128, 0) gives
        // "#ff8000".
        s += chiffres[v >> 4];
        s += chiffres[v & 15];
    }
    return s;
}

void etendre(rectangle_mm& r, bool& vide, point_mm p) {
    // The flag, not a zero size, marks emptiness, because a single point legitimately gives a 0 ×
    // 0 box.
    if (vide) {
        r = {p.x, p.y, 0, 0};
        vide = false;
        return;
    }
    const double x0 = std::min(r.x, p.x), y0 = std::min(r.y, p.y);
    const double x1 = std::max(r.droite(), p.x), y1 = std::max(r.bas(), p.y);
    r = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Each element is taken by value and shifted on that copy, so autre is left untouched. The largeur
// and hauteur of this dessin do not change.
void dessin::ajouter(const dessin& autre, double dx, double dy) {
    for (trait t : autre.traits) {
        for (point_mm& p : t.points) p = {p.x + dx, p.y + dy};
        traits.push_back(std::move(t));
    }
    for (texte_pose t : autre.textes) {
        t.position = {t.position.x + dx, t.position.y + dy};
        textes.push_back(std::move(t));
    }
}

double largeur_texte_estimee(const std::string& texte, double taille) {
    // Example: 10 characters at taille 3 give 10 × 0.6 × 3 = 18 mm.
    return static_cast<double>(longueur_caracteres(texte)) * chasse * taille;
}

rectangle_mm encombrement_texte(const texte_pose& t) {
    const double l = largeur_texte_estimee(t.texte, t.taille);
    double x0 = 0;
    // For milieu, that 18 mm text spans −9 to 9 around its anchor; for fin, it spans −18 to 0.
    if (t.aligne == ancrage::milieu) x0 = -l / 2;
    if (t.aligne == ancrage::fin) x0 = -l;
    // Coins du cadre dans le repère du texte, tournés autour de l'ancrage.
    const double a = t.rotation * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    rectangle_mm r;
    bool vide = true;
    // The ascent is a negative v because y points down. The box is the extent of the four rotated
    // corners.
    for (double u : {x0, x0 + l})
        for (double v : {-montant * t.taille, jambage * t.taille})
            etendre(r, vide, {t.position.x + u * c - v * s, t.position.y + u * s + v * c});
    return r;
}

rectangle_mm encombrement(const dessin& d) {
    // With nothing drawn, the default 0 × 0 rectangle at the origin is returned.
    rectangle_mm r;
    bool vide = true;
    // L'épaisseur des traits (quelques dixièmes de mm) n'est pas comptée.
    for (const trait& t : d.traits)
        for (point_mm p : t.points) etendre(r, vide, p);
    for (const texte_pose& t : d.textes) {
        const rectangle_mm b = encombrement_texte(t);
        etendre(r, vide, {b.x, b.y});
        etendre(r, vide, {b.droite(), b.bas()});
    }
    return r;
}

std::string texte_svg(const dessin& d, const std::string& titre) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The same numbers serve as width and height in mm and as the viewBox, so one user unit equals
    // one millimetre.
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + nombre(d.largeur) +
         "mm\" height=\"" + nombre(d.hauteur) + "mm\" viewBox=\"0 0 " + nombre(d.largeur) + " " +
         nombre(d.hauteur) + "\">\n";
    s += "<title>" + echapper(titre) + "</title>\n";
    s += "<g stroke-linecap=\"butt\" stroke-linejoin=\"round\">\n";
    for (const trait& t : d.traits) {
        // A trait without points would produce an empty points list, so it is skipped.
        if (t.points.empty()) continue;
        s += t.ferme ? "<polygon points=\"" : "<polyline points=\"";
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            if (i > 0) s += ' ';
            s += nombre(t.points[i].x) + "," + nombre(t.points[i].y);
        }
        s += "\" fill=\"" + (t.rempli ? teinte_svg(t.remplissage) : std::string("none")) + "\"";
        // A thickness of zero or less means no outline, and such a trait shows only through its
        // fill.
        if (t.epaisseur > 0) {
            s += " stroke=\"" + teinte_svg(t.teinte) + "\" stroke-width=\"" + nombre(t.epaisseur) +
                 "\"";
            if (!t.tirets.empty()) {
                s += " stroke-dasharray=\"";
                for (std::size_t i = 0; i < t.tirets.size(); ++i)
                    s += (i > 0 ? " " : "") + nombre(t.tirets[i]);
                s += "\"";
            }
        } else {
            s += " stroke=\"none\"";
        }
        s += "/>\n";
    }
    // Closes the trait group and opens the text group, so every text inherits the font fallback
    // list.
    s += "</g>\n<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\">\n";
    for (const texte_pose& t : d.textes) {
        const char* ancre = t.aligne == ancrage::debut    ? "start"
                            : t.aligne == ancrage::milieu ? "middle"
                                                          : "end";
        s += "<text x=\"" + nombre(t.position.x) + "\" y=\"" + nombre(t.position.y) +
             "\" font-size=\"" + nombre(t.taille) + "\" text-anchor=\"" + ancre + "\"";
        if (t.gras) s += " font-weight=\"bold\"";
        // SVG fills text black by default, so fill is written only for other colours.
        if (t.teinte != couleurs::noir) s += " fill=\"" + teinte_svg(t.teinte) + "\"";
        // rotate(angle cx cy) turns about the anchor, matching the corners computed by
        // encombrement_texte.
        if (t.rotation != 0)
            s += " transform=\"rotate(" + nombre(t.rotation) + " " + nombre(t.position.x) + " " +
                 nombre(t.position.y) + ")\"";
        s += ">" + echapper(t.texte) + "</text>\n";
    }
    s += "</g>\n</svg>\n";
    return s;
}

trait segment(point_mm a, point_mm b, double epaisseur, couleur teinte,
              std::vector<double> tirets) {
    // Builds an open, unfilled two-point polyline; the other fields keep their defaults.
    trait t;
    t.points = {a, b};
    t.epaisseur = epaisseur;
    t.teinte = teinte;
    t.tirets = std::move(tirets);
    return t;
}

texte_pose texte(point_mm position, std::string s, double taille, ancrage a, bool gras,
                 double rotation) {
    texte_pose t;
    t.position = position;
    t.texte = std::move(s);
    t.taille = taille;
    t.aligne = a;
    t.gras = gras;
    t.rotation = rotation;
    return t;
}

}  // namespace nacelix
