// Textes et nombres des champs : nettoyage de la saisie, arrondi au millième,
// forme affichée et lecture des nombres.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

// Nom de ligne lisible par GoogleTest.
template <typename Cas>
std::string nom_du_cas(const testing::TestParamInfo<Cas>& info) {
    // GoogleTest appends this string to the test name, so every nom must be unique and contain
    // only letters, digits and underscores.
    return info.param.nom;
}

// --- Nettoyage de la saisie -------------------------------------------------

struct cas_nettoyage {
    std::string nom;
    std::string tape;
    std::string nettoye;
};
// Without this overload, GoogleTest would dump the struct's bytes when a case fails, and here only
// the name is printed.
void PrintTo(const cas_nettoyage& c, std::ostream* os) {
    *os << c.nom;
}

class Nettoyage : public testing::TestWithParam<cas_nettoyage> {};

// Passing a text through nettoyer_saisie twice must give the same result as passing it once.
// Otherwise, writing the cleaned text back into the field would change it again.
TEST_P(Nettoyage, DonneLeTexteAttenduEtUnSecondPassageNeChangeRien) {
    const auto& c = GetParam();
    const std::string propre = nettoyer_saisie(c.tape);
    EXPECT_EQ(propre, c.nettoye);
    // Le gestionnaire réécrit le texte nettoyé dans le champ, qui le renettoie.
    EXPECT_EQ(nettoyer_saisie(propre), propre);
}

// The rows show the cleaning rules. A point becomes a comma. Only the first decimal separator is
// kept and the later ones are dropped, so "1.2.3" becomes "1,23". A minus is kept only in first
// position, so "--5" becomes "-5" and "1-5" becomes "15". Every other character is removed,
// including spaces, plus signs, letters and accented letters. A lone sign or separator is left as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Saisies, Nettoyage,
    testing::Values(
        cas_nettoyage{"point_decimal", "12.5", "12,5"},
        cas_nettoyage{"negatif_point", "-12.5", "-12,5"},
        cas_nettoyage{"deux_points", "1.2.3", "1,23"},
        cas_nettoyage{"deux_virgules", "1,,2", "1,2"},
        cas_nettoyage{"trois_virgules", "1,2,3,4", "1,234"},
        cas_nettoyage{"virgule_puis_point", "3,14.15", "3,1415"},
        cas_nettoyage{"point_en_tete", ".5", ",5"}, cas_nettoyage{"moins_au_milieu", "1-5", "15"},
        cas_nettoyage{"zero_moins_un", "0-1", "01"}, cas_nettoyage{"deux_moins", "--5", "-5"},
        cas_nettoyage{"moins_final", "5-", "5"}, cas_nettoyage{"blancs", " 1 2 ", "12"},
        cas_nettoyage{"exposant", "1e5", "15"}, cas_nettoyage{"lettres", "abc", ""},
        cas_nettoyage{"moins_puis_lettres", "-abc", "-"}, cas_nettoyage{"moins_point", "-.", "-,"},
        cas_nettoyage{"lettres_accentuees", "1é2€", "12"}, cas_nettoyage{"plus", "+7", "7"},
        cas_nettoyage{"vide", "", ""}, cas_nettoyage{"moins_seul", "-", "-"},
        cas_nettoyage{"virgule_seule", ",", ","}, cas_nettoyage{"moins_virgule", "-,", "-,"},
        cas_nettoyage{"deja_propre", "-0,125", "-0,125"}),
    nom_du_cas<cas_nettoyage>);

// These are exactly the texts that cleaning can leave behind while a number is still being typed:
// nothing, a sign, a comma, or a sign followed by a comma. A single digit anywhere makes the entry
// complete.
TEST(EntreeIncomplete, SeulsLesTextesSansChiffreLeSont) {
    for (const char* t : {"", "-", ",", "-,"})
        EXPECT_TRUE(entree_incomplete(t)) << "« " << t << " »";
    for (const char* t : {"0", "-0", ",5", "5,", "-,0", "12,5"})
        EXPECT_FALSE(entree_incomplete(t)) << "« " << t << " »";
}

