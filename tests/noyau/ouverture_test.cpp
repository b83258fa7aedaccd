// Ouverture d'une conception : quel fichier est lu, ce qui se passe quand il
// est inutilisable, la hauteur ramenée dans 1..10 m, fermeture et réouverture.
#include <gtest/gtest.h>

#include <filesystem>

#include "conception_ouverte.h"
#include "graphisme/graphisme.h"
#include "graphisme/instantane.h"

namespace nacelix::tests {
namespace {

// Une fenêtre chargée comme par le choix des formes, pas encore ouverte.
struct fenetre_chargee {
    fenetre_chargee() {
        g.choix_formes_Form_Load();
        g.Form_Load();
    }
    graphisme g;
};

struct cas_numero {
    const char* nom;
    std::int16_t numero;
    int rayon;  // rayon du cylindre écrit dans le fichier attendu
};

class OuvertureNumero : public testing::TestWithParam<cas_numero> {};

TEST_P(OuvertureNumero, LitLeFichierDuNumero) {
    // Chaque fichier est un cylindre de rayon différent : le rayon dit quel fichier a été lu.
    dossier_travail dossier;
    dossier.ecrire("FICHIERS/tmp.nx", forme_cylindre(10, 200));
    for (int k = 1; k <= 5; ++k)
        dossier.ecrire("FICHIERS/forme" + std::to_string(k) + ".nx", forme_cylindre(10 + k, 200));
    dossier.ecrire("FICHIERS/formedefaut.nx", forme_cylindre(16, 200));

    fenetre_chargee f;
    const ouverture issue = f.g.Graphisme_Affich(GetParam().numero);
    EXPECT_TRUE(issue.ouverte);
    EXPECT_EQ(issue.message, "");
    EXPECT_EQ(f.g.etat.points_profil[15].rayon, GetParam().rayon);
    EXPECT_DOUBLE_EQ(f.g.etat.echelle_profil * f.g.etat.hauteur_ballon, 5830);
}

INSTANTIATE_TEST_SUITE_P(Numeros, OuvertureNumero,
                         testing::Values(cas_numero{"derniere_forme", 0, 10},
                                         cas_numero{"forme1", 1, 11}, cas_numero{"forme3", 3, 13},
                                         cas_numero{"forme5", 5, 15},
                                         cas_numero{"six_donne_le_defaut", 6, 16},
                                         cas_numero{"negatif_donne_le_defaut", -1, 16}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(OuvertureConception, PoseLesAxesEtLesCadres) {
    conception_ouverte c;
    const graphisme& g = c.g;
    EXPECT_EQ(g.axe_profil, (ligne{4800, 250, 4800, 6500, true, true, 1, couleurs::noir}));
    EXPECT_EQ(g.axe_fuseau, (ligne{12480, 250, 12480, 6500, true, true, 1, couleurs::noir}));
    EXPECT_EQ(g.etat.cadre_profil, (cadre_dessin{6350, 520, 5830}));
    EXPECT_EQ(g.etat.cadre_fuseau, (cadre_dessin{6350, 520, 5830}));
    EXPECT_TRUE(g.conception_ouverte());
}

struct cas_echec {
    const char* nom;
    std::int16_t numero;
    bool supprimer_derniere;                // tmp.nx n'existe pas encore
    std::vector<std::string> casses;        // fichiers rendus illisibles
    bool ouverte;                           // la conception s'ouvre (sur la forme par défaut)
    std::vector<std::string> dans_message;  // vide : aucun message
};

class OuvertureEchec : public testing::TestWithParam<cas_echec> {};

TEST_P(OuvertureEchec, FormeDeSecoursOuMessage) {
    const cas_echec& cas = GetParam();
    dossier_travail dossier;
    dossier.ecrire("FICHIERS/formedefaut.nx", forme_cylindre(16, 200));
    if (cas.supprimer_derniere) std::filesystem::remove("FICHIERS/tmp.nx");
    for (const std::string& nom : cas.casses) dossier.ecrire("FICHIERS/" + nom, "200\r\nabc\r\n");

    fenetre_chargee f;
    const points_profil_t avant = f.g.etat.points_profil;
    const ouverture issue = f.g.Graphisme_Affich(cas.numero);
    EXPECT_EQ(issue.ouverte, cas.ouverte);
    EXPECT_EQ(f.g.conception_ouverte(), cas.ouverte);
    if (cas.dans_message.empty()) {
        EXPECT_EQ(issue.message, "");
    }
    for (const std::string& morceau : cas.dans_message)
        EXPECT_NE(issue.message.find(morceau), std::string::npos) << issue.message;
    if (cas.ouverte) {
        EXPECT_EQ(f.g.etat.points_profil[15].rayon, 16);  // la forme par défaut
        EXPECT_EQ(f.g.charge_utile.texte(), "500");
    } else {
        EXPECT_TRUE(f.g.etat.points_profil == avant);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Echecs, OuvertureEchec,
    testing::Values(
        // Premier lancement : la dernière forme n'a jamais été écrite.
        cas_echec{"derniere_forme_absente", 0, true, {}, true, {}},
        cas_echec{"forme_cassee",
                  2,
                  false,
                  {"forme2.nx"},
                  true,
                  {"forme2.nx", "ligne 2", "La forme par défaut est ouverte à la place."}},
        cas_echec{"derniere_forme_cassee", 0, false, {"tmp.nx"}, true, {"tmp.nx"}},
        cas_echec{"defaut_casse_aussi",
                  2,
                  false,
                  {"forme2.nx", "formedefaut.nx"},
                  false,
                  {"forme2.nx", "formedefaut.nx"}},
        cas_echec{"derniere_absente_et_defaut_casse",
                  0,
                  true,
                  {"formedefaut.nx"},
                  false,
                  {"formedefaut.nx"}},
        cas_echec{"defaut_casse_demande_directement",
                  6,
                  false,
                  {"formedefaut.nx"},
                  false,
                  {"formedefaut.nx"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Le nom de la forme montrée, cité comme la ligne de commande cite le sien :
// celui du fichier lu (la forme de secours quand la demandée ne se lit pas),
// puis celui de la forme chargée ; annuler le chargement remet l'ancien nom.
TEST(OuvertureConception, LeNomDeLaFormeEstCeluiDuFichierLu) {
    dossier_travail dossier;
    dossier.ecrire("FICHIERS/forme2.nx", "200\r\nabc\r\n");
    fenetre_chargee f;
    graphisme& g = f.g;
    ASSERT_TRUE(g.Graphisme_Affich(2).ouverte);
    EXPECT_EQ(instantane(g).forme, "formedefaut.nx");
    ASSERT_TRUE(g.charger_forme(".\\FICHIERS\\forme3.nx"));
    EXPECT_EQ(instantane(g).forme, "forme3.nx");
    EXPECT_FALSE(g.charger_forme("FICHIERS/absente.nx"));
    EXPECT_EQ(g.nom_forme, "forme3.nx");
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.nom_forme, "formedefaut.nx");
    ASSERT_TRUE(g.Form_Unload());
    ASSERT_TRUE(g.Graphisme_Affich(0).ouverte);
    EXPECT_EQ(g.nom_forme, "tmp.nx");
}

// Une forme absente (numéro 4 sans forme4.nx) est un échec comme un autre : message et défaut.
TEST(OuvertureConception, FormeAbsenteEstSignalee) {
    dossier_travail dossier;
    std::filesystem::remove("FICHIERS/forme4.nx");
    fenetre_chargee f;
    const ouverture issue = f.g.Graphisme_Affich(4);
    EXPECT_TRUE(issue.ouverte);
    EXPECT_NE(issue.message.find("forme4.nx"), std::string::npos) << issue.message;
}

// Une forme de 10 points s'ouvre ou se charge sur la forme affichée, et
// l'avertissement le dit une fois, la conception déjà à jour.
TEST(OuvertureConception, FormeIncompleteAvertie) {
    conception_ouverte c{numero_forme{2}};
    graphisme& g = c.g;
    std::string texte;
    for (int k = 1; k <= 10; ++k) {
        const point_profil& p = g.etat.points_profil[k];
        texte += std::to_string(p.hauteur) + "\r\n" + std::to_string(p.rayon + 5) + "\r\n";
    }
    c.dossier.ecrire("FICHIERS/dix.nx",
                     std::to_string(static_cast<int>(g.etat.hauteur_ballon)) + "\r\n" + texte);
    std::vector<std::string> vus;
    std::string volume_vu;
    g.avertissement = [&](const std::string& m) {
        vus.push_back(m);
        volume_vu = g.volume.texte();
    };
    const points_profil_t avant = g.etat.points_profil;
    ASSERT_TRUE(g.charger_forme(".\\FICHIERS\\dix.nx"));
    const std::string attendu =
        "dix.nx ne contient que 10 points : les points 11 à 30 restent ceux de la forme affichée.";
    ASSERT_EQ(vus, std::vector<std::string>{attendu});
    EXPECT_EQ(volume_vu, g.volume.texte());
    EXPECT_EQ(g.etat.points_profil[10].rayon, avant[10].rayon + 5);
    EXPECT_EQ(g.etat.points_profil[11], avant[11]);

    // À l'ouverture aussi (forme 1 remplacée par le fichier court).
    c.dossier.ecrire("FICHIERS/forme1.nx", c.dossier.lire("FICHIERS/dix.nx"));
    vus.clear();
    g.Form_Unload();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(1).ouverte);
    EXPECT_EQ(vus, std::vector<std::string>{"forme1.nx" + attendu.substr(6)});
    EXPECT_TRUE(c.messages.empty());
}

// Une forme de 12 m est ramenée à 10 m : chaque point × 1000 / 1200.
TEST(OuvertureConception, FormeTropHauteRameneeADixMetres) {
    points_profil_t lus;
    for (int i = 1; i <= 30; ++i)
        lus[i] = {static_cast<std::int16_t>(13 * i),
                  static_cast<std::int16_t>(1200 - (1200 * (i - 1) + 14) / 29)};
    conception_ouverte c(texte_fichier_forme(1200, lus));
    const graphisme& g = c.g;
    EXPECT_EQ(g.hauteur.texte(), "10");
    EXPECT_EQ(g.etat.hauteur_ballon, 1000);
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.etat.points_profil[i].rayon, arrondi_16(lus[i].rayon * 1000.0 / 1200));
        EXPECT_EQ(g.etat.points_profil[i].hauteur, arrondi_16(lus[i].hauteur * 1000.0 / 1200));
    }
    // À la main : le point 2 (26, 1159) devient (21,67 → 22, 965,83 → 966).
    EXPECT_EQ(g.etat.points_profil[2], (point_profil{22, 966}));
    EXPECT_EQ(g.etat.points_profil[1], (point_profil{11, 1000}));
}

TEST(OuvertureConception, FormeDeSixMetresLaisseeTelleQuelle) {
    const points_profil_t lus = points_cylindre(120, 600);
    conception_ouverte c(texte_fichier_forme(600, lus));
    EXPECT_EQ(c.g.hauteur.texte(), "6");
    EXPECT_EQ(c.g.etat.hauteur_ballon, 600);
    EXPECT_TRUE(c.g.etat.points_profil == lus);
}

// Fermer puis choisir la dernière forme : la même forme, les valeurs et les
// verrous par défaut, et des éléments de dessin recréés sans erreur.
TEST(OuvertureConception, FermerPuisRouvrirLaDerniereForme) {
    dossier_travail dossier;
    fenetre_chargee f;
    graphisme& g = f.g;
    ASSERT_TRUE(g.Graphisme_Affich(1).ouverte);
    g.hauteur.saisir("2,7", 3);
    g.charge_utile.saisir("800", 3);
    g.verrou_int.cocher(false);
    const points_profil_t points = g.etat.points_profil;

    EXPECT_TRUE(g.Form_Unload());
    EXPECT_FALSE(g.fenetre_chargee());
    g.choix_formes_Form_Load();
    g.Form_Load();
    const ouverture issue = g.Graphisme_Affich(0);
    ASSERT_TRUE(issue.ouverte) << issue.message;
    EXPECT_TRUE(g.etat.points_profil == points);
    EXPECT_EQ(g.etat.hauteur_ballon, 270);
    EXPECT_EQ(g.hauteur.texte(), "2,7");
    EXPECT_EQ(g.charge_utile.texte(), "500");
    EXPECT_TRUE(g.verrou_int.coche());
    EXPECT_FALSE(g.temp_int.actif);
    EXPECT_EQ(g.etat.nombre_verrous_fermes, 3);
    EXPECT_EQ(g.cercle_profil.nombre(), 30);
    EXPECT_EQ(g.ligne_fuseau.nombre(), 49);
}

// La dernière forme relue est une forme posée par un fichier : un changement
// de hauteur part d'elle, comme dans une fenêtre neuve qui l'ouvrirait.
TEST(OuvertureConception, DerniereFormeRelueDevientLaReference) {
    dossier_travail dossier;
    fenetre_chargee f;
    graphisme& g = f.g;
    ASSERT_TRUE(g.Graphisme_Affich(6).ouverte);  // 3 m
    g.hauteur.saisir("2,5", 3);
    ASSERT_TRUE(g.Form_Unload());

    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(0).ouverte);
    g.hauteur.saisir("3", 1);

    fenetre_chargee neuve;
    ASSERT_TRUE(neuve.g.Graphisme_Affich(0).ouverte);
    neuve.g.hauteur.saisir("3", 1);
    EXPECT_TRUE(g.etat.points_profil == neuve.g.etat.points_profil);
}

// La fermeture a lieu même quand la dernière forme ne peut pas être écrite ;
// l'échec est rendu pour être montré.
TEST(OuvertureConception, FermetureMalgreUneEcritureImpossible) {
    conception_ouverte c;
    std::filesystem::remove("FICHIERS/tmp.nx");
    std::filesystem::create_directories("FICHIERS/tmp.nx/occupe");
    const resultat r = c.g.Form_Unload();
    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur.find("tmp.nx"), std::string::npos) << r.erreur;
    EXPECT_FALSE(c.g.fenetre_chargee());
    EXPECT_EQ(c.g.etat.creer_elements_profil, vrai);
    EXPECT_EQ(c.g.etat.creer_elements_fuseau, vrai);
}

}  // namespace
}  // namespace nacelix::tests
