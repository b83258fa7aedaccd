// Géométrie exacte des pièces : distances, empiètement, glissement jusqu'au contact.
#include "plan_coupe/geometrie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nacelix::plan_coupe {
namespace {

constexpr double infini = std::numeric_limits<double>::infinity();
constexpr int bandes_index = 32;  // bandes verticales des sommets d'un index

double vectoriel(point o, point a, point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double distance_point_segment(point p, point a, point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distance2_point_segment(point p, point a, point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
    return ex * ex + ey * ey;
}

// Premier t ≥ 0 où le point p + t·(0, sens) entre à moins de r du segment
// [a, b] (la « gélule » du segment) ; l'infini s'il n'y entre pas.
double entree_gelule(point p, double sens, point a, point b, double r) {
    if (r > 0 && distance2_point_segment(p, a, b) < r * r) return 0;
    double t_min = infini;
    for (const point c : {a, b}) {
        const double dx = p.x - c.x;
        if (std::abs(dx) > r) continue;
        const double t = sens * (c.y - p.y) - std::sqrt(r * r - dx * dx);
        if (t >= 0) t_min = std::min(t_min, t);
    }
    // Les deux côtés de la gélule, parallèles au segment à la distance r.
    const double l = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    if (l == 0) return t_min;
    const double nx = -(b.y - a.y) / l * r, ny = (b.x - a.x) / l * r;
    for (const double cote : {1.0, -1.0}) {
        const point u{a.x + cote * nx, a.y + cote * ny}, v{b.x + cote * nx, b.y + cote * ny};
        if (u.x == v.x) continue;  // parallèle au mouvement : les bouts comptent seuls
        const double s = (p.x - u.x) / (v.x - u.x);
        if (s < 0 || s > 1) continue;
        const double t = sens * (u.y + s * (v.y - u.y) - p.y);
        if (t >= 0) t_min = std::min(t_min, t);
        if (r == 0) break;
    }
    return t_min;
}

// Premier contact des sommets de `mobile` (repère de `mobile`, décalés de
// `d` dans celui de `fixe`) avec les arêtes de `fixe`, en allant dans le
// sens `sens` de y ; borné par `meilleur`.
double premier_contact(const index_colonnes& mobile, point d, const index_colonnes& fixe,
                       double sens, double jeu, double meilleur) {
    const boite& bf = fixe.encombrement();
    // En remontant, seuls les sommets qui regardent vers le haut peuvent
    // toucher, et seulement des arêtes qui regardent vers le bas ; l'inverse
    // en descendant. Dans chaque bande, les sommets viennent du plus avancé
    // au moins avancé : dès qu'un sommet est plus loin du contact que le
    // meilleur trouvé, les suivants de la bande aussi.
    const face avant_mobile = sens < 0 ? face::haut : face::bas;
    const face avant_fixe = sens < 0 ? face::bas : face::haut;
    const polygone& sm = mobile.sommets();
    for (int b = 0; b < mobile.nombre_bandes(); ++b) {
        const std::vector<int>& bande = mobile.bande(avant_mobile, b);
        if (bande.empty()) continue;
        // Arêtes de la pièce fixe que les sommets de la bande peuvent rencontrer.
        const double x0 = mobile.debut_bande(b) + d.x, x1 = mobile.fin_bande(b) + d.x;
        if (x1 < bf.x0 - jeu || x0 > bf.x1 + jeu) continue;
        const auto [e0, e1] = fixe.etendue(avant_fixe, x0, x1);
        if (e0 > e1) continue;
        const std::size_t n = bande.size();
        for (std::size_t k = 0; k < n; ++k) {
            const point v = sm[static_cast<std::size_t>(bande[sens < 0 ? k : n - 1 - k])];
            const point q{v.x + d.x, v.y + d.y};
            // Ce qui reste à parcourir jusqu'à la plus proche de ces arêtes,
            // et si le sommet les a déjà toutes dépassées.
            const double avant = sens < 0 ? q.y - e1 - jeu : e0 - jeu - q.y;
            if (avant >= meilleur) break;
            const double depasse = sens < 0 ? e0 - jeu - q.y : q.y - jeu - e1;
            if (depasse > 0 || q.x < bf.x0 - jeu || q.x > bf.x1 + jeu) continue;
            // Arêtes de la colonne, des plus proches aux plus lointaines dans
            // le sens du mouvement, tant qu'elles peuvent battre le meilleur.
            double h = 0;
            const std::vector<index_colonnes::arete>* col = fixe.aretes_pres_de(avant_fixe, q.x, h);
            if (!col) continue;
            if (sens < 0) {
                auto it = std::partition_point(
                    col->begin(), col->end(),
                    [&](const index_colonnes::arete& a) { return a.y0 <= q.y + jeu; });
                while (it != col->begin()) {
                    --it;
                    if (it->y0 + h < q.y - jeu - meilleur) break;
                    if (it->y1 < q.y - jeu - meilleur) continue;
                    meilleur = std::min(
                        meilleur, entree_gelule(q, sens, fixe.debut(*it), fixe.fin(*it), jeu));
                }
            } else {
                auto it = std::partition_point(
                    col->begin(), col->end(),
                    [&](const index_colonnes::arete& a) { return a.y0 + h < q.y - jeu; });
                for (; it != col->end() && it->y0 <= q.y + jeu + meilleur; ++it) {
                    if (it->y1 < q.y - jeu) continue;
                    meilleur = std::min(
                        meilleur, entree_gelule(q, sens, fixe.debut(*it), fixe.fin(*it), jeu));
                }
            }
        }
    }
    return meilleur;
}

}  // namespace

boite boite_de(const polygone& p) {
    boite b{infini, infini, -infini, -infini};
    for (const point a : p) {
        b.x0 = std::min(b.x0, a.x), b.y0 = std::min(b.y0, a.y);
        b.x1 = std::max(b.x1, a.x), b.y1 = std::max(b.y1, a.y);
    }
    return b;
}

double aire(const polygone& p) {
    double a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::abs(a) / 2;
}

polygone decale(const polygone& p, double dx, double dy) {
    polygone q;
    q.reserve(p.size());
    for (const point a : p) q.push_back({a.x + dx, a.y + dy});
    return q;
}

polygone retourne(const polygone& p) {
    polygone q;
    q.reserve(p.size());
    for (const point a : p) q.push_back({-a.x, -a.y});
    return q;
}

polygone moitie_droite(const polygone& p) {
    polygone q;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const point a = p[i], b = p[(i + 1) % p.size()];
        if (a.x >= 0) q.push_back(a);
        if ((a.x >= 0) != (b.x >= 0)) q.push_back({0, a.y + (b.y - a.y) * a.x / (a.x - b.x)});
    }
    return q;
}

double distance_segments(point a, point b, point c, point d) {
    const double c1 = vectoriel(a, b, c), c2 = vectoriel(a, b, d);
    const double c3 = vectoriel(c, d, a), c4 = vectoriel(c, d, b);
    if (((c1 < 0 && c2 > 0) || (c1 > 0 && c2 < 0)) && ((c3 < 0 && c4 > 0) || (c3 > 0 && c4 < 0)))
        return 0;
    return std::min({distance_point_segment(a, c, d), distance_point_segment(b, c, d),
                     distance_point_segment(c, a, b), distance_point_segment(d, a, b)});
}

bool dedans(point p, const polygone& poly) {
    bool d = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            d = !d;
    return d;
}

separation separer(const polygone& a, const polygone& b, double jusqua) {
    separation s;
    s.distance = jusqua;
    const boite ba = boite_de(a), bb = boite_de(b);
    const double ecart_x = std::max({0.0, ba.x0 - bb.x1, bb.x0 - ba.x1});
    const double ecart_y = std::max({0.0, ba.y0 - bb.y1, bb.y0 - ba.y1});
    const double ecart_boites = std::hypot(ecart_x, ecart_y);
    if (ecart_boites > jusqua) {
        s.distance = ecart_boites;
        return s;
    }
    // Zone où des arêtes des deux contours peuvent être à moins de `jusqua`.
    const double zx0 = std::max(ba.x0, bb.x0) - jusqua, zx1 = std::min(ba.x1, bb.x1) + jusqua;
    const double zy0 = std::max(ba.y0, bb.y0) - jusqua, zy1 = std::min(ba.y1, bb.y1) + jusqua;
    constexpr int cases = 64;
    const double pas = std::max({(zx1 - zx0) / cases, (zy1 - zy0) / cases, 1e-6});
    const int nx = std::max(1, static_cast<int>(std::ceil((zx1 - zx0) / pas)));
    const int ny = std::max(1, static_cast<int>(std::ceil((zy1 - zy0) / pas)));
    // Bornées en double avant la conversion : une arête peut dépasser la zone de loin.
    const auto colonne = [&](double x) {
        return static_cast<int>(std::clamp((x - zx0) / pas, 0.0, nx - 1.0));
    };
    const auto rangee = [&](double y) {
        return static_cast<int>(std::clamp((y - zy0) / pas, 0.0, ny - 1.0));
    };
    const auto hors_zone = [&](point p, point q, double m) {
        return std::max(p.x, q.x) + m < zx0 || std::min(p.x, q.x) - m > zx1 ||
               std::max(p.y, q.y) + m < zy0 || std::min(p.y, q.y) - m > zy1;
    };
    std::vector<std::vector<int>> grille(static_cast<std::size_t>(nx * ny));
    const int nb = static_cast<int>(b.size());
    for (int j = 0; j < nb; ++j) {
        const point p = b[static_cast<std::size_t>(j)],
                    q = b[static_cast<std::size_t>((j + 1) % nb)];
        if (hors_zone(p, q, jusqua)) continue;
        for (int cy = rangee(std::min(p.y, q.y) - jusqua);
             cy <= rangee(std::max(p.y, q.y) + jusqua); ++cy)
            for (int cx = colonne(std::min(p.x, q.x) - jusqua);
                 cx <= colonne(std::max(p.x, q.x) + jusqua); ++cx)
                grille[static_cast<std::size_t>(cy * nx + cx)].push_back(j);
    }
    std::vector<int> vu(b.size(), -1);
    const int na = static_cast<int>(a.size());
    double plus_courte = infini;
    for (int i = 0; i < na && plus_courte > 0; ++i) {
        const point p = a[static_cast<std::size_t>(i)],
                    q = a[static_cast<std::size_t>((i + 1) % na)];
        if (hors_zone(p, q, 0)) continue;
        for (int cy = rangee(std::min(p.y, q.y)); cy <= rangee(std::max(p.y, q.y)); ++cy)
            for (int cx = colonne(std::min(p.x, q.x)); cx <= colonne(std::max(p.x, q.x)); ++cx)
                for (const int j : grille[static_cast<std::size_t>(cy * nx + cx)]) {
                    if (vu[static_cast<std::size_t>(j)] == i) continue;
                    vu[static_cast<std::size_t>(j)] = i;
                    plus_courte = std::min(
                        plus_courte, distance_segments(p, q, b[static_cast<std::size_t>(j)],
                                                       b[static_cast<std::size_t>((j + 1) % nb)]));
                }
    }
    // Deux arêtes à moins de `jusqua` l'une de l'autre partagent une case : au-delà, une borne.
    s.distance = std::min(plus_courte, jusqua);
    // Contours qui se touchent ou se croisent, ou l'un entièrement dans l'autre :
    // sans contact, un seul sommet suffit à le dire.
    s.empietent = plus_courte <= 0 || dedans(a.front(), b) || dedans(b.front(), a);
    return s;
}

index_colonnes::index_colonnes(const polygone& p, double marge) : poly_(p), marge_(marge) {
    boite_ = boite_de(p);
    nombre_colonnes_ = 256;
    pas_ = std::max((boite_.largeur() + 2 * marge) / nombre_colonnes_, 1e-6);
    pas_bandes_ = std::max(boite_.largeur() / bandes_index, 1e-6);
    const int n = static_cast<int>(p.size());
    // Sens de parcours : la normale extérieure de a → b est (dy, −dx) si le
    // polygone tourne dans le sens positif, son opposée sinon.
    double signe = 0;
    for (int i = 0; i < n; ++i) {
        const point a = p[static_cast<std::size_t>(i)],
                    b = p[static_cast<std::size_t>((i + 1) % n)];
        signe += a.x * b.y - b.x * a.y;
    }
    const double sens = signe >= 0 ? 1 : -1;
    std::vector<char> regarde_haut(p.size()), regarde_bas(p.size());
    for (int i = 0; i < n; ++i) {
        const point a = p[static_cast<std::size_t>(i)],
                    b = p[static_cast<std::size_t>((i + 1) % n)];
        const double ny = -sens * (b.x - a.x);
        regarde_haut[static_cast<std::size_t>(i)] = ny <= 0;
        regarde_bas[static_cast<std::size_t>(i)] = ny >= 0;
    }
    for (cote* c : {&haut_, &bas_}) {
        const std::vector<char>& regarde = c == &haut_ ? regarde_haut : regarde_bas;
        c->colonnes.assign(static_cast<std::size_t>(nombre_colonnes_), {});
        c->hauteur_max.assign(static_cast<std::size_t>(nombre_colonnes_), 0);
        for (int i = 0; i < n; ++i) {
            if (!regarde[static_cast<std::size_t>(i)]) continue;
            const point a = p[static_cast<std::size_t>(i)],
                        b = p[static_cast<std::size_t>((i + 1) % n)];
            const arete e{std::min(a.y, b.y), std::max(a.y, b.y), i};
            for (int k = colonne(std::min(a.x, b.x) - marge);
                 k <= colonne(std::max(a.x, b.x) + marge); ++k) {
                c->colonnes[static_cast<std::size_t>(k)].push_back(e);
                double& h = c->hauteur_max[static_cast<std::size_t>(k)];
                h = std::max(h, e.y1 - e.y0);
            }
        }
        for (auto& col : c->colonnes)
            std::sort(col.begin(), col.end(),
                      [](const arete& u, const arete& v) { return u.y0 < v.y0; });
        c->etendues.assign(static_cast<std::size_t>(nombre_colonnes_), {infini, -infini});
        for (int k = 0; k < nombre_colonnes_; ++k)
            for (const arete& e : c->colonnes[static_cast<std::size_t>(k)]) {
                auto& et = c->etendues[static_cast<std::size_t>(k)];
                et = {std::min(et.first, e.y0), std::max(et.second, e.y1)};
            }
        // Un sommet regarde comme l'une ou l'autre de ses deux arêtes.
        c->bandes.assign(bandes_index, {});
        for (int i = 0; i < n; ++i)
            if (regarde[static_cast<std::size_t>(i)] ||
                regarde[static_cast<std::size_t>((i + n - 1) % n)])
                c->bandes[static_cast<std::size_t>(bande_de(p[static_cast<std::size_t>(i)].x))]
                    .push_back(i);
        for (auto& b : c->bandes)
            std::stable_sort(b.begin(), b.end(), [&](int u, int v) {
                return p[static_cast<std::size_t>(u)].y < p[static_cast<std::size_t>(v)].y;
            });
    }
}

int index_colonnes::bande_de(double x) const {
    return static_cast<int>(std::clamp((x - boite_.x0) / pas_bandes_, 0.0, bandes_index - 1.0));
}

std::pair<double, double> index_colonnes::etendue(face f, double x0, double x1) const {
    std::pair<double, double> e{infini, -infini};
    if (nombre_colonnes_ == 0 || x1 < boite_.x0 - marge_ || x0 > boite_.x1 + marge_) return e;
    const cote& c = de(f);
    for (int k = colonne(std::max(x0, boite_.x0 - marge_));
         k <= colonne(std::min(x1, boite_.x1 + marge_)); ++k) {
        const auto& et = c.etendues[static_cast<std::size_t>(k)];
        e = {std::min(e.first, et.first), std::max(e.second, et.second)};
    }
    return e;
}

// Colonne d'abscisse x, bornée aux colonnes de l'index ; −1 loin dehors.
int index_colonnes::colonne(double x) const {
    const double u = (x - boite_.x0 + marge_) / pas_;
    if (nombre_colonnes_ == 0 || u < -1 || u >= nombre_colonnes_ + 1) return -1;
    return std::clamp(static_cast<int>(u), 0, nombre_colonnes_ - 1);
}

const std::vector<index_colonnes::arete>* index_colonnes::aretes_pres_de(face c, double x,
                                                                         double& hauteur) const {
    const int k = colonne(x);
    if (k < 0) return nullptr;
    const cote& s = de(c);
    hauteur = s.hauteur_max[static_cast<std::size_t>(k)];
    return &s.colonnes[static_cast<std::size_t>(k)];
}

double remontee_possible(const index_colonnes& mobile, point pm, const index_colonnes& fixe,
                         point pf, double jeu, double limite) {
    const boite& bm = mobile.encombrement();
    const boite& bf = fixe.encombrement();
    // Encombrements disjoints en x, ou pièce mobile au-dessus de la fixe : aucun contact.
    if (bm.x0 + pm.x > bf.x1 + pf.x + jeu || bf.x0 + pf.x > bm.x1 + pm.x + jeu) return limite;
    if (bm.y1 + pm.y < bf.y0 + pf.y - jeu) return limite;
    if ((bm.y0 + pm.y) - (bf.y1 + pf.y) - jeu >= limite) return limite;
    // Sommets de la pièce mobile contre les arêtes de la fixe, puis l'inverse
    // (dans le repère de la pièce mobile, la fixe descend).
    double t = premier_contact(mobile, {pm.x - pf.x, pm.y - pf.y}, fixe, -1, jeu, limite);
    t = premier_contact(fixe, {pf.x - pm.x, pf.y - pm.y}, mobile, +1, jeu, t);
    return std::max(0.0, t);
}

}  // namespace nacelix::plan_coupe
