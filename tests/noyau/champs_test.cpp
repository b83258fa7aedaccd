// Champs de la fenêtre de conception : valeurs par défaut, saisies nettoyées et
// bornées, couleurs de fond, curseur, et écritures ré-entrantes.
#include <gtest/gtest.h>

#include <optional>

#include "chaines/chaines.h"
#include "conception_ouverte.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

// Après l'ouverture, la charge utile est la seule grandeur libre.
void verifier_defauts(const graphisme& g) {
    EXPECT_EQ(g.charge_utile.texte(), "500");
    EXPECT_EQ(g.densite_surf.texte(), "60");
    EXPECT_EQ(g.densite_int_vol.texte(), "1,164");
    EXPECT_EQ(g.temp_int.texte(), "29,991");
    EXPECT_EQ(g.densite_ext_vol.texte(), "1,237");
    EXPECT_EQ(g.temp_ext.texte(), "12,102");
    EXPECT_EQ(g.nbr_fuseaux.texte(), "12");
    EXPECT_TRUE(g.verrou_densite_toile.coche());
    EXPECT_TRUE(g.verrou_int.coche());
    EXPECT_TRUE(g.verrou_ext.coche());
    EXPECT_FALSE(g.verrou_charge_utile.coche());
    EXPECT_FALSE(g.densite_surf.actif);
    EXPECT_FALSE(g.temp_int.actif);
    EXPECT_FALSE(g.temp_ext.actif);
    EXPECT_TRUE(g.charge_utile.actif);
    EXPECT_FALSE(g.charge_utile.lecture_seule);
    EXPECT_EQ(g.etat.nombre_verrous_fermes, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.etat.etat_verrous[k], vrai) << k;
    EXPECT_EQ(g.etat.etat_verrous[4], faux);
    for (const champ_texte* c : {&g.densite_int_vol, &g.densite_ext_vol, &g.surface, &g.volume,
                                 &g.masse_toile, &g.hauteur_fuseau, &g.largeur_max_fuseau}) {
        EXPECT_TRUE(c->actif);
        EXPECT_TRUE(c->lecture_seule);
    }
    EXPECT_TRUE(g.nbr_fuseaux.actif);
    EXPECT_FALSE(g.nbr_fuseaux.lecture_seule);
}

TEST(ChampsConception, FenetreNeuveToutA1) {
    graphisme g;
    g.Form_Load();
    for (const champ_texte* c :
         {&g.hauteur, &g.densite_surf, &g.nbr_fuseaux, &g.temp_int, &g.temp_ext, &g.charge_utile,
          &g.densite_int_vol, &g.densite_ext_vol, &g.volume, &g.surface, &g.masse_toile,
          &g.hauteur_fuseau, &g.largeur_max_fuseau}) {
        EXPECT_EQ(c->texte(), "1");
        EXPECT_TRUE(c->actif);
    }
    for (const case_a_cocher* b :
         {&g.verrou_densite_toile, &g.verrou_int, &g.verrou_ext, &g.verrou_charge_utile})
        EXPECT_FALSE(b->coche());
}

TEST(ChampsConception, DefautsApresOuverture) {
    conception_ouverte c;
    verifier_defauts(c.g);
    EXPECT_EQ(c.g.hauteur.texte(), "3");
}

// « Valeurs par défaut » avec l'air intérieur ouvert et la charge verrouillée :
// tout revient, la forme et la hauteur restent.
TEST(ChampsConception, ValeursParDefautRemettentVerrousEtChamps) {
    conception_ouverte c;
    graphisme& g = c.g;
    g.hauteur.saisir("2,5", 3);
    g.verrou_int.cocher(false);
    g.verrou_charge_utile.cocher(true);
    g.temp_int.saisir("45", 2);
    g.nbr_fuseaux.saisir("7", 1);
    g.densite_surf.ecrire("-3");
    const points_profil_t points = g.etat.points_profil;

    g.reinit_Click();
    verifier_defauts(g);
    EXPECT_EQ(g.hauteur.texte(), "2,5");
    EXPECT_EQ(g.etat.hauteur_ballon, 250);
    EXPECT_TRUE(g.etat.points_profil == points);
}

