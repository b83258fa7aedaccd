// Fichier des matériaux (FICHIERS/materiaux.txt) : création au premier usage,
// lecture d'un fichier modifié à la main, lignes fautives nommées par leur
// numéro sans arrêter la lecture ; limite de température du matériau choisi.
#include <gtest/gtest.h>

#include <filesystem>

#include "chaines/chaines.h"
#include "conception_ouverte.h"
#include "conditions/materiaux.h"
#include "graphisme/instantane.h"

namespace nacelix::tests {
namespace {

const std::string nom_fichier = "materiaux.txt";

TEST(FichierMateriaux, CreeAuPremierUsageAvecLesMateriauxParDefaut) {
    dossier_travail dossier;
    ASSERT_FALSE(std::filesystem::exists("FICHIERS/materiaux.txt"));
    const liste_materiaux liste = preparer_materiaux();
    EXPECT_TRUE(liste.erreurs.empty());
    EXPECT_EQ(liste.materiaux, materiaux_par_defaut());
    ASSERT_GE(liste.materiaux.size(), 4u);
    const std::string texte = dossier.lire("FICHIERS/materiaux.txt");
    EXPECT_NE(texte.find("INDICATIVES"), std::string::npos);
    EXPECT_NE(texte.find("Papier de soie ; 18 ; 120\n"), std::string::npos);
}

TEST(FichierMateriaux, UnFichierPresentNEstJamaisReecrit) {
    dossier_travail dossier;
    const std::string mien = "Mylar ; 12,5 ; 90\r\n";
    dossier.ecrire("FICHIERS/materiaux.txt", mien);
    const liste_materiaux liste = preparer_materiaux();
    EXPECT_EQ(liste.materiaux, (std::vector<materiau>{{"Mylar", 12.5, 90}}));
    EXPECT_EQ(dossier.lire("FICHIERS/materiaux.txt"), mien);
    // Vide : aucun matériau, et il reste vide.
    dossier.ecrire("FICHIERS/materiaux.txt", "");
    EXPECT_TRUE(preparer_materiaux().materiaux.empty());
    EXPECT_EQ(dossier.lire("FICHIERS/materiaux.txt"), "");
}

TEST(FichierMateriaux, ErreursDeFichier) {
    // Sans dossier FICHIERS, le fichier ne peut pas être créé : les matériaux
    // par défaut servent quand même, l'erreur est dite.
    dossier_travail vide(false);
    liste_materiaux liste = preparer_materiaux();
    EXPECT_EQ(liste.materiaux, materiaux_par_defaut());
    ASSERT_EQ(liste.erreurs.size(), 1u);
    EXPECT_NE(liste.erreurs[0].find("materiaux.txt"), std::string::npos) << liste.erreurs[0];
    // Un dossier à la place du fichier : rien de lu, l'erreur le dit.
    std::filesystem::create_directories("FICHIERS/materiaux.txt");
    liste = preparer_materiaux();
    EXPECT_TRUE(liste.materiaux.empty());
    ASSERT_EQ(liste.erreurs.size(), 1u);
    EXPECT_NE(liste.erreurs[0].find("dossier"), std::string::npos) << liste.erreurs[0];
}

TEST(AnalyseMateriaux, LeTexteEcritSeRelitALIdentique) {
    const std::vector<materiau> m = {
        {"Papier japonais", 11.5, 110}, {"Toile ; épaisse", 200, 0}, {"Nylon", 0, 500}};
    const liste_materiaux relu = analyser_materiaux(texte_fichier_materiaux(m), nom_fichier);
    EXPECT_TRUE(relu.erreurs.empty());
    ASSERT_EQ(relu.materiaux.size(), 3u);
    EXPECT_EQ(relu.materiaux[0], m[0]);
    EXPECT_EQ(relu.materiaux[1].nom, "Toile   épaisse");  // le « ; » ne casse pas la ligne
    EXPECT_EQ(relu.materiaux[2], m[2]);
}

TEST(AnalyseMateriaux, CeQuUnEditeurLaissePasse) {
    const liste_materiaux l = analyser_materiaux(
        "\xEF\xBB\xBF# commentaire\r\n"
        "\r\n"
        "   # commentaire en retrait\n"
        "\tSoie légère;17.5;  115  \r\n"
        "Polyane noir ; 14 ; 70",  // dernière ligne sans fin de ligne
        nom_fichier);
    EXPECT_TRUE(l.erreurs.empty()) << l.erreurs.front();
    EXPECT_EQ(l.materiaux,
              (std::vector<materiau>{{"Soie légère", 17.5, 115}, {"Polyane noir", 14, 70}}));
}

struct cas_ligne_fautive {
    const char* nom;
    const char* ligne;
    std::string raison;  // attendue après « materiaux.txt, ligne 3 : »
};

class LigneFautive : public testing::TestWithParam<cas_ligne_fautive> {};

// La ligne fautive est écartée et nommée ; celles d'avant et d'après restent.
TEST_P(LigneFautive, NommeeParSonNumeroSansArreterLaLecture) {
    const std::string texte =
        std::string("# en-tête\nPapier ; 18 ; 120\n") + GetParam().ligne + "\nNylon ; 40 ; 120\n";
    const liste_materiaux l = analyser_materiaux(texte, nom_fichier);
    EXPECT_EQ(l.erreurs, std::vector<std::string>{"materiaux.txt, ligne 3 : " + GetParam().raison});
    ASSERT_EQ(l.materiaux.size(), 2u);
    EXPECT_EQ(l.materiaux[0].nom, "Papier");
    EXPECT_EQ(l.materiaux[1].nom, "Nylon");
}

const std::string trois_valeurs =
    "il faut trois valeurs séparées par « ; » : nom ; grammage (g/m²) ; température maximale "
    "(°C).";

INSTANTIATE_TEST_SUITE_P(
    Lignes, LigneFautive,
    testing::Values(
        cas_ligne_fautive{"sans_separateur", "Soie 17 120", trois_valeurs},
        cas_ligne_fautive{"deux_valeurs", "Soie ; 17", trois_valeurs},
        cas_ligne_fautive{"quatre_valeurs", "Soie ; 17 ; 120 ; rouge", trois_valeurs},
        cas_ligne_fautive{"sans_nom", " ; 17 ; 120", "le nom du matériau manque."},
        cas_ligne_fautive{"grammage_avec_unite", "Soie ; 17g ; 120",
                          "grammage « 17g » : un nombre de 0 à 10000 g/m² est attendu."},
        cas_ligne_fautive{"grammage_negatif", "Soie ; -1 ; 120",
                          "grammage « -1 » : un nombre de 0 à 10000 g/m² est attendu."},
        cas_ligne_fautive{"grammage_trop_grand", "Soie ; 10000,5 ; 120",
                          "grammage « 10000,5 » : un nombre de 0 à 10000 g/m² est attendu."},
        cas_ligne_fautive{"temperature_vide", "Soie ; 17 ; ",
                          "température maximale « » : un nombre de 0 à 500 °C est attendu."},
        cas_ligne_fautive{"temperature_faute_de_frappe", "Soie ; 17 ; 1200",
                          "température maximale « 1200 » : un nombre de 0 à 500 °C est attendu."},
        cas_ligne_fautive{"nom_deja_pris", "Papier ; 20 ; 130",
                          "« Papier » est déjà nommé ligne 2 ; cette ligne est ignorée."},
        cas_ligne_fautive{"latin_1", "Soie l\xE9g\xE8re ; 17 ; 120",
                          "le texte n'est pas en UTF-8 ; enregistrez le fichier en UTF-8."}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------
// Le matériau choisi dans la conception.

const materiau papier{"Papier de soie", 18, 120};

TEST(MateriauChoisi, EcritSonGrammageCommeUneSaisie) {
    conception_ouverte c(forme_cylindre(100, 290));
    graphisme& g = c.g;
    ASSERT_TRUE(g.verrou_densite_toile.coche());  // même un champ verrouillé
    g.choisir_materiau(papier);
    EXPECT_EQ(g.densite_surf.texte(), "18");
    // 18 g/m² × 18,2212336 m² = 327,982 g : la masse suit, comme à la frappe.
    EXPECT_EQ(g.masse_toile.texte(), "327,982");
    g.choisir_materiau({"Film", 14.25, 70});
    EXPECT_EQ(g.densite_surf.texte(), "14,25");
    // Retenir un matériau (réglage d'un lancement précédent) n'écrit rien.
    g.retenir_materiau(papier);
    EXPECT_EQ(g.densite_surf.texte(), "14,25");
    EXPECT_EQ(g.materiau_choisi, papier);
}

// « Valeurs par défaut » et l'ouverture d'une conception ne laissent pas un
// matériau que la densité de la toile contredit : son grammage est écrit
// (60 g/m² sans matériau), et le gabarit dit la même toile.
TEST(MateriauChoisi, LesValeursParDefautPrennentSonGrammage) {
    conception_ouverte c(forme_cylindre(100, 290));
    graphisme& g = c.g;
    g.choisir_materiau(papier);
    g.densite_surf.ecrire("35");
    g.reinit_Click();
    EXPECT_EQ(g.densite_surf.texte(), "18");
    EXPECT_EQ(g.materiau_choisi, papier);
    EXPECT_EQ(g.masse_toile.texte(), "327,982");
    const fuseau_a_couper f = fuseau_de(instantane(g), {}, {});
    EXPECT_EQ(f.toile, "Papier de soie");
    EXPECT_EQ(f.densite_toile, "18");
    // Un grammage qui n'est pas entier s'écrit comme au choix du matériau.
    g.retenir_materiau(materiau{"Film", 14.25, 70});
    g.reinit_Click();
    EXPECT_EQ(g.densite_surf.texte(), "14,25");
    // Sans matériau, la densité par défaut.
    g.retenir_materiau(std::nullopt);
    g.reinit_Click();
    EXPECT_EQ(g.densite_surf.texte(), "60");
}

TEST(MateriauChoisi, UneConceptionOuverteAvecUnMateriauRetenuPrendSonGrammage) {
    dossier_travail dossier;
    graphisme g;
    g.retenir_materiau(papier);
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(2).ouverte);
    EXPECT_EQ(g.densite_surf.texte(), "18");
    EXPECT_EQ(g.materiau_choisi, papier);
}

struct cas_alerte {
    const char* nom;
    const char* temperature;  // saisie dans le champ de l'air intérieur
    bool alerte;
    std::string texte;
};

class AlerteTemperature : public testing::TestWithParam<cas_alerte> {};

TEST_P(AlerteTemperature, AuDelaDeLaLimiteDuMateriau) {
    conception_ouverte c;
    graphisme& g = c.g;
    g.retenir_materiau(papier);
    g.verrou_int.cocher(false);
    const couleur fond_avant = g.temp_int.fond;
    g.temp_int.saisir(GetParam().temperature, 0);
    EXPECT_EQ(g.temp_int.alerte, GetParam().alerte);
    EXPECT_EQ(g.texte_alerte_temperature(), GetParam().texte);
    EXPECT_EQ(g.texte_conditions(), GetParam().texte);
    // L'alerte n'est pas une couleur de fond : celles de la saisie restent.
    if (GetParam().alerte) {
        EXPECT_EQ(g.temp_int.fond, fond_avant);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Temperatures, AlerteTemperature,
    testing::Values(
        cas_alerte{"defaut", "29,991", false, ""}, cas_alerte{"a_la_limite", "120", false, ""},
        cas_alerte{"juste_au_dessus", "120,001", true,
                   "Air intérieur à 120,001 °C : 0,001 °C au-dessus de la limite indicative de "
                   "« Papier de soie » (120 °C)"},
        cas_alerte{"bornee_a_200", "250", true,
                   "Air intérieur à 200 °C : 80 °C au-dessus de la limite indicative de « Papier "
                   "de soie » (120 °C)"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(AlerteTemperature, SuitLeMateriauLaSaisieEtLeCalculDuVerrou) {
    conception_ouverte c;
    graphisme& g = c.g;
    g.verrou_int.cocher(false);
    g.temp_int.ecrire("130");
    EXPECT_FALSE(g.temp_int.alerte);  // sans matériau, rien à surveiller
    g.retenir_materiau(papier);
    EXPECT_TRUE(g.temp_int.alerte);
    // Une saisie incomplète garde l'état, comme les couleurs de fond.
    g.temp_int.ecrire("-");
    EXPECT_TRUE(g.temp_int.alerte);
    g.temp_int.ecrire("-5");
    EXPECT_FALSE(g.temp_int.alerte);
    g.temp_int.ecrire("130");
    g.retenir_materiau(std::nullopt);
    EXPECT_FALSE(g.temp_int.alerte);
    EXPECT_EQ(g.texte_alerte_temperature(), "");

    // Le calcul du verrou de l'air intérieur écrit une température au-delà de la limite.
    g.retenir_materiau(materiau{"Film", 14, 40});
    g.verrou_charge_utile.cocher(true);
    g.charge_utile.ecrire("1500");
    g.image_test_vol_Click();
    const double t = *lire_reel(g.temp_int.texte());
    ASSERT_GT(t, 40);
    EXPECT_TRUE(g.temp_int.alerte);
    EXPECT_EQ(g.texte_depassement_temperature(t), g.texte_alerte_temperature());
    EXPECT_EQ(g.texte_depassement_temperature(39), "");
}

TEST(TexteConditions, AltitudeEtAlerteEnsemble) {
    conception_ouverte c;
    graphisme& g = c.g;
    EXPECT_EQ(g.texte_conditions(), "");
    g.changer_altitude(1500);
    EXPECT_EQ(g.texte_altitude(), "Altitude du site : 1500 m (845,56 hPa)");
    EXPECT_EQ(g.texte_conditions(), g.texte_altitude());
    g.retenir_materiau(materiau{"Film", 14, 20});
    EXPECT_EQ(g.texte_conditions(),
              "Altitude du site : 1500 m (845,56 hPa) — Air intérieur à 29,991 °C : 9,991 °C "
              "au-dessus de la limite indicative de « Film » (20 °C)");
}

}  // namespace
}  // namespace nacelix::tests
