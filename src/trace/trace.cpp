/*
 * Turns a `dessin` of polylines, polygons and placed texts into SVG text, and answers geometric
 * questions about it. Text boxes are estimated from Helvetica widths, the 0.8/0.25 ascent and
 * descent ratios, and the rotation around the anchor. Segments are clipped to rectangles with
 * Liang–Barsky, which is used both for hit tests and for cutting a trait into pieces.
 * `index_dessin` lays a uniform grid over the drawing's extent. It records each edge in the cells
 * it crosses and each text in the cells its box covers, and keeps a separate list of closed
 * shapes. Queries (`traits_dans`, `textes_dans`, `occupe`, `partie`) scan only the cells under the
 * query rectangle, then test exactly. Index entries store trait, edge and text positions within
 * the drawing given to the constructor.
 */
#include "trace/trace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "chaines/chaines.h"
#include "trace/police.h"

namespace nacelix {
namespace {

constexpr double montant = 0.8;  // au-dessus de la ligne de base / taille
constexpr double jambage = 0.25;

// Nombre SVG : point décimal quelle que soit la langue du système, 3 décimales au plus.
std::string nombre(double x) {
    // Without this, -0.0001 would print as "-0.000" and be trimmed to "-0"; after the clamp it
    // gives "0".
    if (std::abs(x) < 0.0005) x = 0;
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, 3);
    std::string s(tampon, fin.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Texte XML : UTF-8 valide, caractères spéciaux échappés ; les caractères de
// contrôle, interdits en XML, deviennent des blancs, et U+FFFE et U+FFFF,
// qui ne sont pas des caractères XML, U+FFFD.
std::string echapper(const std::string& brut) {
    std::string texte = texte_utf8_valide(brut);
    // After validation, the bytes EF BF BE and EF BF BF are exactly U+FFFE and U+FFFF. Changing
    // the last byte to BD turns each into U+FFFD.
    for (std::size_t i = texte.find("\xEF\xBF"); i != std::string::npos;
         i = texte.find("\xEF\xBF", i + 1))
        if (i + 2 < texte.size() && (texte[i + 2] == '\xBE' || texte[i + 2] == '\xBF'))
            texte[i + 2] = '\xBD';
    std::string s;
    for (char c : texte) {
        // The unsigned cast matters. With a signed `char`, every UTF-8 byte at or above 0x80 would
        // test below 0x20 and be blanked. Tab and newline become blanks too.
        if (static_cast<unsigned char>(c) < 0x20) {
            s += ' ';
            continue;
        }
        // The apostrophe is left alone because every attribute written in this file is delimited
        // by double quotes.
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

// Two lowercase hex digits per channel, so `rouge` gives "#ff0000".
std::string teinte_svg(couleur c) {
    static const char chiffres[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += chiffres[v >> 4];
        s += chiffres[v & 15];
    }
    return s;
}

// The `vide` flag separates "no point yet" from a box at the origin. The first point gives a
// zero-size box, and later points grow it. Callers must start with `vide = true`; if no point
// arrives, `r` stays as constructed.
void etendre(rectangle_mm& r, bool& vide, point_mm p) {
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

// Works on copies, and shifts `centre` along with the points so a copied circle keeps a consistent
// centre.
void dessin::ajouter(const dessin& autre, double dx, double dy) {
    for (trait t : autre.traits) {
        for (point_mm& p : t.points) p = {p.x + dx, p.y + dy};
        t.centre = {t.centre.x + dx, t.centre.y + dy};
        traits.push_back(std::move(t));
    }
    for (texte_pose t : autre.textes) {
        t.position = {t.position.x + dx, t.position.y + dy};
        textes.push_back(std::move(t));
    }
}

// The width comes from font metrics, and the height runs from 0.8 × size above the baseline to
// 0.25 × size below it. With width 20, size 5, a centred anchor at (100, 50) and no rotation, the
// box is x 90..110 and y 46..51.25. With a rotation, the box is the axis-aligned hull of the four
// turned corners.
rectangle_mm encombrement_texte(const texte_pose& t) {
    const double l = largeur_texte(t.texte, t.taille, t.gras);
    double x0 = 0;
    if (t.aligne == ancrage::milieu) x0 = -l / 2;
    if (t.aligne == ancrage::fin) x0 = -l;
    // Coins du cadre dans le repère du texte, tournés autour de l'ancrage.
    const double a = t.rotation * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    rectangle_mm r;
    bool vide = true;
    for (double u : {x0, x0 + l})
        for (double v : {-montant * t.taille, jambage * t.taille})
            etendre(r, vide, {t.position.x + u * c - v * s, t.position.y + u * s + v * c});
    return r;
}

// A drawing with no points and no texts returns a default-constructed rectangle.
rectangle_mm encombrement(const dessin& d) {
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

// Width and height are in mm, and the viewBox uses the same numbers, so one user unit is one
// millimetre. Stroke attributes are written only when the thickness is positive. Fill is written
// on texts only when it differs from black.
std::string texte_svg(const dessin& d, const std::string& titre) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + nombre(d.largeur) +
         "mm\" height=\"" + nombre(d.hauteur) + "mm\" viewBox=\"0 0 " + nombre(d.largeur) + " " +
         nombre(d.hauteur) + "\">\n";
    s += "<title>" + echapper(titre) + "</title>\n";
    s += "<g stroke-linecap=\"butt\" stroke-linejoin=\"round\">\n";
    for (const trait& t : d.traits) {
        if (t.points.empty()) continue;
        s += t.ferme ? "<polygon " : "<polyline ";
        if (!t.id.empty()) s += "id=\"" + echapper(t.id) + "\" ";
        s += "points=\"";
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            if (i > 0) s += ' ';
            s += nombre(t.points[i].x) + "," + nombre(t.points[i].y);
        }
        s += "\" fill=\"" + (t.rempli ? teinte_svg(t.remplissage) : std::string("none")) + "\"";
        if (t.epaisseur > 0) {
            s += " stroke=\"" + teinte_svg(t.teinte) + "\" stroke-width=\"" + nombre(t.epaisseur) +
                 "\"";
            if (!t.tirets.empty()) {
                s += " stroke-dasharray=\"";
                for (std::size_t i = 0; i < t.tirets.size(); ++i)
                    s += (i > 0 ? " " : "") + nombre(t.tirets[i]);
                s += "\"";
                if (t.decalage_tirets != 0)
                    s += " stroke-dashoffset=\"" + nombre(t.decalage_tirets) + "\"";
            }
        } else {
            s += " stroke=\"none\"";
        }
        s += "/>\n";
    }
    s += "</g>\n<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\">\n";
    for (const texte_pose& t : d.textes) {
        const char* ancre = t.aligne == ancrage::debut    ? "start"
                            : t.aligne == ancrage::milieu ? "middle"
                                                          : "end";
        s += "<text x=\"" + nombre(t.position.x) + "\" y=\"" + nombre(t.position.y) +
             "\" font-size=\"" + nombre(t.taille) + "\" text-anchor=\"" + ancre + "\"";
        if (t.gras) s += " font-weight=\"bold\"";
        if (t.teinte != couleurs::noir) s += " fill=\"" + teinte_svg(t.teinte) + "\"";
        // Rotates around the anchor point, as `encombrement_texte` assumes.
        if (t.rotation != 0)
            s += " transform=\"rotate(" + nombre(t.rotation) + " " + nombre(t.position.x) + " " +
                 nombre(t.position.y) + ")\"";
        s += ">" + echapper(t.texte) + "</text>\n";
    }
    s += "</g>\n</svg>\n";
    return s;
}

// The closing edge is counted only for closed traits with more than two points; with two points it
// would retrace the segment. A closed 10 mm square gives 40, and 0 or 1 point gives 0.
double longueur(const trait& t) {
    double l = 0;
    const std::size_t n = t.points.size();
    for (std::size_t i = 0; i + 1 < n + (t.ferme && n > 2 ? 1 : 0); ++i) {
        const point_mm a = t.points[i], b = t.points[(i + 1) % n];
        l += std::hypot(b.x - a.x, b.y - a.y);
    }
    return l;
}

namespace {

// Liang–Barsky : part [t0, t1] du segment [a, b] dans le rectangle, si elle existe.
bool couper_segment(point_mm a, point_mm b, const rectangle_mm& r, double& t0, double& t1) {
    // For each rectangle side, `p` is the segment's direction toward outside and `q` the margin to
    // that side. Example: segment (0,0)–(10,0) against x 2..6, y −1..1. The sides give t0 = −2/−10
    // = 0.2 and t1 = 6/10 = 0.6. The y sides are parallel, with q = 1 ≥ 0, so the result is [0.2,
    // 0.6].
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x, r.droite() - a.x, a.y - r.y, r.bas() - a.y};
    t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Only a strictly empty interval is rejected. Touching a side counts, and a segment with a
        // == b works as an inclusive point-in-rectangle test.
        if (t0 > t1) return false;
    }
    return true;
}

bool boites_se_touchent(const rectangle_mm& a, const rectangle_mm& b) {
    // The comparisons are inclusive, so boxes sharing only an edge touch, and a zero-size box can
    // stand for a point.
    return a.x <= b.droite() && a.droite() >= b.x && a.y <= b.bas() && a.bas() >= b.y;
}

rectangle_mm boite_points(const std::vector<point_mm>& p) {
    rectangle_mm r;
    bool vide = true;
    for (point_mm a : p) etendre(r, vide, a);
    return r;
}

}  // namespace

bool segment_dans(point_mm a, point_mm b, const rectangle_mm& r) {
    double t0 = 0, t1 = 1;
    return couper_segment(a, b, r, t0, t1);
}

// Even-odd test on a ray going right from `p`. The half-open comparison counts a vertex lying on
// the ray only once. It also skips horizontal edges, which would otherwise divide by zero.
bool point_dans_polygone(point_mm p, const std::vector<point_mm>& poly) {
    bool dedans = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const point_mm a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            dedans = !dedans;
    }
    return dedans;
}

// Returns the runs of the trait that lie inside `r`. Each run carries its starting distance from
// the trait's first point. A new run starts when the previous one did not reach its segment's end,
// or when this segment enters at t0 > 0; otherwise the clipped end is appended to the current run.
std::vector<morceau_trait> morceaux_dans(const trait& t, const rectangle_mm& r) {
    std::vector<morceau_trait> morceaux;
    const std::size_t n = t.points.size();
    // A single point is kept whole if it lies in `r`. An empty trait never enters the loop below.
    if (n == 1) {
        if (segment_dans(t.points[0], t.points[0], r)) morceaux.push_back({t.points, 0});
        return morceaux;
    }
    double parcouru = 0;
    bool ouvert = false;  // le dernier morceau continue-t-il ?
    for (std::size_t i = 0; i + 1 < n + (t.ferme && n > 2 ? 1 : 0); ++i) {
        const point_mm a = t.points[i], b = t.points[(i + 1) % n];
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        double t0 = 0, t1 = 1;
        if (couper_segment(a, b, r, t0, t1)) {
            const point_mm p0{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)};
            const point_mm p1{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)};
            if (!ouvert || t0 > 0) {
                morceaux.push_back({{p0}, parcouru + t0 * l});
            }
            // `back()` always exists here: `ouvert` is true only after a run has been pushed.
            morceaux.back().points.push_back(p1);
            ouvert = t1 >= 1;
        } else {
            ouvert = false;
        }
        parcouru += l;
    }
    return morceaux;
}

