#include "commun/evenements.h"

#include <stdexcept>

#include "conditions/materiaux.h"
#include "graphisme/graphisme.h"
#include "profil/forme.h"

namespace nacelix::tests {
namespace {

// Une forme écrite puis relue doit revenir à l'identique ; sinon l'événement
// lève une exception : le test qui l'a tiré échoue, le fuzzer s'arrête.
void exiger_meme_forme(const etat_conception& attendu, const etat_conception& relu,
                       const char* apres) {
    if (relu.hauteur_ballon != attendu.hauteur_ballon ||
        !(relu.points_profil == attendu.points_profil))
        throw std::logic_error(std::string("forme changée par ") + apres);
}

// Enregistre la forme dans FICHIERS/essai.nx et la relit.
void enregistrer_et_relire(const graphisme& g) {
    if (const resultat r = g.sauvegarder_forme(chemin_essai); !r)
        throw std::runtime_error(r.erreur);
    etat_conception relu;
    if (const resultat r = lire_forme(relu, chemin_essai); !r) throw std::runtime_error(r.erreur);
    exiger_meme_forme(g.etat, relu, "l'enregistrement");
}

// Ferme la fenêtre (la forme va dans tmp.nx) puis rouvre la dernière forme,
// comme le fait le choix des formes.
void fermer_et_rouvrir(graphisme& g) {
    const etat_conception avant = g.etat;
    if (const resultat r = g.Form_Unload(); !r) throw std::runtime_error(r.erreur);
    g.choix_formes_Form_Load();
    g.Form_Load();
    if (const ouverture o = g.Graphisme_Affich(0); !o.ouverte || !o.message.empty())
        throw std::runtime_error("réouverture : " + o.message);
    exiger_meme_forme(avant, g.etat, "la fermeture et la réouverture");
}

}  // namespace

std::int16_t lecteur_octets::entier_16() {
    const auto a = octet();
    const auto b = octet();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a | (b << 8)));
}

std::string lecteur_octets::texte() {
    std::string t;
    while (!vide() && *p_ != 0) t.push_back(static_cast<char>(*p_++));
    if (!vide()) ++p_;
    return t;
}

const char* appliquer_evenement(graphisme& g, lecteur_octets& l) {
    const std::uint8_t code = l.octet();
    switch (code % 16) {
        case 0:
            g.Form_MouseDown(1 << (l.octet() % 3), 0, l.entier_16(), l.entier_16());
            return "pression de la souris";
        case 1: {
            // La moitié du temps près des points, sinon n'importe où.
            const double x = code & 0x80 ? l.entier_16() : 4000 + l.entier_16() % 6000;
            const double y = code & 0x40 ? l.entier_16() : l.entier_16() % 7000;
            g.Form_MouseMove(0, 0, x, y);
            return "mouvement de la souris";
        }
        case 2: {
            // Un clic gauche sur un cercle : l'édition est vite atteinte.
            const forme_pleine& c = g.cercle_profil(1 + l.octet() % 30);
            g.Form_MouseDown(1, 0, c.gauche + c.largeur / 2 + l.octet() % 100,
                             c.haut + c.hauteur / 2);
            g.Form_Click();
            return "clic sur un cercle";
        }
        case 3:
            // Le relâchement d'abord, une fois sur deux : un glissement finit là.
            if (code & 0x80) g.Form_MouseUp(1, 0, l.entier_16(), l.entier_16());
            g.Form_Click();
            return "clic";
        case 4: {
            case_a_cocher* cases[] = {&g.verrou_densite_toile, &g.verrou_int, &g.verrou_ext,
                                      &g.verrou_charge_utile};
            case_a_cocher& c = *cases[l.octet() % 4];
            g.cocher(c, !c.coche());
            return "case de verrou";
        }
        case 5:
            g.image_test_vol_Click();
            return "clic sur le verdict";
        case 6:
            g.reinit_Click();
            return "valeurs par défaut";
        case 7:
            g.saisir(g.hauteur, l.texte(), 0);
            return "texte de hauteur";
        case 8: {
            const int n = l.octet() % 7;
            (void)g.charger_forme(chemin_forme(static_cast<std::int16_t>(n == 6 ? -1 : n)));
            return "chargement d'une forme";
        }
        case 9:
            // Au-delà des bornes aussi : le modèle ramène l'altitude à 0 … 5000 m.
            g.changer_altitude(l.entier_16() * (code & 0x80 ? 0.5 : 0.25));
            return "altitude du site";
        case 10: {
            const auto materiaux = materiaux_par_defaut();
            const std::size_t i = l.octet() % (materiaux.size() + 1);
            if (i == materiaux.size())
                g.retenir_materiau(std::nullopt);
            else
                g.choisir_materiau(materiaux[i]);
            return "choix d'un matériau";
        }
        case 11:
            enregistrer_et_relire(g);
            return "enregistrement de la forme";
        case 12:
            fermer_et_rouvrir(g);
            return "fermeture et réouverture";
        case 13:
            g.annuler();
            return evenement_annuler;
        case 14:
            g.retablir();
            return evenement_retablir;
        default:
            if (code & 0x80) {
                // Une flèche, avec Maj une fois sur deux : 1 ou 10 cm.
                const int pas = code & 0x40 ? 10 : 1;
                const int sens = l.octet() % 4;
                g.pousser_point(sens == 0   ? pas
                                : sens == 1 ? -pas
                                            : 0,
                                sens == 2   ? pas
                                : sens == 3 ? -pas
                                            : 0);
                return "flèche";
            }
            g.echapper();
            return "Échap";
    }
}

const char* appliquer_saisie(graphisme& g, lecteur_octets& l) {
    struct champ_nomme {
        champ_texte graphisme::*champ;
        const char* nom;
    };
    static constexpr champ_nomme champs[] = {
        {&graphisme::hauteur, "hauteur"},         {&graphisme::densite_surf, "densite_surf"},
        {&graphisme::nbr_fuseaux, "nbr_fuseaux"}, {&graphisme::temp_int, "temp_int"},
        {&graphisme::temp_ext, "temp_ext"},       {&graphisme::charge_utile, "charge_utile"}};
    const champ_nomme& c = champs[l.octet() % 6];
    const std::string texte = l.texte();
    // Un champ sur deux est quitté avant la saisie : les frappes d'un même
    // champ font une étape de l'historique jusqu'à ce qu'on le quitte.
    if (l.octet() % 2) g.clore_saisie();
    g.saisir(g.*c.champ, texte, static_cast<int>(texte.size()));
    return c.nom;
}

}  // namespace nacelix::tests
