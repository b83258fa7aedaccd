// Palette, grille des pièces et motifs.
#include "couleurs/habillage.h"

#include <algorithm>

namespace nacelix {
namespace {

// Counts panels the same way as habillage::nombre_panneaux: one more than the number of seams, so
// a shell with no seam has a single panel.
std::size_t nombre_panneaux_de(const habillage& h) {
    return h.coutures.size() + 1;
}

// Une rangée ramenée à `n` colonnes : répétée depuis son début, ou coupée.
std::vector<int> rangee_adaptee(const std::vector<int>& rangee, std::size_t n) {
    // An empty row has nothing to repeat, so it becomes n zeros, which is palette index 0
    // everywhere.
    if (rangee.empty()) return std::vector<int>(n, 0);
    std::vector<int> r(n);
    // Cyclic copy: row {3,5} with n=5 gives {3,5,3,5,3}. When n is shorter than the row, the
    // modulo never wraps and the row is simply cut.
    for (std::size_t i = 0; i < n; ++i) r[i] = rangee[i % rangee.size()];
    return r;
}

// Value of one hexadecimal digit in either case, or -1 for any other character so the caller can
// reject the text.
int chiffre_hexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string verifier_nom(const couleur_nommee& c) {
    // A name made only of spaces and tabs is treated like an empty one; other whitespace, such as
    // a newline, counts as a character.
    if (c.nom.find_first_not_of(" \t") == std::string::npos)
        return "Une couleur doit avoir un nom.";
    return {};
}

}  // namespace

std::vector<couleur_nommee> palette_par_defaut() {
    // Order matters: index 0 (white) is the colour that blank pieces get here and in
    // adapter_pieces.
    return {{"blanc", {255, 255, 255}},     {"rouge", {0xc8, 0x10, 0x2e}},
            {"jaune", {0xff, 0xd1, 0x00}},  {"bleu", {0x00, 0x33, 0xa0}},
            {"vert", {0x00, 0x84, 0x3d}},   {"noir", {0, 0, 0}},
            {"orange", {0xff, 0x82, 0x00}}, {"violet", {0x6d, 0x28, 0x8f}}};
}

habillage habillage_par_defaut(int fuseaux) {
    habillage h;
    h.palette = palette_par_defaut();
    // Builds exactly one row, since no seam means one panel, of max(fuseaux,1) columns. A zero or
    // negative count still yields a 1×1 grid of index 0.
    h.pieces.assign(1, std::vector<int>(static_cast<std::size_t>(std::max(fuseaux, 1)), 0));
    return h;
}

std::string texte_rgb(const couleur& c) {
    constexpr char hexa[] = "0123456789abcdef";
    std::string t = "#";
    // Each channel gives two lowercase digits, high nibble first: {200,16,46} becomes "#c8102e".
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
        t += hexa[v >> 4];
        t += hexa[v & 15];
    }
    return t;
}

std::optional<couleur> lire_rgb(std::string_view texte) {
    // Only the exact form '#' plus six digits is accepted; "#fff", a missing '#' or trailing
    // spaces give nullopt.
    if (texte.size() != 7 || texte[0] != '#') return std::nullopt;
    std::uint8_t v[3];
    for (int k = 0; k < 3; ++k) {
        // Digits are read in pairs at offsets 1–2, 3–4 and 5–6: "#C8102E" gives fort=12 and
        // faible=8, so r=200.
        const int fort = chiffre_hexa(texte[1 + 2 * k]), faible = chiffre_hexa(texte[2 + 2 * k]);
        if (fort < 0 || faible < 0) return std::nullopt;
        v[k] = static_cast<std::uint8_t>(fort * 16 + faible);
    }
    return couleur{v[0], v[1], v[2]};
}

std::string adapter_pieces(habillage& h, int fuseaux) {
    const std::size_t n = static_cast<std::size_t>(std::max(fuseaux, 1));
    // The target row count comes from the seams, not from the current grid.
    const std::size_t panneaux = nombre_panneaux_de(h);
    std::string message;
    bool colonnes = false;
    // Columns are fixed first, so that a row copied in the next step to add panels already has n
    // columns.
    for (auto& rangee : h.pieces) {
        if (rangee.size() == n) continue;
        colonnes = true;
        rangee = rangee_adaptee(rangee, n);
    }
    if (colonnes)
        message = "Couleurs des pièces adaptées à " + std::to_string(n) +
                  " fuseaux (rangées répétées ou coupées).";
    // Missing rows copy the last row, which is already n wide, or become n zeros if the grid was
    // empty; resize drops extra rows from the end. With 3 seams and 2 rows, panels 2 and 3 become
    // copies of row 1.
    if (h.pieces.size() != panneaux) {
        const std::vector<int> derniere =
            h.pieces.empty() ? std::vector<int>(n, 0) : h.pieces.back();
        h.pieces.resize(panneaux, derniere);
        // The two messages are joined with a space, so the result is empty only when nothing
        // changed.
        message += std::string(message.empty() ? "" : " ") + "Couleurs des pièces adaptées à " +
                   std::to_string(panneaux) + " panneaux.";
    }
    return message;
}