// With a 1000 × 800 mm extent, sqrt(800000 / 65536) ≈ 3.5, so the step is 20, giving 51 columns
// and 41 rows. The extra column and row hold points lying exactly on the right or bottom edge.
index_dessin::index_dessin(const dessin& d) : dessin_(d) {
    const rectangle_mm tout = encombrement(d);
    x0_ = tout.x, y0_ = tout.y;
    // Des cases d'au moins 20 mm, au plus 65 536 en tout.
    pas_ = std::max({20.0, std::sqrt(tout.largeur * tout.hauteur / 65536), 1e-9});
    colonnes_ = std::max(1, static_cast<int>(std::ceil(tout.largeur / pas_)) + 1);
    rangees_ = std::max(1, static_cast<int>(std::ceil(tout.hauteur / pas_)) + 1);
    const std::size_t cases =
        static_cast<std::size_t>(colonnes_) * static_cast<std::size_t>(rangees_);
    cotes_.resize(cases);
    textes_.resize(cases);
    // Registers an entry in every cell the box overlaps. It is used for single points and for text
    // boxes.
    const auto inscrire = [&](std::vector<std::vector<entree>>& table, const rectangle_mm& boite,
                              entree e) {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        cases_de(boite, c0, r0, c1, r1);
        for (int rg = r0; rg <= r1; ++rg)
            for (int c = c0; c <= c1; ++c) table[case_de(c, rg)].push_back(e);
    };
    for (std::size_t k = 0; k < d.traits.size(); ++k) {
        const trait& t = d.traits[k];
        const std::size_t n = t.points.size();
        // A lone point is stored as edge 0. In `cote_dans`, (0 + 1) % 1 = 0, so it is tested as a
        // point.
        if (n == 1)
            inscrire(cotes_, {t.points[0].x, t.points[0].y, 0, 0},
                     {static_cast<std::uint32_t>(k), 0});
        // Each entry holds the trait index and the edge index. The closing edge, n − 1, wraps to
        // point 0.
        for (std::size_t i = 0; i + 1 < n + (t.ferme && n > 2 ? 1 : 0); ++i) {
            const point_mm a = t.points[i], b = t.points[(i + 1) % n];
            const rectangle_mm boite{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                     std::abs(b.y - a.y)};
            // Un long côté oblique n'est inscrit que dans les cases qu'il traverse.
            int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
            cases_de(boite, c0, r0, c1, r1);
            for (int rg = r0; rg <= r1; ++rg) {
                for (int c = c0; c <= c1; ++c) {
                    const rectangle_mm cellule{x0_ + c * pas_, y0_ + rg * pas_, pas_, pas_};
                    if (segment_dans(a, b, cellule))
                        cotes_[case_de(c, rg)].push_back(
                            {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(i)});
                }
            }
        }
        // Closed shapes are also listed with their point box. This lets a query rectangle lying
        // wholly inside a shape, touching none of its edges, still find it.
        if (t.ferme && n > 2) {
            fermes_.push_back(k);
            boites_fermes_.push_back(boite_points(t.points));
        }
    }
    for (std::size_t k = 0; k < d.textes.size(); ++k)
        inscrire(textes_, encombrement_texte(d.textes[k]), {static_cast<std::uint32_t>(k), 0});
}

