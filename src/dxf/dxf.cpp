/*
 * Turns a drawing into the text of an R2000 ASCII DXF file through dxflib's writing calls, and
 * writes a pattern to disk with the atomic file writer. Output goes to a writer subclass that
 * appends to a string, formatting group codes, numbers and hex values itself. texte_dxf emits the
 * sections in a fixed order: header, tables (linetypes, layers, style, application id and others),
 * blocks, entities and objects. Entity y values are mirrored against the drawing height. Texts are
 * reduced to ASCII, with \U+ escapes for other characters.
 */
#include "dxf/dxf.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

// dxflib écrit dans un fichier ; cet écrivain garde le texte en mémoire pour
// l'écriture atomique. Les nombres sont écrits avec un point, quelle que soit la langue.
class ecrivain_memoire : public DL_WriterA {
  public:
    ecrivain_memoire() : DL_WriterA("", DL_Codes::AC1015) {}
    void dxfReal(int gc, double value) const override {
        // Six décimales au plus (le millième de micromètre), sans exposant.
        char tampon[400];
        // Fixed notation with six decimals, then trimmed: 1.5 gives "1.500000" then "1.5"; 2 gives
        // "2." then "2.0"; -0.0000001 gives "-0.0" then "0.0".
        const auto fin =
            std::to_chars(tampon, tampon + sizeof tampon, value, std::chars_format::fixed, 6);
        std::string v(tampon, fin.ptr);
        while (v.back() == '0') v.pop_back();
        if (v.back() == '.') v += '0';
        if (v == "-0.0") v = "0.0";
        code(gc);
        texte_ += v + "\n";
    }
    void dxfInt(int gc, int value) const override {
        code(gc);
        texte_ += std::to_string(value) + "\n";
    }
    void dxfHex(int gc, int value) const override {
        char tampon[16];
        // Base 16 gives lowercase digits, which are raised to uppercase: 255 becomes "FF".
        const auto fin = std::to_chars(tampon, tampon + sizeof tampon, value, 16);
        std::string v(tampon, fin.ptr);
        for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        dxfString(gc, v);
    }
    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value)); }
    void dxfString(int gc, const std::string& value) const override {
        code(gc);
        texte_ += value + "\n";
    }
    std::string& texte() const { return texte_; }

  private:
    void code(int gc) const {
        // Code de groupe cadré à droite sur trois caractères, comme dxflib.
        if (gc < 10)
            texte_ += "  ";
        else if (gc < 100)
            texte_ += " ";
        texte_ += std::to_string(gc) + "\n";
    }
    mutable std::string texte_;
};

// UTF-8 → ASCII du DXF R2000 : « é » devient \U+00E9 ; les fins de ligne et
// les autres caractères de contrôle (DEL compris), des blancs.
std::string texte_ascii(const std::string& utf8) {
    // The decoding below reads continuation bytes without checking them, so it depends on the text
    // returned by texte_utf8_valide.
    const std::string s = texte_utf8_valide(utf8);
    std::string sortie;
    for (std::size_t i = 0; i < s.size();) {
        const auto c0 = static_cast<unsigned char>(s[i]);
        if (c0 < 0x80) {
            sortie += c0 < 0x20 || c0 == 0x7F ? ' ' : static_cast<char>(c0);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. For "é" (C3 A9), n=2 and (0x03<<6)|0x29 = 0xE9,
        // written "\U+00E9".
        const std::size_t n = c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : 2;
        char32_t point = c0 & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < n; ++k)
            point = (point << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        char tampon[16];
        // At least four hex digits; code points above FFFF get five or six.
        std::snprintf(tampon, sizeof tampon, "\\U+%04X", static_cast<unsigned>(point));
        sortie += tampon;
        i += n;
    }
    return sortie;
}

}  // namespace

