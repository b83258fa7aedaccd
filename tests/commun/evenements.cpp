#include "commun/evenements.h"

#include "conditions/materiaux.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {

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
    switch (code % 11) {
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
            g.Form_Click();
            return "clic";
        case 4: {
            case_a_cocher* cases[] = {&g.verrou_densite_toile, &g.verrou_int, &g.verrou_ext,
                                      &g.verrou_charge_utile};
            case_a_cocher& c = *cases[l.octet() % 4];
            c.cocher(!c.coche());
            return "case de verrou";
        }
        case 5:
            g.image_test_vol_Click();
            return "clic sur le verdict";
        case 6:
            g.reinit_Click();
            return "valeurs par défaut";
        case 7:
            g.hauteur.saisir(l.texte(), 0);
            return "texte de hauteur";
        case 8:
            // Au-delà des bornes aussi : le modèle ramène l'altitude à 0 … 5000 m.
            g.changer_altitude(l.entier_16() * (code & 0x80 ? 0.5 : 0.25));
            return "altitude du site";
        case 9: {
            const auto materiaux = materiaux_par_defaut();
            const std::size_t i = l.octet() % (materiaux.size() + 1);
            if (i == materiaux.size())
                g.retenir_materiau(std::nullopt);
            else
                g.choisir_materiau(materiaux[i]);
            return "choix d'un matériau";
        }
        default: {
            const int n = l.octet() % 7;
            (void)g.charger_forme(chemin_forme(static_cast<std::int16_t>(n == 6 ? -1 : n)));
            return "chargement d'une forme";
        }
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
    (g.*c.champ).saisir(texte, static_cast<int>(texte.size()));
    return c.nom;
}

}  // namespace nacelix::tests
