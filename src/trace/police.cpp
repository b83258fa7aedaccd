#include "trace/police.h"

#include "chaines/chaines.h"
#include "trace/chasses_helvetica.h"

namespace nacelix {
namespace {

// L'octet écrit pour un caractère : celui de Windows-1252, « ? » hors de
// cette page, un blanc là où la police n'a pas de glyphe (contrôles).
unsigned char octet_ecrit(const caractere_utf8& c) {
    const std::optional<unsigned char> o = c.valide ? octet_1252(c.point) : std::nullopt;
    if (!o) return '?';
    return chasses_helvetica[*o] == 0 ? ' ' : *o;
}

}  // namespace

std::string octets_winansi(std::string_view texte) {
    std::string octets;
    octets.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const caractere_utf8 c = decoder_utf8(texte, i);
        octets.push_back(static_cast<char>(octet_ecrit(c)));
        i += c.longueur;
    }
    return octets;
}

int chasse_winansi(unsigned char octet, bool gras) {
    return gras ? chasses_helvetica_gras[octet] : chasses_helvetica[octet];
}

double largeur_texte(std::string_view texte, double taille, bool gras) {
    long milliemes = 0;
    for (std::size_t i = 0; i < texte.size();) {
        const caractere_utf8 c = decoder_utf8(texte, i);
        milliemes += chasse_winansi(octet_ecrit(c), gras);
        i += c.longueur;
    }
    return static_cast<double>(milliemes) * taille / 1000;
}

}  // namespace nacelix
