// Mode ligne de commande : nacelix --rapport FORME.nx [options], sur les
// fixtures ; codes de sortie, ordre d'application des options, sorties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <streambuf>

#include "chaines/chaines.h"
#include "commun/dossier_travail.h"
#include "commun/ligne_commande_en_memoire.h"
#include "commun/panne_simulee.h"
#include "conception_ouverte.h"
#include "graphisme/graphisme.h"
#include "ligne_commande/ligne_commande.h"
#include "rapport/rapport.h"

namespace nacelix::tests {
namespace {

std::string fixture(const char* nom) {
    return (dossier_fixtures() / nom).string();
}

// Petite enveloppe : cylindre de 100 cm × 290 cm.
const std::string petite = fixture("cylindre_100_290.nx");

std::size_t compter(const std::string& texte, std::string_view motif) {
    std::size_t n = 0;
    for (auto i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
    return n;
}

struct cas_code {
    const char* nom;
    std::vector<std::string> arguments;
    int code;
    std::string dans_erreurs;       // vide : rien sur la sortie d'erreur
    std::string debut_sortie = {};  // vide : rien sur la sortie standard
};

class CodeSortie : public testing::TestWithParam<cas_code> {};

TEST_P(CodeSortie, CodeEtSorties) {
    const cas_code& cas = GetParam();
    dossier_travail dossier;
    const execution e = lancer(cas.arguments);
    EXPECT_EQ(e.code, cas.code) << e.erreurs;
    if (cas.dans_erreurs.empty())
        EXPECT_EQ(e.erreurs, "");
    else
        EXPECT_NE(e.erreurs.find(cas.dans_erreurs), std::string::npos) << e.erreurs;
    if (cas.debut_sortie.empty())
        EXPECT_EQ(e.sortie, "");
    else
        EXPECT_EQ(e.sortie.substr(0, cas.debut_sortie.size()), cas.debut_sortie);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodeSortie,
    testing::Values(
        cas_code{"rapport", {"--rapport", petite}, sortie_ok, "", std::string(70, '*') + "\r\n"},
        cas_code{"aide", {"--help"}, sortie_ok, "", "Usage : nacelix --rapport FORME.nx"},
        cas_code{"sans_forme", {"--verdict"}, sortie_usage, "Usage : nacelix"},
        cas_code{"option_inconnue", {"--rapport", petite, "--vite"}, sortie_usage, "--vite"},
        cas_code{"valeur_manquante", {"--rapport", petite, "--hauteur"}, sortie_usage, "--hauteur"},
        cas_code{
            "verrou_inconnu", {"--rapport", petite, "--resoudre", "toile"}, sortie_usage, "toile"},
        // Jamais de forme de secours en ligne de commande.
        cas_code{"forme_absente", {"--rapport", fixture("absente.nx")}, sortie_forme, "absente.nx"},
        cas_code{"forme_cassee",
                 {"--rapport", fixture("forme_cassee.nx")},
                 sortie_forme,
                 "forme_cassee.nx, ligne 9"},
        cas_code{"message_du_calcul",
                 {"--rapport", petite, "--charge", "-", "--resoudre", "int"},
                 sortie_verrou,
                 std::string(message_champ_vide)},
        // L'altitude : un nombre de 0 à 5000 m, rien d'autre.
        cas_code{"altitude_negative",
                 {"--rapport", petite, "--altitude", "-1"},
                 sortie_usage,
                 "altitude invalide : « -1 » (un nombre de 0 à 5000 m)"},
        cas_code{"altitude_trop_haute",
                 {"--rapport", petite, "--altitude", "5000.5"},
                 sortie_usage,
                 "altitude invalide : « 5000.5 »"},
        cas_code{"altitude_avec_unite",
                 {"--rapport", petite, "--altitude", "1500m"},
                 sortie_usage,
                 "altitude invalide : « 1500m »"},
        cas_code{"altitude_vide",
                 {"--rapport", petite, "--altitude", ""},
                 sortie_usage,
                 "altitude invalide : « »"},
        cas_code{"altitude_lettres",
                 {"--rapport", petite, "--altitude", "haut"},
                 sortie_usage,
                 "altitude invalide : « haut »"},
        cas_code{"altitude_manquante",
                 {"--rapport", petite, "--altitude"},
                 sortie_usage,
                 "valeur manquante après « --altitude »"},
        cas_code{"sortie_impossible",
                 {"--rapport", petite, "-o", "absent/r.infnx"},
                 sortie_ecriture,
                 "r.infnx"},
        // Un argument cité est échappé et coupé : rien n'agit sur le terminal.
        cas_code{"option_inconnue_echappee",
                 {"--rapport", petite, "\x1b[2J\x07"},
                 sortie_usage,
                 "option inconnue : « \\x1b[2J\\x07 »"},
        cas_code{"verrou_inconnu_coupe",
                 {"--rapport", petite, "--resoudre", std::string(100, 'v')},
                 sortie_usage,
                 "verrou inconnu : « " + std::string(60, 'v') + "… »"},
        // Une valeur qui laisse le champ vide arrête tout, nommant l'option.
        cas_code{"fuseaux_lettres",
                 {"--rapport", petite, "--fuseaux", "abc"},
                 sortie_usage,
                 "nacelix : la valeur de --fuseaux, « abc », n'est pas un nombre.\n"},
        cas_code{"fuseaux_vide",
                 {"--rapport", petite, "--fuseaux", ""},
                 sortie_usage,
                 "la valeur de --fuseaux, « », n'est pas un nombre."},
        cas_code{"hauteur_nan",
                 {"--rapport", petite, "--hauteur", "nan"},
                 sortie_usage,
                 "la valeur de --hauteur, « nan », n'est pas un nombre."},
        cas_code{"charge_lettres",
                 {"--rapport", petite, "--verdict", "--charge", "beaucoup"},
                 sortie_usage,
                 "la valeur de --charge, « beaucoup », n'est pas un nombre."},
        cas_code{"temperature_vide_avant_le_calcul",
                 {"--rapport", petite, "--temp-int", "chaud", "--resoudre", "ext"},
                 sortie_usage,
                 "--temp-int, « chaud »"},
        // Une valeur que le champ corrige est signalée d'une ligne ; le rapport suit.
        cas_code{"densite_bornee",
                 {"--rapport", petite, "--densite-toile", "20000"},
                 sortie_ok,
                 "nacelix : attention : --densite-toile « 20000 » devient « 10000 ».\n",
                 std::string(70, '*') + "\r\n"},
        cas_code{"fuseaux_arrondis",
                 {"--rapport", petite, "--fuseaux", "2,5"},
                 sortie_ok,
                 "--fuseaux « 2,5 » devient « 2 »",
                 std::string(70, '*') + "\r\n"},
        cas_code{"fuseaux_negatifs",
                 {"--rapport", petite, "--verdict", "--fuseaux", "-5"},
                 sortie_ok,
                 "--fuseaux « -5 » devient « 5 »",
                 "non\n"},
        cas_code{"hauteur_nettoyee",
                 {"--rapport", petite, "--verdict", "--hauteur", "3 m"},
                 sortie_ok,
                 "--hauteur « 3 m » devient « 3 »",
                 "non\n"},
        // La même valeur autrement écrite n'est pas une correction.
        cas_code{"hauteur_point_decimal",
                 {"--rapport", petite, "--verdict", "--hauteur", "2.50"},
                 sortie_ok,
                 "",
                 "non\n"},
        // Le calcul donne un air intérieur plus léger que le vide : le champ
        // serait borné à -60 °C, le ballon ne vole pas ; c'est dit, et le code le montre.
        cas_code{"calcul_hors_du_champ",
                 {"--rapport", petite, "--charge", "20000", "--resoudre", "int"},
                 sortie_verrou,
                 "Le ballon ne peut pas voler ainsi : il faudrait un air intérieur de densité -"},
        // Un fichier de 10 points se lit, avec un avertissement qui n'arrête rien.
        cas_code{"forme_incomplete",
                 {"--rapport", fixture("dix_points.nx"), "--verdict"},
                 sortie_ok,
                 "nacelix : attention : dix_points.nx ne contient que 10 points : les points 11 "
                 "à 30 restent ceux de la forme affichée.\n",
                 "non\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(LigneCommande, RapportDeCentVingtCinqLignes) {
    const execution e = lancer({"--rapport", petite});
    ASSERT_EQ(e.code, sortie_ok);
    EXPECT_EQ(compter(e.sortie, "\r\n"), 125u);
    EXPECT_EQ(compter(e.sortie, "\n"), 125u);
    EXPECT_EQ(e.sortie.substr(e.sortie.size() - 2), "\r\n");
    EXPECT_NE(e.sortie.find("Volume: 9,111m3\r\n"), std::string::npos);
    EXPECT_NE(e.sortie.find("de 17,889°C\r\n"), std::string::npos);  // UTF-8
}

// Les champs dans l'ordre hauteur, fuseaux, densité, températures, charge,
// puis le calcul du verrou, quel que soit l'ordre sur la ligne de commande :
// le rapport est celui de la fenêtre menée dans cet ordre.
TEST(LigneCommande, OrdreDApplicationDesOptions) {
    const execution e =
        lancer({"--resoudre", "densite_toile", "--charge", "100", "--temp-ext", "5",
                "--densite-toile", "20", "--fuseaux", "8", "--hauteur", "4", "--rapport", petite});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;

    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.ouvrir_fichier(petite).ouverte);
    g.hauteur.ecrire("4");
    g.nbr_fuseaux.ecrire("8");
    g.densite_surf.ecrire("20");
    g.temp_ext.ecrire("5");
    g.charge_utile.ecrire("100");
    g.verrou_densite_toile.cocher(false);
    g.verrou_charge_utile.cocher(true);
    g.image_test_vol_Click();
    EXPECT_EQ(e.sortie, g.rapport());
    // La densité calculée l'emporte sur 20 : le calcul vient après les champs.
    EXPECT_NE(g.densite_surf.texte(), "20");
    EXPECT_EQ(g.hauteur.texte(), "4");
    EXPECT_NE(e.sortie.find(" des 8 fuseaux\r\n"), std::string::npos);
}

TEST(LigneCommande, PointOuVirguleDecimale) {
    const execution point = lancer({"--rapport", petite, "--densite-toile", "12.5"});
    const execution virgule = lancer({"--rapport", petite, "--densite-toile", "12,5"});
    ASSERT_EQ(point.code, sortie_ok);
    EXPECT_EQ(point.sortie, virgule.sortie);
    EXPECT_NE(point.sortie.find("\r\nDensité surfacique de la toile: 12,5g/m2\r\n"),
              std::string::npos);
    // 12,5 × 18,2212336 = 227,765 g
    EXPECT_NE(point.sortie.find("\r\nMasse totale de la toile: 227,765g\r\n"), std::string::npos);
}

struct cas_verdict {
    const char* nom;
    std::vector<std::string> options;
    std::string sortie;
};

class VerdictLigneCommande : public testing::TestWithParam<cas_verdict> {};

TEST_P(VerdictLigneCommande, OuiOuNon) {
    std::vector<std::string> arguments = {"--rapport", petite, "--verdict"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const execution e = lancer(arguments);
    EXPECT_EQ(e.code, sortie_ok) << e.erreurs;
    EXPECT_EQ(e.sortie, GetParam().sortie);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, VerdictLigneCommande,
    testing::Values(
        // Défauts : B = 0,928 kg, le ballon ne vole pas.
        cas_verdict{"defauts", {}, "non\n"},
        // −0,665 + 0,182 + 0,001 < 0
        cas_verdict{"toile_legere", {"--densite-toile", "10", "--charge", "1"}, "oui\n"},
        // La charge calculée (−429,157 g) n'est pas positive.
        cas_verdict{"charge_calculee_negative", {"--resoudre", "charge_utile"}, "non\n"},
        cas_verdict{"air_interieur_calcule", {"--resoudre", "int"}, "oui\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

// -o : le fichier tel que la fenêtre du rapport l'enregistre, en Windows-1252,
// 125 lignes plus une fin de ligne ; rien sur la sortie standard.
TEST(LigneCommande, FichierDeSortieOctetParOctet) {
    dossier_travail dossier;
    const execution texte = lancer({"--rapport", petite});
    const execution e = lancer({"--rapport", petite, "-o", "FICHIERS\\essai.infnx"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    EXPECT_EQ(e.sortie, "");
    const std::string octets = dossier.lire("FICHIERS/essai.infnx");
    EXPECT_EQ(octets, vers_windows_1252(texte.sortie) + "\r\n");
    EXPECT_EQ(compter(octets, "\r\n"), 126u);
    EXPECT_EQ(compter(octets, "\n"), 126u);
    // Trois lignes en °C : l'octet 176, et plus aucune séquence UTF-8.
    EXPECT_EQ(std::count(octets.begin(), octets.end(), '\xB0'), 3);
    EXPECT_EQ(octets.find('\xC3'), std::string::npos);
    EXPECT_NE(octets.find("de 17,889\xB0"
                          "C\r\n"),
              std::string::npos);
    EXPECT_EQ(octets.substr(0, 72), std::string(70, '*') + "\r\n");
}

// Une sortie standard qui refuse tout octet (disque plein, sortie fermée).
class tampon_refusant : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(LigneCommande, SortieStandardQuiRefuseLesOctets) {
    const std::vector<std::vector<std::string>> commandes = {
        {"--rapport", petite}, {"--rapport", petite, "--verdict"}, {"--help"}};
    for (const auto& arguments : commandes) {
        SCOPED_TRACE(arguments.back());
        tampon_refusant refus;
        std::ostream sortie(&refus);
        std::ostringstream erreurs;
        EXPECT_EQ(executer_ligne_commande(arguments, sortie, erreurs), sortie_ecriture);
        EXPECT_EQ(erreurs.str(), "nacelix : impossible d'écrire sur la sortie standard.\n");
    }
    // Un échec déjà signalé garde son code.
    tampon_refusant refus;
    std::ostream sortie(&refus);
    std::ostringstream erreurs;
    EXPECT_EQ(executer_ligne_commande({"--vite"}, sortie, erreurs), sortie_usage);
}

// Une panne du disque pendant -o : code 5 et la cause en français.
TEST(LigneCommande, PanneDuDisquePendantLEnregistrement) {
    dossier_travail dossier;
    panne_simulee panne(etape_fichier::synchronisation, EIO);
    const execution e = lancer({"--rapport", petite, "-o", "FICHIERS/r.infnx"});
    EXPECT_EQ(e.code, sortie_ecriture);
    EXPECT_EQ(e.erreurs,
              "nacelix : Impossible d'enregistrer « r.infnx » : erreur d'entrée-sortie.\n");
    EXPECT_FALSE(std::filesystem::exists(dossier.chemin() / "FICHIERS/r.infnx"));
}

}  // namespace
}  // namespace nacelix::tests

namespace nacelix::tests {
namespace {

const std::string forme2 = (dossier_donnees_fournies() / "FICHIERS" / "forme2.nx").string();

// À 1500 m : f = 0,8345 ; les défauts 29,991 °C et 12,102 °C donnent 0,971 et
// 1,032 kg/m3, et le rapport dit le site et sa pression (1013,25 × f).
TEST(LigneCommandeAltitude, RapportAuSiteDeLancement) {
    const execution e = lancer({"--rapport", forme2, "--altitude", "1500"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    EXPECT_NE(e.sortie.find("\r\nDensité volumique de l'air à l'intérieur du ballon: 0,971kg/m3\r\n"
                            "Densité volumique de l'air à l'extérieur du ballon: 1,032kg/m3\r\n"
                            "Altitude du site de lancement: 1500m (pression: 845,56hPa)\r\n"
                            "Densité surfacique de la toile: 60g/m2\r\n"),
              std::string::npos)
        << e.sortie;
    EXPECT_EQ(compter(e.sortie, "\r\n"), 126u);
    // Même altitude écrite autrement, même rapport.
    EXPECT_EQ(lancer({"--altitude", "1500,0", "--rapport", forme2}).sortie, e.sortie);
    EXPECT_EQ(lancer({"--rapport", forme2, "--altitude", "1500.000"}).sortie, e.sortie);
}

TEST(LigneCommandeAltitude, ZeroMetreNeChangeAucunOctet) {
    const execution sans = lancer({"--rapport", forme2});
    for (const char* zero : {"0", "0,0", "-0"}) {
        const execution e = lancer({"--rapport", forme2, "--altitude", zero});
        ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
        EXPECT_EQ(e.sortie, sans.sortie) << zero;
    }
}

// Charge calculée : plus basse en altitude, l'air y porte moins.
TEST(LigneCommandeAltitude, ChargeCalculeePlusBasse) {
    auto charge = [](const char* altitude) {
        const execution e = lancer({"--rapport", forme2, "--altitude", altitude, "--resoudre",
                                    "charge_utile", "--temp-int", "80"});
        EXPECT_EQ(e.code, sortie_ok) << e.erreurs;
        const std::string debut = "\r\nCharge utile: ";
        const auto p = e.sortie.find(debut) + debut.size();
        return *lire_reel(e.sortie.substr(p, e.sortie.find('g', p) - p));
    };
    const double mer = charge("0");
    const double site = charge("1500");
    EXPECT_GT(mer, 0);
    EXPECT_LT(site, mer);
    EXPECT_LT(charge("4999"), site);
}

// Une température donnée, où qu'elle soit sur la ligne, a la densité du site.
TEST(LigneCommandeAltitude, TemperatureDonneeALaDensiteDuSite) {
    const execution e = lancer({"--temp-ext", "15", "--rapport", forme2, "--altitude", "1500"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    // 0,8345027 × 1,2245580 = 1,02190
    EXPECT_NE(e.sortie.find("extérieur du ballon: 1,022kg/m3\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nacelix::tests