// Cell numbers are clamped to the grid: negative or NaN values go to 0 (`!(v > 0)`), larger ones
// to the last cell. With a step of 20 and origin 0, x = 45 falls in column 2.
void index_dessin::cases_de(const rectangle_mm& r, int& c0, int& r0, int& c1, int& r1) const {
    const auto borne = [](double v, int n) {
        if (!(v > 0)) return 0;
        return v >= n - 1 ? n - 1 : static_cast<int>(v);
    };
    c0 = borne(std::floor((r.x - x0_) / pas_), colonnes_);
    c1 = borne(std::floor((r.droite() - x0_) / pas_), colonnes_);
    r0 = borne(std::floor((r.y - y0_) / pas_), rangees_);
    r1 = borne(std::floor((r.bas() - y0_) / pas_), rangees_);
}

// Row-major layout.
std::size_t index_dessin::case_de(int colonne, int rangee) const {
    return static_cast<std::size_t>(rangee) * static_cast<std::size_t>(colonnes_) +
           static_cast<std::size_t>(colonne);
}

bool index_dessin::cote_dans(const entree& e, const rectangle_mm& r) const {
    const trait& t = dessin_.traits[e.element];
    const std::size_t n = t.points.size();
    return segment_dans(t.points[e.cote], t.points[(e.cote + 1) % n], r);
}

