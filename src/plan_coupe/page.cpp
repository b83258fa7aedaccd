// Page d'ensemble du plan de coupe : le rouleau couché, début à gauche, à une
// échelle ronde, la barre d'échelle et les chiffres, sur une seule page.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "chaines/chaines.h"
#include "pdf/pdf.h"
#include "plan_coupe/document.h"

namespace nacelix::plan_coupe {
namespace {

constexpr double marge = 12;          // mm autour de la page
constexpr double haut_dessin = 30;    // mm : titre et légende au-dessus du rouleau
constexpr double bloc_chiffres = 32;  // mm : chiffres et barre d'échelle en bas
constexpr double sous_rouleau = 8;    // mm : repères des mètres sous chaque bande
constexpr double entre_bandes = 4;    // mm de plus entre deux bandes
constexpr double lisible = 40;        // mm : laize dessinée en dessous de laquelle l'A3 aide

constexpr couleur teinte_rouleau{250, 246, 232};
constexpr couleur teinte_piece{214, 232, 250};
constexpr couleur teinte_piece_retournee{250, 226, 206};
constexpr couleur teinte_couture{0, 70, 170};

struct format_page {
    const char* nom;
    double largeur, hauteur;  // à l'italienne
};
constexpr std::array<format_page, 2> formats{{{"A4", 297, 210}, {"A3", 420, 297}}};

// Plus petite échelle ronde (1, 2, 2,5, 5 × 10^k) qui fait tenir l × h mm dans a × b mm.
int echelle_ronde(double l, double h, double a, double b) {
    const double minimum = std::max({l / a, h / b, 1.0});
    for (double puissance = 1;; puissance *= 10)
        for (const double m : {1.0, 2.0, 2.5, 5.0})
            if (m * puissance >= minimum - 1e-9)
                return static_cast<int>(std::lround(m * puissance));
}

// « 50 cm », « 1 m », « 2,5 m »
std::string distance(double mm) {
    if (mm < 1000) return texte_reel(mm / 10) + " cm";
    return texte_reel(mm / 1000) + " m";
}

trait polygone_page(const std::vector<point_mm>& points, double epaisseur, couleur teinte) {
    trait t;
    t.points = points;
    t.ferme = true;
    t.epaisseur = epaisseur;
    t.teinte = teinte;
    return t;
}

trait rectangle(rectangle_mm r, double epaisseur, bool rempli, couleur remplissage) {
    trait t = polygone_page({{r.x, r.y}, {r.droite(), r.y}, {r.droite(), r.bas()}, {r.x, r.bas()}},
                            epaisseur, couleurs::noir);
    t.rempli = rempli;
    t.remplissage = remplissage;
    return t;
}

// Texte réduit s'il le faut pour tenir dans `largeur` mm.
texte_pose texte_borne(point_mm position, std::string s, double taille, double largeur,
                       bool gras = false) {
    texte_pose t = texte(position, std::move(s), taille, ancrage::debut, gras);
    const double l = encombrement_texte(t).largeur;
    if (l > largeur) t.taille *= largeur / l;
    return t;
}

// Barre d'échelle : quatre cases alternées pour `longueur` mm de tissu.
void barre_echelle(dessin& d, point_mm origine, double longueur_tissu, int echelle) {
    const double l = longueur_tissu / echelle;
    for (int i = 0; i < 4; ++i)
        d.traits.push_back(rectangle({origine.x + i * l / 4, origine.y, l / 4, 2.5}, 0.2, true,
                                     i % 2 == 0 ? couleurs::noir : couleurs::blanc));
    d.textes.push_back(texte({origine.x, origine.y + 6.5}, "0", 3, ancrage::milieu));
    d.textes.push_back(
        texte({origine.x + l, origine.y + 6.5}, distance(longueur_tissu), 3, ancrage::milieu));
}

// Partie d'un polygone entre y = a et y = b (découpe de Sutherland–Hodgman
// par deux demi-plans) : le remplissage d'une pièce dans une bande.
polygone entre(const polygone& p, double a, double b) {
    const auto couper = [](const polygone& q, double y, bool dessous) {
        polygone r;
        const auto garde = [&](point u) { return dessous ? u.y >= y : u.y <= y; };
        for (std::size_t i = 0; i < q.size(); ++i) {
            const point u = q[i], v = q[(i + 1) % q.size()];
            if (garde(u)) r.push_back(u);
            if (garde(u) != garde(v)) r.push_back({u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y});
        }
        return r;
    };
    return couper(couper(p, a, true), b, false);
}

struct decoupage {
    int echelle = 0;
    int bandes = 1;
    double longueur_bande = 0;  // mm de tissu par bande
};

// Le rouleau coupé en bandes posées l'une sous l'autre : le nombre de bandes
// qui donne la plus grande échelle ronde dans a × b mm.
decoupage decouper(double longueur, double laize, double a, double b) {
    decoupage meilleur;
    for (int k = 1; k <= 12; ++k) {
        // Des bandes au décimètre : les repères tombent juste d'une bande à l'autre.
        const double l = std::ceil(longueur / k / 100 - 1e-9) * 100;
        const int bandes = static_cast<int>(std::ceil(longueur / l - 1e-9));
        const double place = b - bandes * sous_rouleau - (bandes - 1) * entre_bandes;
        if (place <= 0) break;
        const int n = echelle_ronde(l, bandes * laize, a, place);
        if (meilleur.echelle == 0 || n < meilleur.echelle) meilleur = {n, bandes, l};
    }
    return meilleur;
}

}  // namespace

page_ensemble page_plan(const document& doc) {
    if (!doc.pose()) throw std::invalid_argument("Plan de coupe : les pièces ne tiennent pas.");
    const disposition& pose = doc.disposee();
    const double laize = pose.rouleau.largeur(), longueur = pose.rouleau.hauteur();

    // L'A4 d'abord ; l'A3 quand la laize y serait trop étroite pour lire les numéros.
    page_ensemble p;
    decoupage decoupe;
    for (const format_page& f : formats) {
        const double a = f.largeur - 2 * marge;
        const double b = f.hauteur - 2 * marge - haut_dessin - bloc_chiffres;
        const decoupage c = decouper(longueur, laize, a, b);
        if (p.papier.empty() || c.echelle < p.echelle) {
            p.papier = f.nom;
            p.largeur = f.largeur;
            p.hauteur = f.hauteur;
            p.echelle = c.echelle;
            decoupe = c;
        }
        if (laize / c.echelle >= lisible) break;
    }
    const double s = 1.0 / p.echelle;
    dessin& d = p.d;
    d.largeur = p.largeur;
    d.hauteur = p.hauteur;
    const double utile = p.largeur - 2 * marge;

    d.textes.push_back(texte_borne({marge, marge + 5}, doc.titre, 4.5, utile, true));
    std::string sous_titre = "Échelle 1:" + std::to_string(p.echelle) +
                             " (1 cm sur le papier pour " + distance(10.0 * p.echelle) +
                             " de tissu)";
    if (decoupe.bandes > 1)
        sous_titre += " ; le rouleau coupé en " + std::to_string(decoupe.bandes) + " bandes de " +
                      distance(decoupe.longueur_bande) + ", l'une sous l'autre";
    if (!doc.date.empty()) sous_titre += " — " + doc.date;
    d.textes.push_back(texte_borne({marge, marge + 11}, sous_titre, 3.2, utile));
    d.textes.push_back(texte_borne(
        {marge, marge + 16.5},
        "Pièces bleues : pointe vers le début du rouleau ; orangées : retournées bout pour bout. "
        "Tirets : ligne de couture.",
        3, utile));

    const plan& pl = doc.calcul.demande;
    const double taille_numero = std::clamp(0.35 * pl.largeur_piece * s, 1.8, 6.0);
    // Repères des longueurs sous chaque bande, assez espacés pour leurs étiquettes.
    double pas = 50000;
    for (const double m : {50000.0, 20000.0, 10000.0, 5000.0, 2000.0, 1000.0, 500.0, 200.0, 100.0})
        if (m * s >= 12) pas = m;

    for (int j = 0; j < decoupe.bandes; ++j) {
        const double debut = j * decoupe.longueur_bande;
        const double fin = std::min(longueur, debut + decoupe.longueur_bande);
        const double x0 = marge;
        const double y0 = marge + haut_dessin + j * (laize * s + sous_rouleau + entre_bandes);
        // La bande couchée : son début à gauche, le bord x = 0 du rouleau en bas.
        const auto ici = [&](point a) {
            return point_mm{x0 + (a.y - debut) * s, y0 + (laize - a.x) * s};
        };
        const auto tracer = [&](const polygone& contour, double epaisseur, couleur teinte,
                                std::vector<double> tirets) {
            trait t;
            for (const point a : contour) t.points.push_back({a.x, a.y});
            t.ferme = true;
            for (const morceau_trait& m : morceaux_dans(t, {-1, debut, laize + 2, fin - debut})) {
                trait morceau;
                for (const point_mm a : m.points) morceau.points.push_back(ici({a.x, a.y}));
                morceau.epaisseur = epaisseur;
                morceau.teinte = teinte;
                morceau.tirets = tirets;
                morceau.decalage_tirets = m.debut * s;
                d.traits.push_back(std::move(morceau));
            }
        };
        const rectangle_mm bande{x0, y0, (fin - debut) * s, laize * s};
        p.bandes.push_back(bande);
        d.traits.push_back(rectangle(bande, 0.3, true, teinte_rouleau));
        for (const piece_posee& piece : pose.pieces) {
            const boite b = boite_de(piece.contour);
            if (b.y1 <= debut || b.y0 >= fin) continue;
            std::vector<point_mm> fond;
            for (const point a : entre(piece.contour, debut, fin)) fond.push_back(ici(a));
            trait remplissage = polygone_page(fond, 0, couleurs::noir);
            remplissage.rempli = true;
            remplissage.remplissage = piece.retournee ? teinte_piece_retournee : teinte_piece;
            d.traits.push_back(std::move(remplissage));
            tracer(piece.contour, 0.25, couleurs::noir, {});
            if (!doc.couture_piece.empty() && doc.demande.couture > 0) {
                polygone couture;
                for (const point a : doc.couture_piece)
                    couture.push_back(piece.retournee
                                          ? point{piece.origine.x - a.x, piece.origine.y - a.y}
                                          : point{piece.origine.x + a.x, piece.origine.y + a.y});
                tracer(couture, 0.12, teinte_couture, {1.2, 0.8});
            }
            // Le numéro au milieu de la partie visible, si elle a la place de le montrer.
            const double haut = std::max(b.y0, debut), bas = std::min(b.y1, fin);
            if ((bas - haut) * s < 3 * taille_numero) continue;
            const point_mm c = ici({(b.x0 + b.x1) / 2, (haut + bas) / 2});
            d.textes.push_back(texte({c.x, c.y + 0.35 * taille_numero},
                                     std::to_string(piece.numero), taille_numero, ancrage::milieu,
                                     true));
        }
        const double bas_bande = y0 + laize * s;
        for (double y = std::ceil(debut / pas - 1e-9) * pas; y <= fin + 1e-6; y += pas) {
            const double x = x0 + (y - debut) * s;
            d.traits.push_back(segment({x, bas_bande}, {x, bas_bande + 2}, 0.2));
            d.textes.push_back(
                texte({x, bas_bande + 5.5}, y == 0 ? "0" : distance(y), 2.5, ancrage::milieu));
        }
    }

    // Les chiffres sur deux colonnes, la barre d'échelle à droite.
    const double yb = p.hauteur - marge - bloc_chiffres + 6;
    const std::size_t n = doc.chiffres.size(), moitie = (n + 1) / 2;
    const double colonne = (utile - 70) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const bool gauche = i < moitie;
        const double x = marge + (gauche ? 0 : colonne + 4);
        const double y = yb + static_cast<double>(gauche ? i : i - moitie) * 5.5;
        d.textes.push_back(texte_borne({x, y}, doc.chiffres[i], 3.4, colonne - 2, i == 0));
    }
    // La plus longue barre ronde d'au plus 60 mm sur le papier.
    double barre = 10;
    for (const double m : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0,
                           20000.0, 50000.0, 100000.0})
        if (m * s <= 60) barre = m;
    const double xb = p.largeur - marge - 64;
    d.textes.push_back(
        texte({xb, yb}, "Échelle 1:" + std::to_string(p.echelle), 3.4, ancrage::debut, true));
    barre_echelle(d, {xb, yb + 4}, barre, p.echelle);
    return p;
}

nacelix::resultat ecrire_plan_pdf(const document& d, const std::filesystem::path& chemin) {
    if (!d.pose()) return {"Le plan de coupe ne peut pas se faire : " + d.calcul.message};
    const page_ensemble p = page_plan(d);
    document_pdf pdf(chemin, d.titre);
    pdf.ajouter_page(p.largeur, p.hauteur, p.d);
    return pdf.terminer();
}

}  // namespace nacelix::plan_coupe
