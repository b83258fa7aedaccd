// Rapport complet : 125 lignes CR LF, lignes de tableau de 35 caractères,
// différence de température, rapport de référence d'une forme fournie et
// octets Windows-1252 du fichier.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "chaines/chaines.h"
#include "conception_ouverte.h"
#include "rapport/rapport.h"

namespace nacelix::tests {
namespace {

// Lignes du texte, sans leurs fins ; échoue si une ligne ne finit pas par CR LF
// ou si un CR ou un LF isolé traîne.
std::vector<std::string> lignes_crlf(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = texte.find("\r\n", debut);
        if (fin == std::string::npos) {
            ADD_FAILURE() << "dernière ligne sans CR LF";
            break;
        }
        std::string ligne = texte.substr(debut, fin - debut);
        EXPECT_EQ(ligne.find_first_of("\r\n"), std::string::npos) << ligne;
        lignes.push_back(std::move(ligne));
        debut = fin + 2;
    }
    return lignes;
}

// Premier et second contenu d'une ligne de tableau « | a | b | ».
std::pair<std::string, std::string> cellules(const std::string& ligne) {
    std::istringstream flux(ligne);
    std::string barre, a, b;
    flux >> barre >> a >> barre >> b;
    return {a, b};
}

TEST(LigneTableau, CellulesCadreesADroite) {
    EXPECT_EQ(ligne_tableau("Hauteur (cm)", "Rayon (cm)"), "|   Hauteur (cm) |     Rayon (cm) |");
    EXPECT_EQ(ligne_tableau("600", "0"), "|            600 |              0 |");
    EXPECT_EQ(ligne_tableau("-------------", "-------------"),
              "|  ------------- |  ------------- |");
    // Les caractères comptent, pas les octets.
    EXPECT_EQ(longueur_caracteres(ligne_tableau("déjà", "été")), 35u);
    // Une cellule de plus de 14 caractères élargit la ligne, sans blanc devant.
    EXPECT_EQ(ligne_tableau("123456789012345", "1"), "| 123456789012345 |              1 |");
}

class RapportConception : public testing::Test {
  protected:
    // La forme 1 fournie (2,5 m), valeurs par défaut.
    RapportConception() : c(numero_forme{1}), texte(c.g.rapport()), lignes(lignes_crlf(texte)) {}
    const std::string& ligne(int n) const { return lignes.at(static_cast<std::size_t>(n - 1)); }

