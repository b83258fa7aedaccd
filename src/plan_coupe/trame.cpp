// Trame du rouleau : emprise des pièces par colonnes et recherche de la première place libre.
#include "plan_coupe/trame.h"

#include <algorithm>
#include <cmath>

namespace nacelix::plan_coupe {
namespace {

void etendre(intervalle& iv, double y) {
    if (iv.vide()) {
        iv = {y, y};
        return;
    }
    iv.debut = std::min(iv.debut, y);
    iv.fin = std::max(iv.fin, y);
}

// Étendue en y du polygone, élargie de d, dans chaque bande
// [j·pas − d, (j + 1)·pas + d] pour j de j0 à j0 + n − 1 : les sommets de la
// partie du polygone dans une bande sont des sommets du polygone ou des
// points de ses arêtes sur les bords de la bande.
std::vector<intervalle> etendues(const polygone& p, double pas, double d, int j0, int n) {
    std::vector<intervalle> r(static_cast<std::size_t>(n));
    const std::size_t m = p.size();
    for (std::size_t i = 0; i < m; ++i) {
        point a = p[i], b = p[(i + 1) % m];
        if (a.x > b.x) std::swap(a, b);
        const int premiere = std::max(j0, static_cast<int>(std::floor((a.x - d) / pas)) - 1);
        const int derniere =
            std::min(j0 + n - 1, static_cast<int>(std::floor((b.x + d) / pas)) + 1);
        for (int j = premiere; j <= derniere; ++j) {
            const double x0 = j * pas - d, x1 = (j + 1) * pas + d;
            if (b.x < x0 || a.x > x1) continue;
            intervalle& iv = r[static_cast<std::size_t>(j - j0)];
            if (b.x == a.x) {
                etendre(iv, a.y);
                etendre(iv, b.y);
                continue;
            }
            const auto y_en = [&](double x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
            etendre(iv, a.x >= x0 ? a.y : y_en(x0));
            etendre(iv, b.x <= x1 ? b.y : y_en(x1));
        }
    }
    for (intervalle& iv : r)
        if (!iv.vide()) iv.debut -= d, iv.fin += d;
    return r;
}

}  // namespace

emprise emprise_de(const polygone& p, double pas, double dilatation) {
    const boite b = boite_de(p);
    const int n = std::max(1, static_cast<int>(std::ceil(b.x1 / pas - 1e-9)));
    const int m = static_cast<int>(std::ceil(dilatation / pas));
    emprise e;
    e.decalage = -m;
    e.elargie = etendues(p, pas, dilatation, -m, n + 2 * m);
    e.propre = etendues(p, pas, 0, 0, n);
    return e;
}

double trame::premiere_place(const emprise& e, int k, double borne, double depart) const {
    double y = depart;
    const int n = static_cast<int>(e.elargie.size());
    for (bool bouge = true; bouge;) {
        bouge = false;
        for (int j = 0; j < n; ++j) {
            const int c = k + e.decalage + j;
            if (c < 0 || c >= colonnes()) continue;
            const intervalle iv = e.elargie[static_cast<std::size_t>(j)];
            if (iv.vide()) continue;
            const std::vector<intervalle>& occupe = colonnes_[static_cast<std::size_t>(c)];
            // Premier intervalle occupé qui finit après le haut de la pièce. Les
            // comparaisons portent sur y, calculé de la même façon qu'elles :
            // une pièce posée au ras d'un intervalle n'y est pas reprise.
            auto it = std::partition_point(occupe.begin(), occupe.end(), [&](const intervalle& o) {
                return o.fin - iv.debut <= y;
            });
            while (it != occupe.end() && it->debut - iv.fin < y) {
                y = it->fin - iv.debut;
                bouge = true;
                ++it;
            }
            if (y >= borne) return y;
        }
    }
    return y;
}

void trame::poser(const emprise& e, int k, double y) {
    for (std::size_t j = 0; j < e.propre.size(); ++j) {
        const int c = k + static_cast<int>(j);
        if (c < 0 || c >= colonnes() || e.propre[j].vide()) continue;
        std::vector<intervalle>& occupe = colonnes_[static_cast<std::size_t>(c)];
        intervalle nouveau{e.propre[j].debut + y, e.propre[j].fin + y};
        // Fusion avec les intervalles qu'il touche : la colonne reste triée et disjointe.
        auto debut = std::partition_point(occupe.begin(), occupe.end(), [&](const intervalle& o) {
            return o.fin < nouveau.debut;
        });
        auto fin = debut;
        while (fin != occupe.end() && fin->debut <= nouveau.fin) {
            nouveau.debut = std::min(nouveau.debut, fin->debut);
            nouveau.fin = std::max(nouveau.fin, fin->fin);
            ++fin;
        }
        occupe.insert(occupe.erase(debut, fin), nouveau);
    }
}

}  // namespace nacelix::plan_coupe