// Only the rectangle's centre is tested. The shape's point box rejects it cheaply before the
// even-odd test.
bool index_dessin::interieur(std::size_t k, const rectangle_mm& r) const {
    const point_mm centre{r.x + r.largeur / 2, r.y + r.hauteur / 2};
    const rectangle_mm& b = boites_fermes_[k];
    if (!boites_se_touchent(b, {centre.x, centre.y, 0, 0})) return false;
    return point_dans_polygone(centre, dessin_.traits[fermes_[k]].points);
}

// The grid is skipped when `r` misses its extent, since clamping would otherwise scan border cells
// for nothing. Closed shapes are checked one by one. Sorting and `unique` remove traits found
// through several cells, edges or the interior test.
std::vector<std::size_t> index_dessin::traits_dans(const rectangle_mm& r) const {
    std::vector<std::size_t> trouves;
    const rectangle_mm tout{x0_, y0_, colonnes_ * pas_, rangees_ * pas_};
    if (boites_se_touchent(tout, r)) {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        cases_de(r, c0, r0, c1, r1);
        for (int rg = r0; rg <= r1; ++rg)
            for (int c = c0; c <= c1; ++c)
                for (const entree& e : cotes_[case_de(c, rg)])
                    if (cote_dans(e, r)) trouves.push_back(e.element);
    }
    for (std::size_t k = 0; k < fermes_.size(); ++k)
        if (interieur(k, r)) trouves.push_back(fermes_[k]);
    std::sort(trouves.begin(), trouves.end());
    trouves.erase(std::unique(trouves.begin(), trouves.end()), trouves.end());
    return trouves;
}

