// Le recalcul rapide donne, au bit près, les nombres et les textes du calcul
// direct : arrondi des moitiés vers le pair, millième écrit depuis son entier,
// segment des stations cherché en avançant, stations arrondies une fois.
// Les références ci-dessous sont les formes directes de ces calculs.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "calculs/calculs.h"
#include "chaines/chaines.h"
#include "donnees/donnees.h"
#include "fuseau/fuseau.h"
#include "noyau/conception_ouverte.h"

namespace nacelix::tests {
namespace {

// Arrondi direct : plancher, reste, moitié vers le pair.
double arrondi_reference(double x) {
    if (!(x < 4503599627370496.0 && x > -4503599627370496.0)) return x;
    // The cast truncates toward zero, and the bound above keeps the value within long long. For a
    // negative non-integer the truncation lands above x, so the next line lowers it to the floor.
    // Example: -2.5 truncates to -2, which becomes -3.
    double plancher = static_cast<double>(static_cast<long long>(x));
    if (plancher > x) plancher -= 1;
    const double reste = x - plancher;
    if (reste > 0.5) return plancher + 1;
    if (reste < 0.5) return plancher;
    // On an exact half, the even neighbour wins. 2.5 gives floor 2, which is even, so 2. 1.5 gives
    // floor 1, which is odd, so 2. -2.5 gives floor -3, which is odd, so -2.
    return static_cast<long long>(plancher) % 2 == 0 ? plancher : plancher + 1;
}

std::int16_t arrondi_16_reference(double x) {
    // NaN is the only value unequal to itself, and it maps to 0.
    if (x != x) return 0;
    const double r = arrondi_reference(x);
    // Infinities come back from arrondi_reference unchanged. Clamping to the int16 range first
    // keeps the cast in range: +inf gives 32767 and -inf gives -32768.
    return static_cast<std::int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// 15 chiffres significatifs en notation scientifique, remis en décimal.
std::string texte_reel_reference(double x) {
    if (std::isnan(x)) return "0";
    if (std::isinf(x)) return x < 0 ? "-1E+308" : "1E+308";
    // -0.0 compares equal to 0, so it also gives "0" with no sign.
    if (x == 0) return "0";
    char tampon[64];
    // Scientific form with 14 digits after the point, which is 15 significant digits. Example:
    // 1.2345 gives "1.23450000000000e+00".
    const auto res =
        std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific, 14);
    const std::string sci(tampon, res.ptr);
    const std::size_t e = sci.find('e');
    std::string chiffres;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') chiffres.push_back(c);
    const int exposant = std::stoi(sci.substr(e + 1));
    while (chiffres.size() > 1 && chiffres.back() == '0') chiffres.pop_back();
    std::string sortie = sci.front() == '-' ? "-" : "";
    const int n = static_cast<int>(chiffres.size());
    // Three layouts with a decimal comma. A negative exponent pads zeros after "0,". An exponent
    // at or past the last digit pads zeros with no comma, so 1e12 gives "1" followed by twelve
    // zeros. Otherwise the comma splits the digits, so 1.2345 gives "1,2345".
    if (exposant < 0)
        sortie += "0," + std::string(static_cast<std::size_t>(-exposant - 1), '0') + chiffres;
    else if (exposant + 1 >= n)
        sortie += chiffres + std::string(static_cast<std::size_t>(exposant + 1 - n), '0');
    else
        sortie += chiffres.substr(0, static_cast<std::size_t>(exposant + 1)) + "," +
                  chiffres.substr(static_cast<std::size_t>(exposant + 1));
    return sortie;
}

std::string millieme_reference(double x) {
    const double mille = x * 1000;
    // At or beyond 2^53 in magnitude, or when non-finite, the scaled value is not rounded and x is
    // written as is.
    if (!std::isfinite(mille) || std::fabs(mille) >= 9007199254740992.0)
        return texte_reel_reference(x);
    // Example: -0.0025 scales to -2.5, which rounds half-even to -2. Dividing gives -0.002,
    // written "-0,002".
    return texte_reel_reference(arrondi_reference(mille) / 1000);
}

// Réels d'épreuve : moitiés exactes (au millième et à l'unité), voisins
// immédiats, grandeurs de 1e-6 à 1e300, négatifs, non finis.
std::vector<double> reels_d_epreuve() {
    std::vector<double> v = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -0.5,
                             -2.5,
                             0.0005,
                             0.0015,
                             -0.0025,
                             1.2345,
                             999999999999.9995,
                             1e12,
                             -1e12,
                             1e15,
                             4503599627370495.5,
                             4503599627370496.0,
                             9007199254740993.0,
                             1e300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min()};
    // A fixed seed, so any failing value comes back on the next run.
    std::mt19937_64 alea(20261213);
    std::uniform_real_distribution<double> exposant(-6, 300);
    for (int i = 0; i < 20000; ++i) {
        // A power of ten with a uniform exponent in [-6, 300] and a random sign. The next line
        // adds its neighbour toward zero.
        const double x = std::pow(10.0, exposant(alea)) * (alea() % 2 ? 1 : -1);
        v.push_back(x);
        v.push_back(std::nextafter(x, 0.0));
    }
    for (int i = 0; i < 20000; ++i) {
        // Moitiés exactes de millièmes et d'unités, et leurs voisins.
        const long long k = static_cast<long long>(alea() % 2000000001) - 1000000000;
        // Exact halves of a thousandth, exact halves of a unit, and plain thousandths. Each is
        // pushed with its neighbours on both sides.
        for (double m : {(k + 0.5) / 1000, k + 0.5, static_cast<double>(k) / 1000}) {
            v.push_back(m);
            v.push_back(std::nextafter(m, HUGE_VAL));
            v.push_back(std::nextafter(m, -HUGE_VAL));
        }
    }
    return v;
}

TEST(RecalculIdentique, ArrondiPairEtTextesEgauxALaReference) {
    for (const double x : reels_d_epreuve()) {
        const double attendu = arrondi_reference(x);
        const double obtenu = arrondi_pair(x);
        // NaN never equals itself, so two NaN results are accepted explicitly.
        ASSERT_TRUE((std::isnan(attendu) && std::isnan(obtenu)) || attendu == obtenu) << x;
        ASSERT_EQ(arrondi_16(x), arrondi_16_reference(x)) << x;
        ASSERT_EQ(texte_millieme(x), millieme_reference(x)) << x;
        ASSERT_EQ(texte_reel(x), texte_reel_reference(x)) << x;
        // The text of the already rounded value is checked too, not only the text of x.
        ASSERT_EQ(texte_reel(attendu), texte_reel_reference(attendu)) << x;
    }
}

// Stations du fuseau, le segment cherché depuis le premier à chaque station.
points_fuseau_t stations_reference(const etat_conception& etat, double n) {
    points_fuseau_t f;
    const abscisses_profil a = calculer_abscisses(etat);
    const double longueur_m = etat.longueur_fuseau / 100;
    double l = longueur_m;
    const double dl = longueur_m / 50;
    for (int k = 1; k <= 50; ++k) {
        const double s = longueur_m - l;
        const std::int16_t i = chercher_segment(a, s);
        double r = etat.points_profil[1].rayon / 100.0;
        // When the search gives no positive segment, the radius stays that of point 1. Otherwise
        // it is interpolated between points i and i+1, with the fraction clamped to [0, 1].
        if (i > 0) {
            const double ra = etat.points_profil[i].rayon / 100.0;
            const double rb = etat.points_profil[i + 1].rayon / 100.0;
            const auto ki = static_cast<std::size_t>(i);
            r = ra + std::clamp((s - a.debut[ki]) / a.longueur[ki], 0.0, 1.0) * (rb - ra);
        }
        f[k] = {arrondi_16_reference(((r * 628.3184) / n) / 2), arrondi_16_reference(l * 100)};
        l = l - dl;
    }
    // The first and last stations are overwritten after the loop. Station 1 has half-width 0 at
    // the full length. Station 50 is taken from point 30 at position 0.
    f[1] = {0, arrondi_16_reference(etat.longueur_fuseau)};
    f[50] = {arrondi_16_reference(((etat.points_profil[30].rayon * 6.283184) / n) / 2), 0};
    return f;
}

// Profils au hasard (hauteurs décroissantes, segments nuls compris), à
// 1 à 32 fuseaux : stations, traits du fuseau et textes égaux à la référence.
TEST(RecalculIdentique, ProfilsAuHasardCommeLeCalculDirect) {
    conception_ouverte c(numero_forme{2});
    graphisme& g = c.g;
    std::mt19937 alea(7);
    for (int essai = 0; essai < 3000; ++essai) {
        // The top height is in [200, 2999], and each point lowers it by less than pas, which is in
        // [1, 120]. std::max keeps the heights from going below 0, so the heights never increase.
        int h = 200 + static_cast<int>(alea() % 2800);
        const int pas = 1 + static_cast<int>(alea() % 120);
        for (int i = 1; i <= 30; ++i) {
            // Un point sur cinq répète le précédent : segments de longueur nulle.
            if (i > 1 && alea() % 5 == 0) {
                g.etat.points_profil[i] = g.etat.points_profil[i - 1];
                continue;
            }
            // The radius is in [0, 599].
            g.etat.points_profil[i] = {static_cast<std::int16_t>(alea() % 600),
                                       static_cast<std::int16_t>(h)};
            h = std::max(0, h - static_cast<int>(alea() % static_cast<unsigned>(pas)));
        }
        // The number of gores is in [1, 32]. It is entered as field text before calculer_tout
        // recomputes everything.
        const int n = 1 + static_cast<int>(alea() % 32);
        g.nbr_fuseaux.ecrire(std::to_string(n));
        g.calculer_tout();

        const etat_conception& e = g.etat;
        ASSERT_EQ(e.points_fuseau, stations_reference(e, n)) << essai;
        ASSERT_EQ(g.volume.texte(), millieme_reference(e.volume_enveloppe)) << essai;
        ASSERT_EQ(g.surface.texte(), millieme_reference(e.surface_enveloppe)) << essai;
        // The fabric mass text is 60 × the surface, written to the thousandth.
        ASSERT_EQ(g.masse_toile.texte(), millieme_reference(60 * e.surface_enveloppe)) << essai;
        ASSERT_EQ(g.hauteur_fuseau.texte(), millieme_reference(e.longueur_fuseau)) << essai;
        // A copy recomputed directly must give exactly the stored length.
        etat_conception direct = e;
        calculer_longueur_fuseau(direct);
        ASSERT_EQ(e.longueur_fuseau, direct.longueur_fuseau) << essai;
        int plus_grande = 0;
        for (const point_fuseau& p : e.points_fuseau)
            plus_grande = std::max<int>(plus_grande, p.demi_largeur);
        // The widest gore is twice the largest half-width.
        ASSERT_EQ(g.largeur_max_fuseau.texte(), millieme_reference(2.0 * plus_grande)) << essai;
        for (int i = 1; i <= 49; ++i) {
            // y runs upward from the frame base: base minus position × scale, rounded half to even
            // and clamped to int16.
            const auto y = [&](int k) -> int {
                return arrondi_16_reference(e.cadre_fuseau.y_base -
                                            e.points_fuseau[k].position * e.echelle_fuseau);
            };
            // x is the axis plus or minus half-width × scale. signe -1 gives the mirrored trace.
            const auto x = [&](int k, int signe) -> int {
                return arrondi_16_reference(
                    e.x_axe_fuseau + signe * e.points_fuseau[k].demi_largeur * e.echelle_fuseau);
            };
            const ligne& l = g.ligne_fuseau(i);
            const ligne& m = g.ligne_fuseau_symetrique(i);
            // Each of the 49 traces joins station i to station i+1, on both sides of the axis.
            ASSERT_EQ((std::array{l.x1, l.x2, l.y1, l.y2}),
                      (std::array{x(i, 1), x(i + 1, 1), y(i), y(i + 1)}))
                << essai << " trait " << i;
            ASSERT_EQ((std::array{m.x1, m.x2, m.y1, m.y2}),
                      (std::array{x(i, -1), x(i + 1, -1), y(i), y(i + 1)}))
                << essai << " trait symétrique " << i;
        }
    }
}

}  // namespace
}  // namespace nacelix::tests
