// Géométrie du gabarit : bords lissés par les stations, couture, coupe décalée.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "gabarit/gabarit.h"

namespace nacelix {
namespace {

constexpr double pas_echantillon = 5;  // mm entre deux points du bord au plus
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

// Nœuds (y, x) du bord droit, y croissant strictement.
struct noeud {
    double y = 0;
    double x = 0;
};

std::vector<noeud> noeuds_du_bord(const points_fuseau_t& stations) {
    const double pointe = stations[1].position;
    std::vector<noeud> n;
    for (int k = 1; k <= 50; ++k)
        n.push_back({10 * (pointe - stations[k].position),
                     10 * std::max<double>(0, stations[k].demi_largeur)});
    std::stable_sort(n.begin(), n.end(), [](noeud a, noeud b) { return a.y < b.y; });
    // Deux stations à la même position (petite forme arrondie au cm) : la plus
    // large l'emporte, le tissu en trop se recoupe, le tissu manquant non.
    std::vector<noeud> uniques;
    for (const noeud& k : n) {
        if (!uniques.empty() && k.y - uniques.back().y < epsilon)
            uniques.back().x = std::max(uniques.back().x, k.x);
        else
            uniques.push_back(k);
    }
    return uniques;
}

// Pentes de Fritsch–Carlson : nulles aux extremums, moyenne harmonique
// pondérée ailleurs ; la courbe reste monotone entre deux nœuds.
std::vector<double> pentes_monotones(const std::vector<noeud>& n) {
    const std::size_t m = n.size();
    std::vector<double> pente(m, 0);
    if (m < 2) return pente;
    std::vector<double> h(m - 1), d(m - 1);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        h[i] = n[i + 1].y - n[i].y;
        d[i] = (n[i + 1].x - n[i].x) / h[i];
    }
    pente[0] = d[0];
    pente[m - 1] = d[m - 2];
    for (std::size_t i = 1; i + 1 < m; ++i) {
        if (d[i - 1] * d[i] <= 0) continue;
        const double w1 = 2 * h[i] + h[i - 1], w2 = h[i] + 2 * h[i - 1];
        pente[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
    }
    return pente;
}

std::vector<point_mm> echantillonner(const std::vector<noeud>& n) {
    const std::vector<double> pente = pentes_monotones(n);
    std::vector<point_mm> bord;
    for (std::size_t i = 0; i + 1 < n.size(); ++i) {
        const double h = n[i + 1].y - n[i].y;
        const int pas = std::max(1, static_cast<int>(std::ceil(h / pas_echantillon - epsilon)));
        for (int j = 0; j < pas; ++j) {
            const double t = static_cast<double>(j) / pas;
            const double t2 = t * t, t3 = t2 * t;
            const double x = (2 * t3 - 3 * t2 + 1) * n[i].x + (t3 - 2 * t2 + t) * h * pente[i] +
                             (-2 * t3 + 3 * t2) * n[i + 1].x + (t3 - t2) * h * pente[i + 1];
            bord.push_back({std::max(0.0, x), n[i].y + t * h});
        }
    }
    bord.push_back({n.back().x, n.back().y});
    return bord;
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
    return sans_boucles(std::move(sortie));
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

contour_fuseau calculer_contour(const points_fuseau_t& stations, const options_gabarit& options) {
    if (!(options.couture >= 0 && options.couture <= couture_maximale))
        throw std::invalid_argument("largeur de couture hors de 0 à 100 mm");
    contour_fuseau c;
    const std::vector<noeud> noeuds = noeuds_du_bord(stations);
    c.bord = echantillonner(noeuds);
    c.y_bas = c.bord.back().y;
    const double pointe = stations[1].position;
    for (int k = 1; k <= 50; ++k) {
        const double y = 10 * (pointe - stations[k].position);
        double x = 0;
        for (const noeud& n : noeuds)
            if (std::abs(n.y - y) < epsilon) x = n.x;
        c.stations.push_back({x, y});
    }

    // Fuseau entier : bord droit en descendant, bord gauche en remontant.
    std::vector<point_mm> entier = c.bord;
    for (auto it = c.bord.rbegin(); it != c.bord.rend(); ++it) {
        const point_mm miroir{-it->x, it->y};
        if (!proches(miroir, entier.back())) entier.push_back(miroir);
    }
    entier = sans_doublons(entier);
    c.coupe = decaler(entier, options.couture);

    if (!options.demi_fuseau) {
        c.couture = std::move(entier);
        return c;
    }
    // Demi-fuseau : la moitié droite, fermée le long du pli.
    c.coupe = moitie_droite(c.coupe);
    if (c.bord.front().x > 0) c.couture.push_back({0, c.bord.front().y});
    c.couture.insert(c.couture.end(), c.bord.begin(), c.bord.end());
    if (c.bord.back().x > 0) c.couture.push_back({0, c.y_bas});
    c.pli_haut = {0, c.y_bas};
    c.pli_bas = {0, 0};
    for (point_mm a : c.coupe) {
        if (a.x != 0) continue;
        c.pli_haut.y = std::min(c.pli_haut.y, a.y);
        c.pli_bas.y = std::max(c.pli_bas.y, a.y);
    }
    return c;
}

}  // namespace nacelix
