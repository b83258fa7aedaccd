// Annuler et rétablir : chaque genre d'action de l'utilisateur fait une étape ;
// annuler remet exactement la conception d'avant (points, champs, verrous,
// verdict, dessins), rétablir exactement celle d'après. Échap repose le point
// porté là où il a été pris, sans étape.
#include <gtest/gtest.h>

#include <functional>

#include "commun/invariants.h"
#include "conception_ouverte.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

// Button values passed to Form_MouseDown by these tests.
constexpr int gauche = 1, droit = 2;

// Returns the middle of the circle drawn for profile point `i`, so a click there lands on the
// point.
std::pair<double, double> centre(const graphisme& g, int i) {
    const forme_pleine& c = g.cercle_profil(i);
    return {c.gauche + c.largeur / 2, c.haut + c.hauteur / 2};
}

// A left press and click on point `i`. The helper fails the test if that does not select the
// point.
void prendre(graphisme& g, int i) {
    const auto [x, y] = centre(g, i);
    g.Form_MouseDown(gauche, 0, x, y);
    g.Form_Click();
    ASSERT_EQ(g.etat.point_selectionne, i);
}

// Clicks at the pointer's current position as kept in `etat`, so the click does not move anything.
void cliquer(graphisme& g, int bouton) {
    g.Form_MouseDown(bouton, 0, g.etat.souris_x, g.etat.souris_y);
    g.Form_Click();
}

// Frappe après frappe, comme au clavier : « 7 », « 75 », « 750 ».
void taper(graphisme& g, champ_texte& champ, const std::string& texte) {
    // Each prefix is sent with the cursor at its end; n counts bytes, which equals characters for
    // the ASCII texts used here.
    for (std::size_t n = 1; n <= texte.size(); ++n)
        g.saisir(champ, texte.substr(0, n), static_cast<int>(n));
}

// `agir` is the action under test. `preparer` runs before the step count and snapshot are taken,
// so its own steps are not counted.
struct cas_action {
    const char* nom;
    std::function<void(graphisme&)> agir;
    std::function<void(graphisme&)> preparer = [](graphisme&) {};
};

class Historique : public testing::TestWithParam<cas_action> {};

TEST_P(Historique, UneEtapeQueAnnulerDefaitEtQueRetablirRefait) {
    conception_ouverte c{numero_forme{2}};
    graphisme& g = c.g;
    // Setup runs first, so `etapes` and `avant` describe the state just before the action.
    GetParam().preparer(g);
    const std::size_t etapes = g.historique_conception().nombre_annulations();
    const instantane_edition avant = g.capturer();
    const auto textes_avant = textes_champs(g);

    GetParam().agir(g);
    // Exactly one step per action: typing "750" is three keystrokes but still one step.
    ASSERT_EQ(g.historique_conception().nombre_annulations(), etapes + 1);
    const instantane_edition apres = g.capturer();
    // Guards against an action that changes nothing, which would make the undo check pass
    // trivially.
    ASSERT_FALSE(apres == avant) << "l'action ne change rien";

    // Undo must restore the snapshot and the field texts, leave `verifier_conception` reporting
    // nothing (an empty string), and offer a redo label.
    ASSERT_TRUE(g.annuler());
    EXPECT_TRUE(g.capturer() == avant);
    EXPECT_EQ(textes_champs(g), textes_avant);
    EXPECT_EQ(verifier_conception(g), "");
    EXPECT_FALSE(g.historique_conception().libelle_retablissement().empty());

    // Redo must give the "after" snapshot back, leave the count as it was after the action, and
    // leave nothing more to redo.
    ASSERT_TRUE(g.retablir());
    EXPECT_TRUE(g.capturer() == apres);
    EXPECT_EQ(verifier_conception(g), "");
    EXPECT_EQ(g.historique_conception().nombre_annulations(), etapes + 1);
    EXPECT_FALSE(g.historique_conception().peut_retablir());
}