// Positions count characters from 1. Zero, a negative position or one past the end extracts
// nothing and leaves the text unchanged. For example, "abc" at position 3 gives "c" and leaves
// "ab".
TEST(Caracteres, ExtraireEtSupprimerParPosition) {
    struct cas {
        const char* texte;
        std::int16_t position;
        const char* extrait;
        const char* reste;
    };
    // When a byte does not start a valid sequence, it counts as a character on its own. A lead
    // byte whose sequence is cut short is therefore extracted alone at position 2, and its
    // trailing bytes stay in the remainder.
    const cas table[] = {
        {"abc", 0, "", "abc"},
        {"abc", 1, "a", "bc"},
        {"abc", 3, "c", "ab"},
        {"abc", 4, "", "abc"},
        {"abc", -1, "", "abc"},
        {"", 1, "", ""},
        // Un caractère accentué compte pour un, quelle que soit sa longueur en octets.
        {"aéb", 2, "é", "ab"},
        {"aéb", 3, "b", "aé"},
        // Trois et quatre octets : un caractère aussi.
        {"a€b", 2, "€", "ab"},
        {"a😀b", 2, "😀", "ab"},
        {"a😀b", 3, "b", "a😀"},
        // Un octet qui ne commence pas un caractère valide compte pour un.
        {"a\xF0\x9F\x98"
         "b",
         2, "\xF0",
         "a\x9F\x98"
         "b"},
        {"\xC0\xAFz", 3, "z", "\xC0\xAF"},
    };
    // The trace puts the text and position into every failure message from this iteration.
    for (const cas& c : table) {
        SCOPED_TRACE(std::string("« ") + c.texte + " », position " + std::to_string(c.position));
        EXPECT_EQ(extraire_caractere(c.texte, c.position), c.extrait);
        EXPECT_EQ(supprimer_caractere(c.texte, c.position), c.reste);
    }
    EXPECT_EQ(concatener("ab", "cd"), "abcd");
}

// Each well-formed UTF-8 sequence counts as one character, whatever its byte length. Each byte of
// an ill-formed sequence counts as one, whether the sequence is truncated, a surrogate half, an
// overlong form, beyond Unicode, or a stray continuation byte. For example, a cut-off four-byte
// lead with three bytes present counts as 3.
TEST(Caracteres, LongueurEnCaracteres) {
    const std::pair<const char*, std::size_t> table[] = {
        {"", 0},
        {"abc", 3},
        {"déjà", 4},
        {"29,991°C", 8},
        {"€→", 2},
        {"a😀é", 3},  // 1 + 4 + 2 octets
        {"😀😀", 2},
        {"\xF0\x9F\x98", 3},      // quatre octets annoncés, trois présents
        {"\xED\xA0\x80", 3},      // moitié de paire UTF-16
        {"\xC0\xAF", 2},          // forme trop longue de « / »
        {"\xF4\x90\x80\x80", 4},  // au-delà d'Unicode
        {"\x80\xBF", 2},          // octets de suite isolés
    };
    for (const auto& [texte, longueur] : table)
        EXPECT_EQ(longueur_caracteres(texte), longueur) << "« " << texte << " »";
}

// Un texte venu de l'extérieur, cité dans un message : rien n'agit sur le
// terminal, rien n'est coupé au milieu d'un caractère.
TEST(Citation, EchappeLesControlesEtCoupeEntreDeuxCaracteres) {
    struct cas {
        std::string texte;
        std::size_t max;
        std::string attendu;
    };
    // The largest size_t value serves as the limit when a case must never be cut.
    const std::size_t tout = static_cast<std::size_t>(-1);
    const cas table[] = {
        {"forme2.nx", tout, "forme2.nx"},
        {"déjà vu €😀", tout, "déjà vu €😀"},
        {"\033]0;PWNED\007", tout, "\\x1b]0;PWNED\\x07"},
        {"a\tb\r\n\x7f", tout, "a\\x09b\\x0d\\x0a\\x7f"},
        {"a\xC3", tout, "a\\xc3"},                  // UTF-8 tronqué
        {"\xF0\x9F\x98", tout, "\\xf0\\x9f\\x98"},  // 4 octets annoncés, 3 présents
        {"\xC2\x9B"
         "2J",
         tout, "\\u009b2J"},  // CSI du jeu C1
        {"abc\xE2\x80\xAE"
         "cba",
         tout, "abc\\u202ecba"},  // renversement du sens
        {"abcdef", 3, "abc…"},
        {"abc", 3, "abc"},
        {"ééééé", 2, "éé…"},
        {"😀😀😀", 1, "😀…"},
        {"\x1b\x1b\x1b", 2, "\\x1b\\x1b…"},
    };
    for (const cas& c : table) EXPECT_EQ(citation(c.texte, c.max), c.attendu) << c.texte;
}

// --- Arrondi au millième ----------------------------------------------------