    conception_ouverte c;
    std::string texte;
    std::vector<std::string> lignes;
};

TEST_F(RapportConception, CentVingtCinqLignesCrLf) {
    ASSERT_EQ(lignes.size(), 125u);
    EXPECT_EQ(texte.substr(texte.size() - 2), "\r\n");
    EXPECT_EQ(c.g.rapport(), texte);  // deux fois le même texte
}

TEST_F(RapportConception, LignesDesTableaux) {
    ASSERT_EQ(lignes.size(), 125u);
    for (int n : {35, 36, 74, 75}) EXPECT_EQ(longueur_caracteres(ligne(n)), 35u) << n;
    for (int n = 37; n <= 66; ++n) EXPECT_EQ(longueur_caracteres(ligne(n)), 35u) << n;
    for (int n = 76; n <= 125; ++n) EXPECT_EQ(longueur_caracteres(ligne(n)), 35u) << n;
    EXPECT_EQ(ligne(35), "|   Hauteur (cm) |     Rayon (cm) |");
    EXPECT_EQ(ligne(74), "|   Hauteur (cm) |   Largeur (cm) |");

    const etat_conception& e = c.g.etat;
    // Ligne 37 : la base ; ligne 66 : le sommet, à la hauteur de l'enveloppe.
    EXPECT_EQ(cellules(ligne(37)).first, "0");
    EXPECT_EQ(cellules(ligne(37)).second, std::to_string(e.points_profil[30].rayon));
    using paire = std::pair<std::string, std::string>;
    EXPECT_EQ(cellules(ligne(66)), paire("250", std::to_string(e.points_profil[1].rayon)));
    // Ligne 76 : le bord bas du fuseau ; ligne 125 : la pointe.
    EXPECT_EQ(cellules(ligne(76)), paire("0", std::to_string(e.points_fuseau[50].demi_largeur)));
    EXPECT_EQ(cellules(ligne(125)), paire(std::to_string(arrondi_16(e.longueur_fuseau)), "0"));
    EXPECT_EQ(ligne(71),
              "Ces données donnent, suivant les hauteurs considérées, la demi-largeur de chacun "
              "des 12 fuseaux");
}

TEST_F(RapportConception, DifferenceDesTemperaturesParDefaut) {
    // 29,991 − 12,102
    EXPECT_EQ(ligne(17), "  --> Soit une différence de température de 17,889°C");
    EXPECT_EQ(ligne(15), "Température de l'air à l'intérieur du ballon: 29,991°C");
}

struct cas_difference {
    const char* nom;
    const char *interieur, *exterieur;
    std::string ligne_17;
};

class DifferenceTemperature : public testing::TestWithParam<cas_difference> {};

TEST_P(DifferenceTemperature, Ligne17) {
    champs_rapport champs;
    champs.temp_int = GetParam().interieur;
    champs.temp_ext = GetParam().exterieur;
    const auto lignes = lignes_crlf(texte_rapport(champs, etat_conception{}));
    ASSERT_EQ(lignes.size(), 125u);
    EXPECT_EQ(lignes[16], "  --> Soit une différence de température de " + GetParam().ligne_17);
}

INSTANTIATE_TEST_SUITE_P(
    Temperatures, DifferenceTemperature,
    testing::Values(cas_difference{"egales", "20", "20", "0°C"},
                    cas_difference{"exterieur_plus_chaud", "12,5", "20", "-7,5°C"},
                    // Sans arrondi au millième : 0,0001 − 0 s'écrit tel quel.
                    cas_difference{"sans_arrondi", "0,0001", "0", "0,0001°C"},
                    // Une température incomplète : la différence est tue, la ligne reste.
                    cas_difference{"moins_seul", "-", "20", "°C"},
                    cas_difference{"vide", "20", "", "°C"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Rapport de référence de la forme 1 fournie avec les valeurs par défaut.
// Pour le régénérer volontairement, après un changement voulu du rapport :
//   NACELIX_REGENERER=1 ctest --test-dir build -R RapportReference
// puis relire le diff de tests/fixtures/rapport_forme1.txt avant de le garder.
TEST_F(RapportConception, RapportReference) {
    const std::filesystem::path reference = dossier_fixtures() / "rapport_forme1.txt";
    if (const char* r = std::getenv("NACELIX_REGENERER"); r && std::string(r) == "1") {
        std::ofstream(reference, std::ios::binary) << texte;
        GTEST_SKIP() << "référence régénérée : " << reference;
    }
    std::ifstream f(reference, std::ios::binary);
    ASSERT_TRUE(f) << "référence absente : " << reference;
    std::ostringstream attendu;
    attendu << f.rdbuf();
    EXPECT_EQ(texte, attendu.str());
}

// Fichier de rapport : le texte en Windows-1252, un octet par caractère, plus
// une fin de ligne ; ° est l'octet 176.
TEST(FichierRapport, OctetsWindows1252) {
    EXPECT_EQ(vers_windows_1252("29,991°C"),
              "29,991\xB0"
              "C");
    EXPECT_EQ(vers_windows_1252("é à è ç"), "\xE9 \xE0 \xE8 \xE7");
    EXPECT_EQ(vers_windows_1252("€"), "\x80");
    // Bornes de la page : U+00A0 … U+00FF (ÿ) gardent leur octet, U+0100 n'en a pas.
    EXPECT_EQ(vers_windows_1252("\u00A0 \x7F ÿ Ÿ Ā"), "\xA0 \x7F \xFF \x9F ?");
    EXPECT_EQ(vers_windows_1252("→"), "?");       // hors de la page de code
    EXPECT_EQ(vers_windows_1252("a\xC3"), "a?");  // UTF-8 tronqué
    // Quatre octets, un caractère hors de la page : un seul « ? ».
    EXPECT_EQ(vers_windows_1252("a😀b"), "a?b");
    EXPECT_EQ(vers_windows_1252("€😀°"), "\x80?\xB0");
    // Les cinq octets sans lettre gardent le contrôle de même numéro.
    EXPECT_EQ(vers_windows_1252("\xC2\x81\xC2\x9D"), "\x81\x9D");
    // Un octet par caractère, même pour un texte qui n'est pas de l'UTF-8 valide.
    for (const char* t : {"a😀é", "\xF0\x9F\x98", "\xC0\xAF", "\xED\xA0\x80", "z\xF4\x90\x80\x80"})
        EXPECT_EQ(vers_windows_1252(t).size(), longueur_caracteres(t)) << t;

    conception_ouverte c;
    const std::string texte = c.g.rapport();
    const std::string octets = octets_fichier_rapport(texte);
    EXPECT_EQ(octets, vers_windows_1252(texte) + "\r\n");
    EXPECT_EQ(lignes_crlf(octets).size(), 126u);
    EXPECT_EQ(octets.size(), longueur_caracteres(texte) + 2);
}

}  // namespace
}  // namespace nacelix::tests
