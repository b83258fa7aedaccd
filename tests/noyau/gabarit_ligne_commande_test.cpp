// nacelix --gabarit : options, formats de sortie et erreurs.
#include <gtest/gtest.h>

#include <filesystem>

#include "chaines/chaines.h"
#include "commun/dossier_travail.h"
#include "commun/ligne_commande_en_memoire.h"
#include "dxf/dxf.h"
#include "ligne_commande/ligne_commande.h"

namespace nacelix {
namespace {

using tests::cas_usage;
using tests::execution;

// Le DXF s'écrit comme dans le programme, par la bibliothèque DXF.
execution lancer(const std::vector<std::string>& arguments) {
    return tests::lancer(arguments, {ecrire_gabarit_dxf});
}

bool contient(const std::string& texte, const std::string& motif) {
    return texte.find(motif) != std::string::npos;
}

TEST(gabarit_ligne_commande, svg_ecrit_en_vraie_grandeur) {
    tests::dossier_travail dossier;
    const execution e = lancer({"--gabarit", "FICHIERS/forme1.nx", "-o", "FICHIERS/f1.svg"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    const std::string svg = dossier.lire("FICHIERS/f1.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    EXPECT_NE(svg.find("mm\" viewBox=\"0 0 "), std::string::npos);
    EXPECT_NE(svg.find("Forme : forme1.nx"), std::string::npos);
    EXPECT_NE(svg.find("Nombre de fuseaux : 12"), std::string::npos);
}

// Les flux du PDF ne sont pas comprimés : ses textes s'y lisent en Windows-1252.
TEST(gabarit_ligne_commande, pdf_ecrit_avec_ses_options) {
    tests::dossier_travail dossier;
    const execution e = lancer({"--gabarit", "FICHIERS/forme2.nx", "--fuseaux", "6", "--papier",
                                "A3", "--couture", "7,5", "--demi", "-o", "gabarit.PDF"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    const std::string pdf = dossier.lire("gabarit.PDF");
    EXPECT_TRUE(pdf.starts_with("%PDF-1.4\n"));
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
    EXPECT_TRUE(contient(pdf, "/MediaBox [0 0 841.89 1190.55]"));  // A3 portrait, en points
    for (const char* texte : {"(Nombre de fuseaux : 6)", "(Couture comprise : 7,5 mm)",
                              "(Demi-fuseau : couper sur le pli)", "(Forme : forme2.nx)",
                              "(Gabarit de coupe du fuseau : plan d'assemblage)"})
        EXPECT_TRUE(contient(pdf, texte)) << texte;
}

TEST(gabarit_ligne_commande, fuseau_trop_grand_pour_des_feuilles) {
    tests::dossier_travail dossier;
    // Cylindre de 40 m de rayon et 10 m de haut, en un seul fuseau de 251 m de large.
    std::string forme = "1000\r\n";
    for (int i = 1; i <= 30; ++i)
        forme += std::to_string(1000 - (1000 * (i - 1) + 14) / 29) + "\r\n4000\r\n";
    dossier.ecrire("FICHIERS/large.nx", forme);
    const execution e = lancer({"--gabarit", "FICHIERS/large.nx", "--fuseaux", "1", "-o", "g.pdf"});
    EXPECT_EQ(e.code, sortie_ecriture);
    EXPECT_FALSE(std::filesystem::exists("g.pdf"));
    EXPECT_NE(e.erreurs.find("en SVG"), std::string::npos) << e.erreurs;
    // Le SVG, lui, s'écrit.
    EXPECT_EQ(lancer({"--gabarit", "FICHIERS/large.nx", "--fuseaux", "1", "-o", "g.svg"}).code,
              sortie_ok);
}

TEST(gabarit_ligne_commande, fichier_impossible_a_ecrire) {
    tests::dossier_travail dossier;
    const execution e = lancer({"--gabarit", "FICHIERS/forme1.nx", "-o", "absent/dossier/g.svg"});
    EXPECT_EQ(e.code, sortie_ecriture);
    EXPECT_NE(e.erreurs.find("g.svg"), std::string::npos) << e.erreurs;
}

class gabarit_usage : public ::testing::TestWithParam<cas_usage> {};

TEST_P(gabarit_usage, mauvais_usage_signale) {
    tests::dossier_travail dossier;
    const execution e = lancer(GetParam().arguments);
    EXPECT_EQ(e.code, sortie_usage);
    EXPECT_NE(e.erreurs.find(GetParam().message), std::string::npos) << e.erreurs;
}

const std::string forme = "FICHIERS/forme1.nx";

INSTANTIATE_TEST_SUITE_P(
    gabarit_ligne_commande, gabarit_usage,
    ::testing::Values(
        cas_usage{"couture_negative",
                  {"--gabarit", forme, "--couture", "-1", "-o", "g.svg"},
                  "couture invalide"},
        cas_usage{"couture_trop_large",
                  {"--gabarit", forme, "--couture", "100,5", "-o", "g.svg"},
                  "couture invalide"},
        cas_usage{"couture_avec_unite",
                  {"--gabarit", forme, "--couture", "5mm", "-o", "g.svg"},
                  "couture invalide"},
        cas_usage{"papier_inconnu",
                  {"--gabarit", forme, "--papier", "A5", "-o", "g.svg"},
                  "papier inconnu"},
        cas_usage{"sans_sortie", {"--gabarit", forme}, "il faut -o"},
        cas_usage{"sortie_ni_pdf_ni_svg_ni_dxf",
                  {"--gabarit", forme, "-o", "g.png"},
                  ".pdf, en .svg ou en .dxf"},
        cas_usage{"demi_sans_gabarit", {"--rapport", forme, "--demi"}, "ne va qu'avec --gabarit"},
        cas_usage{"rapport_et_gabarit",
                  {"--rapport", forme, "--gabarit", forme, "-o", "g.svg"},
                  "s'excluent"},
        cas_usage{"verdict_et_gabarit",
                  {"--gabarit", forme, "--verdict", "-o", "g.svg"},
                  "ne vont pas avec --gabarit"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Un nom de fichier qui n'est pas de l'UTF-8 valide : le SVG reste du XML
// valide, et le PDF écrit les barres obliques inverses de l'échappement
// comme des caractères, pas comme des ordres de sa syntaxe.
TEST(gabarit_ligne_commande, nom_de_forme_invalide_remplace) {
    tests::dossier_travail dossier;
    dossier.ecrire("\xff\xfe.nx", dossier.lire("FICHIERS/forme1.nx"));
    ASSERT_EQ(lancer({"--gabarit", "\xff\xfe.nx", "-o", "x.svg"}).code, sortie_ok);
    const std::string svg = dossier.lire("x.svg");
    EXPECT_EQ(texte_utf8_valide(svg), svg);
    // Le nom y est, ses octets invalides échappés comme dans les messages.
    EXPECT_TRUE(contient(svg, "Forme : \\xff\\xfe.nx"));
    ASSERT_EQ(lancer({"--gabarit", "\xff\xfe.nx", "-o", "x.pdf"}).code, sortie_ok);
    EXPECT_TRUE(contient(dossier.lire("x.pdf"), "(Forme : \\\\xff\\\\xfe.nx)"));
}

// Un nombre de fuseaux vide ou incomplet : un message clair, aucun fichier.
TEST(gabarit_ligne_commande, nombre_de_fuseaux_vide_refuse) {
    tests::dossier_travail dossier;
    const execution e = lancer({"--gabarit", "FICHIERS/forme1.nx", "--fuseaux", "", "-o", "g.svg"});
    EXPECT_EQ(e.code, sortie_usage);
    EXPECT_NE(e.erreurs.find("--fuseaux"), std::string::npos) << e.erreurs;
    EXPECT_FALSE(std::filesystem::exists("g.svg"));
}

TEST(gabarit_ligne_commande, usage_decrit_le_gabarit) {
    const execution e = lancer({"--help"});
    EXPECT_EQ(e.code, sortie_ok);
    for (const char* option : {"--gabarit FORME.nx", "--papier A4|A3", "--couture MM", "--demi"})
        EXPECT_NE(e.sortie.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace nacelix
