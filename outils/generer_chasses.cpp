// Fabrique, à la construction, la table des chasses de Helvetica et
// Helvetica-Bold dans le codage WinAnsi du PDF, d'après les fichiers de
// métriques (AFM) de Nimbus Sans, dont les chasses sont celles de Helvetica.
// Usage : generer_chasses NimbusSans-Regular.afm NimbusSans-Bold.afm sortie.h
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

// Nom du glyphe de chaque octet de WinAnsiEncoding ; vide : octet sans
// caractère (les contrôles, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D), qu'un
// document n'écrit jamais.
constexpr std::array<const char*, 256> noms_winansi = [] {
    // Every entry is first set to an empty string rather than left as a null pointer, so that
    // `ecrire_table` can read `*noms_winansi[code]` for any of the 256 codes without a null check.
    std::array<const char*, 256> n{};
    for (auto& c : n) c = "";
    // The 95 printable ASCII names run from 0x20 to 0x7E in order; 0x7F and the controls below
    // 0x20 keep their empty name.
    const char* ascii[] = {"space",       "exclam",
                           "quotedbl",    "numbersign",
                           "dollar",      "percent",
                           "ampersand",   "quotesingle",
                           "parenleft",   "parenright",
                           "asterisk",    "plus",
                           "comma",       "hyphen",
                           "period",      "slash",
                           "zero",        "one",
                           "two",         "three",
                           "four",        "five",
                           "six",         "seven",
                           "eight",       "nine",
                           "colon",       "semicolon",
                           "less",        "equal",
                           "greater",     "question",
                           "at",          "A",
                           "B",           "C",
                           "D",           "E",
                           "F",           "G",
                           "H",           "I",
                           "J",           "K",
                           "L",           "M",
                           "N",           "O",
                           "P",           "Q",
                           "R",           "S",
                           "T",           "U",
                           "V",           "W",
                           "X",           "Y",
                           "Z",           "bracketleft",
                           "backslash",   "bracketright",
                           "asciicircum", "underscore",
                           "grave",       "a",
                           "b",           "c",
                           "d",           "e",
                           "f",           "g",
                           "h",           "i",
                           "j",           "k",
                           "l",           "m",
                           "n",           "o",
                           "p",           "q",
                           "r",           "s",
                           "t",           "u",
                           "v",           "w",
                           "x",           "y",
                           "z",           "braceleft",
                           "bar",         "braceright",
                           "asciitilde"};
    // The count is checked at compile time: one name too many or too few would shift every later
    // octet onto the wrong glyph, or write past the table.
    static_assert(std::size(ascii) == 95);
    for (int i = 0; i < 95; ++i) n[0x20 + i] = ascii[i];
    // These 128 names fill 0x80 to 0xFF in order, and the empty strings keep their octets without
    // a glyph. Two octets reuse ASCII names: index 32 (0xA0) is "space" and index 45 (0xAD) is
    // "hyphen", so they take those glyphs' widths.
    const char* haut[] = {"Euro",
                          "",
                          "quotesinglbase",
                          "florin",
                          "quotedblbase",
                          "ellipsis",
                          "dagger",
                          "daggerdbl",
                          "circumflex",
                          "perthousand",
                          "Scaron",
                          "guilsinglleft",
                          "OE",
                          "",
                          "Zcaron",
                          "",
                          "",
                          "quoteleft",
                          "quoteright",
                          "quotedblleft",
                          "quotedblright",
                          "bullet",
                          "endash",
                          "emdash",
                          "tilde",
                          "trademark",
                          "scaron",
                          "guilsinglright",
                          "oe",
                          "",
                          "zcaron",
                          "Ydieresis",
                          "space",
                          "exclamdown",
                          "cent",
                          "sterling",
                          "currency",
                          "yen",
                          "brokenbar",
                          "section",
                          "dieresis",
                          "copyright",
                          "ordfeminine",
                          "guillemotleft",
                          "logicalnot",
                          "hyphen",
                          "registered",
                          "macron",
                          "degree",
                          "plusminus",
                          "twosuperior",
                          "threesuperior",
                          "acute",
                          "mu",
                          "paragraph",
                          "periodcentered",
                          "cedilla",
                          "onesuperior",
                          "ordmasculine",
                          "guillemotright",
                          "onequarter",
                          "onehalf",
                          "threequarters",
                          "questiondown",
                          "Agrave",
                          "Aacute",
                          "Acircumflex",
                          "Atilde",
                          "Adieresis",
                          "Aring",
                          "AE",
                          "Ccedilla",
                          "Egrave",
                          "Eacute",
                          "Ecircumflex",
                          "Edieresis",
                          "Igrave",
                          "Iacute",
                          "Icircumflex",
                          "Idieresis",
                          "Eth",
                          "Ntilde",
                          "Ograve",
                          "Oacute",
                          "Ocircumflex",
                          "Otilde",
                          "Odieresis",
                          "multiply",
                          "Oslash",
                          "Ugrave",
                          "Uacute",
                          "Ucircumflex",
                          "Udieresis",
                          "Yacute",
                          "Thorn",
                          "germandbls",
                          "agrave",
                          "aacute",
                          "acircumflex",
                          "atilde",
                          "adieresis",
                          "aring",
                          "ae",
                          "ccedilla",
                          "egrave",
                          "eacute",
                          "ecircumflex",
                          "edieresis",
                          "igrave",
                          "iacute",
                          "icircumflex",
                          "idieresis",
                          "eth",
                          "ntilde",
                          "ograve",
                          "oacute",
                          "ocircumflex",
                          "otilde",
                          "odieresis",
                          "divide",
                          "oslash",
                          "ugrave",
                          "uacute",
                          "ucircumflex",
                          "udieresis",
                          "yacute",
                          "thorn",
                          "ydieresis"};
    // As with the ASCII list, the count must match exactly so that the last name lands on 0xFF.
    static_assert(std::size(haut) == 128);
    for (int i = 0; i < 128; ++i) n[0x80 + i] = haut[i];
    // The lambda is called where it is declared, so the whole table is built at compile time as a
    // constexpr value.
    return n;
}();