struct cas_arrondi {
    std::string nom;
    double x;
    double attendu;
};
void PrintTo(const cas_arrondi& c, std::ostream* os) {
    *os << c.nom;
}

class ArrondiMillieme : public testing::TestWithParam<cas_arrondi> {};

// The expected values are not exact in binary, so EXPECT_DOUBLE_EQ is used to allow a few ulps of
// difference.
TEST_P(ArrondiMillieme, DonneLeMilliemeAttendu) {
    EXPECT_DOUBLE_EQ(arrondi_millieme(GetParam().x), GetParam().attendu);
}

// The value is multiplied by 1000 and halves go to the even integer. For example, 0.0625 gives
// 62.5, which rounds to 62, so the result is 0.062, while 0.1875 gives 187.5, which rounds to 188.
// -0.0004 rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Valeurs, ArrondiMillieme,
    testing::Values(cas_arrondi{"vers_le_bas", 1.2344, 1.234},
                    cas_arrondi{"vers_le_haut", 1.2346, 1.235},
                    cas_arrondi{"petit_negatif_vers_zero", -0.0004, 0}, cas_arrondi{"entier", 2, 2},
                    // Produits × 1000 exactement à mi-chemin : vers le millième pair.
                    cas_arrondi{"moitie_vers_zero", 0.0625, 0.062},
                    cas_arrondi{"moitie_vers_le_haut", 0.1875, 0.188},
                    cas_arrondi{"moitie_negative", -0.0625, -0.062},
                    // Au-delà de ±2147483,647 le millième ne passe pas par 32 bits :
                    // rien ne se replie vers l'autre signe.
                    cas_arrondi{"juste_au_dela_de_32_bits", 2147483.648, 2147483.648},
                    cas_arrondi{"grand_positif_moitie", 5000000.0625, 5000000.062},
                    cas_arrondi{"grand_negatif_moitie", -5000000.0625, -5000000.062},
                    cas_arrondi{"dix_millions", 10000000.1234, 10000000.123},
                    // Masse de 300 m2 de toile à 10000 g/m2.
                    cas_arrondi{"masse_grande_enveloppe", 3000000.0004, 3000000}),
    nom_du_cas<cas_arrondi>);

// 0.0005 gives 0.5, which rounds to the even integer 0, so the result is 0. 0.0015 gives 1.5,
// which rounds to 2, so the result is 0.002. The two ASSERTs confirm that these products are exact
// halves in double.
TEST(ArrondiMilliemeCas, MoitiesDonneesEnExemple) {
    // Les deux produits tombent exactement sur 0,5 et 1,5 en double.
    ASSERT_EQ(0.0005 * 1000, 0.5);
    ASSERT_EQ(0.0015 * 1000, 1.5);
    EXPECT_EQ(arrondi_millieme(0.0005), 0);
    EXPECT_DOUBLE_EQ(arrondi_millieme(0.0015), 0.002);
}

