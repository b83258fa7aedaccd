// Conditions de vol : altitude du site de lancement et matériau de l'enveloppe.
#include "chaines/chaines.h"
#include "conditions/altitude.h"
#include "graphisme/graphisme.h"

namespace nacelix {
namespace {

std::string nombre(double x) {
    return texte_reel(arrondi_millieme(x));
}

}  // namespace

double graphisme::rapport_pression_site() const {
    return rapport_pression(altitude);
}

void graphisme::changer_altitude(double metres) {
    // Les appelants vérifient la saisie ; la borne garde l'état sain quoi qu'il arrive.
    if (!(metres > 0))
        metres = 0;
    else if (metres > altitude_maximale)
        metres = altitude_maximale;
    // Une étape de l'historique quand une conception est ouverte.
    action("altitude du site", [&] {
        altitude = metres;
        // Sans conception ouverte, l'ouverture (init) partira de cette altitude.
        if (!conception_ouverte_) return;
        ecrire_densite(temp_int, densite_int_vol);
        ecrire_densite(temp_ext, densite_ext_vol);
        calculer_tout();
    });
}

void graphisme::choisir_materiau(const materiau& m) {
    action("matériau de l'enveloppe", [&] {
        retenir_materiau(m);
        if (conception_ouverte_) densite_surf.ecrire(nombre(m.grammage));
    });
}

void graphisme::retenir_materiau(std::optional<materiau> m) {
    action("matériau de l'enveloppe", [&] {
        materiau_choisi = std::move(m);
        verifier_limite_temperature();
    });
}

// Une entrée incomplète garde l'alerte telle quelle, comme les couleurs de fond.
void graphisme::verifier_limite_temperature() {
    if (!materiau_choisi) {
        temp_int.alerte = false;
        return;
    }
    if (const auto t = lire_reel(temp_int.texte()))
        temp_int.alerte = *t > materiau_choisi->temperature_max;
}

std::string graphisme::texte_altitude() const {
    if (altitude == 0) return {};
    return "Altitude du site : " + nombre(altitude) + " m (" + nombre(pression_hpa(altitude)) +
           " hPa)";
}

std::string graphisme::ecart_limite_materiau(double t) const {
    if (!materiau_choisi || !(t > materiau_choisi->temperature_max)) return {};
    return nombre(t - materiau_choisi->temperature_max) +
           " °C au-dessus de la limite indicative de « " + materiau_choisi->nom + " » (" +
           nombre(materiau_choisi->temperature_max) + " °C)";
}

std::string graphisme::texte_depassement_temperature(double t) const {
    const std::string ecart = ecart_limite_materiau(t);
    if (ecart.empty()) return {};
    return "Air intérieur à " + nombre(t) + " °C : " + ecart;
}

std::string graphisme::texte_alerte_temperature() const {
    if (!temp_int.alerte) return {};
    const auto t = lire_reel(temp_int.texte());
    return t ? texte_depassement_temperature(*t) : std::string();
}

std::string graphisme::texte_conditions() const {
    const std::string a = texte_altitude();
    const std::string b = texte_alerte_temperature();
    if (a.empty() || b.empty()) return a + b;
    return a + " — " + b;
}

}  // namespace nacelix
