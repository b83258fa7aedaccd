// Maillage, projection et éclairage du ballon ; fuseaux à plat.
#include "couleurs/ballon_3d.h"

#include <algorithm>
#include <cmath>

namespace nacelix {
namespace {

// Used for angles in radians and for the flat gore half-width πr/n.
constexpr double pi = 3.14159265358979323846;

// Une station du méridien, du bord bas (s = 0) à la pointe.
struct station {
    // s is the arc length from the bottom edge, r the radius and h the height of the station;
    // couture marks a seam station.
    double s, r, h;
    bool couture;
};

// Le méridien du bord bas à la pointe, sans segment nul, avec une station à
// chaque couture qui tombe sur le fuseau.
std::vector<station> meridien(const points_profil_t& points, const std::vector<double>& coutures) {
    // Walks profile points from index taille() down to 1. Consecutive identical points are
    // skipped, so no segment has zero length and t and the normals below never divide by zero.
    std::vector<station> m;
    for (int k = points_profil_t::taille(); k >= 1; --k) {
        const double r = points[k].rayon, h = points[k].hauteur;
        if (!m.empty() && m.back().r == r && m.back().h == h) continue;
        const double s = m.empty() ? 0 : m.back().s + std::hypot(r - m.back().r, h - m.back().h);
        m.push_back({s, r, h, false});
    }
    // Merges the seams into the stations with a single index c, so the seam list must be
    // ascending. A seam inside a segment gets an interpolated station: a.s = 10, b.s = 30 and a
    // seam at 15 give t = 0.25.
    std::vector<station> avec;
    std::size_t c = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        if (k > 0) {
            const station& a = m[k - 1];
            const station& b = m[k];
            for (; c < coutures.size() && coutures[c] < b.s; ++c) {
                // A seam at or before the segment start: one equal to a.s marks the station
                // already pushed, and one lower is dropped.
                if (coutures[c] <= a.s) {
                    if (coutures[c] == a.s) avec.back().couture = true;
                    continue;
                }
                const double t = (coutures[c] - a.s) / (b.s - a.s);
                avec.push_back({coutures[c], a.r + t * (b.r - a.r), a.h + t * (b.h - a.h), true});
            }
        }
        avec.push_back(m[k]);
        // A seam exactly on a profile station marks that station instead of adding one.
        if (c < coutures.size() && coutures[c] == m[k].s) {
            avec.back().couture = true;
            ++c;
        }
    }
    return avec;
}

// Panneau de la rangée qui commence à l'abscisse s : les coutures au-dessous.
std::uint16_t panneau_a(const std::vector<double>& coutures, double s) {
    // Counts the seams at or below s, with a 1e-9 slack so a row starting on a seam belongs to the
    // panel above. With seams {100, 200}, s = 50 gives 0 and s = 100 gives 1.
    return static_cast<std::uint16_t>(std::upper_bound(coutures.begin(), coutures.end(), s + 1e-9) -
                                      coutures.begin());
}

// Even-odd ray cast over the four edges. The first test skips horizontal edges, so the division
// never has a zero denominator.
bool contient(const std::array<point_ecran, 4>& p, double x, double y) {
    bool dedans = false;
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            dedans = !dedans;
    }
    return dedans;
}

}  // namespace

