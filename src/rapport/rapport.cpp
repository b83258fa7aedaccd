#include "rapport/rapport.h"

#include "chaines/chaines.h"

namespace nacelix {
namespace {

constexpr std::string_view fin_ligne = "\r\n";

std::string cellule(std::string_view texte) {
    const std::size_t n = longueur_caracteres(texte);
    std::string c;
    if (n < 14) c.append(14 - n, ' ');
    c.append(texte);
    return c;
}

}  // namespace

std::string ligne_tableau(std::string_view gauche, std::string_view droite) {
    return "| " + cellule(gauche) + " | " + cellule(droite) + " |";
}

std::string texte_rapport(const champs_rapport& c, const etat_conception& etat) {
    std::string t;
    t.reserve(8192);
    auto ligne = [&t](std::string_view a, std::string_view b = {}, std::string_view d = {}) {
        t.append(a);
        t.append(b);
        t.append(d);
        t.append(fin_ligne);
    };
    const std::string etoiles(70, '*');
    ligne(etoiles);
    ligne("*            Informations complètes sur la montgolfière              *");
    ligne(etoiles);
    ligne("");
    ligne("Informations générales:");
    ligne(std::string(23, '-'));
    ligne("");
    ligne("Hauteur: ", c.hauteur, "m");
    ligne("Volume: ", c.volume, "m3");
    ligne("Surface de la toile: ", c.surface, "m2");
    ligne("");
    ligne("Données physiques:");
    ligne(std::string(18, '-'));
    ligne("");
    ligne("Température de l'air à l'intérieur du ballon: ", c.temp_int, "°C");
    ligne("Température de l'air à l'extérieur du ballon: ", c.temp_ext, "°C");
    // Sans deux températures complètes, la différence n'est pas un nombre : on la tait.
    const auto ti = lire_reel(c.temp_int);
    const auto te = lire_reel(c.temp_ext);
    ligne("  --> Soit une différence de température de ", ti && te ? texte_reel(*ti - *te) : "",
          "°C");
    ligne("");
    ligne("Densité volumique de l'air à l'intérieur du ballon: ", c.densite_int_vol, "kg/m3");
    ligne("Densité volumique de l'air à l'extérieur du ballon: ", c.densite_ext_vol, "kg/m3");
    if (!c.altitude.empty())
        ligne("Altitude du site de lancement: " + c.altitude + "m (pression: " + c.pression +
              "hPa)");
    ligne("Densité surfacique de la toile: ", c.densite_surf, "g/m2");
    ligne("Masse totale de la toile: ", c.masse_toile, "g");
    ligne("");
    ligne("Charge utile:");
    ligne(std::string(14, '-'));
    ligne("Cette charge utile représente ce que peut réellement soulever la montgolfière,");
    ligne("à savoir, le système d'accroche de la nacelle, le bruleur, le filet qui");
    ligne("maintient la toile, et les équipements embarqués à bord de la nacelle.");
    ligne("Charge utile: ", c.charge_utile, "g");
    ligne("");
    ligne("Données géométriques détaillées du profil:");
    ligne(std::string(42, '-'));
    ligne(
        "Ces données donnent, suivant les hauteurs considérées en centimètres, le rayon du ballon "
        "en "
        "centimètres.");
    ligne("");
    const std::string tirets(13, '-');
    ligne(ligne_tableau("Hauteur (cm)", "Rayon (cm)"));
    ligne(ligne_tableau(tirets, tirets));
    for (int i = 30; i >= 1; --i) {
        const point_profil& p = etat.points_profil[i];
        ligne(ligne_tableau(texte_entier(p.hauteur), texte_entier(p.rayon)));
    }
    ligne("");
    ligne("");
    ligne("Données géométriques détaillées du fuseau:");
    ligne(std::string(42, '-'));
    ligne("Ces données donnent, suivant les hauteurs considérées, la demi-largeur de chacun des ",
          c.nbr_fuseaux, " fuseaux");
    ligne("LES COUTURES NE SONT PAS PRISES EN CONSIDERATION.");
    ligne("");
    ligne(ligne_tableau("Hauteur (cm)", "Largeur (cm)"));
    ligne(ligne_tableau(tirets, tirets));
    for (int j = 50; j >= 1; --j) {
        const point_fuseau& f = etat.points_fuseau[j];
        ligne(ligne_tableau(texte_entier(f.position), texte_entier(f.demi_largeur)));
    }
    return t;
}

std::string octets_fichier_rapport(std::string_view texte) {
    std::string octets = vers_windows_1252(texte);
    octets.append(fin_ligne);
    return octets;
}

}  // namespace nacelix
