// Gestionnaires des champs de saisie et des cases de verrou.
#include <cstdlib>

#include "chaines/chaines.h"
#include "graphisme/graphisme.h"
#include "physique/physique.h"
#include "verrous/verrous.h"

namespace nacelix {

// Le texte nettoyé est réécrit dans le champ : s'il diffère, le gestionnaire
// s'exécute une fois de plus, imbriqué, sur le texte propre.
void graphisme::etape_nettoyage(champ_texte& champ) {
    champ.ecrire(nettoyer_saisie(champ.texte()));
}

void graphisme::hauteur_Change() {
    etape_nettoyage(hauteur);
    if (!entree_incomplete(hauteur.texte())) changer_hauteur();
    hauteur.placer_curseur_fin();
}

void graphisme::densite_surf_Change() {
    etape_nettoyage(densite_surf);
    if (const auto v = lire_reel(densite_surf.texte())) {
        if (*v < 0) {
            densite_surf.fond = couleurs::rouge;
            densite_surf.ecrire("0");
        } else {
            densite_surf.fond = couleurs::blanc;
            if (*v > 10000) densite_surf.ecrire("10000");
        }
        calculer_tout();
    }
    densite_surf.placer_curseur_fin();
}

void graphisme::nbr_fuseaux_Change() {
    if (nbr_fuseaux.texte().empty()) return;
    etape_nettoyage(nbr_fuseaux);
    const auto n = lire_entier_16(nbr_fuseaux.texte());
    if (!n) return;
    // Une grandeur hors de 16 bits finit à 32, comme toute valeur au-dessus.
    nbr_fuseaux.ecrire(n->deborde ? "32" : texte_entier(std::abs(static_cast<int>(n->valeur))));
    if (const auto v = lire_reel(nbr_fuseaux.texte()); v && *v > 32) nbr_fuseaux.ecrire("32");
    if (const auto v = lire_reel(nbr_fuseaux.texte()); v && *v < 1) nbr_fuseaux.ecrire("1");
    tracer_fuseau();
}

void graphisme::temperature_Change(champ_texte& temperature, champ_texte& densite) {
    etape_nettoyage(temperature);
    if (const auto v = lire_reel(temperature.texte())) {
        if (*v < 0) {
            temperature.fond = couleurs::cyan_clair;
            if (*v < -60) temperature.ecrire("-60");
        } else {
            temperature.fond = couleurs::blanc;
            if (*v > 200) temperature.ecrire("200");
        }
        if (lire_reel(temperature.texte())) {
            ecrire_densite(temperature, densite);
            calculer_tout();
        }
    }
    temperature.placer_curseur_fin();
}

// Masse volumique de l'air à la température du champ, à l'altitude du site ;
// une entrée incomplète laisse la densité telle quelle.
void graphisme::ecrire_densite(const champ_texte& temperature, champ_texte& densite) {
    if (const auto t = lire_reel(temperature.texte()))
        densite.ecrire(texte_reel(arrondi_millieme(densite_air(*t, rapport_pression_site()))));
}

void graphisme::temp_int_Change() {
    temperature_Change(temp_int, densite_int_vol);
    verifier_limite_temperature();
}

void graphisme::temp_ext_Change() {
    temperature_Change(temp_ext, densite_ext_vol);
}

void graphisme::charge_utile_Change() {
    etape_nettoyage(charge_utile);
    if (const auto v = lire_reel(charge_utile.texte())) {
        // Une charge négative reste telle quelle, signalée en rouge.
        charge_utile.fond = *v < 0 ? couleurs::rouge : couleurs::blanc;
        calculer_tout();
    }
    charge_utile.placer_curseur_fin();
}

void graphisme::clic_verrou(case_a_cocher& boite, champ_texte& champ, std::int16_t numero) {
    champ.actif = !boite.coche();
    basculer_verrou(etat, numero, boite.coche());
}

void graphisme::verrou_densite_toile_Click() {
    clic_verrou(verrou_densite_toile, densite_surf, 1);
}
void graphisme::verrou_int_Click() {
    clic_verrou(verrou_int, temp_int, 2);
}
void graphisme::verrou_ext_Click() {
    clic_verrou(verrou_ext, temp_ext, 3);
}
void graphisme::verrou_charge_utile_Click() {
    clic_verrou(verrou_charge_utile, charge_utile, 4);
}

}  // namespace nacelix
