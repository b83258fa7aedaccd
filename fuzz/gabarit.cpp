// Le gabarit d'un fuseau quelconque : profils de 2 à 40 points (hauteurs et
// rayons de 0 à 40 m, dans n'importe quel ordre, parfois non finis ou
// négatifs), textes des champs quelconques, couture de 0 à 100 mm (parfois
// hors bornes), fuseau entier ou demi-fuseau. Une entrée refusée l'est par
// std::invalid_argument et seulement si elle est fautive ; sinon le contour,
// le motif, le SVG et le DXF ne contiennent que des nombres finis, la ligne
// de couture est dans la ligne de coupe, et les deux textes sont bien formés.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chaines/chaines.h"
#include "commun/evenements.h"
#include "commun_fuzz.h"
#include "dxf/dxf.h"
#include "gabarit/gabarit.h"

namespace {

using namespace nacelix;

// Une longueur de 0 à 4000 cm au dixième ; un octet de tête 0xFF donne une valeur brute.
double longueur_cm(tests::lecteur_octets& l) {
    const std::uint8_t mode = l.octet();
    if (mode == 0xFF) return fuzz::double_brut(l);
    return static_cast<double>(static_cast<std::uint16_t>(l.entier_16()) % 40001) / 10;
}

bool fini(point_mm p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void exiger_finis(const std::vector<point_mm>& points, const char* quoi) {
    for (const point_mm p : points)
        if (!fini(p)) fuzz::faute(std::string("point non fini dans ") + quoi);
}

double distance_segment(point_mm p, point_mm a, point_mm b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distance_bord(point_mm p, const std::vector<point_mm>& poly) {
    double d = INFINITY;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const point_mm a = poly[i], b = poly[(i + 1) % poly.size()];
        d = std::min(d, distance_segment(p, a, b));
    }
    return d;
}

// La couture dans la coupe : chaque sommet de la couture est dedans (ou sur
// le bord : au pli du demi-fuseau, ou sans couture ajoutée) ; aucun sommet
// de la coupe n'est à l'intérieur de la couture.
void verifier_couture_dans_coupe(const geometrie_fuseau& g) {
    double taille = 1;
    for (const point_mm p : g.coupe) taille = std::max({taille, std::abs(p.x), std::abs(p.y)});
    const double tolerance = 1e-6 * taille;
    for (const point_mm p : g.couture) {
        const double d = distance_bord(p, g.coupe);
        if (d > tolerance && !point_dans_polygone(p, g.coupe))
            fuzz::faute("un sommet de la couture est hors de la coupe");
    }
    for (const point_mm p : g.coupe)
        if (distance_bord(p, g.couture) > tolerance && point_dans_polygone(p, g.couture))
            fuzz::faute("un sommet de la coupe est dans la couture : (" + std::to_string(p.x) +
                        ", " + std::to_string(p.y) + "), à " +
                        std::to_string(distance_bord(p, g.couture)) + " mm de son bord");
}

bool nombre_fini(std::string_view v) {
    if (v.empty()) return false;
    const std::string s(v);
    char* fin = nullptr;
    const double x = std::strtod(s.c_str(), &fin);
    return fin == s.c_str() + s.size() && std::isfinite(x);
}

// XML bien formé, sans prétention : balises équilibrées, attributs entre
// guillemets, « & » seulement en entité, UTF-8 valide sans caractère de
// contrôle ; attributs numériques sans NaN ni infini.
void verifier_svg(const std::string& svg) {
    if (texte_utf8_valide(svg) != svg) fuzz::faute("SVG : UTF-8 invalide");
    for (const char c : svg)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n')
            fuzz::faute("SVG : caractère de contrôle");
    // U+FFFE et U+FFFF ne sont pas des caractères XML.
    if (svg.find("\xEF\xBF\xBE") != std::string::npos ||
        svg.find("\xEF\xBF\xBF") != std::string::npos)
        fuzz::faute("SVG : U+FFFE ou U+FFFF");
    const auto entites_valides = [](std::string_view t) {
        for (std::size_t i = t.find('&'); i != std::string_view::npos; i = t.find('&', i + 1)) {
            const std::string_view reste = t.substr(i);
            if (!reste.starts_with("&amp;") && !reste.starts_with("&lt;") &&
                !reste.starts_with("&gt;") && !reste.starts_with("&quot;") &&
                !reste.starts_with("&apos;"))
                return false;
        }
        return true;
    };
    std::vector<std::string> pile;
    std::size_t i = svg.find("?>");
    if (!svg.starts_with("<?xml ") || i == std::string::npos) fuzz::faute("SVG : en-tête");
    i += 2;
    while (i < svg.size()) {
        const std::size_t ouvre = svg.find('<', i);
        const std::string_view texte(svg.data() + i,
                                     (ouvre == std::string::npos ? svg.size() : ouvre) - i);
        if (texte.find('>') != std::string_view::npos || !entites_valides(texte))
            fuzz::faute("SVG : texte mal échappé");
        if (ouvre == std::string::npos) break;
        const std::size_t ferme = svg.find('>', ouvre);
        if (ferme == std::string::npos) fuzz::faute("SVG : balise non fermée");
        std::string_view balise(svg.data() + ouvre + 1, ferme - ouvre - 1);
        i = ferme + 1;
        if (balise.starts_with('/')) {
            if (pile.empty() || pile.back() != balise.substr(1))
                fuzz::faute("SVG : balises croisées");
            pile.pop_back();
            continue;
        }
        const bool vide = balise.ends_with('/');
        if (vide) balise.remove_suffix(1);
        const std::size_t fin_nom = std::min(balise.find(' '), balise.size());
        const std::string nom(balise.substr(0, fin_nom));
        // Attributs : nom="valeur", séparés d'un blanc.
        std::string_view reste = balise.substr(fin_nom);
        while (!reste.empty()) {
            if (reste.front() != ' ') fuzz::faute("SVG : attribut mal séparé dans <" + nom + ">");
            reste.remove_prefix(1);
            if (reste.empty()) break;
            const std::size_t egal = reste.find("=\"");
            if (egal == std::string_view::npos) fuzz::faute("SVG : attribut sans valeur");
            const std::string_view attribut = reste.substr(0, egal);
            if (attribut.find_first_of(" \"<&") != std::string_view::npos)
                fuzz::faute("SVG : nom d'attribut");
            const std::size_t fin_valeur = reste.find('"', egal + 2);
            if (fin_valeur == std::string_view::npos) fuzz::faute("SVG : valeur non fermée");
            const std::string_view valeur = reste.substr(egal + 2, fin_valeur - egal - 2);
            if (valeur.find('<') != std::string_view::npos || !entites_valides(valeur))
                fuzz::faute("SVG : valeur mal échappée");
            if (attribut != "font-family" && attribut != "id" &&
                (valeur.find("nan") != std::string_view::npos ||
                 valeur.find("inf") != std::string_view::npos))
                fuzz::faute("SVG : nombre non fini dans " + std::string(attribut));
            reste.remove_prefix(fin_valeur + 1);
        }
        if (!vide) pile.push_back(nom);
    }
    if (!pile.empty()) fuzz::faute("SVG : <" + pile.back() + "> jamais fermée");
}

// DXF ASCII : paires de lignes (code de groupe, valeur), valeurs en ASCII
// imprimable, nombres réels finis (codes 10 à 59), fin sur EOF.
void verifier_dxf(const std::string& dxf) {
    std::vector<std::string_view> lignes;
    for (std::size_t i = 0; i < dxf.size();) {
        const std::size_t fin = dxf.find('\n', i);
        if (fin == std::string::npos) fuzz::faute("DXF : dernière ligne sans fin");
        lignes.emplace_back(dxf.data() + i, fin - i);
        i = fin + 1;
    }
    if (lignes.size() % 2 != 0) fuzz::faute("DXF : code de groupe sans valeur");
    for (std::size_t k = 0; k < lignes.size(); k += 2) {
        std::string_view code = lignes[k];
        while (code.starts_with(' ')) code.remove_prefix(1);
        if (code.empty() || code.size() > 4 ||
            code.find_first_not_of("0123456789") != std::string_view::npos)
            fuzz::faute("DXF : code de groupe « " + std::string(lignes[k]) + " »");
        const int c = std::atoi(std::string(code).c_str());
        for (const char o : lignes[k + 1])
            if (static_cast<unsigned char>(o) < 0x20 || static_cast<unsigned char>(o) > 0x7E)
                fuzz::faute("DXF : octet hors de l'ASCII imprimable");
        if (c >= 10 && c <= 59 && !nombre_fini(lignes[k + 1]))
            fuzz::faute("DXF : réel « " + std::string(lignes[k + 1]) + " » (code " +
                        std::to_string(c) + ")");
    }
    if (lignes.size() < 2 || lignes[lignes.size() - 1] != "EOF") fuzz::faute("DXF : fin");
}

void verifier_gabarit(const gabarit& g) {
    const geometrie_fuseau& c = g.geometrie;
    exiger_finis(c.bord, "le bord");
    exiger_finis(c.couture, "la couture");
    exiger_finis(c.coupe, "la coupe");
    // Un profil réduit à un point donne une couture réduite à un point, mais toujours une coupe.
    if (c.couture.empty() || c.coupe.empty()) fuzz::faute("contour vide");
    if (!std::isfinite(c.longueur) || !std::isfinite(c.largeur_maximale))
        fuzz::faute("longueur ou largeur non finie");
    for (const station_fuseau& s : c.stations)
        if (!std::isfinite(s.y) || !std::isfinite(s.demi_largeur) || !std::isfinite(s.position))
            fuzz::faute("station non finie");
    verifier_couture_dans_coupe(c);
    if (!std::isfinite(g.motif.largeur) || !std::isfinite(g.motif.hauteur))
        fuzz::faute("taille du motif non finie");
    for (const trait& t : g.motif.traits) exiger_finis(t.points, "un trait du motif");
    for (const texte_pose& t : g.motif.textes)
        if (!fini(t.position) || !std::isfinite(t.taille)) fuzz::faute("texte du motif non fini");
    verifier_svg(svg_gabarit(g));
    verifier_dxf(dxf_gabarit(g));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::preparer_dossier_travail(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    tests::lecteur_octets l(donnees, taille);
    const std::uint8_t drapeaux = l.octet();
    fuseau_a_couper f;
    const int points = 2 + l.octet() % 39;
    bool profil_valide = true;
    for (int i = 0; i < points; ++i) {
        const double h = longueur_cm(l), r = longueur_cm(l);
        profil_valide = profil_valide && std::abs(h) <= cote_maximale_profil && r >= 0 &&
                        r <= cote_maximale_profil;
        f.profil.push_back({h, r});
    }
    // Les champs : le plus souvent des valeurs que la fenêtre donne, sinon des octets quelconques.
    f.nombre_fuseaux = drapeaux & 1 ? l.texte() : std::to_string(1 + l.octet() % 32);
    f.hauteur = drapeaux & 2 ? l.texte() : texte_reel(1 + l.octet() % 91 / 10.0);
    f.densite_toile = l.texte();
    f.toile = l.texte();
    f.nom_forme = l.texte();
    f.date = l.texte();
    options_gabarit o;
    o.demi_fuseau = drapeaux & 4;
    o.couture = drapeaux & 8 ? fuzz::double_brut(l)
                             : static_cast<std::uint16_t>(l.entier_16()) % 1001 / 10.0;
    const bool couture_valide = o.couture >= 0 && o.couture <= couture_maximale;

    gabarit g;
    try {
        g = construire_gabarit(f, o);
    } catch (const std::invalid_argument&) {
        if (verifier_fuseau(f) && profil_valide && couture_valide)
            fuzz::faute("gabarit refusé pour une entrée valable");
        return 0;
    }
    if (!profil_valide || !couture_valide) fuzz::faute("entrée fautive acceptée");
    verifier_gabarit(g);
    return 0;
}