INSTANTIATE_TEST_SUITE_P(
    GenresDAction, Historique,
    testing::Values(
        cas_action{"point_porte_de_la_prise_au_lacher",
                   [](graphisme& g) {
                       // Take point 15, drag it through two moves, then drop it with a right
                       // click; the whole drag is one step.
                       prendre(g, 15);
                       const auto [x, y] = centre(g, 15);
                       g.Form_MouseMove(0, 0, x + 150, y);
                       g.Form_MouseMove(0, 0, x + 300, y + 20);
                       cliquer(g, droit);
                   }},
        cas_action{"changement_de_hauteur", [](graphisme& g) { taper(g, g.hauteur, "4,5"); }},
        cas_action{"frappes_dans_la_charge", [](graphisme& g) { taper(g, g.charge_utile, "750"); }},
        cas_action{"nombre_de_fuseaux", [](graphisme& g) { taper(g, g.nbr_fuseaux, "8"); }},
        cas_action{"temperature_sous_zero", [](graphisme& g) { taper(g, g.temp_int, "-5"); },
                   [](graphisme& g) { g.cocher(g.verrou_int, false); }},
        cas_action{"case_de_verrou", [](graphisme& g) { g.cocher(g.verrou_ext, false); }},
        cas_action{"valeurs_par_defaut", [](graphisme& g) { g.reinit_Click(); },
                   [](graphisme& g) {
                       // Gives "valeurs par défaut" something to reset: unlocked inside, locked
                       // payload, inside temperature 45.
                       g.cocher(g.verrou_int, false);
                       g.cocher(g.verrou_charge_utile, true);
                       taper(g, g.temp_int, "45");
                   }},
        cas_action{"calcul_du_verrou_ouvert", [](graphisme& g) { g.image_test_vol_Click(); }},
        cas_action{"forme_chargee",
                   [](graphisme& g) { ASSERT_TRUE(g.charger_forme(".\\FICHIERS\\forme4.nx")); }},
        cas_action{"motif_de_couleurs",
                   [](graphisme& g) {
                       g.appliquer_motif(motif::spirale, {1, 2, 3});
                   }},
        cas_action{"piece_peinte",
                   [](graphisme& g) { g.peindre(3, 0, 1, graphisme::portee_peinture::piece); }},
        cas_action{"coutures_des_panneaux",
                   [](graphisme& g) { ASSERT_EQ(g.poser_panneaux_egaux(4), ""); }},
        cas_action{"couleur_de_la_palette",
                   [](graphisme& g) { ASSERT_EQ(g.retirer_couleur(0), ""); }}),
    [](const auto& info) { return std::string(info.param.nom); });

// A field's keystrokes make one step until another field is typed in or the entry is closed.
TEST(HistoriqueSaisie, LesFrappesDUnChampFontUneEtapeJusquAuChampQuitte) {
    conception_ouverte c;
    graphisme& g = c.g;
    const auto& h = g.historique_conception();
    taper(g, g.charge_utile, "750");
    EXPECT_EQ(h.nombre_annulations(), 1u);
    taper(g, g.nbr_fuseaux, "9");
    EXPECT_EQ(h.nombre_annulations(), 2u);
    // Revenir au même champ après un autre ouvre une nouvelle étape.
    taper(g, g.charge_utile, "80");
    EXPECT_EQ(h.nombre_annulations(), 3u);
    // Le champ quitté puis repris aussi.
    g.clore_saisie();
    g.saisir(g.charge_utile, "805", 3);
    EXPECT_EQ(h.nombre_annulations(), 4u);
    // Une frappe que le nettoyage efface ne change rien : pas d'étape.
    g.clore_saisie();
    // "805x" is cleaned back to "805", the same text as before, so no step is added.
    g.saisir(g.charge_utile, "805x", 4);
    EXPECT_EQ(g.charge_utile.texte(), "805");
    EXPECT_EQ(h.nombre_annulations(), 4u);

    // Undo walks back in reverse: 80, 750, then nbr_fuseaux's starting "12", then charge_utile's
    // starting "500". After that nothing remains.
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.charge_utile.texte(), "80");
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.charge_utile.texte(), "750");
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.nbr_fuseaux.texte(), "12");
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.charge_utile.texte(), "500");
    EXPECT_FALSE(g.annuler());
}

// Une saisie revenue à son texte de départ ne laisse rien à annuler : annuler
// passe à l'étape d'avant.
TEST(HistoriqueSaisie, UneSaisieRevenueASonTexteEstSautee) {
    conception_ouverte c;
    graphisme& g = c.g;
    // The checkbox change is one step. The entry "5007" → "500" ends on its starting text, so its
    // step is dropped and a single undo reverts the checkbox.
    g.cocher(g.verrou_int, false);
    g.saisir(g.charge_utile, "5007", 4);
    g.saisir(g.charge_utile, "500", 3);
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.charge_utile.texte(), "500");
    EXPECT_TRUE(g.verrou_int.coche());
    EXPECT_FALSE(g.annuler());
}

