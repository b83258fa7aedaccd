// Chaîne de recalcul, test de vol, calcul des verrous et changement de hauteur.
#include <algorithm>
#include <cmath>
#include <optional>

#include "calculs/calculs.h"
#include "chaines/chaines.h"
#include "fuseau/fuseau.h"
#include "graphisme/graphisme.h"
#include "physique/physique.h"

namespace nacelix {
namespace {

// Forme affichée d'un réel calculé : arrondi au millième.
std::string affiche(double x) {
    return texte_millieme(x);
}

// Bilan en kg (négatif : le ballon vole) en grammes de marge ou de manque ;
// arrondi du côté prudent, pour qu'un manque ne s'affiche jamais « 0 g ».
std::string texte_marge(double bilan_kg) {
    const double grammes = bilan_kg * 1000;
    if (!std::isfinite(grammes)) return {};
    if (bilan_kg < 0) return "Marge : +" + texte_reel(std::floor(-grammes)) + " g";
    return "Il manque " + texte_reel(std::max(1.0, std::ceil(grammes))) + " g";
}

// Une valeur calculée hors des limites de son champ : soit le ballon ne peut
// pas voler (il faudrait une toile de poids négatif, un air intérieur plus
// léger que le vide ou plus chaud que 200 °C, un air extérieur plus froid que
// −60 °C), soit le bilan le porterait au-delà de la limite du champ (avec une
// charge négative, par exemple) ; le texte dit la valeur calculée.
struct resultat_borne {
    bool impossible = false;
    std::string texte;
};

std::optional<resultat_borne> resultat_hors_champ(int verrou, double x, double rapport_pression) {
    if (verrou == 1) {
        if (x < 0)
            return resultat_borne{true, "il faudrait une toile de densité " + affiche(x) +
                                            " g/m2, plus légère que rien"};
        if (x > 10000)
            return resultat_borne{
                false, "une toile de densité " + affiche(x) + " g/m2, au-delà de 10000 g/m2"};
        return std::nullopt;
    }
    if (verrou != 2 && verrou != 3) return std::nullopt;
    const std::string air = verrou == 2 ? "un air intérieur" : "un air extérieur";
    if (x <= 0)
        return resultat_borne{true, "il faudrait " + air + " de densité " + affiche(x) +
                                        " kg/m3, plus léger que le vide"};
    const double t = temperature_air(x, rapport_pression);
    const std::string calcule = air + " à " + affiche(t) + " °C";
    // L'air intérieur trop chaud ou l'air extérieur trop froid : le ballon ne vole pas.
    const bool trop_chaud = t > 200, trop_froid = t < -60;
    if (!trop_chaud && !trop_froid) return std::nullopt;
    const std::string limite = trop_chaud ? ", au-delà de 200 °C" : ", en dessous de -60 °C";
    const bool impossible = verrou == 2 ? trop_chaud : trop_froid;
    return resultat_borne{impossible, (impossible ? "il faudrait " : "") + calcule + limite};
}

const char* nom_grandeur(int verrou) {
    switch (verrou) {
        case 1:
            return "la densité de la toile";
        case 2:
            return "l'air intérieur";
        case 3:
            return "l'air extérieur";
        default:
            return "la charge utile";
    }
}

// La grandeur que le calcul du verrou a écrite, telle que son champ la montre :
// « Charge utile calculée : −2085,44 g ».
std::string texte_grandeur_calculee(const graphisme& g, int verrou) {
    const auto nombre = [](const champ_texte& c) { return nombre_dans_une_phrase(c.texte()); };
    switch (verrou) {
        case 1:
            return "Densité de la toile calculée : " + nombre(g.densite_surf) + " g/m²";
        case 2:
            return "Température intérieure calculée : " + nombre(g.temp_int) + " °C (densité " +
                   nombre(g.densite_int_vol) + " kg/m³)";
        case 3:
            return "Température extérieure calculée : " + nombre(g.temp_ext) + " °C (densité " +
                   nombre(g.densite_ext_vol) + " kg/m³)";
        default:
            return "Charge utile calculée : " + nombre(g.charge_utile) + " g";
    }
}

}  // namespace

void graphisme::calculer_tout() {
    calculer_volume(etat);
    volume.ecrire(affiche(etat.volume_enveloppe));
    calculer_surface(etat);
    surface.ecrire(affiche(etat.surface_enveloppe));
    calculer_masse_toile();
    tester_vol();
    // Les longueurs des segments servent à la longueur du fuseau et à ses stations.
    const abscisses_profil abscisses = calculer_abscisses(etat);
    etat.longueur_fuseau = longueur_profil_cm(abscisses);
    maj_echelle_fuseau(etat);
    tracer_fuseau(abscisses);
}

void graphisme::afficher_hauteur() {
    hauteur.ecrire(texte_reel(etat.hauteur_ballon / 100));
}

void graphisme::calculer_masse_toile() {
    // Une densité en cours de saisie ("", "-", ",") laisse la masse affichée.
    const auto densite = densite_surf.valeur();
    if (!densite) return;
    masse_toile.ecrire(affiche(masse_de_toile(*densite, etat.surface_enveloppe)));
}

void graphisme::charger_verdict(std::string_view chemin) {
    image_test_vol.assign(chemin);
    ++chargements_verdict;
}

void graphisme::tester_vol() {
    const auto sigma = densite_surf.valeur();
    const auto rho_int = densite_int_vol.valeur();
    const auto rho_ext = densite_ext_vol.valeur();
    const auto charge = charge_utile.valeur();
    // Un champ sans valeur laisse le verdict tel quel.
    if (!sigma || !rho_int || !rho_ext || !charge) return;
    const verdict_vol v = evaluer_vol(*sigma, *rho_int, *rho_ext, *charge, etat.volume_enveloppe,
                                      etat.surface_enveloppe);
    charger_verdict(v == verdict_vol::vole ? icone_oui : icone_non);
    // Le verdict refuse une donnée qui n'est pas positive : la marge n'aurait
    // alors pas de sens, et le bilan pourrait la dire bonne.
    const bool donnees_positives = *sigma > 0 && *rho_int > 0 && *rho_ext > 0 && *charge > 0;
    marge_vol = donnees_positives
                    ? texte_marge(bilan_vol(*rho_int, *rho_ext, *sigma, *charge,
                                            etat.volume_enveloppe, etat.surface_enveloppe))
                    : std::string();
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
    // Un diviseur nul ou un résultat non fini ne change aucun champ ; une
    // valeur que le champ ramène à sa limite est dite, après le verdict.
    const auto x = resoudre_grandeur(ouvert, d);
    const bool reel =
        x && (ouvert == 1 || ouvert == 4 ||
              (*x != 0 && std::isfinite(temperature_air(*x, rapport_pression_site()))));
    const auto borne =
        reel ? resultat_hors_champ(ouvert, *x, rapport_pression_site()) : std::nullopt;
    if (reel) {
        switch (ouvert) {
            case 1:
                densite_surf.ecrire(affiche(*x));
                break;
            case 4:
                charge_utile.ecrire(affiche(*x));
                break;
            default: {
                champ_texte& densite = ouvert == 2 ? densite_int_vol : densite_ext_vol;
                champ_texte& temperature = ouvert == 2 ? temp_int : temp_ext;
                densite.ecrire(affiche(*x));
                temperature.ecrire(affiche(temperature_air(*x, rapport_pression_site())));
                break;
            }
        }
    }
    tester_vol();
    if (!reel) {
        if (message)
            message(std::string("Le ballon ne peut pas voler ainsi : le calcul de ") +
                    nom_grandeur(ouvert) +
                    " ne donne pas de valeur réelle. Le champ est inchangé.");
        return;
    }
    if (borne) {
        const champ_texte* const champs[] = {&densite_surf, &temp_int, &temp_ext, &charge_utile};
        const std::string montre = " Le champ montre " + champs[ouvert - 1]->texte() + ".";
        if (borne->impossible && message)
            message("Le ballon ne peut pas voler ainsi : " + borne->texte + "." + montre);
        if (!borne->impossible && avertissement)
            avertissement("Le calcul du verrou donne " + borne->texte +
                          ", hors des limites du champ." + montre);
        if (borne->impossible) return;
    } else if (information) {
        information(texte_grandeur_calculee(*this, ouvert));
    }
    // Un air intérieur calculé plus chaud que ne le supporte le matériau
    // choisi : le champ le montre tel quel, le texte dit de combien il dépasse.
    if (ouvert == 2 && avertissement) {
        const double t = temperature_air(*x, rapport_pression_site());
        if (const std::string ecart = ecart_limite_materiau(t); !ecart.empty())
            avertissement("Le calcul du verrou donne un air intérieur à " + affiche(t) +
                          " °C : " + ecart + ".");
    }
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
