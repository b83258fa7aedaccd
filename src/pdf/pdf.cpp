/*
 * Writes a PDF 1.4 file page by page: the constructor emits the catalog, font resources, two
 * Helvetica fonts and the info object, each ajouter_page paints its layers into a content stream
 * with peintre_page and appends a stream object and a page object, and terminer writes the page
 * tree, the cross-reference table and the trailer. The byte offset of every object is stored in
 * positions_ by object number, so the table can point at it. Object 2, the page tree, is reserved
 * from the start but written last because it must list every page. All bytes pass through a 256
 * KiB buffer before reaching ecriture_.
 */
#include "pdf/pdf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "chaines/chaines.h"
#include "trace/police.h"

namespace nacelix {
namespace {

// 72 points per inch over 25.4 mm per inch, about 2.8346 points per millimetre.
constexpr double points_par_mm = 72 / 25.4;
constexpr std::size_t taille_tampon = 256 * 1024;

// Objets écrits au début du document ; les pages suivent.
constexpr std::size_t objet_catalogue = 1;
// Written only by terminer; its slot in positions_ stays 0 until then.
constexpr std::size_t objet_pages = 2;
constexpr std::size_t objet_ressources = 3;
constexpr std::size_t objet_helvetica = 4;
constexpr std::size_t objet_helvetica_gras = 5;
constexpr std::size_t objet_infos = 6;

// Nombre suivi d'un blanc : `decimales` au plus, sans zéro inutile, point
// décimal quelle que soit la langue. Un nombre non fini (dessin fautif) vaut 0.
void nombre(std::string& s, double v, int decimales) {
    if (!std::isfinite(v)) v = 0;
    // Clamping bounds the fixed-format text: even "-1000000000" with six decimals stays well under
    // the 40-byte buffer.
    v = std::clamp(v, -1e9, 1e9);
    char tampon[40];
    char* fin =
        std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed, decimales).ptr;
    // Trimming is skipped at zero decimals, where there is no point and trailing zeros belong to
    // the integer ("10" must stay "10"). With three decimals, 2.5 gives "2.500" then "2.5", and 3
    // gives "3.000", "3." then "3".
    if (decimales > 0) {
        while (fin[-1] == '0') --fin;
        if (fin[-1] == '.') --fin;
    }
    const std::string_view n(tampon, static_cast<std::size_t>(fin - tampon));
    // A small negative value rounds to "-0" after trimming, for example -0.0001 at three decimals.
    s.append(n == "-0" ? std::string_view("0") : n);
    s.push_back(' ');
}

// Unlike nombre, no blank follows the digits.
void entier(std::string& s, std::size_t n) {
    char tampon[24];
    s.append(tampon, std::to_chars(tampon, tampon + sizeof tampon, n).ptr);
}

void teinte(std::string& s, couleur c) {
    // Each 0–255 channel becomes a 0–1 fraction at three decimals: 128 gives 0.502.
    for (const std::uint8_t v : {c.r, c.g, c.b}) nombre(s, v / 255.0, 3);
}

// Texte des informations du document : UTF-16BE avec sa marque, en hexadécimal.
std::string texte_infos(std::string_view utf8) {
    static const char chiffres[] = "0123456789ABCDEF";
    std::string s = "<FEFF";
    // Emits one 16-bit unit as four hex digits, most significant first.
    const auto unite = [&](unsigned u) {
        for (int decalage = 12; decalage >= 0; decalage -= 4) s += chiffres[(u >> decalage) & 15];
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const caractere_utf8 c = decoder_utf8(utf8, i);
        i += c.longueur;
        // Malformed UTF-8 becomes U+FFFD, so one bad byte never aborts the title.
        const char32_t p = c.valide ? c.point : 0xFFFD;
        if (p < 0x10000) {
            unite(static_cast<unsigned>(p));
        } else {
            // Code points above U+FFFF become a surrogate pair: U+1F600 gives 0xF600 after the
            // subtraction, hence D83D then DE00.
            unite(0xD800 + ((static_cast<unsigned>(p) - 0x10000) >> 10));
            unite(0xDC00 + ((static_cast<unsigned>(p) - 0x10000) & 0x3FF));
        }
    }
    return s + ">";
}

// L'état graphique que le flux a posé, pour ne rien répéter.
struct etat_graphique {
    // The defaults match the initial PDF graphics state (width 1, black stroke and fill, solid
    // line), so the first stroke emits only what differs. police and corps at 0 match no real
    // font, so the first text always writes Tf.
    double epaisseur = 1;
    couleur contour = couleurs::noir;
    couleur fond = couleurs::noir;
    std::string tirets = "[] 0 d";
    int police = 0;  // 1 : Helvetica, 2 : Helvetica-Bold
    double corps = 0;
};

// Écrit le flux d'une page. Les traits pleins sans remplissage d'un même
// stylo se suivent dans un seul chemin, peint d'un seul ordre ; les textes
// qui se suivent partagent un seul objet texte.
class peintre_page {
  public:
    // The cm matrix [k 0 0 -k 0 h·k] maps (x, y) in mm to (k·x, h·k − k·y) in points. On a 297 mm
    // page, the mm origin lands at 841.89 pt, the top edge. "1 j" selects round joins.
    peintre_page(std::string& s, double hauteur_mm) : s_(s) {
        // Repère de la page en mm, origine en haut à gauche, y vers le bas.
        nombre(s_, points_par_mm, 6);
        s_ += "0 0 ";
        nombre(s_, -points_par_mm, 6);
        s_ += "0 ";
        nombre(s_, hauteur_mm * points_par_mm, 4);
        s_ += "cm\n1 j\n";
    }

    void couche(const couche_pdf& c) {
        if (c.d == nullptr) return;
        // The clip rectangle is written without the layer's decalage, and any pending path or text
        // object is closed first so neither straddles the q/Q pair.
        if (c.coupe) {
            clore();
            const rectangle_mm& r = *c.coupe;
            s_ += "q\n";
            for (const double v : {r.x, r.y, r.largeur, r.hauteur}) nombre(s_, v, 3);
            s_ += "re W n\n";
        }
        const etat_graphique avant = etat_;
        dx_ = c.decalage.x;
        dy_ = c.decalage.y;
        for (const trait& t : c.d->traits) peindre(t);
        for (const texte_pose& t : c.d->textes) ecrire(t);
        if (c.coupe) {
            clore();
            s_ += "Q\n";
            // Q restores the PDF state saved by q, so the painter's record is rolled back to
            // match. Otherwise later strokes could skip width, colour or dash operators that Q has
            // undone.
            etat_ = avant;
        }
    }

    void finir() { clore(); }

  private:
    void point(point_mm p) {
        // Two decimals give a 0.01 mm resolution for every path and text position.
        nombre(s_, p.x + dx_, 2);
        nombre(s_, p.y + dy_, 2);
    }

    // Peint le chemin en attente et ferme l'objet texte ouvert.
    void clore() {
        if (chemin_) s_ += "S\n";
        chemin_ = false;
        if (texte_) s_ += "ET\n";
        texte_ = false;
    }

    // Motif de tirets du trait, repris à son décalage ; plein s'il n'a pas de longueur.
    void motif_tirets(const trait& t) {
        tirets_.clear();
        double periode = 0;
        bool valide = true;
        for (const double l : t.tirets) {
            periode += l;
            valide = valide && std::isfinite(l) && l >= 0;
        }
        // An empty, negative, non-finite or zero-length pattern falls back to a solid line.
        if (!valide || !(periode > 0) || !std::isfinite(periode)) {
            tirets_ = "[] 0 d";
            return;
        }
        tirets_ = "[";
        for (const double l : t.tirets) nombre(tirets_, l, 3);
        // Replaces the blank left by the last nombre with the closing bracket.
        tirets_.back() = ']';
        tirets_ += ' ';
        // The phase is brought into [0, period): dashes {3, 2} with decalage -1 give -1, then 4,
        // hence "[3 2] 4 d".
        double phase = std::fmod(t.decalage_tirets, periode);
        if (phase < 0) phase += periode;
        nombre(tirets_, phase, 3);
        tirets_ += 'd';
    }

    void peindre(const trait& t) {
        const bool contour = t.epaisseur > 0;
        // A trait is dropped when it is neither stroked nor filled, or has no points and no
        // circle.
        if ((!contour && !t.rempli) || (t.points.empty() && !(t.rayon_cercle > 0))) return;
        if (texte_) {
            s_ += "ET\n";
            texte_ = false;
        }
        // The pattern is built before the comparison, because meme_stylo compares it with the
        // current dash.
        if (contour) motif_tirets(t);
        const bool meme_stylo = contour && etat_.epaisseur == t.epaisseur &&
                                etat_.contour == t.teinte && etat_.tirets == tirets_;
        // An unfilled stroke of the same pen joins the pending path. Anything else first paints
        // that path, since a fill is painted at once with B or f and must not absorb earlier
        // strokes.
        if (chemin_ && !(meme_stylo && !t.rempli)) {
            s_ += "S\n";
            chemin_ = false;
        }
        if (contour && !meme_stylo) {
            if (etat_.epaisseur != t.epaisseur) {
                nombre(s_, t.epaisseur, 3);
                s_ += "w\n";
                etat_.epaisseur = t.epaisseur;
            }
            if (etat_.contour != t.teinte) {
                teinte(s_, t.teinte);
                s_ += "RG\n";
                etat_.contour = t.teinte;
            }
            if (etat_.tirets != tirets_) {
                s_ += tirets_;
                s_ += '\n';
                etat_.tirets = tirets_;
            }
        }
        if (t.rempli && etat_.fond != t.remplissage) {
            teinte(s_, t.remplissage);
            s_ += "rg\n";
            etat_.fond = t.remplissage;
        }
        if (t.rayon_cercle > 0) {
            cercle(t.centre, t.rayon_cercle);
        } else {
            point(t.points.front());
            s_ += "m\n";
            for (std::size_t i = 1; i < t.points.size(); ++i) {
                point(t.points[i]);
                s_ += "l\n";
            }
            if (t.ferme) s_ += "h\n";
        }
        // Unfilled strokes stay pending for a later S; filled traits are painted at once, B also
        // stroking the outline when the width is positive.
        if (!t.rempli)
            chemin_ = true;
        else
            s_ += contour ? "B\n" : "f\n";
    }

    // Quatre quarts de Bézier : à 0,03 % du rayon du vrai cercle.
    void cercle(point_mm c, double r) {
        // k is the control-point distance along each tangent, 4/3·(√2−1)·r. Each row of quarts
        // holds two control points and the end point of one quarter, starting and ending at (c.x +
        // r, c.y).
        const double k = 0.5522847498 * r;
        point({c.x + r, c.y});
        s_ += "m\n";
        const point_mm quarts[4][3] = {{{c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r}},
                                       {{c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y}},
                                       {{c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r}},
                                       {{c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y}}};
        for (const auto& q : quarts) {
            for (const point_mm& p : q) point(p);
            s_ += "c\n";
        }
        s_ += "h\n";
    }

    void ecrire(const texte_pose& t) {
        // Path construction cannot occur inside BT … ET, so the pending path is painted before the
        // text object opens.
        if (chemin_) {
            s_ += "S\n";
            chemin_ = false;
        }
        if (!texte_) {
            s_ += "BT\n";
            texte_ = true;
        }
        const int police = t.gras ? 2 : 1;
        if (etat_.police != police || etat_.corps != t.taille) {
            // F1 and F2 are the names given to objects 4 and 5 in the resources dictionary written
            // by the constructor.
            s_ += police == 2 ? "/F2 " : "/F1 ";
            nombre(s_, t.taille, 3);
            s_ += "Tf\n";
            etat_.police = police;
            etat_.corps = t.taille;
        }
        // Text is coloured with the fill colour and shares etat_.fond with filled shapes, so
        // alternating texts and fills may rewrite rg.
        if (etat_.fond != t.teinte) {
            teinte(s_, t.teinte);
            s_ += "rg\n";
            etat_.fond = t.teinte;
        }
        octets_ = octets_winansi(t.texte);
        double avance = 0;  // du point d'ancrage au début du texte, le long de sa ligne
        if (t.aligne != ancrage::debut) {
            long milliemes = 0;
            for (const char c : octets_)
                milliemes += chasse_winansi(static_cast<unsigned char>(c), t.gras);
            // Widths are in thousandths of the font size: 5000 thousandths at size 3.5 give 17.5
            // mm, so a centred text starts 8.75 mm before its anchor.
            const double largeur = static_cast<double>(milliemes) * t.taille / 1000;
            avance = t.aligne == ancrage::milieu ? -largeur / 2 : -largeur;
        }
        // L'espace du texte a y vers le haut, celui de la page y vers le bas :
        // la matrice retourne y et tourne la ligne de base de `rotation` degrés.
        const double a = t.rotation * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        nombre(s_, c, 5);
        nombre(s_, s, 5);
        nombre(s_, s, 5);
        nombre(s_, -c, 5);
        // The start point is moved back along the rotated baseline direction (c, s) by the
        // alignment offset.
        point({t.position.x + avance * c, t.position.y + avance * s});
        s_ += "Tm\n(";
        for (const char o : octets_) {
            // Parentheses and backslashes are escaped so they cannot end the literal string early.
            if (o == '(' || o == ')' || o == '\\') s_ += '\\';
            s_ += o;
        }
        s_ += ")Tj\n";
    }

    std::string& s_;
    etat_graphique etat_;
    double dx_ = 0, dy_ = 0;
    bool chemin_ = false;  // des sous-chemins attendent leur ordre de tracé
    bool texte_ = false;   // un objet texte est ouvert
    // Kept as members so their storage is reused from one trait or text to the next.
    std::string tirets_, octets_;
};

}  // namespace

document_pdf::document_pdf(const std::filesystem::path& chemin, std::string_view titre)
    : ecriture_(chemin), chemin_(chemin) {
    tampon_.reserve(taille_tampon);
    // Slots 0 to 6: slot 0 stands for the free entry of the table, slots 1–6 for the fixed
    // objects.
    positions_.assign(objet_infos + 1, 0);
    // La ligne de commentaire binaire dit aux outils de transfert que le fichier n'est pas du
    // texte.
    ecrire("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    const auto objet = [&](std::size_t numero, std::string_view corps) {
        positions_[numero] = position();
        std::string s;
        entier(s, numero);
        s += " 0 obj\n";
        s += corps;
        s += "\nendobj\n";
        ecrire(s);
    };
    // Objects may be written out of numerical order, since the table looks them up by number.
    objet(objet_catalogue, "<< /Type /Catalog /Pages 2 0 R >>");
    objet(objet_ressources, "<< /Font << /F1 4 0 R /F2 5 0 R >> /ProcSet [/PDF /Text] >>");
    objet(objet_helvetica,
          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objet(objet_helvetica_gras,
          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    objet(objet_infos,
          "<< /Title " + texte_infos(titre) + " /Creator (Nacelix) /Producer (Nacelix) >>");
}

void document_pdf::ajouter_page(double largeur_mm, double hauteur_mm, const dessin& d,
                                const std::optional<rectangle_mm>& coupe, point_mm decalage) {
    ajouter_page(largeur_mm, hauteur_mm, {couche_pdf{&d, decalage, coupe}});
}

void document_pdf::ajouter_page(double largeur_mm, double hauteur_mm,
                                std::initializer_list<couche_pdf> couches) {
    if (ecriture_.en_panne()) return;
    contenu_.clear();
    peintre_page peintre(contenu_, hauteur_mm);
    for (const couche_pdf& c : couches) peintre.couche(c);
    peintre.finir();

    // New objects are numbered after the last one: the first page gets stream 7 and page 8, the
    // second 9 and 10.
    const std::size_t flux = positions_.size();
    const std::size_t page = flux + 1;
    positions_.push_back(position());
    std::string s;
    entier(s, flux);
    s += " 0 obj\n<< /Length ";
    // /Length is the exact byte count of contenu_, which is written unchanged right after.
    entier(s, contenu_.size());
    s += " >>\nstream\n";
    ecrire(s);
    ecrire(contenu_);
    s = "\nendstream\nendobj\n";
    // The page object starts right after the stream tail held in s, which is appended to but not
    // yet written.
    positions_.push_back(position() + s.size());
    entier(s, page);
    s += " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    nombre(s, largeur_mm * points_par_mm, 2);
    nombre(s, hauteur_mm * points_par_mm, 2);
    // Replaces the blank after the height with the closing bracket: A4 gives [0 0 595.28 841.89].
    s.back() = ']';
    s += " /Resources 3 0 R /Contents ";
    entier(s, flux);
    s += " 0 R >>\nendobj\n";
    ecrire(s);
    pages_.push_back(page);
}

resultat document_pdf::terminer() {
    // Without pages the output is cancelled and a message returned instead of writing an invalid
    // document.
    if (pages_.empty() && !ecriture_.en_panne()) {
        ecriture_.annuler();
        return {"Impossible d'enregistrer « " + nom_pour_message(chemin_) +
                " » : le document n'a aucune page."};
    }
    positions_[objet_pages] = position();
    std::string s = "2 0 obj\n<< /Type /Pages /Count ";
    entier(s, pages_.size());
    s += " /Kids [";
    for (const std::size_t p : pages_) {
        entier(s, p);
        s += " 0 R ";
    }
    s += "] >>\nendobj\n";
    ecrire(s);

    // Table des positions : une entrée de 20 octets exactement par objet.
    const std::size_t debut_table = position();
    s = "xref\n0 ";
    entier(s, positions_.size());
    s += "\n0000000000 65535 f \n";
    char entree[24];
    for (std::size_t n = 1; n < positions_.size(); ++n) {
        char* fin = std::to_chars(entree, entree + sizeof entree, positions_[n]).ptr;
        const auto chiffres = static_cast<std::size_t>(fin - entree);
        s.append(10 - std::min<std::size_t>(chiffres, 10), '0');
        s.append(entree, chiffres);
        s += " 00000 n \n";
    }
    s += "trailer\n<< /Size ";
    entier(s, positions_.size());
    s += " /Root 1 0 R /Info 6 0 R >>\nstartxref\n";
    entier(s, debut_table);
    s += "\n%%EOF\n";
    ecrire(s);
    // Buffered bytes must reach ecriture_ before it is finished.
    vider_tampon();
    return ecriture_.terminer();
}

void document_pdf::ecrire(std::string_view octets) {
    // Flushing before an oversized chunk keeps the bytes in order. A chunk at least as large as
    // the buffer, such as a 300 KiB page stream, then bypasses it and is written directly.
    if (tampon_.size() + octets.size() > taille_tampon) vider_tampon();
    if (octets.size() >= taille_tampon)
        ecriture_.ecrire(octets);
    else
        tampon_.append(octets);
}

void document_pdf::vider_tampon() {
    ecriture_.ecrire(tampon_);
    tampon_.clear();
}

}  // namespace nacelix
