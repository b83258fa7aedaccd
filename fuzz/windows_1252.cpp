// Conversion des textes en Windows-1252 pour les fichiers de rapport, et
// citations des messages, sur des octets quelconques :
// - aller et retour : chaque octet, lu en Windows-1252 (table propre à la
//   cible) et écrit en UTF-8, redonne le même octet ;
// - tout texte donne un octet par caractère, le caractère lui-même s'il est
//   dans la page de code, sinon « ? » ;
// - une citation est de l'UTF-8 valide, sans octet de contrôle, coupée au
//   nombre de caractères demandé.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chaines/chaines.h"
#include "rapport/rapport.h"

namespace {

using namespace nacelix;

// Windows-1252 → Unicode, octets 0x80..0x9F ; les cinq octets sans lettre
// gardent le contrôle de même numéro.
constexpr char32_t table_80_9f[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

char32_t depuis_1252(unsigned char octet) {
    return octet >= 0x80 && octet <= 0x9F ? table_80_9f[octet - 0x80] : octet;
}

bool dans_la_page(char32_t p) {
    for (int octet = 0; octet < 256; ++octet)
        if (depuis_1252(static_cast<unsigned char>(octet)) == p) return true;
    return false;
}

std::string utf8(char32_t p) {
    std::string s;
    if (p < 0x80) {
        s += static_cast<char>(p);
    } else if (p < 0x800) {
        s += static_cast<char>(0xC0 | (p >> 6));
        s += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (p >> 12));
        s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (p & 0x3F));
    }
    return s;
}

void exiger(bool condition, const char* regle) {
    if (condition) return;
    std::fprintf(stderr, "règle enfreinte : %s\n", regle);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);

    // Aller et retour depuis Windows-1252.
    std::string texte;
    for (unsigned char o : octets) texte += utf8(depuis_1252(o));
    exiger(longueur_caracteres(texte) == taille, "un caractère par octet");
    exiger(vers_windows_1252(texte) == octets, "aller et retour identique");

    // Des octets quelconques lus comme UTF-8.
    const std::string converti = vers_windows_1252(octets);
    exiger(converti.size() == longueur_caracteres(octets), "un octet par caractère");
    std::size_t k = 0;
    for (std::size_t i = 0; i < octets.size(); ++k) {
        const caractere_utf8 c = decoder_utf8(octets, i);
        const auto o = static_cast<unsigned char>(converti[k]);
        if (c.valide && dans_la_page(c.point))
            exiger(depuis_1252(o) == c.point, "un caractère de la page garde son octet");
        else
            exiger(o == '?', "« ? » pour un caractère hors de la page ou invalide");
        i += c.longueur;
    }

    // Citations.
    const std::size_t max = taille % 50;
    for (const std::string& cite : {citation(octets), citation(octets, max)}) {
        for (std::size_t i = 0; i < cite.size();) {
            const caractere_utf8 c = decoder_utf8(cite, i);
            exiger(c.valide, "citation en UTF-8 valide");
            exiger(c.point >= 0x20 && c.point != 0x7F && !(c.point >= 0x80 && c.point <= 0x9F),
                   "citation sans caractère de contrôle");
            i += c.longueur;
        }
    }
    const std::string courte = citation(octets, max);
    const std::size_t n_source = longueur_caracteres(octets);
    if (n_source <= max) {
        exiger(courte == citation(octets), "citation entière sous la limite");
    } else {
        exiger(courte.ends_with("…"), "citation coupée suivie de « … »");
        exiger(citation(octets).starts_with(courte.substr(0, courte.size() - 3)),
               "citation coupée entre deux caractères");
    }
    return 0;
}