std::string texte_dxf(const dessin& d, const std::vector<calque_dxf>& calques,
                      const std::string& calque_textes) {
    DL_Dxf dxf;
    ecrivain_memoire e;
    dxf.writeHeader(e);
    // The header section is closed only after these two variables, so they are appended to what
    // writeHeader wrote.
    e.dxfString(9, "$INSUNITS");  // unités : le millimètre
    e.dxfInt(70, 4);
    e.dxfString(9, "$MEASUREMENT");  // système métrique
    e.dxfInt(70, 1);
    e.sectionEnd();

    e.sectionTables();
    dxf.writeVPort(e);
    // Each table start is given the count of entries that follow: three linetypes, layer "0" plus
    // one per calque, one style and one application id.
    e.tableLinetypes(3);
    dxf.writeLinetype(e, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(e, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(e, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    e.tableEnd();
    e.tableLayers(static_cast<int>(calques.size()) + 1);
    // Layer "0" is always written, with colour 7; the given layers follow with their own colour
    // numbers.
    dxf.writeLayer(e, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    for (const calque_dxf& c : calques)
        dxf.writeLayer(e, DL_LayerData(c.nom, 0),
                       DL_Attributes("", c.couleur, 0, "CONTINUOUS", 1.0));
    e.tableEnd();
    e.tableStyle(1);
    dxf.writeStyle(e, DL_StyleData("standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    e.tableEnd();
    dxf.writeView(e);
    dxf.writeUcs(e);
    e.tableAppid(1);
    dxf.writeAppid(e, "ACAD");
    e.tableEnd();
    dxf.writeDimStyle(e, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(e);
    e.tableEnd();
    e.sectionEnd();

    e.sectionBlocks();
    dxf.writeBlock(e, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(e, "*Model_Space");
    dxf.writeBlock(e, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(e, "*Paper_Space");
    dxf.writeBlock(e, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(e, "*Paper_Space0");
    e.sectionEnd();

    e.sectionEntities();
    // With hauteur 500, a point at y=20 is written at 480.
    const auto y = [&](double v) { return d.hauteur - v; };
    // Lines without a layer go on the first given layer, or on "0" when none is given.
    const std::string calque_defaut = calques.empty() ? std::string("0") : calques.front().nom;
    for (const trait& t : d.traits) {
        // Fewer than two points cannot form a polyline, so such lines are skipped.
        if (t.points.size() < 2) continue;
        // Colour 256 is BYLAYER, so each entity takes its layer's colour.
        const DL_Attributes a(t.calque.empty() ? calque_defaut : t.calque, 256, 0, "BYLAYER", 1.0);
        dxf.writePolyline(
            e, DL_PolylineData(static_cast<int>(t.points.size()), 0, 0, t.ferme ? 1 : 0), a);
        for (point_mm p : t.points) dxf.writeVertex(e, DL_VertexData(p.x, y(p.y), 0, 0));
        dxf.writePolylineEnd(e);
    }
    for (const texte_pose& t : d.textes) {
        // debut gives 0, milieu 1, and any other anchor 2.
        const int aligne = t.aligne == ancrage::debut ? 0 : t.aligne == ancrage::milieu ? 1 : 2;
        // Hauteur des capitales, environ 0,7 du corps ; angle en sens trigonométrique.
        const double angle = -t.rotation * std::numbers::pi / 180;
        dxf.writeText(
            e,
            DL_TextData(t.position.x, y(t.position.y), 0, t.position.x, y(t.position.y), 0,
                        0.7 * t.taille, 1.0, 0, aligne, 0, texte_ascii(t.texte), "standard", angle),
            DL_Attributes(calque_textes, 256, 0, "BYLAYER", 1.0));
    }
    e.sectionEnd();
    dxf.writeObjects(e);
    dxf.writeObjectsEnd(e);
    e.dxfEOF();
    // Moves the accumulated text out of the writer instead of copying it.
    return std::move(e.texte());
}

std::string dxf_gabarit(const gabarit& g) {
    // Layer colours are DXF colour numbers; every text goes on layer "textes".
    return texte_dxf(g.motif,
                     {{"reperes", 7}, {"coupe", 1}, {"couture", 5}, {"mediane", 8}, {"textes", 7}},
                     "textes");
}

resultat ecrire_gabarit_dxf(const gabarit& g, const std::filesystem::path& chemin) {
    // The whole file text is built first, then handed to ecrire_fichier_atomique, whose result is
    // returned unchanged.
    return ecrire_fichier_atomique(chemin, dxf_gabarit(g));
}

}  // namespace nacelix
