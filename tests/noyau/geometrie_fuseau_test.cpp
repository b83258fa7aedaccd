// Contour exact du fuseau : demi-largeur π·r/n aux points du profil, bords
// droits entre eux, stations du tableau du fuseau, coins de la pointe et du
// bord bas, pli du demi-fuseau, coupe à la distance de la couture. En mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "calculs/calculs.h"
#include "geometrie_fuseau/geometrie_fuseau.h"

namespace nacelix {
namespace {

constexpr double pi = std::numbers::pi;

// Cylindre de rayon 100 cm et de 290 cm de haut (points tous les 10 cm).
std::vector<sommet_profil> cylindre() {
    std::vector<sommet_profil> p;
    for (int i = 0; i < 30; ++i) p.push_back({290.0 - 10 * i, 100});
    return p;
}

// Cône pointe en haut : rayon 0 au sommet, 87 cm à la bouche, 290 cm de haut.
std::vector<sommet_profil> cone() {
    std::vector<sommet_profil> p;
    for (int i = 0; i < 30; ++i) p.push_back({290.0 - 10 * i, 3.0 * i});
    return p;
}

double distance_segment(point_mm p, point_mm a, point_mm b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distance_polygone(point_mm p, const std::vector<point_mm>& poly) {
    double d = 1e18;
    for (std::size_t i = 0; i < poly.size(); ++i)
        d = std::min(d, distance_segment(p, poly[i], poly[(i + 1) % poly.size()]));
    return d;
}

// Deux côtés non voisins qui se croisent : une boucle, que la coupe n'a pas.
bool se_recoupe(const std::vector<point_mm>& p) {
    const std::size_t n = p.size();
    const auto cote = [](point_mm o, point_mm u, point_mm v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if ((j + 1) % n == i) continue;
            const point_mm a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
            if (cote(a, b, c) * cote(a, b, d) < -1e-9 && cote(c, d, a) * cote(c, d, b) < -1e-9)
                return true;
        }
    return false;
}

// La coupe est à la distance de la couture de la ligne de couture, dehors, sans boucle.
void verifier_decalage(const geometrie_fuseau& g, double couture) {
    ASSERT_FALSE(se_recoupe(g.coupe));
    for (point_mm p : g.coupe) {
        ASSERT_NEAR(distance_polygone(p, g.couture), couture, 0.01)
            << "point (" << p.x << ", " << p.y << ")";
        if (couture > 0) {
            ASSERT_FALSE(point_dans_polygone(p, g.couture));
        }
    }
}

rectangle_mm boite(const std::vector<point_mm>& p) {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (point_mm a : p) {
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
        x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- Le cylindre : un rectangle de 2·π·100/12 cm sur 290 cm, plus la couture ---------------

class cylindre_couture : public ::testing::TestWithParam<double> {};

TEST_P(cylindre_couture, rectangle_exact_plus_la_couture) {
    const double c = GetParam();
    const geometrie_fuseau g = calculer_geometrie_fuseau(cylindre(), {12, c, false});
    const double x = pi * 100 * 10 / 12;  // 261,799 mm
    EXPECT_NEAR(g.longueur, 2900, 1e-9);
    EXPECT_NEAR(g.largeur_maximale, 2 * x, 1e-9);
    const rectangle_mm couture = boite(g.couture), coupe = boite(g.coupe);
    EXPECT_NEAR(couture.x, -x, 1e-9);
    EXPECT_NEAR(couture.droite(), x, 1e-9);
    EXPECT_NEAR(coupe.x, -x - c, 1e-9);
    EXPECT_NEAR(coupe.droite(), x + c, 1e-9);
    EXPECT_NEAR(coupe.y, -c, 1e-9);
    EXPECT_NEAR(coupe.bas(), 2900 + c, 1e-9);
    // Les bords sont droits : tout point de la couture est à ±x.
    for (point_mm p : g.couture) EXPECT_NEAR(std::abs(p.x), x, 1e-9) << "y = " << p.y;
    verifier_decalage(g, c);
}

INSTANTIATE_TEST_SUITE_P(geometrie_fuseau, cylindre_couture, ::testing::Values(0.0, 10.0, 25.0),
                         [](const auto& info) {
                             return "couture_" + std::to_string(static_cast<int>(info.param));
                         });

// Stations du tableau du fuseau : la ligne 50 à la pointe, puis un
// cinquantième de la longueur entre deux stations, sauf le dernier
// intervalle, de deux cinquantièmes, jusqu'à la ligne 1 au bord bas.
TEST(geometrie_fuseau, stations_tous_les_cinquantiemes_de_la_pointe_au_bord_bas) {
    const geometrie_fuseau g = calculer_geometrie_fuseau(cylindre(), {12, 10, false});
    ASSERT_EQ(g.stations.size(), 50u);
    for (int k = 1; k <= 50; ++k) {
        const station_fuseau& s = g.stations[static_cast<std::size_t>(k - 1)];
        const double y = k == 50 ? 2900.0 : 58.0 * (k - 1);
        EXPECT_EQ(s.ligne, 51 - k);
        EXPECT_NEAR(s.y, y, 1e-9) << "station " << k;
        EXPECT_NEAR(s.position, (2900 - y) / 10, 1e-9) << "station " << k;
        EXPECT_NEAR(s.demi_largeur, pi * 100 * 10 / 12, 1e-9) << "station " << k;
    }
}

// La pointe du cône est un point de l'axe ; le bord bas est droit, large de
// 2·π·87/n ; la coupe passe à la distance de la couture au-dessus de la
// pointe et au-dessous du bord bas, sur toute sa largeur.
TEST(geometrie_fuseau, coins_de_la_pointe_et_du_bord_bas) {
    const double c = 10;
    const geometrie_fuseau g = calculer_geometrie_fuseau(cone(), {12, c, false});
    const double x_bas = pi * 87 * 10 / 12;
    ASSERT_FALSE(g.couture.empty());
    EXPECT_EQ(g.couture.front(), (point_mm{0, 0}));
    EXPECT_EQ(
        std::count_if(g.couture.begin(), g.couture.end(), [](point_mm p) { return p.y == 0; }), 1);
    std::vector<point_mm> bas;
    for (point_mm p : g.couture)
        if (p.y == g.longueur) bas.push_back(p);
    ASSERT_EQ(bas.size(), 2u);
    EXPECT_NEAR(std::min(bas[0].x, bas[1].x), -x_bas, 1e-9);
    EXPECT_NEAR(std::max(bas[0].x, bas[1].x), x_bas, 1e-9);

    // Au-dessus de la pointe : le point de la coupe sur l'axe, à c.
    const rectangle_mm r = boite(g.coupe);
    EXPECT_NEAR(r.y, -c, 1e-9);
    EXPECT_NE(
        std::find_if(g.coupe.begin(), g.coupe.end(),
                     [&](point_mm p) { return std::abs(p.x) < 1e-9 && std::abs(p.y + c) < 1e-9; }),
        g.coupe.end());
    // Sous le bord bas : un côté horizontal à L + c, de -x_bas à x_bas au moins.
    double gauche = 1e18, droite = -1e18;
    for (point_mm p : g.coupe)
        if (std::abs(p.y - (g.longueur + c)) < 1e-9) {
            gauche = std::min(gauche, p.x);
            droite = std::max(droite, p.x);
        }
    EXPECT_LE(gauche, -x_bas + 1e-9);
    EXPECT_GE(droite, x_bas - 1e-9);
    EXPECT_NEAR(r.bas(), g.longueur + c, 1e-9);
    verifier_decalage(g, c);
}

// Demi-fuseau : la moitié droite, fermée sur le pli (x = 0), sans couture le
// long du pli ; le pli va de la coupe au-dessus de la pointe à la coupe sous
// le bord bas ; l'aire est la moitié de celle du fuseau entier.
TEST(geometrie_fuseau, demi_fuseau_ferme_sur_le_pli) {
    const double c = 10;
    const geometrie_fuseau entier = calculer_geometrie_fuseau(cone(), {12, c, false});
    const geometrie_fuseau g = calculer_geometrie_fuseau(cone(), {12, c, true});
    const rectangle_mm r = boite(g.coupe);
    EXPECT_NEAR(r.x, 0, 1e-9);
    EXPECT_NEAR(r.droite(), pi * 87 * 10 / 12 + c, 1e-9);
    EXPECT_EQ(g.pli_haut, (point_mm{0, -c}));
    EXPECT_EQ(g.pli_bas, (point_mm{0, g.longueur + c}));
    // Sur le pli, seuls ses deux bouts : la coupe longe l'axe d'un seul côté.
    EXPECT_EQ(std::count_if(g.coupe.begin(), g.coupe.end(), [](point_mm p) { return p.x == 0; }),
              2);
    EXPECT_EQ(boite(g.couture).x, 0);
    EXPECT_NEAR(aire_polygone(g.couture), aire_polygone(entier.couture) / 2, 1e-6);
    for (point_mm p : g.coupe) ASSERT_GE(p.x, 0);
}

// n fois l'aire du fuseau sans couture est la surface de l'enveloppe (troncs de cône).
TEST(geometrie_fuseau, n_fuseaux_font_la_surface_de_l_enveloppe) {
    etat_conception etat;
    const std::vector<sommet_profil> profil = cone();
    for (int i = 1; i <= 30; ++i)
        etat.points_profil[i] = {
            static_cast<std::int16_t>(profil[static_cast<std::size_t>(i - 1)].rayon),
            static_cast<std::int16_t>(profil[static_cast<std::size_t>(i - 1)].hauteur)};
    calculer_surface(etat);  // m², avec π = 3,141592
    const geometrie_fuseau g = calculer_geometrie_fuseau(profil, {7, 0, false});
    EXPECT_NEAR(7 * aire_polygone(g.couture) / 1e6, etat.surface_enveloppe * pi / pi_nacelix, 1e-9);
}

// Profils tirés au hasard (graine fixe), de 1 à 10 m, rayons jusqu'à 4 fois
// la hauteur, 1 à 32 fuseaux : la couture passe par π·r/n à chaque point du
// profil, est droite entre deux points, et la coupe reste à la distance de la couture.
TEST(geometrie_fuseau, profils_au_hasard) {
    std::mt19937 tirage(20260611);
    for (int essai = 0; essai < 150; ++essai) {
        const int hauteur = std::uniform_int_distribution<int>(100, 1000)(tirage);
        std::vector<int> niveaux{0, hauteur};
        while (niveaux.size() < 30)
            niveaux.push_back(std::uniform_int_distribution<int>(0, hauteur)(tirage));
        std::sort(niveaux.rbegin(), niveaux.rend());
        std::vector<sommet_profil> profil;
        for (int h : niveaux)
            profil.push_back(
                {double(h), double(std::uniform_int_distribution<int>(0, 4 * hauteur)(tirage))});
        const int n = std::uniform_int_distribution<int>(1, 32)(tirage);
        const double couture = std::uniform_int_distribution<int>(0, 30)(tirage);
        const geometrie_fuseau g = calculer_geometrie_fuseau(profil, {n, couture, false});

        double s = 0;  // chemin depuis le sommet, mm
        for (std::size_t i = 0; i < profil.size(); ++i) {
            if (i > 0)
                s += 10 * std::hypot(profil[i].hauteur - profil[i - 1].hauteur,
                                     profil[i].rayon - profil[i - 1].rayon);
            EXPECT_NEAR(demi_largeur_a(g.bord, s), pi * profil[i].rayon * 10 / n, 0.1)
                << "essai " << essai << ", point " << i + 1;
        }
        // Un sommet du bord par point du profil (répétitions exceptées) : rien entre eux.
        EXPECT_LE(g.bord.size(), profil.size());
        for (std::size_t i = 1; i < g.bord.size(); ++i) ASSERT_GT(g.bord[i].y, g.bord[i - 1].y);
        if (essai % 10 == 0) verifier_decalage(g, couture);
    }
}

// --- Profils de forme connue : le bord entre les points, la coupe partout, le pli ------------

// Tronc de cône à sommet plat : rayon 30 cm en haut, 100 cm en bas, 200 cm de haut.
std::vector<sommet_profil> tronc() {
    std::vector<sommet_profil> p;
    for (int i = 0; i <= 10; ++i) p.push_back({200.0 - 20 * i, 30.0 + 7.0 * i});
    return p;
}

// Sphère de rayon 100 cm, de la pointe jusqu'à 145° : un point tous les 5°.
std::vector<sommet_profil> sphere() {
    std::vector<sommet_profil> p;
    for (int i = 0; i < 30; ++i) {
        const double a = i * 5 * pi / 180;
        p.push_back({100 + 100 * std::cos(a), 100 * std::sin(a)});
    }
    return p;
}

// Sablier : le bord se creuse à la taille, d'où des coins rentrants.
std::vector<sommet_profil> sablier() {
    return {{300, 0}, {280, 80}, {240, 100}, {150, 40}, {60, 100}, {20, 80}, {0, 60}};
}

// Entailles plus serrées que la couture, où les côtés décalés se croisent :
// en V (le rayon rentre de 5 mm sur 4 mm de haut) et à fond plat (5 cm sur 1 cm).
std::vector<sommet_profil> entaille() {
    return {{300, 0}, {200, 100}, {199.8, 99.5}, {199.6, 100}, {100, 100}, {0, 80}};
}
std::vector<sommet_profil> marche() {
    return {{300, 0}, {200, 100}, {200, 95}, {199, 95}, {199, 100}, {100, 100}, {0, 80}};
}

// Ligne de couture attendue, de la pointe au bord bas : à la distance s (mm)
// parcourue le long du profil, la demi-largeur π·r/n (mm).
std::vector<point_mm> bord_attendu(const std::vector<sommet_profil>& profil, int n) {
    std::vector<point_mm> bord;
    double s = 0;
    for (std::size_t i = 0; i < profil.size(); ++i) {
        if (i > 0)
            s += 10 * std::hypot(profil[i].hauteur - profil[i - 1].hauteur,
                                 profil[i].rayon - profil[i - 1].rayon);
        bord.push_back({pi * profil[i].rayon * 10 / n, s});
    }
    return bord;
}

// Le fuseau entier sans couture : le bord droit en descendant, son miroir en remontant.
std::vector<point_mm> fuseau_attendu(const std::vector<point_mm>& bord) {
    std::vector<point_mm> p = bord;
    for (auto it = bord.rbegin(); it != bord.rend(); ++it) p.push_back({-it->x, it->y});
    return p;
}

struct cas_profil {
    const char* nom;
    std::vector<sommet_profil> (*profil)();
    int fuseaux;
    double couture;
    bool demi;
};
void PrintTo(const cas_profil& c, std::ostream* o) {
    *o << c.nom;
}

class bord_entre_les_points : public ::testing::TestWithParam<cas_profil> {};

// Le bord est droit d'un point du profil au suivant : à une fraction t du
// chemin entre deux points, la demi-largeur est à la même fraction entre les
// leurs. Les stations y prennent leur demi-largeur ; hors du fuseau, rien.
TEST_P(bord_entre_les_points, demi_largeur_interpolee) {
    const cas_profil& c = GetParam();
    const std::vector<point_mm> attendu = bord_attendu(c.profil(), c.fuseaux);
    const geometrie_fuseau g =
        calculer_geometrie_fuseau(c.profil(), {c.fuseaux, c.couture, c.demi});
    const auto interpole = [&](double y) {
        for (std::size_t i = 0; i + 1 < attendu.size(); ++i) {
            const point_mm a = attendu[i], b = attendu[i + 1];
            if (y >= a.y && y <= b.y && b.y > a.y)
                return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        }
        return -1.0;
    };
    const double longueur = attendu.back().y;
    ASSERT_NEAR(g.longueur, longueur, 1e-6);
    for (std::size_t i = 0; i + 1 < attendu.size(); ++i)
        for (const double t : {0.0, 0.25, 0.5, 0.9}) {
            const double y = attendu[i].y + t * (attendu[i + 1].y - attendu[i].y);
            EXPECT_NEAR(demi_largeur_a(g.bord, y),
                        attendu[i].x + t * (attendu[i + 1].x - attendu[i].x), 1e-6)
                << "entre les points " << i + 1 << " et " << i + 2 << ", t = " << t;
        }
    EXPECT_NEAR(demi_largeur_a(g.bord, longueur), attendu.back().x, 1e-9);
    EXPECT_EQ(demi_largeur_a(g.bord, longueur + 1), 0);
    EXPECT_EQ(demi_largeur_a(g.bord, -1), 0);
    // Station k (de la pointe) : (k − 1)/50 de la longueur, la dernière au bord bas.
    ASSERT_EQ(g.stations.size(), 50u);
    for (int k = 1; k <= 50; ++k) {
        const double y = k == 50 ? longueur : longueur * (k - 1) / 50;
        const station_fuseau& s = g.stations[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(s.y, y, 1e-6) << "station " << k;
        EXPECT_NEAR(s.demi_largeur, interpole(y), 1e-6) << "station " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(geometrie_fuseau, bord_entre_les_points,
                         ::testing::Values(cas_profil{"cone_12", cone, 12, 10, false},
                                           cas_profil{"sphere_7", sphere, 7, 10, false},
                                           cas_profil{"sablier_16", sablier, 16, 0, false},
                                           cas_profil{"tronc_12_demi", tronc, 12, 10, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Deux points de la coupe à x = 0 exactement, voisins : le côté posé sur le pli.
void verifier_pli(const std::vector<point_mm>& p, point_mm haut, point_mm bas,
                  const std::string& quoi) {
    std::vector<std::size_t> sur_axe;
    for (std::size_t i = 0; i < p.size(); ++i) {
        ASSERT_GE(p[i].x, 0) << quoi << " : point " << i << " au-delà du pli";
        if (p[i].x == 0) sur_axe.push_back(i);
    }
    ASSERT_EQ(sur_axe.size(), 2u) << quoi;
    const std::size_t i = sur_axe[0], j = sur_axe[1];
    EXPECT_TRUE(j == i + 1 || (i == 0 && j == p.size() - 1)) << quoi << " : pli non fermé";
    const point_mm a = p[i], b = p[j];
    EXPECT_EQ(std::min(a.y, b.y), haut.y) << quoi;
    EXPECT_EQ(std::max(a.y, b.y), bas.y) << quoi;
}

class coupe_tout_du_long : public ::testing::TestWithParam<cas_profil> {};

// La coupe suit la couture à la distance de la couture partout : à ses
// sommets (±0,01 mm) et tout le long de ses côtés, autour des coins
// compris, où les arcs et les coins peu marqués sont faits de cordes (un
// écart de 0,4 % de la couture au plus, 0,04 mm pour 10 mm). Elle déborde de
// la couture de la couture de chaque côté, à cet écart près. Le demi-fuseau est la
// moitié x ≥ 0 : même distance partout sauf sur le pli, où rien n'est
// ajouté ; son pli va de la coupe au-dessus de la pointe à la coupe sous le
// bord bas, et les aires sont les moitiés de celles du fuseau entier.
TEST_P(coupe_tout_du_long, distance_de_la_couture) {
    const cas_profil& c = GetParam();
    const double d = c.couture;
    const geometrie_fuseau g = calculer_geometrie_fuseau(c.profil(), {c.fuseaux, d, c.demi});
    const std::vector<point_mm> bord = bord_attendu(c.profil(), c.fuseaux);
    const std::vector<point_mm> couture = fuseau_attendu(bord);
    const double longueur = bord.back().y;
    ASSERT_FALSE(se_recoupe(g.coupe));

    const std::size_t n = g.coupe.size();
    for (std::size_t i = 0; i < n; ++i) {
        const point_mm a = g.coupe[i], b = g.coupe[(i + 1) % n];
        if (c.demi && a.x == 0 && b.x == 0) continue;  // le pli
        for (int j = 0; j < 8; ++j) {
            const point_mm p{a.x + (b.x - a.x) * j / 8, a.y + (b.y - a.y) * j / 8};
            const double e = distance_polygone(p, couture);
            const double bas = j == 0 ? d - 0.01 : d * 0.996 - 1e-9;
            ASSERT_GE(e, bas) << "côté " << i << ", " << j << "/8 : (" << p.x << ", " << p.y << ")";
            ASSERT_LE(e, d + 0.01)
                << "côté " << i << ", " << j << "/8 : (" << p.x << ", " << p.y << ")";
            if (d > 0 && !(c.demi && p.x == 0)) {
                ASSERT_FALSE(point_dans_polygone(p, couture));
            }
        }
    }

    // L'encombrement : la couture débordée de la couture, aux cordes près.
    const rectangle_mm r = boite(g.coupe), rc = boite(couture);
    const double corde = d * 0.004 + 1e-9;
    if (c.demi) {
        EXPECT_EQ(r.x, 0);
    } else {
        EXPECT_LE(r.x, rc.x - d + corde);
        EXPECT_GE(r.x, rc.x - d - 1e-9);
    }
    EXPECT_LE(r.droite(), rc.droite() + d + 1e-9);
    EXPECT_GE(r.droite(), rc.droite() + d - corde);
    EXPECT_NEAR(r.y, -d, 1e-9);
    EXPECT_NEAR(r.bas(), longueur + d, 1e-9);
    if (!c.demi) return;

    const geometrie_fuseau entier = calculer_geometrie_fuseau(c.profil(), {c.fuseaux, d, false});
    EXPECT_EQ(g.pli_haut.x, 0);
    EXPECT_EQ(g.pli_bas.x, 0);
    EXPECT_NEAR(g.pli_haut.y, -d, 1e-9);
    EXPECT_NEAR(g.pli_bas.y, longueur + d, 1e-9);
    verifier_pli(g.coupe, g.pli_haut, g.pli_bas, "coupe");
    verifier_pli(g.couture, {0, 0}, {0, g.longueur}, "couture");
    EXPECT_NEAR(aire_polygone(g.coupe), aire_polygone(entier.coupe) / 2, 1e-6);
    EXPECT_NEAR(aire_polygone(g.couture), aire_polygone(couture) / 2, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(geometrie_fuseau, coupe_tout_du_long,
                         ::testing::Values(cas_profil{"cone_10", cone, 12, 10, false},
                                           cas_profil{"cone_25", cone, 12, 25, false},
                                           cas_profil{"cylindre_10", cylindre, 12, 10, false},
                                           cas_profil{"tronc_10", tronc, 12, 10, false},
                                           cas_profil{"sphere_10", sphere, 12, 10, false},
                                           cas_profil{"sphere_4_25", sphere, 4, 25, false},
                                           cas_profil{"sablier_10", sablier, 12, 10, false},
                                           cas_profil{"sablier_25", sablier, 12, 25, false},
                                           cas_profil{"marche_4_25", marche, 4, 25, false},
                                           cas_profil{"marche_2_10", marche, 2, 10, false},
                                           cas_profil{"demi_cone_10", cone, 12, 10, true},
                                           cas_profil{"demi_cylindre_0", cylindre, 12, 0, true},
                                           cas_profil{"demi_cylindre_10", cylindre, 12, 10, true},
                                           cas_profil{"demi_tronc_25", tronc, 12, 25, true},
                                           cas_profil{"demi_sphere_10", sphere, 12, 10, true},
                                           cas_profil{"demi_sablier_10", sablier, 12, 10, true},
                                           cas_profil{"demi_sphere_5_25", sphere, 5, 25, true},
                                           cas_profil{"demi_marche_1_10", marche, 1, 10, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Entaille en V plus serrée que la couture : les côtés décalés s'y croisent
// en boucles imbriquées. Aucun sommet de la coupe n'y reste plus près du
// bord que la couture, la coupe ne se recoupe pas, et entre deux sommets
// elle ne passe nulle part à moins de 95 % de la couture du bord.
TEST(geometrie_fuseau, entaille_plus_serree_que_la_couture) {
    for (const int n : {1, 2, 4, 12})
        for (const double d : {10.0, 25.0})
            for (const bool demi : {false, true}) {
                SCOPED_TRACE(std::to_string(n) + " fuseaux, couture " + std::to_string(d) +
                             (demi ? ", demi-fuseau" : ""));
                const geometrie_fuseau g = calculer_geometrie_fuseau(entaille(), {n, d, demi});
                const std::vector<point_mm> couture = fuseau_attendu(bord_attendu(entaille(), n));
                ASSERT_FALSE(se_recoupe(g.coupe));
                const std::size_t m = g.coupe.size();
                for (std::size_t i = 0; i < m; ++i) {
                    const point_mm a = g.coupe[i], b = g.coupe[(i + 1) % m];
                    ASSERT_NEAR(distance_polygone(a, couture), d, 0.01)
                        << "sommet " << i << " (" << a.x << ", " << a.y << ")";
                    if (demi && a.x == 0 && b.x == 0) continue;  // le pli
                    for (int j = 1; j < 8; ++j) {
                        const point_mm p{a.x + (b.x - a.x) * j / 8, a.y + (b.y - a.y) * j / 8};
                        ASSERT_GE(distance_polygone(p, couture), 0.95 * d)
                            << "côté " << i << " (" << p.x << ", " << p.y << ")";
                    }
                }
            }
}

// Un col presque fermé qui s'évase aussitôt (rayons de 0,7 et 0,3 cm puis
// 202 cm), un seul fuseau, 89 mm de couture : le côté court au fond du col
// est trop court pour la couture ; son décalage, qui revenait en arrière,
// entrait de 60 mm dans le fuseau.
TEST(geometrie_fuseau, col_etroit_puis_evase_la_coupe_reste_hors_du_fuseau) {
    const std::vector<sommet_profil> profil{
        {1780.7, 0}, {0, 872.9}, {18.8, 0}, {195, 28}, {192, 37},  {187, 45}, {182, 53}, {176, 60},
        {169, 67},   {161, 72},  {153, 77}, {145, 81}, {136, 84},  {126, 86}, {117, 87}, {108, 87},
        {98, 86},    {89, 84},   {80, 80},  {71, 76},  {64, 70},   {57, 64},  {50, 58},  {43, 51},
        {36, 45},    {29, 39},   {21, 33},  {0, 0.7},  {0.1, 0.3}, {75, 202}};
    const geometrie_fuseau g = calculer_geometrie_fuseau(profil, {1, 89, false});
    for (point_mm p : g.coupe) {
        ASSERT_FALSE(point_dans_polygone(p, g.couture)) << "(" << p.x << ", " << p.y << ")";
        ASSERT_GE(distance_polygone(p, g.couture), 89 * (1 - 1e-6))
            << "(" << p.x << ", " << p.y << ")";
    }
}

// Une couture infime (loin sous l'arrondi des coordonnées) garde toute la
// coupe, confondue avec la couture : aucun sommet n'est pris pour trop près.
TEST(geometrie_fuseau, couture_infime_coupe_confondue_avec_la_couture) {
    const geometrie_fuseau g = calculer_geometrie_fuseau(cone(), {12, 1e-280, true});
    ASSERT_GE(g.coupe.size(), 3u);
    for (point_mm p : g.couture)
        EXPECT_LT(distance_polygone(p, g.coupe), 1e-9) << "(" << p.x << ", " << p.y << ")";
}

struct cas_refus {
    const char* nom;
    std::vector<sommet_profil> profil;
    parametres_fuseau parametres;
};

class entrees_refusees : public ::testing::TestWithParam<cas_refus> {};

TEST_P(entrees_refusees, leve_invalid_argument) {
    EXPECT_THROW(calculer_geometrie_fuseau(GetParam().profil, GetParam().parametres),
                 std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    geometrie_fuseau, entrees_refusees,
    ::testing::Values(cas_refus{"un_seul_point", {{0, 10}}, {12, 10, false}},
                      cas_refus{"rayon_negatif", {{10, 0}, {0, -1}}, {12, 10, false}},
                      cas_refus{"point_non_fini", {{10, 0}, {0, NAN}}, {12, 10, false}},
                      // Des longueurs qui déborderaient en infini.
                      cas_refus{"hauteur_demesuree", {{1e300, 0}, {0, 10}}, {12, 10, false}},
                      cas_refus{"rayon_demesure", {{10, 0}, {0, 1.1e6}}, {12, 10, false}},
                      cas_refus{"zero_fuseau", cylindre(), {0, 10, false}},
                      cas_refus{"couture_negative", cylindre(), {12, -1, false}},
                      cas_refus{"couture_trop_large", cylindre(), {12, 100.5, false}},
                      cas_refus{"couture_nan", cylindre(), {12, NAN, false}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix
