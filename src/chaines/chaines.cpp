/*
 * Handles UTF-8 text and the comma-decimal numbers used in messages and fields. decoder_utf8 reads
 * one character and reports a length of at least 1, so every scanning loop here advances and
 * resynchronises after a bad byte. Input passes through nettoyer_saisie and lire_reel, which
 * accept digits, one comma and a leading minus; output passes through texte_reel and
 * texte_millieme, which write at most 15 significant digits with a comma and no exponent.
 * Character positions count from 1.
 */
#include "chaines/chaines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "donnees/donnees.h"

namespace nacelix {
namespace {

// Lettres de 0x80..0x9F de Windows-1252, dans l'ordre des octets.
constexpr char32_t plage_80_9f[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Début en octets de chaque caractère.
std::vector<std::size_t> debuts_caracteres(std::string_view texte) {
    // Example: "é1" (bytes C3 A9 31) gives {0, 2}.
    std::vector<std::size_t> debuts;
    for (std::size_t i = 0; i < texte.size(); i += decoder_utf8(texte, i).longueur)
        debuts.push_back(i);
    return debuts;
}

bool est_chiffre(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Precondition: debut < texte.size(), since texte[debut] is read unchecked. An invalid sequence
// counts as one byte, so the next call starts on the following byte.
caractere_utf8 decoder_utf8(std::string_view texte, std::size_t debut) {
    constexpr caractere_utf8 invalide{0xFFFD, 1, false};
    const auto c0 = static_cast<unsigned char>(texte[debut]);
    if (c0 < 0x80) return {c0, 1, true};
    std::size_t n = 0;
    char32_t point = 0, minimum = 0;
    // The lead byte's high bits give the sequence length; minimum is the smallest code point that
    // truly needs that length.
    if ((c0 & 0xE0) == 0xC0) {
        n = 2, point = c0 & 0x1F, minimum = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        n = 3, point = c0 & 0x0F, minimum = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        n = 4, point = c0 & 0x07, minimum = 0x10000;
    } else {
        return invalide;  // octet de suite isolé, ou F8..FF
    }
    if (texte.size() - debut < n) return invalide;
    for (std::size_t k = 1; k < n; ++k) {
        const auto ck = static_cast<unsigned char>(texte[debut + k]);
        if ((ck & 0xC0) != 0x80) return invalide;
        // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, at least 0x80, so é of length
        // 2; C0 80 gives 0, below 0x80, and is rejected as overlong.
        point = (point << 6) | (ck & 0x3F);
    }
    // Forme trop longue, moitié de paire UTF-16, au-delà d'Unicode : invalides.
    if (point < minimum || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return invalide;
    return {point, n, true};
}

std::size_t longueur_caracteres(std::string_view texte) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size(); i += decoder_utf8(texte, i).longueur) ++n;
    return n;
}

// Valid printable characters are copied and the others escaped; after max_caracteres characters an
// ellipsis ends the output, but only if text remains. With 2, "abc" gives "ab…" while "ab" stays
// "ab".
std::string citation(std::string_view texte, std::size_t max_caracteres) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string sortie;
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size(); ++n) {
        if (n == max_caracteres) {
            sortie += "…";
            break;
        }
        const caractere_utf8 c = decoder_utf8(texte, i);
        const char32_t p = c.point;
        // An invalid sequence has length 1, so each bad byte gets its own \xHH; for a control
        // below 0x20 the byte equals the code point.
        if (!c.valide || p < 0x20 || p == 0x7F) {
            const auto octet = static_cast<unsigned char>(texte[i]);
            sortie += {'\\', 'x', hex[octet >> 4], hex[octet & 0xF]};
        } else if ((p >= 0x80 && p <= 0x9F) || (p >= 0x202A && p <= 0x202E) ||
                   (p >= 0x2066 && p <= 0x2069)) {
            // Contrôles C1 (certains terminaux y lisent des commandes) et
            // caractères qui renversent le sens d'affichage.
            sortie += "\\u";
            for (int decalage = 12; decalage >= 0; decalage -= 4)
                sortie += hex[(p >> decalage) & 0xF];
        } else {
            sortie.append(texte.substr(i, c.longueur));
        }
        i += c.longueur;
    }
    return sortie;
}

// Stricter than decoder_utf8 on lead bytes: C0, C1 and F5 to FF are refused at once. Each refused
// byte becomes one U+FFFD and scanning resumes at the next byte, so "a\xFFb" becomes a, U+FFFD, b.
std::string texte_utf8_valide(std::string_view texte) {
    constexpr std::string_view remplacement = "\xEF\xBF\xBD";
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const auto c0 = static_cast<unsigned char>(texte[i]);
        std::size_t n = 0;
        char32_t point = 0, minimum = 0;
        if (c0 < 0x80) {
            sortie.push_back(static_cast<char>(c0));
            ++i;
            continue;
        }
        if (c0 >= 0xC2 && c0 <= 0xDF) {
            n = 2, point = c0 & 0x1Fu, minimum = 0x80;
        } else if (c0 >= 0xE0 && c0 <= 0xEF) {
            n = 3, point = c0 & 0x0Fu, minimum = 0x800;
        } else if (c0 >= 0xF0 && c0 <= 0xF4) {
            n = 4, point = c0 & 0x07u, minimum = 0x10000;
        }
        bool valide = n > 0 && i + n <= texte.size();
        for (std::size_t k = 1; valide && k < n; ++k) {
            const auto ck = static_cast<unsigned char>(texte[i + k]);
            valide = (ck & 0xC0) == 0x80;
            point = (point << 6) | (ck & 0x3Fu);
        }
        // Formes trop longues, substituts UTF-16 et points au-delà de U+10FFFF refusés.
        valide =
            valide && point >= minimum && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        if (valide) {
            sortie.append(texte.substr(i, n));
            i += n;
        } else {
            sortie.append(remplacement);
            ++i;
        }
    }
    return sortie;
}

// Out-of-range positions give an empty string. Example: "aéb" has starts {0, 1, 3}; position 2
// takes bytes 1 to 3, the two bytes of é.
std::string extraire_caractere(std::string_view texte, std::int16_t position) {
    const auto debuts = debuts_caracteres(texte);
    if (position < 1 || static_cast<std::size_t>(position) > debuts.size()) return {};
    const std::size_t debut = debuts[static_cast<std::size_t>(position - 1)];
    const std::size_t fin = static_cast<std::size_t>(position) < debuts.size()
                                ? debuts[static_cast<std::size_t>(position)]
                                : texte.size();
    return std::string(texte.substr(debut, fin - debut));
}

std::string supprimer_caractere(std::string_view texte, std::int16_t position) {
    const auto debuts = debuts_caracteres(texte);
    if (position < 1 || static_cast<std::size_t>(position) > debuts.size())
        return std::string(texte);
    const std::size_t debut = debuts[static_cast<std::size_t>(position - 1)];
    const std::size_t fin = static_cast<std::size_t>(position) < debuts.size()
                                ? debuts[static_cast<std::size_t>(position)]
                                : texte.size();
    return concatener(texte.substr(0, debut), texte.substr(fin));
}

// Un passage linéaire qui donne le même texte que le filtrage caractère par
// caractère : les octets d'un caractère non ASCII ne sont ni chiffres ni
// virgules, ils disparaissent tous.
std::string nettoyer_saisie(std::string_view texte) {
    // Only a leading minus survives, and the first comma or point wins. Example: "-1.2.3a" gives
    // "-1,23".
    if (texte.empty()) return {};
    const bool negatif = texte.front() == '-';
    if (negatif) texte.remove_prefix(1);
    std::string propre;
    propre.reserve(texte.size() + 1);
    if (negatif) propre.push_back('-');
    bool virgule_vue = false;
    for (char c : texte) {
        if (c == '.') c = ',';
        if (est_chiffre(c)) {
            propre.push_back(c);
        } else if (c == ',' && !virgule_vue) {
            propre.push_back(c);
            virgule_vue = true;
        }
    }
    return propre;
}

// True for cleaned text with no digit, such as "", "-" or ",".
bool entree_incomplete(std::string_view texte_nettoye) {
    for (char c : texte_nettoye)
        if (est_chiffre(c)) return false;
    return true;
}

// Non-finite or very large values come back unchanged; otherwise x · 1000 goes through
// arrondi_pair and is divided back.
double arrondi_millieme(double x) {
    const double mille = x * 1000;
    // Au-delà de 2^53 tout double est déjà entier : rien à arrondir.
    if (!std::isfinite(mille) || std::fabs(mille) >= 9007199254740992.0) return x;
    return arrondi_pair(mille) / 1000;
}

std::string cite(std::string_view texte) {
    return texte.empty() ? "« »" : "« " + citation(texte, 60) + " »";
}

std::string concatener(std::string_view debut, std::string_view fin) {
    std::string resultat;
    resultat.reserve(debut.size() + fin.size());
    resultat.append(debut);
    resultat.append(fin);
    return resultat;
}

namespace {

// Au-dessous de 10^15, un entier s'écrit en au plus 15 chiffres : sa forme à
// 15 chiffres significatifs est exactement la sienne.
constexpr double limite_15_chiffres = 1e15;

// Chiffres d'un entier positif, écrits vers la gauche depuis `fin`.
char* ecrire_chiffres(char* fin, unsigned long long n) {
    // The do-while writes one digit even for 0; the caller's buffer must hold up to 20 digits.
    do {
        *--fin = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return fin;
}

// Entier k / 10^decimales, virgule décimale, sans zéros inutiles.
std::string texte_decimal(long long k, int decimales) {
    char tampon[32];
    char* const fin = tampon + sizeof tampon;
    const bool negatif = k < 0;
    // 0ULL − k gives the magnitude even for the smallest long long, where −k would overflow.
    unsigned long long n =
        negatif ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    // Trailing decimal zeros go first. With 3 decimals: 1500 gives "1,5", 5 gives "0,005", −20
    // gives "-0,02".
    while (decimales > 0 && n % 10 == 0) {
        n /= 10;
        --decimales;
    }
    char* debut = ecrire_chiffres(fin, n);
    if (decimales > 0) {
        // Zéros de tête de la partie décimale, puis la virgule à sa place.
        while (fin - debut < decimales + 1) *--debut = '0';
        char* const virgule = fin - decimales;
        std::string sortie;
        sortie.reserve(static_cast<std::size_t>(fin - debut) + 2);
        if (negatif) sortie.push_back('-');
        sortie.append(debut, virgule);
        sortie.push_back(',');
        sortie.append(virgule, fin);
        return sortie;
    }
    if (negatif) *--debut = '-';
    return std::string(debut, fin);
}

}  // namespace

// Values whose thousandths reach 15 digits, or are not finite, fall back to texte_reel.
std::string texte_millieme(double x) {
    const double mille = x * 1000;
    if (!std::isfinite(mille) || std::fabs(mille) >= limite_15_chiffres)
        return texte_reel(arrondi_millieme(x));
    // Le double le plus proche de k / 1000 a pour 15 chiffres ceux de k.
    return texte_decimal(static_cast<long long>(arrondi_pair(mille)), 3);
}

// NaN gives "0", infinities ±1E+308, integers below 10^15 their exact digits; the rest get 15
// significant digits, trailing zeros dropped. Example: 0,000123 yields digits 123 and exponent −4,
// so "0,000123"; 123,45 yields 12345 and exponent 2, so "123,45".
std::string texte_reel(double x) {
    if (std::isnan(x)) return "0";
    // Un entier de moins de 15 chiffres s'écrit tel quel.
    if (std::fabs(x) < limite_15_chiffres && x == std::trunc(x))
        return texte_decimal(static_cast<long long>(x), 0);
    if (std::isinf(x)) return x < 0 ? "-1E+308" : "1E+308";
    if (x == 0) return "0";
    // 15 chiffres significatifs : d.dddddddddddddde±x
    char tampon[64];
    const auto res =
        std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific, 14);
    const std::string_view sci(tampon, static_cast<std::size_t>(res.ptr - tampon));
    const bool negatif = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string chiffres;
    for (char c : sci.substr(0, e))
        if (est_chiffre(c)) chiffres.push_back(c);
    int exposant = 0;
    // from_chars refuses a leading plus sign, so it is skipped.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exposant);
    while (chiffres.size() > 1 && chiffres.back() == '0') chiffres.pop_back();

    std::string sortie;
    if (negatif) sortie.push_back('-');
    const int n = static_cast<int>(chiffres.size());
    // A negative exponent gives "0," and leading zeros; an exponent at least the digit count minus
    // 1 gives an integer padded with zeros, e.g. 1,5e20 gives 15 and 19 zeros; otherwise the comma
    // follows exponent + 1 digits.
    if (exposant < 0) {
        sortie += "0,";
        sortie.append(static_cast<std::size_t>(-exposant - 1), '0');
        sortie += chiffres;
    } else if (exposant + 1 >= n) {
        sortie += chiffres;
        sortie.append(static_cast<std::size_t>(exposant + 1 - n), '0');
    } else {
        sortie.append(chiffres, 0, static_cast<std::size_t>(exposant + 1));
        sortie.push_back(',');
        sortie.append(chiffres, static_cast<std::size_t>(exposant + 1));
    }
    return sortie;
}

// Only a leading hyphen-minus is replaced, by the minus sign U+2212.
std::string nombre_dans_une_phrase(std::string_view nombre) {
    if (nombre.empty() || nombre.front() != '-') return std::string(nombre);
    return "−" + std::string(nombre.substr(1));
}

// snprintf writes a point, which replace turns into a comma.
std::string texte_cm(double cm) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.1f cm", arrondi_pair(cm * 10) / 10);
    std::string s = tampon;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string texte_entier(long long n) {
    return std::to_string(n);
}

// Strict: after an optional leading minus only digits and one comma are allowed; a point, a space,
// a second comma or no digit at all give nullopt. ",5" reads as 0.5 and "5," as 5.
std::optional<double> lire_reel(std::string_view texte) {
    bool negatif = false;
    if (!texte.empty() && texte.front() == '-') {
        negatif = true;
        texte.remove_prefix(1);
    }
    std::string ecrit;
    ecrit.reserve(texte.size() + 2);
    bool virgule = false;
    bool chiffre = false;
    bool chiffre_non_nul_avant_virgule = false;
    for (char c : texte) {
        if (est_chiffre(c)) {
            chiffre = true;
            if (!virgule && c != '0') chiffre_non_nul_avant_virgule = true;
            ecrit.push_back(c);
        } else if (c == ',' && !virgule) {
            virgule = true;
            ecrit.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (!chiffre) return std::nullopt;
    if (ecrit.front() == '.') ecrit.insert(ecrit.begin(), '0');
    if (ecrit.back() == '.') ecrit.pop_back();
    double valeur = 0;
    const auto res = std::from_chars(ecrit.data(), ecrit.data() + ecrit.size(), valeur);
    // A non-zero digit before the comma makes the value at least 1, so a range error can only be
    // overflow.
    if (res.ec == std::errc::result_out_of_range) {
        // Trop grand : l'infini ; trop petit (0,000…1) : zéro.
        valeur = chiffre_non_nul_avant_virgule ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc{}) {
        return std::nullopt;
    }
    return negatif ? -valeur : valeur;
}

// nullopt only when lire_reel fails; vers_16_bits supplies the value and its own overflow flag.
std::optional<lecture_entier_16> lire_entier_16(std::string_view texte) {
    const auto reel = lire_reel(texte);
    if (!reel) return std::nullopt;
    const entier_16 e = vers_16_bits(*reel);
    return lecture_entier_16{e.valeur, e.deborde};
}

// ASCII and A0..FF map to the byte of the same value; a code point at table index i maps to 0x80 +
// i.
std::optional<unsigned char> octet_1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 32; ++i)
        if (plage_80_9f[i] == c) return static_cast<unsigned char>(0x80 + i);
    // Les cinq octets sans lettre (0x81, 0x8D, 0x8F, 0x90, 0x9D) gardent le
    // contrôle de même numéro : chaque octet a ainsi son caractère, aller et retour.
    if (c >= 0x80 && c <= 0x9F && plage_80_9f[c - 0x80] == 0) return static_cast<unsigned char>(c);
    return std::nullopt;
}

// One output byte per character; invalid bytes and characters with no byte become '?'. Example: é
// (C3 A9) becomes the single byte E9.
std::string vers_windows_1252(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const caractere_utf8 c = decoder_utf8(texte, i);
        const auto octet = c.valide ? octet_1252(c.point) : std::nullopt;
        sortie.push_back(octet ? static_cast<char>(*octet) : '?');
        i += c.longueur;
    }
    return sortie;
}

}  // namespace nacelix
