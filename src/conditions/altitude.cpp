#include "conditions/altitude.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chaines/chaines.h"

namespace nacelix {

double rapport_pression(double altitude) {
    // Au niveau de la mer, f vaut 1 exactement : les densités restent celles
    // de la loi des gaz parfaits à pression fixe, au bit près.
    if (altitude == 0) return 1.0;
    return std::pow(1 - 2.25577e-5 * altitude, 5.25588);
}

double pression_hpa(double altitude) {
    return pression_niveau_mer * rapport_pression(altitude);
}

std::optional<double> lire_nombre_strict(std::string_view texte) {
    // Le nettoyage de la saisie ne doit rien retirer : « 15m », « 1e3 » ou
    // « 1,2,3 » ne sont pas des nombres ici.
    std::string attendu(texte);
    std::replace(attendu.begin(), attendu.end(), '.', ',');
    if (nettoyer_saisie(texte) != attendu) return std::nullopt;
    const auto v = lire_reel(attendu);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return *v + 0.0;  // -0 devient 0
}

std::optional<double> lire_altitude(std::string_view texte) {
    const auto v = lire_nombre_strict(texte);
    if (!v || *v < 0 || *v > altitude_maximale) return std::nullopt;
    return v;
}

}  // namespace nacelix