void ballon_3d::construire(const points_profil_t& points, int fuseaux, const habillage& h) {
    sommets_.clear();
    quads_.clear();
    normales_.clear();
    fuseaux_ = std::max(fuseaux, 1);
    const std::vector<station> m = meridien(points, h.coutures);
    // With too few stations, no pieces or no palette, the mesh stays empty and projeter outputs
    // nothing.
    if (m.size() < 2 || h.pieces.empty() || h.palette.empty()) return;
    // Assez de tranches pour un contour rond, au moins deux par fuseau.
    const int tranches = std::max(2, (48 + fuseaux_ - 1) / fuseaux_);
    const int angles = fuseaux_ * tranches;
    double hmin = m.front().h, hmax = m.front().h;
    for (const station& st : m) {
        hmin = std::min(hmin, st.h);
        hmax = std::max(hmax, st.h);
    }
    // The rotation centre is the height midpoint. rayon_englobant_ is at least 1 and is the
    // farthest station distance from that centre; projeter scales with it.
    centre_y_ = (hmin + hmax) / 2;
    rayon_englobant_ = 1;
    for (const station& st : m) {
        // One ring of `angles` vertices per station, at index k·angles + a.
        for (int a = 0; a < angles; ++a) {
            const double t = 2 * pi * a / angles;
            sommets_.push_back({st.r * std::cos(t), st.h, st.r * std::sin(t)});
        }
        rayon_englobant_ = std::max(rayon_englobant_, std::hypot(st.r, st.h - centre_y_));
    }
    // a % angles wraps the last quad of each ring back to vertex 0, closing the surface.
    const auto indice = [angles](std::size_t k, int a) {
        return static_cast<std::uint32_t>(k * static_cast<std::size_t>(angles) +
                                          static_cast<std::size_t>(a % angles));
    };
    for (std::size_t k = 0; k + 1 < m.size(); ++k) {
        const std::uint16_t panneau = panneau_a(h.coutures, m[k].s);
        const double dr = m[k + 1].r - m[k].r, dh = m[k + 1].h - m[k].h;
        const double l = std::hypot(dr, dh);
        for (int a = 0; a < angles; ++a) {
            const auto fuseau = static_cast<std::uint16_t>(a / tranches);
            quad q;
            q.s = {indice(k, a), indice(k, a + 1), indice(k + 1, a + 1), indice(k + 1, a)};
            // Both indices are clamped to the last available row and entry, so a smaller pieces
            // table repeats its last piece.
            const std::size_t j = std::min<std::size_t>(panneau, h.pieces.size() - 1);
            const std::size_t i = std::min<std::size_t>(fuseau, h.pieces[j].size() - 1);
            q.rgb = h.rgb_piece(i, j);
            q.fuseau = fuseau;
            q.panneau = panneau;
            // Bits 2 and 3 are set on a gore's first and last slice: with 8 slices, a = 8 sets bit
            // 2 and a = 7 sets bit 3.
            q.coutures = static_cast<std::uint8_t>(
                (m[k].couture ? 1 : 0) | (m[k + 1].couture ? 2 : 0) | (a % tranches == 0 ? 4 : 0) |
                ((a + 1) % tranches == 0 ? 8 : 0));
            quads_.push_back(q);
            // Normale extérieure d'une surface de révolution : (Δh·cos θ, −Δr, Δh·sin θ).
            const double t = 2 * pi * (a + 0.5) / angles;
            normales_.push_back({dh * std::cos(t) / l, -dr / l, dh * std::sin(t) / l});
        }
    }
}

