// Suites d'événements de la fenêtre de conception : souris n'importe où,
// verrous, clic sur le verdict, valeurs par défaut, hauteurs, chargement d'une
// forme fournie. Les règles tiennent après chaque événement.
#include "commun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace nacelix;
    fuzz::preparer_dossier_travail();
    graphisme g;
    fuzz::ouvrir_conception(g);
    case_a_cocher graphisme::*const cases[] = {&graphisme::verrou_densite_toile,
                                               &graphisme::verrou_int, &graphisme::verrou_ext,
                                               &graphisme::verrou_charge_utile};
    fuzz::lecteur l(donnees, taille);
    while (!l.vide()) {
        const std::uint8_t code = l.octet();
        const char* nom = "?";
        switch (code % 9) {
            case 0:
                nom = "pression de la souris";
                g.Form_MouseDown(1 << (l.octet() % 3), 0, l.entier_16() / 1.0, l.entier_16() / 1.0);
                break;
            case 2: {
                nom = "clic sur un cercle";
                // Un clic gauche sur un point : le fuzzer atteint vite l'édition.
                const int k = 1 + l.octet() % 30;
                const forme_pleine& c = g.cercle_profil(k);
                g.Form_MouseDown(1, 0, c.gauche + c.largeur / 2 + l.octet() % 100,
                                 c.haut + c.hauteur / 2);
                g.Form_Click();
                break;
            }
            case 1: {
                nom = "mouvement de la souris";
                // La moitié du temps, près de la fenêtre : là où sont les points.
                const double x = code & 0x80 ? l.entier_16() : 4000 + l.entier_16() % 6000;
                const double y = code & 0x40 ? l.entier_16() : l.entier_16() % 7000;
                g.Form_MouseMove(0, 0, x, y);
                break;
            }
            case 3:
                nom = "clic";
                g.Form_Click();
                break;
            case 4: {
                nom = "case de verrou";
                case_a_cocher& c = g.*cases[l.octet() % 4];
                c.cocher(!c.coche());
                break;
            }
            case 5:
                nom = "clic sur le verdict";
                g.image_test_vol_Click();
                break;
            case 6:
                nom = "valeurs par défaut";
                g.reinit_Click();
                break;
            case 7:
                nom = "texte de hauteur";
                g.hauteur.saisir(l.texte(), 0);
                break;
            case 8: {
                nom = "chargement d'une forme";
                const int n = l.octet() % 7;
                (void)g.charger_forme(chemin_forme(static_cast<std::int16_t>(n == 6 ? -1 : n)));
                break;
            }
        }
        fuzz::exiger(g, nom);
    }
    return 0;
}
