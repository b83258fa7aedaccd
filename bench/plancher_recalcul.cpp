/*
 * Computes the recalculation floor straight from 30 profile points. Each pair of neighbouring
 * points gives a cone slice, and the slices are summed into volume, surface and meridian length. A
 * mass balance then gives the flight verdict and the margin text. Finally 50 stations are placed
 * along the meridian, with their half-widths and positions. Every displayed value is written with
 * a decimal comma and without trailing zeros.
 */
#include "plancher_recalcul.h"

#include <algorithm>
#include <cmath>

namespace nacelix::banc {
namespace {

// Arrondi au plus proche, moitiés vers le pair (mode d'arrondi par défaut).
double arrondi(double x) {
    // Adding and subtracting 2^52 drops the fraction under round-to-nearest-even: 2.5 gives 2, 3.5
    // gives 4. Larger magnitudes are already whole, and NaN fails the test and passes through.
    constexpr double deux_52 = 4503599627370496.0;
    if (!(std::fabs(x) < deux_52)) return x;
    return x >= 0 ? (x + deux_52) - deux_52 : (x - deux_52) + deux_52;
}

std::int16_t arrondi_16(double x) {
    // NaN gives 0; other values are saturated below, so 40000 gives 32767.
    if (x != x) return 0;
    const double r = arrondi(x);
    return static_cast<std::int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// Chiffres de k / 10^decimales, virgule décimale, sans zéros inutiles.
void ecrire_decimal(std::string& sortie, long long k, int decimales) {
    char tampon[32];
    char* const fin = tampon + sizeof tampon;
    char* p = fin;
    const bool negatif = k < 0;
    unsigned long long n =
        negatif ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    while (decimales > 0 && n % 10 == 0) n /= 10, --decimales;
    int ecrits = 0;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        if (++ecrits == decimales) *--p = ',';
    } while (n != 0 || ecrits < decimales + (decimales > 0 ? 1 : 0));
    if (*p == ',') *--p = '0';
    if (negatif) *--p = '-';
    sortie.assign(p, fin);
}

void ecrire_millieme(std::string& sortie, double x) {
    // 2.3456 becomes 2346, written as "2,346".
    ecrire_decimal(sortie, static_cast<long long>(arrondi(x * 1000)), 3);
}

}  // namespace

void calculer_plancher(const entrees_plancher& e, sorties_plancher& s) {
    constexpr double pi = 3.141592;
    double volume = 0, surface = 0, somme = 0;
    double debut[30], longueur[30];
    for (int i = 1; i <= 29; ++i) {
        const double r1 = e.rayon[i] / 100.0, r2 = e.rayon[i + 1] / 100.0;
        const double dh = (e.hauteur[i] - e.hauteur[i + 1]) / 100.0;
        const double dr = r1 - r2;
        // The slice volume is π·dh/3·(r1²+r1·r2+r2²), and its surface is π(r1+r2) times the slant
        // length.
        volume = volume + ((r2 * r2 + r1 * r1) + r2 * r1) * ((dh * pi) / 3);
        surface = surface + ((r2 + r1) * pi) * std::sqrt(dh * dh + dr * dr);
        // Taken as a difference of quotients rather than reusing dh, which can round differently.
        const double dz = e.hauteur[i] / 100.0 - e.hauteur[i + 1] / 100.0;
        const double l = std::sqrt(dz * dz + dr * dr);
        // debut[i] is the cumulative meridian abscissa where segment i starts.
        debut[i] = somme;
        longueur[i] = l;
        somme = l + somme;
    }
    s.volume = volume;
    s.surface = surface;
    s.longueur_fuseau = somme * 100;
    ecrire_millieme(s.volume_texte, volume);
    ecrire_millieme(s.surface_texte, surface);
    ecrire_millieme(s.masse_texte, e.densite_surf * surface);

    // Bilan des masses, verdict et marge en grammes.
    double bilan = (e.rho_int - e.rho_ext) * volume;
    bilan = (e.densite_surf / 1000) * surface + bilan;
    bilan = e.charge / 1000 + bilan;
    // A verdict and a margin exist only when all four inputs are positive; a negative balance
    // means the balloon flies.
    const bool positives = e.densite_surf > 0 && e.rho_int > 0 && e.rho_ext > 0 && e.charge > 0;
    s.vole = positives && bilan < 0;
    s.marge_texte.clear();
    if (positives) {
        const double grammes = bilan * 1000;
        s.marge_texte = bilan < 0 ? "Marge : +" : "Il manque ";
        std::string nombre;
        ecrire_decimal(nombre,
                       static_cast<long long>(bilan < 0 ? std::floor(-grammes)
                                                        : std::max(1.0, std::ceil(grammes))),
                       0);
        s.marge_texte += nombre;
        s.marge_texte += " g";
    }

    // Stations, le segment courant avançant avec elles.
    const double longueur_m = s.longueur_fuseau / 100;
    const double dl = longueur_m / 50;
    double l = longueur_m;
    int segment = 1;
    int plus_grande = 0;
    for (int k = 1; k <= 50; ++k) {
        const double abscisse = longueur_m - l;
        int dernier = 0, trouve = 0;
        // The abscissa only grows, so the search resumes at the last segment found. Zero-length
        // segments are skipped, and the last non-empty one is used past the end.
        for (int i = segment; i <= 29; ++i) {
            if (longueur[i] == 0) continue;
            if (debut[i] + longueur[i] >= abscisse) {
                trouve = i;
                break;
            }
            dernier = i;
        }
        if (trouve == 0) trouve = dernier;
        if (trouve != 0) segment = trouve;
        // Radius of point 1 when no segment has length.
        double r = e.rayon[1] / 100.0;
        if (trouve > 0) {
            const double ra = e.rayon[trouve] / 100.0, rb = e.rayon[trouve + 1] / 100.0;
            const double t = std::clamp((abscisse - debut[trouve]) / longueur[trouve], 0.0, 1.0);
            r = ra + t * (rb - ra);
        }
        s.demi_largeur[k] = arrondi_16(((r * 628.3184) / e.nombre_fuseaux) / 2);
        s.position[k] = arrondi_16(l * 100);
        l = l - dl;
    }
    // The end stations are forced: the first has zero width at full length, the last uses
    // rayon[30] directly at position 0.
    s.demi_largeur[1] = 0;
    s.position[1] = arrondi_16(s.longueur_fuseau);
    s.demi_largeur[50] = arrondi_16(((e.rayon[30] * 6.283184) / e.nombre_fuseaux) / 2);
    s.position[50] = 0;
    for (int k = 1; k <= 50; ++k) plus_grande = std::max<int>(plus_grande, s.demi_largeur[k]);
    ecrire_millieme(s.hauteur_fuseau_texte, s.longueur_fuseau);
    ecrire_millieme(s.largeur_max_texte, 2.0 * plus_grande);
}

}  // namespace nacelix::banc