TEST(HistoriqueSuite, DeuxCentCinquanteEtapesSAnnulentJusquALOuverture) {
    // 250 entries (each opened by `clore_saisie`) plus checkbox toggles at k = 0, 50, 100, 150,
    // 200 make 255 steps.
    static_assert(historique::profondeur >= 200);
    conception_ouverte c{numero_forme{3}};
    graphisme& g = c.g;
    const instantane_edition ouverte = g.capturer();
    for (int k = 0; k < 250; ++k) {
        g.clore_saisie();
        // 100 + k runs from 100 to 349, always three characters.
        g.saisir(g.charge_utile, std::to_string(100 + k), 3);
        if (k % 50 == 0) g.cocher(g.verrou_ext, !g.verrou_ext.coche());
    }
    const instantane_edition fin = g.capturer();
    int annulees = 0;
    while (g.annuler()) ++annulees;
    EXPECT_EQ(annulees, 255);
    EXPECT_TRUE(g.capturer() == ouverte);
    // Redo everything, back to the final state.
    while (g.retablir()) {
    }
    EXPECT_TRUE(g.capturer() == fin);
}

TEST(HistoriqueSuite, AuDelaDeLaProfondeurLesPlusAnciennesEtapesSontOubliees) {
    conception_ouverte c;
    graphisme& g = c.g;
    // Overflows the history by 20 entries, so the 20 oldest steps must be dropped.
    for (std::size_t k = 0; k < historique::profondeur + 20; ++k) {
        g.clore_saisie();
        g.saisir(g.charge_utile, std::to_string(1000 + k), 4);
    }
    EXPECT_EQ(g.historique_conception().nombre_annulations(), historique::profondeur);
    while (g.annuler()) {
    }
    // La plus ancienne étape gardée remet le texte d'avant la 21e saisie.
    EXPECT_EQ(g.charge_utile.texte(), "1019");
}

// After an undo, any new action (here a checkbox) clears the redo side; the field keeps its undone
// "500".
TEST(HistoriqueSuite, UneNouvelleActionEffaceCeQuiPouvaitSeRetablir) {
    conception_ouverte c;
    graphisme& g = c.g;
    taper(g, g.charge_utile, "700");
    ASSERT_TRUE(g.annuler());
    EXPECT_TRUE(g.historique_conception().peut_retablir());
    g.cocher(g.verrou_int, false);
    EXPECT_FALSE(g.historique_conception().peut_retablir());
    EXPECT_FALSE(g.retablir());
    EXPECT_EQ(g.charge_utile.texte(), "500");
}

TEST(HistoriqueSuite, OuvrirUneConceptionCommenceUnHistoriqueNeuf) {
    conception_ouverte c;
    graphisme& g = c.g;
    taper(g, g.charge_utile, "700");
    ASSERT_TRUE(g.annuler());
    ASSERT_TRUE(g.historique_conception().peut_retablir());
    // Closing and reopening the form must reopen a design and start an empty history, both for
    // undo and for redo.
    g.Form_Unload();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(4).ouverte);
    EXPECT_FALSE(g.historique_conception().peut_annuler());
    EXPECT_FALSE(g.historique_conception().peut_retablir());
    EXPECT_FALSE(g.annuler());
}

// L'icône remise par une annulation est relue comme à chaque verdict.
TEST(HistoriqueSuite, LeVerdictRemisEstRecharge) {
    // The default design does not fly. Unlocking inside, locking the payload and computing makes
    // it fly.
    conception_ouverte c;
    graphisme& g = c.g;
    ASSERT_EQ(g.image_test_vol, icone_non);
    // L'air intérieur calculé fait voler le ballon.
    g.cocher(g.verrou_int, false);
    g.cocher(g.verrou_charge_utile, true);
    g.image_test_vol_Click();
    ASSERT_EQ(g.image_test_vol, icone_oui);
    const int chargements = g.chargements_verdict;
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.image_test_vol, icone_non);
    // The counter must grow, showing the icon was reloaded and not just the field reset.
    EXPECT_GT(g.chargements_verdict, chargements);
}

// ---------------------------------------------------------------------------
// Le point porté : Échap, annuler et les commandes pendant qu'il est porté.