// Clamping sends a rectangle outside the grid to border cells, and the exact box test then filters
// them. Sorting and `unique` remove texts spanning several cells.
std::vector<std::size_t> index_dessin::textes_dans(const rectangle_mm& r) const {
    std::vector<std::size_t> trouves;
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    cases_de(r, c0, r0, c1, r1);
    for (int rg = r0; rg <= r1; ++rg)
        for (int c = c0; c <= c1; ++c)
            for (const entree& e : textes_[case_de(c, rg)])
                if (boites_se_touchent(encombrement_texte(dessin_.textes[e.element]), r))
                    trouves.push_back(e.element);
    std::sort(trouves.begin(), trouves.end());
    trouves.erase(std::unique(trouves.begin(), trouves.end()), trouves.end());
    return trouves;
}

// Same tests as `traits_dans` and `textes_dans`, but returns at the first hit.
bool index_dessin::occupe(const rectangle_mm& r) const {
    const rectangle_mm tout{x0_, y0_, colonnes_ * pas_, rangees_ * pas_};
    if (boites_se_touchent(tout, r)) {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        cases_de(r, c0, r0, c1, r1);
        for (int rg = r0; rg <= r1; ++rg) {
            for (int c = c0; c <= c1; ++c) {
                for (const entree& e : cotes_[case_de(c, rg)])
                    if (cote_dans(e, r)) return true;
                for (const entree& e : textes_[case_de(c, rg)])
                    if (boites_se_touchent(encombrement_texte(dessin_.textes[e.element]), r))
                        return true;
            }
        }
    }
    for (std::size_t k = 0; k < fermes_.size(); ++k)
        if (interieur(k, r)) return true;
    return false;
}

// Keeps the full page size, so the part lines up with the whole drawing.
dessin index_dessin::partie(const rectangle_mm& r) const {
    dessin p;
    p.largeur = dessin_.largeur;
    p.hauteur = dessin_.hauteur;
    for (const std::size_t k : traits_dans(r)) {
        const trait& t = dessin_.traits[k];
        // Un contour rempli, ou un trait tout entier dans le rectangle, reste
        // entier : coins et cercles gardent leur forme exacte.
        const rectangle_mm b = boite_points(t.points);
        const bool entier =
            b.x >= r.x && b.droite() <= r.droite() && b.y >= r.y && b.bas() <= r.bas();
        if (t.rempli || entier) {
            p.traits.push_back(t);
            continue;
        }
        for (morceau_trait& m : morceaux_dans(t, r)) {
            trait morceau;
            morceau.points = std::move(m.points);
            morceau.epaisseur = t.epaisseur;
            morceau.tirets = t.tirets;
            // The dash offset grows by the run's starting distance so dashes stay in phase with
            // the full trait. Fields not copied here keep their default values.
            morceau.decalage_tirets = t.decalage_tirets + m.debut;
            morceau.teinte = t.teinte;
            morceau.calque = t.calque;
            p.traits.push_back(std::move(morceau));
        }
    }
    for (const std::size_t k : textes_dans(r)) p.textes.push_back(dessin_.textes[k]);
    return p;
}

trait segment(point_mm a, point_mm b, double epaisseur, couleur teinte,
              std::vector<double> tirets) {
    trait t;
    t.points = {a, b};
    t.epaisseur = epaisseur;
    t.teinte = teinte;
    t.tirets = std::move(tirets);
    return t;
}

// A 24-sided polygon, one vertex every 15°, with the exact radius and centre stored alongside it.
trait cercle(point_mm centre, double rayon, double epaisseur, couleur teinte) {
    // Le cercle unité calculé une fois : chaque feuille du PDF a ses cibles.
    static const std::array<point_mm, 24> unite = [] {
        std::array<point_mm, 24> u;
        for (int j = 0; j < 24; ++j) {
            const double a = j * std::numbers::pi / 12;
            u[static_cast<std::size_t>(j)] = {std::cos(a), std::sin(a)};
        }
        return u;
    }();
    trait t;
    t.points.reserve(unite.size());
    for (const point_mm& u : unite)
        t.points.push_back({centre.x + rayon * u.x, centre.y + rayon * u.y});
    t.ferme = true;
    t.epaisseur = epaisseur;
    t.teinte = teinte;
    t.rayon_cercle = rayon;
    t.centre = centre;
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
