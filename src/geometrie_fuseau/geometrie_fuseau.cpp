// Contour exact du fuseau : bord droit par les points du profil, couture,
// coupe décalée vers l'extérieur, stations du rapport.
#include "geometrie_fuseau/geometrie_fuseau.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace nacelix {
namespace {

constexpr double pas_arc = 5 * std::numbers::pi / 180;
constexpr double angle_onglet = 10 * std::numbers::pi / 180;  // virage d'un coin franc
constexpr double epsilon = 1e-9;

point_mm operator+(point_mm a, point_mm b) {
    return {a.x + b.x, a.y + b.y};
}
point_mm operator-(point_mm a, point_mm b) {
    return {a.x - b.x, a.y - b.y};
}
point_mm operator*(point_mm a, double k) {
    return {a.x * k, a.y * k};
}
double scalaire(point_mm a, point_mm b) {
    return a.x * b.x + a.y * b.y;
}
double vectoriel(point_mm a, point_mm b) {
    return a.x * b.y - a.y * b.x;
}
double norme(point_mm a) {
    return std::hypot(a.x, a.y);
}
point_mm tourner(point_mm a, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
bool proches(point_mm a, point_mm b) {
    return norme(a - b) < epsilon;
}

double aire_signee(const std::vector<point_mm>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += vectoriel(p[i], p[(i + 1) % p.size()]);
    return a / 2;
}

// Point d'intersection des segments [a, b] et [c, d], s'ils se coupent.
bool intersection(point_mm a, point_mm b, point_mm c, point_mm d, point_mm& x) {
    const point_mm r = b - a, s = d - c;
    const double den = vectoriel(r, s);
    if (std::abs(den) < epsilon) return false;
    const double t = vectoriel(c - a, s) / den, u = vectoriel(c - a, r) / den;
    if (t <= epsilon || t >= 1 - epsilon || u <= epsilon || u >= 1 - epsilon) return false;
    x = a + r * t;
    return true;
}

// Là où le bord se creuse plus serré que la couture, les segments décalés se
// croisent et forment une petite boucle : on la coupe au croisement.
std::vector<point_mm> sans_boucles(std::vector<point_mm> p) {
    constexpr std::size_t fenetre = 400;  // points d'une boucle au plus
    for (bool change = true; change;) {
        change = false;
        const std::size_t n = p.size();
        const std::size_t k_max = std::min(fenetre, n / 2);
        for (std::size_t i = 0; i < n && !change; ++i) {
            for (std::size_t k = 2; k <= k_max && !change; ++k) {
                const std::size_t j = (i + k) % n;
                point_mm x;
                if (!intersection(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n], x)) continue;
                // La boucle, de i + 1 à j, est remplacée par le croisement.
                std::vector<point_mm> q;
                for (std::size_t m = (j + 1) % n; m != (i + 1) % n; m = (m + 1) % n)
                    q.push_back(p[m]);
                q.push_back(x);
                p = std::move(q);
                change = true;
            }
        }
    }
    return p;
}

// Points consécutifs confondus retirés, y compris entre le dernier et le premier.
std::vector<point_mm> sans_doublons(const std::vector<point_mm>& p) {
    std::vector<point_mm> q;
    for (point_mm a : p)
        if (q.empty() || !proches(a, q.back())) q.push_back(a);
    while (q.size() > 1 && proches(q.front(), q.back())) q.pop_back();
    return q;
}

double distance_segment(point_mm q, point_mm a, point_mm b) {
    const point_mm ab = b - a;
    const double l2 = scalaire(ab, ab);
    const double t = l2 == 0 ? 0 : std::clamp(scalaire(q - a, ab) / l2, 0.0, 1.0);
    return norme(q - (a + ab * t));
}

// Un sommet du décalage plus près du polygone que d vient d'un côté trop
// court pour la couture, au pied d'un coin rentrant très aigu : son décalage
// revient en arrière sans croiser ses voisins, et entrerait dans le polygone.
// Le vrai contour passe à d de tout le polygone : ces sommets sont retirés.
std::vector<point_mm> sans_sommets_trop_pres(const std::vector<point_mm>& decale,
                                             const std::vector<point_mm>& p, double d) {
    // Une couture infime se perd dans l'arrondi des coordonnées : rien n'est alors retiré.
    double taille = 0;
    for (const point_mm a : p) taille = std::max({taille, std::abs(a.x), std::abs(a.y)});
    const double seuil = d * (1 - 1e-6) - 1e-9 * taille;
    std::vector<point_mm> q;
    for (const point_mm a : decale) {
        bool loin = true;
        for (std::size_t i = 0; i < p.size() && loin; ++i)
            loin = distance_segment(a, p[i], p[(i + 1) % p.size()]) >= seuil;
        if (loin) q.push_back(a);
    }
    return q;
}

// Décalage d'un polygone fermé vers l'extérieur, à la distance d.
std::vector<point_mm> decaler(std::vector<point_mm> p, double d) {
    p = sans_doublons(p);
    if (d == 0) return p;
    if (p.size() == 1) {
        std::vector<point_mm> cercle;
        for (int j = 0; j < 72; ++j) cercle.push_back(p[0] + tourner({d, 0}, j * pas_arc));
        return cercle;
    }
    const double a = aire_signee(p);
    const double sens = a < 0 ? -1 : 1;  // un polygone plat tourne comme un positif
    const std::size_t n = p.size();
    std::vector<point_mm> sortie;
    for (std::size_t i = 0; i < n; ++i) {
        const point_mm prec = p[(i + n - 1) % n], b = p[i], suiv = p[(i + 1) % n];
        const point_mm e1 = b - prec, e2 = suiv - b;
        const point_mm n1 = point_mm{e1.y, -e1.x} * (sens / norme(e1));
        const point_mm n2 = point_mm{e2.y, -e2.x} * (sens / norme(e2));
        const double virage = std::acos(std::clamp(scalaire(n1, n2), -1.0, 1.0));
        const point_mm somme = n1 + n2;
        const bool saillant = sens * vectoriel(e1, e2) > 0 || norme(somme) < 1e-6;
        if (virage < 1e-9) {
            sortie.push_back(b + n1 * d);
            continue;
        }
        if (!saillant && norme(somme) >= 1e-6) {
            // Coin rentrant : l'onglet est à la distance d des deux segments voisins.
            const point_mm bissectrice = somme * (1 / norme(somme));
            const double longueur = std::min(d / scalaire(bissectrice, n1), 10 * d);
            sortie.push_back(b + bissectrice * longueur);
            continue;
        }
        if (virage < angle_onglet) {
            // Léger coin saillant : un onglet s'éloignerait de d / cos(virage / 2) ;
            // les deux normales restent à d.
            sortie.push_back(b + n1 * d);
            sortie.push_back(b + n2 * d);
            continue;
        }
        // Coin saillant : arc de rayon d, avec les directions des axes qu'il
        // traverse, pour que l'encombrement soit exact.
        const int pas = 2 * static_cast<int>(std::ceil(virage / (2 * pas_arc)));
        std::vector<double> angles;
        for (int j = 0; j <= pas; ++j) angles.push_back(virage * j / pas);
        const double depart = std::atan2(n1.y, n1.x);
        for (int quart = -8; quart <= 8; ++quart) {
            const double t = sens * (quart * std::numbers::pi / 2 - depart);
            if (t > epsilon && t < virage - epsilon) angles.push_back(t);
        }
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end(),
                                 [](double u, double v) { return v - u < 1e-6; }),
                     angles.end());
        for (double t : angles) sortie.push_back(b + tourner(n1, sens * t) * d);
    }
    // Une entaille plus serrée que la couture fait des boucles imbriquées :
    // ôter la première peut laisser un creux dont les sommets sont plus près
    // du bord que d. Ils ne sont pas sur la coupe : retirés, puis les
    // boucles que leur retrait fait apparaître.
    return sans_boucles(sans_sommets_trop_pres(sans_boucles(std::move(sortie)), p, d));
}