struct cas_saisie {
    const char* nom;
    champ_texte graphisme::*champ;
    std::vector<std::string> saisies;  // textes successifs du champ, curseur en fin
    std::string attendu;
    std::optional<couleur> fond = {};
    std::optional<int> curseur = {};
    champ_texte graphisme::*autre = nullptr;  // champ qui en dépend
    std::string autre_attendu = {};
};

class SaisieChamp : public testing::TestWithParam<cas_saisie> {};

TEST_P(SaisieChamp, NettoyageBornesEtCouleur) {
    const cas_saisie& cas = GetParam();
    conception_ouverte c;
    graphisme& g = c.g;
    champ_texte& champ = g.*cas.champ;
    for (const std::string& s : cas.saisies)
        champ.saisir(s, static_cast<int>(longueur_caracteres(s)));
    EXPECT_EQ(champ.texte(), cas.attendu);
    if (cas.fond) {
        EXPECT_EQ(champ.fond, *cas.fond);
    }
    if (cas.curseur) {
        EXPECT_EQ(champ.curseur(), *cas.curseur);
    }
    if (cas.autre) {
        EXPECT_EQ((g.*cas.autre).texte(), cas.autre_attendu);
    }
}

using G = graphisme;
const auto blanc = couleurs::blanc;
const auto rouge = couleurs::rouge;
const auto cyan = couleurs::cyan_clair;