// Chasse (millièmes du corps) de chaque glyphe nommé d'un fichier AFM :
// lignes « C code ; WX chasse ; N nom ; … ».
bool lire_afm(const char* chemin, std::map<std::string, int>& chasses) {
    // On success, `chasses` ends up holding every named glyph of the file, not only the WinAnsi
    // ones; `ecrire_table` later picks out the names it needs.
    std::ifstream f(chemin);
    if (!f) return false;
    for (std::string ligne; std::getline(f, ligne);) {
        // Only character metric lines begin with "C "; header, kerning and other lines are
        // skipped.
        if (!ligne.starts_with("C ")) continue;
        std::istringstream champs(ligne);
        // -1 and an empty name mark a missing WX or N field, so a line lacking either is dropped
        // rather than stored with a width of 0.
        int chasse = -1;
        std::string nom;
        // The line is split on whitespace and every word is scanned. The number after "C" is never
        // read, so a width is keyed by glyph name alone, whatever code the file gives that glyph.
        for (std::string mot; champs >> mot;) {
            if (mot == "WX") champs >> chasse;
            if (mot == "N") champs >> nom;
        }
        // If a name appears twice, the later line overwrites the earlier width.
        if (chasse >= 0 && !nom.empty()) chasses[nom] = chasse;
    }
    // A file that opens but holds no usable "C " line counts as a failure, just like one that
    // cannot be opened.
    return !chasses.empty();
}

// Appends one C++ array declaration of 256 widths to `sortie`. It returns false at the first named
// octet whose glyph is missing from `afm`, after printing that name and the file it came from.
bool ecrire_table(std::ostream& sortie, const char* nom, const std::map<std::string, int>& afm,
                  const char* fichier) {
    sortie << "inline constexpr std::array<std::uint16_t, 256> " << nom << " = {";
    for (int code = 0; code < 256; ++code) {
        // An octet with no glyph name gets width 0 and needs no entry in the AFM map.
        int chasse = 0;
        if (*noms_winansi[code] != '\0') {
            const auto it = afm.find(noms_winansi[code]);
            if (it == afm.end()) {
                std::fprintf(stderr, "generer_chasses : « %s » absent de %s\n", noms_winansi[code],
                             fichier);
                return false;
            }
            chasse = it->second;
        }
        // Each value is followed by a comma, and every code that is a multiple of 16 starts a new
        // indented line, giving 16 lines of 16 widths. The trailing comma after the last value is
        // allowed in a braced initializer.
        sortie << (code % 16 == 0 ? "\n    " : " ") << chasse << ",";
    }
    sortie << "};\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly three arguments are needed: the regular AFM file, the bold AFM file, and the header
    // to write.
    if (argc != 4) {
        std::fprintf(stderr, "usage : generer_chasses REGULIER.afm GRAS.afm SORTIE.h\n");
        // Exit code 2 marks a usage error, while 1 marks a file that could not be read or written.
        return 2;
    }
    std::map<std::string, int> regulier, gras;
    // Each path is paired with the map it fills. Regular is read before bold, and the first
    // failure stops the program before anything is written.
    for (const auto& [chemin, table] : {std::pair{argv[1], &regulier}, std::pair{argv[2], &gras}}) {
        if (!lire_afm(chemin, *table)) {
            std::fprintf(stderr, "generer_chasses : impossible de lire %s\n", chemin);
            return 1;
        }
    }
    // The whole header is built in memory first, so the output file is opened only once both
    // tables are complete. A missing glyph therefore leaves nothing at `argv[3]`.
    std::ostringstream s;
    s << "// Fabriqué par outils/generer_chasses.cpp d'après les métriques de Nimbus\n"
         "// Sans (chasses de Helvetica) : ne pas modifier.\n"
         "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace nacelix {\n\n"
         "// Chasse de chaque octet WinAnsi, en millièmes du corps.\n";
    // Because of short-circuit evaluation, the bold table is not attempted if the regular table
    // failed.
    if (!ecrire_table(s, "chasses_helvetica", regulier, argv[1]) ||
        !ecrire_table(s, "chasses_helvetica_gras", gras, argv[2]))
        return 1;
    s << "\n}  // namespace nacelix\n";
    // Binary mode writes each "\n" unchanged, with no newline translation on any platform.
    std::ofstream sortie(argv[3], std::ios::binary);
    sortie << s.str();
    // `flush` returns the stream, and its truth value is false if the file could not be opened or
    // a write failed; either case gives exit code 1.
    return sortie.flush() ? 0 : 1;
}
