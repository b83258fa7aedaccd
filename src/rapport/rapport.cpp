/*
 * Builds the design report as UTF-8 text. Each line is written through the local `ligne` helper or
 * as a table row, and every one ends with CR LF. Field strings are pasted exactly as given; only
 * the temperature difference is computed here. The report closes with two tables of right-aligned
 * cells read from `etat`: profile points 30 down to 1, then spindle points 50 down to 1.
 * `octets_fichier_rapport` turns that text into file bytes.
 */
#include "rapport/rapport.h"

#include <charconv>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

constexpr std::string_view fin_ligne = "\r\n";

// Cellule cadrée à droite sur 14 caractères, écrite au bout du texte.
void ajouter_cellule(std::string& t, std::string_view texte) {
    // The width comes from `longueur_caracteres`, not from the byte count. A cell of 14 characters
    // or more gets no padding and is appended whole, so its row becomes wider than 35.
    const std::size_t n = longueur_caracteres(texte);
    if (n < 14) t.append(14 - n, ' ');
    t.append(texte);
}

// Row layout is 2 + 14 + 3 + 14 + 2 = 35 characters before CR LF.
void ajouter_ligne_tableau(std::string& t, std::string_view gauche, std::string_view droite) {
    t.append("| ");
    ajouter_cellule(t, gauche);
    t.append(" | ");
    ajouter_cellule(t, droite);
    t.append(" |");
    t.append(fin_ligne);
}

// Forme affichée d'un entier, dans un tampon de l'appelant.
std::string_view entier(char (&tampon)[8], std::int16_t n) {
    // An `int16_t` needs at most 6 characters ("-32768"), so 8 always fits. No terminator is
    // written, and the view stays valid only until the caller's buffer is reused.
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, n).ptr;
    return {tampon, static_cast<std::size_t>(fin - tampon)};
}

}  // namespace

std::string ligne_tableau(std::string_view gauche, std::string_view droite) {
    std::string t;
    ajouter_ligne_tableau(t, gauche, droite);
    // Drops the trailing CR LF so a single row can be placed anywhere.
    t.resize(t.size() - fin_ligne.size());
    return t;
}

std::string texte_rapport(const champs_rapport& c, const etat_conception& etat) {
    std::string t;
    t.reserve(8192);
    // Joins up to three parts and a line end. Empty defaults let a one-argument call write just a
    // heading or a blank line.
    auto ligne = [&t](std::string_view a, std::string_view b = {}, std::string_view d = {}) {
        t.append(a);
        t.append(b);
        t.append(d);
        t.append(fin_ligne);
    };
    const std::string_view etoiles =
        "**********************************************************************";
    ligne(etoiles);
    ligne("*            Informations complètes sur la montgolfière              *");
    ligne(etoiles);
    ligne("");
    ligne("Informations générales:");
    ligne("-----------------------");
    ligne("");
    ligne("Hauteur: ", c.hauteur, "m");
    ligne("Volume: ", c.volume, "m3");
    ligne("Surface de la toile: ", c.surface, "m2");
    ligne("");
    ligne("Données physiques:");
    ligne("------------------");
    ligne("");
    ligne("Température de l'air à l'intérieur du ballon: ", c.temp_int, "°C");
    ligne("Température de l'air à l'extérieur du ballon: ", c.temp_ext, "°C");
    // Sans deux températures complètes, la différence n'est pas un nombre : on la tait.
    const auto ti = lire_reel(c.temp_int);
    const auto te = lire_reel(c.temp_ext);
    // If either field fails to read, nothing is printed between the label and "°C". With 100
    // inside and 20 outside, the difference passed to `texte_reel` is 80.
    ligne("  --> Soit une différence de température de ", ti && te ? texte_reel(*ti - *te) : "",
          "°C");
    ligne("");
    ligne("Densité volumique de l'air à l'intérieur du ballon: ", c.densite_int_vol, "kg/m3");
    ligne("Densité volumique de l'air à l'extérieur du ballon: ", c.densite_ext_vol, "kg/m3");
    // The lambda takes at most three parts, so the first two of the five are appended directly.
    // The result is "…lancement: <altitude>m (pression: <pression>hPa)".
    if (!c.altitude.empty()) {
        t.append("Altitude du site de lancement: ");
        t.append(c.altitude);
        ligne("m (pression: ", c.pression, "hPa)");
    }
    ligne("Densité surfacique de la toile: ", c.densite_surf, "g/m2");
    ligne("Masse totale de la toile: ", c.masse_toile, "g");
    ligne("");
    ligne("Charge utile:");
    ligne("--------------");
    ligne("Cette charge utile représente ce que peut réellement soulever la montgolfière,");
    ligne("à savoir, le système d'accroche de la nacelle, le bruleur, le filet qui");
    ligne("maintient la toile, et les équipements embarqués à bord de la nacelle.");
    ligne("Charge utile: ", c.charge_utile, "g");
    ligne("");
    ligne("Données géométriques détaillées du profil:");
    ligne("------------------------------------------");
    ligne(
        "Ces données donnent, suivant les hauteurs considérées en centimètres, le rayon du ballon "
        "en "
        "centimètres.");
    ligne("");
    constexpr std::string_view tirets = "-------------";
    // Two buffers are needed because both views must stay alive until the row is appended. With
    // one buffer, both cells would show the second number.
    char a[8], b[8];
    ajouter_ligne_tableau(t, "Hauteur (cm)", "Rayon (cm)");
    ajouter_ligne_tableau(t, tirets, tirets);
    // Index 0 is never written, and point 30 comes first.
    for (int i = 30; i >= 1; --i) {
        const point_profil& p = etat.points_profil[i];
        ajouter_ligne_tableau(t, entier(a, p.hauteur), entier(b, p.rayon));
    }
    ligne("");
    ligne("");
    ligne("Données géométriques détaillées du fuseau:");
    ligne("------------------------------------------");
    ligne("Ces données donnent, suivant les hauteurs considérées, la demi-largeur de chacun des ",
          c.nbr_fuseaux, " fuseaux");
    ligne("LES COUTURES NE SONT PAS PRISES EN CONSIDERATION.");
    ligne("");
    ajouter_ligne_tableau(t, "Hauteur (cm)", "Largeur (cm)");
    ajouter_ligne_tableau(t, tirets, tirets);
    // Fifty rows, from spindle point 50 down to 1.
    for (int j = 50; j >= 1; --j) {
        const point_fuseau& f = etat.points_fuseau[j];
        ajouter_ligne_tableau(t, entier(a, f.position), entier(b, f.demi_largeur));
    }
    return t;
}

// The text already ends with CR LF, so the file ends with one more empty line.
std::string octets_fichier_rapport(std::string_view texte) {
    std::string octets = vers_windows_1252(texte);
    octets.append(fin_ligne);
    return octets;
}

}  // namespace nacelix
