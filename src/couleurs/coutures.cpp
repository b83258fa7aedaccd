// Coutures des panneaux : vérification et listes produites.
#include "couleurs/coutures.h"

#include <algorithm>
#include <cmath>

#include "chaines/chaines.h"
#include "couleurs/habillage.h"

namespace nacelix {
namespace {

// « 12,5 cm » : au mm près, comme les coutures sont gardées.
std::string cm(double x) {
    // Rounds to the tenth of a cm, i.e. the mm, before formatting.
    return texte_reel(std::round(x * 10) / 10) + " cm";
}

// Les coutures sont gardées au mm : 4,1 − 3,1 vaut 1 cm, pas un peu moins.
constexpr double tolerance = 1e-6;

double au_mm(double x) {
    return std::round(x * 10) / 10;
}

coutures_calculees erreur(std::string texte) {
    return {{}, std::move(texte)};
}

// Des coutures régulières pour n panneaux.
coutures_calculees panneaux_egaux(std::size_t n, double longueur) {
    // Seams at k·L/n for k = 1 … n−1: n = 3 and L = 250 give 83.3 and 166.7; n = 1 gives none. The
    // result still goes through verification.
    std::vector<double> c;
    for (std::size_t k = 1; k < n; ++k)
        c.push_back(au_mm(longueur * static_cast<double>(k) / static_cast<double>(n)));
    return verifier_coutures(std::move(c), longueur);
}

}  // namespace

double longueur_meridien(const points_profil_t& points) {
    double s = 0;
    // Sums the segment lengths between points 1 and taille().
    for (int k = 1; k < points_profil_t::taille(); ++k)
        s += std::hypot(points[k + 1].rayon - points[k].rayon,
                        points[k + 1].hauteur - points[k].hauteur);
    return s;
}

coutures_calculees verifier_coutures(std::vector<double> coutures, double longueur) {
    // Checks run in order: count, finiteness, then on the sorted list the bottom edge, the tip and
    // the previous seam. The first failure is reported. The tolerance lets a gap of exactly 1 cm
    // pass despite mm rounding.
    if (coutures.size() > coutures_max)
        return erreur("Au plus " + std::to_string(coutures_max) + " coutures (" +
                      std::to_string(coutures.size()) + " demandées).");
    for (const double c : coutures)
        if (!std::isfinite(c)) return erreur("Une couture doit être un nombre de cm.");
    std::ranges::sort(coutures);
    for (std::size_t k = 0; k < coutures.size(); ++k) {
        const double c = coutures[k];
        if (c < ecart_min_couture - tolerance)
            return erreur("Couture à " + cm(c) +
                          " refusée : à moins de 1 cm du bord bas du fuseau.");
        if (c > longueur - ecart_min_couture + tolerance)
            return erreur("Couture à " + cm(c) +
                          " refusée : à moins de 1 cm de la pointe du fuseau (" + cm(longueur) +
                          ").");
        if (k > 0 && c - coutures[k - 1] < ecart_min_couture - tolerance)
            return erreur("Couture à " + cm(c) + " refusée : à moins de 1 cm de la couture à " +
                          cm(coutures[k - 1]) + ".");
    }
    return {std::move(coutures), {}};
}

coutures_calculees coutures_panneaux_egaux(int panneaux, double longueur) {
    if (panneaux < 1 || panneaux > static_cast<int>(coutures_max) + 1)
        return erreur("De 1 à " + std::to_string(coutures_max + 1) + " panneaux.");
    return panneaux_egaux(static_cast<std::size_t>(panneaux), longueur);
}

coutures_calculees coutures_longueur_max(double longueur_max, double longueur) {
    // Written as !(>=) so that NaN is rejected too.
    if (!(longueur_max >= 2 * ecart_min_couture)) return erreur("Des panneaux d'au moins 2 cm.");
    // The −1e-9 keeps an exact ratio from rounding up: L = 300 and a maximum of 100 give 3 panels,
    // not 4. A zero length gives 0, raised to 1 below.
    const double n = std::ceil(longueur / longueur_max - 1e-9);
    if (n > static_cast<double>(coutures_max) + 1)
        return erreur("Il faudrait " + texte_reel(n) + " panneaux d'au plus " + cm(longueur_max) +
                      " : au plus " + std::to_string(coutures_max + 1) + ".");
    return panneaux_egaux(static_cast<std::size_t>(std::max(n, 1.0)), longueur);
}

std::string texte_coutures(const std::vector<double>& coutures) {
    std::string t;
    for (const double c : coutures) t += (t.empty() ? "" : " ; ") + texte_reel(c);
    return t;
}

coutures_calculees lire_coutures(const std::string& texte) {
    std::vector<double> c;
    std::string mot;
    // Empty words from repeated separators are skipped. A word must come out of nettoyer_saisie
    // unchanged after '.' becomes ','. No range check here; verifier_coutures does that.
    const auto finir_mot = [&]() -> bool {
        if (mot.empty()) return true;
        std::string propre = mot;
        std::ranges::replace(propre, '.', ',');
        const auto v = nettoyer_saisie(propre) == propre ? lire_reel(propre) : std::nullopt;
        if (!v) return false;
        c.push_back(*v);
        mot.clear();
        return true;
    };
    for (const char ch : texte) {
        if (ch == ';' || ch == ' ' || ch == '\t') {
            if (!finir_mot()) return erreur(cite(mot) + " n'est pas un nombre de cm.");
            continue;
        }
        mot += ch;
    }
    if (!finir_mot()) return erreur(cite(mot) + " n'est pas un nombre de cm.");
    return {std::move(c), {}};
}

}  // namespace nacelix