// Partie d'un polygone fermé du côté x ≥ 0 (Sutherland–Hodgman sur un demi-plan).
std::vector<point_mm> moitie_droite(const std::vector<point_mm>& p) {
    std::vector<point_mm> q;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const point_mm a = p[i], b = p[(i + 1) % n];
        const bool a_dedans = a.x >= 0, b_dedans = b.x >= 0;
        if (a_dedans) q.push_back(a);
        if (a_dedans != b_dedans) {
            const double t = a.x / (a.x - b.x);
            q.push_back({0, a.y + t * (b.y - a.y)});
        }
    }
    for (point_mm& a : q)
        if (std::abs(a.x) < 1e-7) a.x = 0;
    return sans_doublons(q);
}

}  // namespace

double demi_largeur_a(const std::vector<point_mm>& bord, double y) {
    if (bord.empty()) return 0;
    // Un y calculé autrement peut dépasser un bout de quelques ulp : c'est ce bout.
    const double jeu = 1e-9 * std::max(1.0, bord.back().y);
    if (y < bord.front().y - jeu || y > bord.back().y + jeu) return 0;
    y = std::clamp(y, bord.front().y, bord.back().y);
    // Premier point au-delà de y : le bord est droit entre lui et le précédent.
    const auto apres =
        std::upper_bound(bord.begin(), bord.end(), y, [](double v, point_mm p) { return v < p.y; });
    if (apres == bord.end()) return bord.back().x;
    const point_mm b = *apres, a = *(apres - 1);
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

double aire_polygone(const std::vector<point_mm>& p) {
    return std::abs(aire_signee(p));
}

geometrie_fuseau calculer_geometrie_fuseau(const std::vector<sommet_profil>& profil,
                                           const parametres_fuseau& o) {
    if (profil.size() < 2) throw std::invalid_argument("profil de moins de deux points");
    for (const sommet_profil& p : profil)
        if (!(std::abs(p.hauteur) <= cote_maximale_profil) ||
            !(p.rayon >= 0 && p.rayon <= cote_maximale_profil))
            throw std::invalid_argument("point du profil invalide");
    if (o.nombre_fuseaux < 1) throw std::invalid_argument("nombre de fuseaux inférieur à 1");
    if (!(o.couture >= 0 && o.couture <= couture_maximale))
        throw std::invalid_argument("largeur de couture hors de 0 à 100 mm");

    geometrie_fuseau g;
    const double n = o.nombre_fuseaux;
    // Chemin depuis le sommet, en m, cumulé comme la longueur du fuseau de la
    // conception : les stations tombent exactement où le rapport les prend.
    double somme = 0;
    const auto demi_largeur = [n](double rayon_cm) { return std::numbers::pi * rayon_cm * 10 / n; };
    g.bord.push_back({demi_largeur(profil[0].rayon), 0});
    for (std::size_t i = 0; i + 1 < profil.size(); ++i) {
        const sommet_profil a = profil[i], b = profil[i + 1];
        const double dr = a.rayon / 100.0 - b.rayon / 100.0;
        const double dz = a.hauteur / 100.0 - b.hauteur / 100.0;
        const double l = std::sqrt(dz * dz + dr * dr);
        somme = l + somme;
        if (l == 0) continue;  // point répété : rien à parcourir
        g.bord.push_back({demi_largeur(b.rayon), somme * 100 * 10});
    }
    const double longueur_cm = somme * 100;
    g.longueur = longueur_cm * 10;
    g.bord.back().y = g.longueur;
    for (point_mm p : g.bord) g.largeur_maximale = std::max(g.largeur_maximale, 2 * p.x);

    // Stations : mêmes pas que le tableau du fuseau (soustractions répétées de
    // 1/50 de la longueur), pointe et bord bas posés à part.
    double l = longueur_cm / 100;
    const double dl = (longueur_cm / 100) / 50;
    for (int k = 1; k <= 50; ++k) {
        double position = l * 100;
        if (k == 1) position = longueur_cm;
        if (k == 50) position = 0;
        station_fuseau s;
        s.ligne = 51 - k;
        s.position = position;
        s.y = std::clamp((longueur_cm - position) * 10, 0.0, g.longueur);
        s.demi_largeur = demi_largeur_a(g.bord, s.y);
        g.stations.push_back(s);
        l = l - dl;
    }

    // Fuseau entier : bord droit en descendant, bord gauche en remontant.
    std::vector<point_mm> entier = g.bord;
    for (auto it = g.bord.rbegin(); it != g.bord.rend(); ++it) {
        const point_mm miroir{-it->x, it->y};
        if (!proches(miroir, entier.back())) entier.push_back(miroir);
    }
    entier = sans_doublons(entier);
    g.coupe = decaler(entier, o.couture);
    if (!o.demi_fuseau) {
        g.couture = std::move(entier);
        return g;
    }
    // Demi-fuseau : les moitiés droites, fermées le long du pli.
    g.coupe = moitie_droite(g.coupe);
    if (g.bord.front().x > 0) g.couture.push_back({0, 0});
    g.couture.insert(g.couture.end(), g.bord.begin(), g.bord.end());
    if (g.bord.back().x > 0) g.couture.push_back({0, g.longueur});
    g.couture = sans_doublons(g.couture);
    g.pli_haut = {0, g.longueur};
    g.pli_bas = {0, 0};
    for (point_mm a : g.coupe) {
        if (a.x != 0) continue;
        g.pli_haut.y = std::min(g.pli_haut.y, a.y);
        g.pli_bas.y = std::max(g.pli_bas.y, a.y);
    }
    return g;
}

}  // namespace nacelix
