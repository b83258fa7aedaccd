// Chaîne de recalcul, test de vol, calcul des verrous et changement de hauteur.
#include <cmath>

#include "calculs/calculs.h"
#include "chaines/chaines.h"
#include "graphisme/graphisme.h"
#include "physique/physique.h"

namespace nacelix {
namespace {

// Forme affichée d'un réel calculé : arrondi au millième.
std::string affiche(double x) {
    return texte_reel(arrondi_millieme(x));
}

}  // namespace

void graphisme::calculer_tout() {
    calculer_volume(etat);
    volume.ecrire(affiche(etat.volume_enveloppe));
    calculer_surface(etat);
    surface.ecrire(affiche(etat.surface_enveloppe));
    calculer_masse_toile();
    tester_vol();
    calculer_longueur_fuseau(etat);
    maj_echelle_fuseau(etat);
    tracer_fuseau();
}

void graphisme::afficher_hauteur() {
    hauteur.ecrire(texte_reel(etat.hauteur_ballon / 100));
}

void graphisme::calculer_masse_toile() {
    // Une densité en cours de saisie ("", "-", ",") laisse la masse affichée.
    const auto densite = lire_reel(densite_surf.texte());
    if (!densite) return;
    masse_toile.ecrire(affiche(masse_de_toile(*densite, etat.surface_enveloppe)));
}

void graphisme::charger_verdict(std::string_view chemin) {
    image_test_vol.assign(chemin);
    ++chargements_verdict;
}

void graphisme::tester_vol() {
    const auto sigma = lire_reel(densite_surf.texte());
    const auto rho_int = lire_reel(densite_int_vol.texte());
    const auto rho_ext = lire_reel(densite_ext_vol.texte());
    const auto charge = lire_reel(charge_utile.texte());
    // Un champ sans valeur laisse le verdict tel quel.
    if (!sigma || !rho_int || !rho_ext || !charge) return;
    const verdict_vol v = evaluer_vol(*sigma, *rho_int, *rho_ext, *charge, etat.volume_enveloppe,
                                      etat.surface_enveloppe);
    charger_verdict(v == verdict_vol::vole ? icone_oui : icone_non);
}

void graphisme::resoudre_verrou() {
    if (etat.nombre_verrous_fermes != 3) {
        if (message)
            message(std::string(etat.nombre_verrous_fermes == 4 ? message_aucun_verrou
                                                                : message_trop_de_verrous));
        return;
    }
    for (const champ_texte* c :
         {&hauteur, &densite_surf, &temp_int, &charge_utile, &densite_int_vol, &densite_ext_vol}) {
        if (!lire_reel(c->texte())) {
            if (message) message(std::string(message_champ_vide));
            return;
        }
    }
    int ouvert = 0;
    for (int j = 1; j <= 4 && ouvert == 0; ++j)
        if (etat.etat_verrous[j] == faux) ouvert = j;
    if (ouvert == 0) {
        tester_vol();
        return;
    }
    // Toutes les lectures avant la première écriture.
    donnees_verrou d;
    d.densite_surf = *lire_reel(densite_surf.texte());
    d.rho_int = *lire_reel(densite_int_vol.texte());
    d.rho_ext = *lire_reel(densite_ext_vol.texte());
    d.charge = *lire_reel(charge_utile.texte());
    d.volume = lire_reel(volume.texte()).value_or(0);
    d.surface = lire_reel(surface.texte()).value_or(0);
    // Un diviseur nul ou un résultat non fini ne change aucun champ.
    if (const auto x = resoudre_grandeur(ouvert, d)) {
        switch (ouvert) {
            case 1:
                densite_surf.ecrire(affiche(*x));
                break;
            case 4:
                charge_utile.ecrire(affiche(*x));
                break;
            default: {
                const double t = temperature_air(*x, rapport_pression_site());
                if (*x == 0 || !std::isfinite(t)) break;
                champ_texte& densite = ouvert == 2 ? densite_int_vol : densite_ext_vol;
                champ_texte& temperature = ouvert == 2 ? temp_int : temp_ext;
                densite.ecrire(affiche(*x));
                temperature.ecrire(affiche(t));
                break;
            }
        }
    }
    tester_vol();
}

void graphisme::changer_hauteur() {
    const auto lu = lire_reel(hauteur.texte());
    if (!lu) return;
    double t = *lu;
    if (t == 0) {
        hauteur.ecrire(texte_reel(etat.hauteur_ballon / 100));
    } else {
        if (t < 0) {
            t = -t;
            hauteur.ecrire(texte_reel(t));
        }
        if (t > 10) {
            t = 10;
            hauteur.ecrire("10");
        }
        if (t < 1) hauteur.ecrire("1");
    }
    const auto relu = lire_reel(hauteur.texte());
    if (!relu) return;

    // Des points posés depuis le dernier changement de hauteur (lecture d'un
    // fichier, point déplacé) deviennent la nouvelle référence.
    if (!reference_valide_ || !(etat.points_profil == apres_changement_.points) ||
        etat.hauteur_ballon != apres_changement_.hauteur) {
        reference_ = {etat.points_profil, etat.hauteur_ballon};
        reference_valide_ = true;
    }
    etat.hauteur_ballon = arrondi_16(*relu * 100);
    const double e_ref = etat.cadre_profil.hauteur_cadre / reference_.hauteur;
    maj_echelle_profil(etat);
    tracer_echelle_profil();
    const double facteur = e_ref / etat.echelle_profil;
    for (int i = 1; i <= 30; ++i) {
        etat.points_profil[i].rayon = arrondi_16(facteur * reference_.points[i].rayon);
        etat.points_profil[i].hauteur = arrondi_16(facteur * reference_.points[i].hauteur);
    }
    apres_changement_ = {etat.points_profil, etat.hauteur_ballon};
    calculer_tout();
}

}  // namespace nacelix