INSTANTIATE_TEST_SUITE_P(
    Champs, SaisieChamp,
    testing::Values(
        // Une lettre disparaît : le champ reste comme avant la frappe.
        cas_saisie{"lettre_densite", &G::densite_surf, {"60a"}, "60", blanc, 2},
        cas_saisie{"lettre_fuseaux", &G::nbr_fuseaux, {"12x"}, "12"},
        cas_saisie{"lettre_temperature", &G::temp_ext, {"12,102e"}, "12,102"},
        cas_saisie{"lettre_charge", &G::charge_utile, {"5z00"}, "500"},
        // Le point devient une virgule, curseur en fin du texte propre.
        cas_saisie{"point_densite", &G::densite_surf, {"12.5"}, "12,5", blanc, 4},
        // Un moins seul ne calcule rien et garde le fond ; -5 passe au cyan
        // et donne la densité de l'air à -5 °C.
        cas_saisie{"moins_seul", &G::temp_int, {"-"}, "-", blanc, 1, &G::densite_int_vol, "1,164"},
        cas_saisie{"moins_seul_garde_le_cyan",
                   &G::temp_int,
                   {"-5", "-"},
                   "-",
                   cyan,
                   1,
                   &G::densite_int_vol,
                   "1,316"},
        cas_saisie{
            "moins_cinq", &G::temp_int, {"-", "-5"}, "-5", cyan, 2, &G::densite_int_vol, "1,316"},
        cas_saisie{"moins_80", &G::temp_int, {"-80"}, "-60", cyan, 3, &G::densite_int_vol, "1,655"},
        cas_saisie{"moins_80_exterieur",
                   &G::temp_ext,
                   {"-80"},
                   "-60",
                   cyan,
                   3,
                   &G::densite_ext_vol,
                   "1,655"},
        cas_saisie{"250", &G::temp_int, {"250"}, "200", blanc, 3, &G::densite_int_vol, "0,746"},
        cas_saisie{"positif_rend_le_blanc",
                   &G::temp_ext,
                   {"-5", "5"},
                   "5",
                   blanc,
                   1,
                   &G::densite_ext_vol,
                   "1,269"},
        cas_saisie{
            "densite_negative", &G::densite_surf, {"-3"}, "0", blanc, 1, &G::masse_toile, "0"},
        cas_saisie{"densite_trop_grande", &G::densite_surf, {"20000"}, "10000", blanc, 5},
        cas_saisie{"charge_negative", &G::charge_utile, {"-3"}, "-3", rouge, 2},
        cas_saisie{"charge_redevient_positive", &G::charge_utile, {"-3", "3"}, "3", blanc, 1},
        // Nombre de fuseaux : entier de 1 à 32 ; le curseur, en fin de saisie,
        // reste en fin du texte réécrit.
        cas_saisie{"fuseaux_0", &G::nbr_fuseaux, {"0"}, "1", {}, 1},
        cas_saisie{"fuseaux_40", &G::nbr_fuseaux, {"40"}, "32", {}, 2},
        // Les deux bornes mêmes, et juste au-delà.
        cas_saisie{"fuseaux_32", &G::nbr_fuseaux, {"32"}, "32", {}, 2},
        cas_saisie{"fuseaux_33", &G::nbr_fuseaux, {"33"}, "32", {}, 2},
        cas_saisie{"fuseaux_1", &G::nbr_fuseaux, {"1"}, "1", {}, 1},
        cas_saisie{"fuseaux_moins_5", &G::nbr_fuseaux, {"-5"}, "5", {}, 1},
        cas_saisie{"fuseaux_2_5", &G::nbr_fuseaux, {"2,5"}, "2"},
        cas_saisie{"fuseaux_3_5", &G::nbr_fuseaux, {"3,5"}, "4"},
        cas_saisie{"fuseaux_99999", &G::nbr_fuseaux, {"99999"}, "32"},
        cas_saisie{"fuseaux_moins_32768", &G::nbr_fuseaux, {"-32768"}, "32"},
        cas_saisie{"fuseaux_vide", &G::nbr_fuseaux, {""}, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

// Frappes une à une, comme au clavier : chaque caractère entre au curseur, là
// où le gestionnaire l'a laissé. Un caractère refusé ou un texte réécrit ne
// renvoie pas le curseur au début (sinon « 1a2 » donnerait 21) ni à la fin
// quand on tape au milieu.
struct cas_frappes {
    const char* nom;
    champ_texte graphisme::*champ;
    std::string depart;  // texte du champ avant les frappes
    int curseur;         // position du curseur avant les frappes, en caractères
    std::string touches;
    std::string attendu;
    int curseur_attendu;
};

class FrappesChamp : public testing::TestWithParam<cas_frappes> {};

TEST_P(FrappesChamp, LeCurseurResteOuLOnTape) {
    const cas_frappes& cas = GetParam();
    conception_ouverte c;
    champ_texte& champ = c.g.*cas.champ;
    champ.actif = true;
    champ.saisir(cas.depart, cas.curseur);
    ASSERT_EQ(champ.texte(), cas.depart);
    for (char touche : cas.touches) {
        std::string texte = champ.texte();
        const int curseur = champ.curseur();
        texte.insert(static_cast<std::size_t>(curseur), 1, touche);
        champ.saisir(texte, curseur + 1);
    }
    EXPECT_EQ(champ.texte(), cas.attendu);
    EXPECT_EQ(champ.curseur(), cas.curseur_attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Champs, FrappesChamp,
    testing::Values(
        cas_frappes{"fuseaux_lettre_entre_deux_chiffres", &G::nbr_fuseaux, "", 0, "1a2", "12", 2},
        // La virgule disparaît (nombre entier) : 2,5 tapé donne 25.
        cas_frappes{"fuseaux_virgule", &G::nbr_fuseaux, "", 0, "2,5", "25", 2},
        cas_frappes{"fuseaux_lettre_puis_borne", &G::nbr_fuseaux, "", 0, "4x0", "32", 2},
        cas_frappes{"fuseaux_lettre_au_milieu", &G::nbr_fuseaux, "13", 1, "x", "13", 1},
        cas_frappes{"toile_au_milieu", &G::densite_surf, "60", 1, "z5", "650", 2},
        cas_frappes{"charge_au_debut", &G::charge_utile, "500", 0, "a1", "1500", 1},
        cas_frappes{"temperature_point_au_milieu", &G::temp_ext, "125", 2, ".", "12,5", 3}),
    [](const auto& info) { return std::string(info.param.nom); });

// La masse de toile suit la densité saisie : cylindre de 100 cm sur 290 cm,
// surface 18,2212336 m2 ; 60 × 18,2212336 = 1093,274 g, 12,5 × … = 227,765 g.
TEST(ChampsConception, MasseSuitLaDensite) {
    conception_ouverte c(forme_cylindre(100, 290));
    EXPECT_EQ(c.g.masse_toile.texte(), "1093,274");
    c.g.densite_surf.saisir("12.5", 4);
    EXPECT_EQ(c.g.masse_toile.texte(), "227,765");
}

// Une entrée incomplète ne calcule rien : état, autres champs et verdict gardent leurs valeurs.
TEST(ChampsConception, EntreeIncompleteNeCalculeRien) {
    for (const char* texte : {"", "-", ",", "-,"}) {
        SCOPED_TRACE(texte);
        conception_ouverte c;
        graphisme& g = c.g;
        g.image_test_vol = "témoin";
        const auto avant = textes_champs(g);
        g.charge_utile.saisir(texte, 0);
        g.densite_surf.saisir(texte, 0);
        g.temp_int.saisir(texte, 0);
        auto apres = textes_champs(g);
        EXPECT_EQ(apres["charge_utile"], texte);
        EXPECT_EQ(apres["densite_surf"], texte);
        EXPECT_EQ(apres["temp_int"], texte);
        for (const char* nom : {"charge_utile", "densite_surf", "temp_int"})
            apres[nom] = avant.at(nom);
        EXPECT_EQ(apres, avant);
        EXPECT_EQ(g.image_test_vol, "témoin");
        // Un recalcul venu d'ailleurs garde la masse et le verdict.
        g.temp_ext.saisir("20", 2);
        EXPECT_EQ(g.masse_toile.texte(), avant.at("masse_toile"));
        EXPECT_EQ(g.image_test_vol, "témoin");
    }
}

// Un nombre de fuseaux vide garde le contour précédent, même si la forme change.
TEST(ChampsConception, FuseauxVidesGardentLeContour) {
    conception_ouverte c;
    graphisme& g = c.g;
    g.nbr_fuseaux.saisir("", 0);
    const points_fuseau_t contour = g.etat.points_fuseau;
    g.hauteur.saisir("6", 1);
    EXPECT_EQ(g.etat.hauteur_ballon, 600);
    EXPECT_TRUE(g.etat.points_fuseau == contour);
    g.nbr_fuseaux.saisir("12", 2);
    EXPECT_FALSE(g.etat.points_fuseau == contour);
}

// Écrire dans un champ exécute son gestionnaire aussitôt, imbriqué : la
// correction 15 → 10 est entièrement traitée avant que le gestionnaire
// extérieur ne reprenne. Un champ qui ignorerait ou différerait les écritures
// faites pendant son gestionnaire donnerait un autre journal.
TEST(ChampsConception, EcritureImbriqueeFinitAvantLExterieur) {
    conception_ouverte c;
    graphisme& g = c.g;
    std::vector<std::string> journal;
    const auto original = g.hauteur.changement;
    g.hauteur.changement = [&] {
        journal.push_back("début " + g.hauteur.texte());
        original();
        journal.push_back("fin " + g.hauteur.texte() + " " +
                          std::to_string(static_cast<int>(g.etat.hauteur_ballon)));
    };
    g.hauteur.saisir("15", 2);
    const std::vector<std::string> attendu = {"début 15", "début 10", "fin 10 1000", "fin 10 1000"};
    EXPECT_EQ(journal, attendu);
    EXPECT_EQ(g.hauteur.curseur(), 2);

    // Le même texte n'exécute rien.
    journal.clear();
    const int chargements = g.chargements_verdict;
    g.hauteur.ecrire("10");
    g.charge_utile.ecrire("500");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(g.chargements_verdict, chargements);
}

}  // namespace
}  // namespace nacelix::tests