class PointPorte : public testing::Test {
  protected:
    // `g` binds to `c.g`. This works only because `c` is declared before `g`, since members are
    // initialised in declaration order.
    PointPorte() : c(numero_forme{2}), g(c.g) {}
    // Snapshot before the pick, then carry point 15 without dropping it. The state must already
    // differ, because the shape follows the pointer while the point is carried.
    void porter_15() {
        avant = g.capturer();
        prendre(g, 15);
        const auto [x, y] = centre(g, 15);
        g.Form_MouseMove(0, 0, x + 200, y + 10);
        ASSERT_FALSE(g.capturer() == avant);
    }
    conception_ouverte c;
    graphisme& g;
    instantane_edition avant;
};

// While the point is carried the volume text changes. Escape must restore it, deselect the point,
// repaint its circle black, add no step, and ignore later pointer moves.
TEST_F(PointPorte, EchapLeRemetOuIlAEtePrisSansEtape) {
    const auto volume = g.volume.texte();
    porter_15();
    ASSERT_NE(g.volume.texte(), volume);
    g.echapper();
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_TRUE(g.capturer() == avant);
    EXPECT_EQ(g.volume.texte(), volume);
    EXPECT_EQ(g.cercle_profil(15).remplissage, couleurs::noir);
    EXPECT_FALSE(g.historique_conception().peut_annuler());
    // Le pointeur bouge ensuite : plus rien ne suit.
    g.Form_MouseMove(0, 0, 8000, 3000);
    EXPECT_TRUE(g.capturer() == avant);
}

// With nothing carried, Escape changes neither the design nor the history.
TEST_F(PointPorte, EchapSansPointPorteNeFaitRien) {
    taper(g, g.charge_utile, "600");
    const instantane_edition i = g.capturer();
    g.echapper();
    EXPECT_TRUE(g.capturer() == i);
    EXPECT_TRUE(g.historique_conception().peut_annuler());
}

// Undo while carrying drops the point and undoes the drag in one go. Redo then puts it where it
// was dropped, deselected.
TEST_F(PointPorte, AnnulerLeLacheEtLeRemetOuIlAEtePris) {
    porter_15();
    ASSERT_TRUE(g.annuler());
    EXPECT_TRUE(g.capturer() == avant);
    // Rétablir donne le point lâché là où il était.
    ASSERT_TRUE(g.retablir());
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_FALSE(g.capturer() == avant);
    EXPECT_EQ(g.cercle_profil(15).remplissage, couleurs::noir);
}

// « Valeurs par défaut » ou une case cochée pendant qu'un point est porté : le
// point est d'abord lâché là où il est, et ne suit plus le pointeur.
TEST_F(PointPorte, UneCommandeLacheDAbordLePoint) {
    const struct {
        const char* nom;
        std::function<void(graphisme&)> commande;
        // False only for loading: the file's shape replaces the carried one, so the circle's
        // position cannot be compared.
        bool forme_gardee;  // un chargement redessine la forme lue
    } commandes[] = {
        {"valeurs par défaut", [](graphisme& x) { x.reinit_Click(); }, true},
        {"case", [](graphisme& x) { x.cocher(x.verrou_int, false); }, true},
        {"saisie", [](graphisme& x) { x.saisir(x.charge_utile, "5001", 4); }, true},
        {"calcul du verrou", [](graphisme& x) { x.image_test_vol_Click(); }, true},
        {"chargement", [](graphisme& x) { (void)x.charger_forme(".\\FICHIERS\\forme2.nx"); },
         false},
    };
    // Each command starts by carrying point 15 afresh. `reinit_Click` at the end returns to the
    // defaults before the next command.
    for (const auto& [nom, commande, forme_gardee] : commandes) {
        SCOPED_TRACE(nom);
        porter_15();
        const forme_pleine cercle = g.cercle_profil(15);
        commande(g);
        EXPECT_EQ(g.etat.point_selectionne, 0);
        EXPECT_EQ(g.cercle_profil(15).remplissage, couleurs::noir);
        const forme_pleine pose = g.cercle_profil(15);
        if (forme_gardee) {
            // The point stays where it was carried when the command arrived; it is not sent back
            // to where it was taken.
            EXPECT_EQ(pose.gauche, cercle.gauche);
        }
        // After the command, pointer moves must no longer move the circle.
        g.Form_MouseMove(0, 0, 8000, 3000);
        EXPECT_EQ(g.cercle_profil(15), pose);
        g.reinit_Click();
    }
}

}  // namespace
}  // namespace nacelix::tests