void ballon_3d::projeter(const orientation_3d& o, double largeur, double hauteur,
                         std::vector<facette>& sortie) const {
    sortie.clear();
    const double lacet = o.lacet * pi / 180;
    const double tangage = std::clamp(o.tangage, -85.0, 85.0) * pi / 180;
    const double cl = std::cos(lacet), sl = std::sin(lacet);
    const double ct = std::cos(tangage), st = std::sin(tangage);
    // At zoom 1 the bounding radius maps to 0.46 of the smaller side: in 800×600, 276 px, so the
    // ball fills 92 % of the height.
    const double k =
        std::clamp(o.zoom, 0.3, 8.0) * 0.46 * std::min(largeur, hauteur) / rayon_englobant_;
    const auto tourner = [&](double x, double y, double z) {
        const double x1 = x * cl + z * sl;
        const double z1 = -x * sl + z * cl;
        return std::array<double, 3>{x1, y * ct - z1 * st, y * st + z1 * ct};
    };
    // Une lumière en haut à gauche, devant : repère de la vue, y vers le haut.
    const double lx = -0.45, ly = 0.6, lz = 0.66;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Vu d'en dessous, l'intérieur se voit par la bouche : ses faces, sombres.
    const bool interieur_visible = tangage < 0;

    std::vector<std::array<double, 3>> vus(sommets_.size());
    for (std::size_t i = 0; i < sommets_.size(); ++i)
        vus[i] = tourner(sommets_[i].x, sommets_[i].y - centre_y_, sommets_[i].z);
    sortie.reserve(quads_.size() / 2 + 16);
    for (std::size_t q = 0; q < quads_.size(); ++q) {
        const normale& n = normales_[q];
        const auto nv = tourner(n.x, n.y, n.z);
        // Back faces are kept only when seen from below (tangage < 0), and are then drawn at a
        // fixed 0.25 brightness.
        const bool face = nv[2] > 0;
        if (!face && !interieur_visible) continue;
        facette f;
        double profondeur = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const auto& v = vus[quads_[q].s[c]];
            // Screen y is flipped because the view has y up.
            f.sommets[c] = {largeur / 2 + v[0] * k, hauteur / 2 - v[1] * k};
            profondeur += v[2];
        }
        f.profondeur = profondeur / 4;
        // Lit faces range from 0.42 (ambient) to 1.0. teinter rounds with +0.5 and caps at 255.
        const double eclairement =
            face ? 0.42 + 0.58 * std::max(0.0, (nv[0] * lx + nv[1] * ly + nv[2] * lz) / ln) : 0.25;
        const couleur& c = quads_[q].rgb;
        const auto teinter = [eclairement](std::uint8_t v) {
            return static_cast<std::uint8_t>(std::min(255.0, v * eclairement + 0.5));
        };
        f.teinte = {teinter(c.r), teinter(c.g), teinter(c.b)};
        f.fuseau = quads_[q].fuseau;
        f.panneau = quads_[q].panneau;
        f.coutures = quads_[q].coutures;
        sortie.push_back(f);
    }
    // Sorted by ascending mean depth, where larger z is nearer, so nearer facets are painted over
    // farther ones.
    std::ranges::sort(sortie, {}, &facette::profondeur);
}

std::optional<piece_visee> piece_sous(const std::vector<facette>& facettes, double x, double y) {
    // Scans from the end of the sorted list, so the nearest facet containing the point wins.
    for (auto it = facettes.rbegin(); it != facettes.rend(); ++it)
        if (contient(it->sommets, x, y)) return piece_visee{it->fuseau, it->panneau};
    return std::nullopt;
}

fuseaux_a_plat calculer_fuseaux_a_plat(const points_profil_t& points, int fuseaux,
                                       const habillage& h) {
    fuseaux_a_plat plat;
    const std::vector<station> m = meridien(points, h.coutures);
    if (m.size() < 2) return plat;
    const double n = std::max(fuseaux, 1);
    plat.longueur = m.back().s;
    plat.panneaux.resize(h.nombre_panneaux());
    // Chaque panneau : son bord droit de bas en haut, puis le gauche de haut en bas.
    for (std::size_t j = 0; j < plat.panneaux.size(); ++j) {
        std::vector<point_ecran> droite;
        for (std::size_t k = 0; k < m.size(); ++k) {
            const double s = m[k].s;
            const double bas = j == 0 ? 0 : h.coutures[j - 1];
            const double haut = j < h.coutures.size() ? h.coutures[j] : plat.longueur;
            // Keeps the stations between the panel's seams with a 1e-9 slack. Since meridien adds
            // a station at each seam, each polygon starts and ends exactly on its seams.
            if (s < bas - 1e-9 || s > haut + 1e-9) continue;
            // Each gore takes 1/n of the circumference 2πr: r = 100 cm and 8 gores give a
            // half-width of 39.27 cm.
            const double demi = pi * m[k].r / n;
            plat.largeur_maximale = std::max(plat.largeur_maximale, 2 * demi);
            droite.push_back({demi, s});
        }
        std::vector<point_ecran>& contour = plat.panneaux[j];
        contour = droite;
        // The left edge mirrors the right one in reverse order, closing the polygon from tip back
        // to bottom.
        for (auto it = droite.rbegin(); it != droite.rend(); ++it)
            contour.push_back({-it->x, it->y});
    }
    return plat;
}

}  // namespace nacelix