// NaN stays NaN. Infinity and 1e300 are returned unchanged, even though multiplying 1e300 by 1000
// would leave the finite range.
TEST(ArrondiMilliemeCas, ValeursNonFiniesNeFontPasFaute) {
    EXPECT_TRUE(std::isnan(arrondi_millieme(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(arrondi_millieme(HUGE_VAL), HUGE_VAL);
    EXPECT_EQ(arrondi_millieme(1e300), 1e300);
}

// --- Forme affichée et lecture ------------------------------------------------

struct cas_affichage {
    std::string nom;
    double x;
    std::string texte;
};
void PrintTo(const cas_affichage& c, std::ostream* os) {
    *os << c.nom;
}

class FormeAffichee : public testing::TestWithParam<cas_affichage> {};

// Output uses a comma and at most 15 significant digits, with no trailing zeros. -0 is written
// "0", and 0.1 + 0.2 is written "0,3".
TEST_P(FormeAffichee, EcritLeReelAvecUneVirgule) {
    EXPECT_EQ(texte_reel(GetParam().x), GetParam().texte);
}

INSTANTIATE_TEST_SUITE_P(
    Valeurs, FormeAffichee,
    testing::Values(cas_affichage{"millieme", 1.237, "1,237"}, cas_affichage{"demi", 0.5, "0,5"},
                    cas_affichage{"entier", 60, "60"}, cas_affichage{"negatif", -3.25, "-3,25"},
                    cas_affichage{"tiers", 1.0 / 3, "0,333333333333333"},
                    cas_affichage{"deux_tiers", 2.0 / 3, "0,666666666666667"},
                    cas_affichage{"mille", 1000, "1000"},
                    cas_affichage{"un_millieme", 0.001, "0,001"},
                    cas_affichage{"moins_un_demi", -0.5, "-0,5"}, cas_affichage{"zero", 0, "0"},
                    cas_affichage{"zero_negatif", -0.0, "0"},
                    // 0,1 + 0,2 vaut 0,30000000000000004 en double : 15 chiffres suffisent.
                    cas_affichage{"somme_inexacte", 0.1 + 0.2, "0,3"},
                    cas_affichage{"quinze_chiffres", 123456789012345, "123456789012345"},
                    cas_affichage{"au_dela_de_32_bits", 5000000.062, "5000000,062"}),
    nom_du_cas<cas_affichage>);

TEST(FormeAfficheeEntier, Entiers) {
    EXPECT_EQ(texte_entier(500), "500");
    EXPECT_EQ(texte_entier(12), "12");
    EXPECT_EQ(texte_entier(-60), "-60");
}

// Les cotes des planches : au millimètre, moitiés au pair, décimale toujours écrite.
TEST(FormeAfficheeCentimetres, AuMillimetreMoitiesAuPair) {
    // The decimal is always written, so an integer becomes "384,0 cm".
    EXPECT_EQ(texte_cm(384), "384,0 cm");
    EXPECT_EQ(texte_cm(12.34), "12,3 cm");
    EXPECT_EQ(texte_cm(12.36), "12,4 cm");
    EXPECT_EQ(texte_cm(0.35), "0,4 cm");  // 3,5 mm au pair : 4
    EXPECT_EQ(texte_cm(2.45), "2,4 cm");  // 24,5 mm au pair : 24
}

// A number may have no integer part or no fractional part, and may have leading zeros. Texts with
// no digit are refused, which matches entree_incomplete, as are letters, a second comma and a
// doubled minus.
TEST(LectureReel, PartiesManquantesEtTextesRefuses) {
    struct cas {
        const char* texte;
        double valeur;
    };
    const cas nombres[] = {{"12,", 12},      {",5", 0.5},
                           {"-12,5", -12.5}, {"0", 0},
                           {"-,5", -0.5},    {"1093,274", 1093.274},
                           {"007", 7},       {"2147483,648", 2147483.648}};
    for (const cas& c : nombres) {
        const auto lu = lire_reel(c.texte);
        ASSERT_TRUE(lu.has_value()) << "« " << c.texte << " »";
        EXPECT_DOUBLE_EQ(*lu, c.valeur) << "« " << c.texte << " »";
    }
    for (const char* t : {"", "-", ",", "-,", "1a2", "1,2,3", "--5"})
        EXPECT_FALSE(lire_reel(t).has_value()) << "« " << t << " »";
}

// EXPECT_EQ is used rather than DOUBLE_EQ: the displayed text must read back to the same double,
// bit for bit.
TEST(LectureReel, RelitExactementLaFormeAffichee) {
    for (double v : {1.164, 29.991, 1093.274, -3.25, 0.001, 9.111, 2147483.647, 5000000.062}) {
        const auto lu = lire_reel(texte_reel(v));
        ASSERT_TRUE(lu.has_value()) << v;
        EXPECT_EQ(*lu, v) << texte_reel(v);
    }
}

// Halves round to the even integer, and the result is clamped to the int16 range with deborde set.
// "-32768,5" rounds to -32768, which is even, so it does not overflow. "32767,5" rounds to 32768,
// so it is clamped to 32767 and flagged. A text with no digit returns nothing.
TEST(LectureEntier16, ArrondiAuPairEtDebordementSignale) {
    struct cas {
        const char* texte;
        std::int16_t valeur;
        bool deborde;
    };
    const cas table[] = {
        {"2,5", 2, false},        {"3,5", 4, false},        {"-2,5", -2, false},
        {"12", 12, false},        {"32767", 32767, false},  {"-32768,5", -32768, false},
        {"32767,5", 32767, true},  // s'arrondit à 32768
        {"40000", 32767, true},   {"-40000", -32768, true},
    };
    for (const cas& c : table) {
        const auto lu = lire_entier_16(c.texte);
        ASSERT_TRUE(lu.has_value()) << "« " << c.texte << " »";
        EXPECT_EQ(lu->valeur, c.valeur) << "« " << c.texte << " »";
        EXPECT_EQ(lu->deborde, c.deborde) << "« " << c.texte << " »";
    }
    EXPECT_FALSE(lire_entier_16("-").has_value());
}

}  // namespace
}  // namespace nacelix