std::string_view nom_motif(motif m) {
    switch (m) {
        case motif::uni:
            return "Uni";
        case motif::fuseaux_alternes:
            return "Fuseaux alternés";
        case motif::bandes:
            return "Bandes";
        case motif::damier:
            return "Damier";
        case motif::spirale:
            return "Spirale";
    }
    // Reached only with a value outside the enumeration.
    return {};
}

void appliquer_motif(habillage& h, motif m, const std::vector<int>& choix) {
    // Without any chosen colour there is nothing to paint, so the grid is left unchanged.
    if (choix.empty()) return;
    // The column count is taken from the first row. Every row must therefore have at least that
    // many columns, as adapter_pieces leaves them.
    const std::size_t n = h.nombre_fuseaux();
    // For uni only choix[0] is used, so k=1 keeps c at 0 whatever the size of choix.
    const std::size_t k = m == motif::uni ? 1 : choix.size();
    for (std::size_t j = 0; j < h.pieces.size(); ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t c = 0;
            switch (m) {
                case motif::uni:
                    c = 0;
                    break;
                case motif::fuseaux_alternes:
                    c = i % k;
                    break;
                case motif::bandes:
                    c = j % k;
                    break;
                case motif::damier:
                    c = (i + j) % k;
                    break;
                case motif::spirale:
                    // With n=8 and k=2, panel 0 paints fuseaux 0–3 with choix[0] and 4–7 with
                    // choix[1]. On panel 1, fuseau 3 gives (4·2)/8 = 1, so the sector boundary
                    // moves by one fuseau per panel. n is at least 1 whenever this runs.
                    c = ((i + j) % n) * k / n;
                    break;
            }
            h.pieces[j][i] = choix[c];
        }
    }
}

void peindre_piece(habillage& h, std::size_t fuseau, std::size_t panneau, int indice) {
    // Coordinates outside the grid are silently ignored; indice itself is not checked against the
    // palette.
    if (panneau < h.pieces.size() && fuseau < h.pieces[panneau].size())
        h.pieces[panneau][fuseau] = indice;
}

void peindre_rangee(habillage& h, std::size_t panneau, int indice) {
    if (panneau < h.pieces.size()) std::ranges::fill(h.pieces[panneau], indice);
}

void peindre_fuseau(habillage& h, std::size_t fuseau, int indice) {
    // The bounds test is per row, so a fuseau past one row's end skips that row only.
    for (auto& rangee : h.pieces)
        if (fuseau < rangee.size()) rangee[fuseau] = indice;
}

std::string ajouter_couleur(habillage& h, couleur_nommee c) {
    // The limit is checked before the name, so a full palette reports the count even for an
    // unnamed colour.
    if (h.palette.size() >= couleurs_max)
        return "La palette a déjà " + std::to_string(couleurs_max) + " couleurs.";
    if (std::string e = verifier_nom(c); !e.empty()) return e;
    h.palette.push_back(std::move(c));
    return {};
}

std::string modifier_couleur(habillage& h, std::size_t indice, couleur_nommee c) {
    if (indice >= h.palette.size()) return "Cette couleur n'est pas dans la palette.";
    if (std::string e = verifier_nom(c); !e.empty()) return e;
    // The index is kept, so pieces painted with it show the new colour without being touched.
    h.palette[indice] = std::move(c);
    return {};
}

std::string retirer_couleur(habillage& h, std::size_t indice) {
    if (indice >= h.palette.size()) return "Cette couleur n'est pas dans la palette.";
    // The palette never becomes empty, so index 0 always remains for repainting.
    if (h.palette.size() == 1) return "La palette garde au moins une couleur.";
    h.palette.erase(h.palette.begin() + static_cast<std::ptrdiff_t>(indice));
    // Pieces with the removed index go to 0, the first remaining colour; higher indices move down
    // by one. Removing index 2 turns pieces {0,2,3} into {0,0,2}.
    const int retiree = static_cast<int>(indice);
    for (auto& rangee : h.pieces)
        for (int& c : rangee) {
            if (c == retiree)
                c = 0;
            else if (c > retiree)
                --c;
        }
    return {};
}

}  // namespace nacelix
