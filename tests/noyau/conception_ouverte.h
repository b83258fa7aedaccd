// Une fenêtre de conception ouverte sur une forme, dans un dossier de travail
// temporaire garni des données fournies, avec ses messages enregistrés.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commun/dossier_travail.h"
#include "donnees/donnees.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {

// Texte d'un fichier de forme : la hauteur, puis hauteur et rayon de chaque point, en CR LF.
inline std::string texte_fichier_forme(int hauteur, const points_profil_t& points) {
    std::string texte = std::to_string(hauteur) + "\r\n";
    for (const point_profil& p : points)
        texte += std::to_string(p.hauteur) + "\r\n" + std::to_string(p.rayon) + "\r\n";
    return texte;
}

// Cylindre : 30 points de rayon `rayon`, hauteurs de `hauteur` à 0 (cm entiers).
inline points_profil_t points_cylindre(int rayon, int hauteur) {
    points_profil_t p;
    for (int i = 1; i <= 30; ++i)
        p[i] = {static_cast<std::int16_t>(rayon),
                static_cast<std::int16_t>(hauteur - (hauteur * (i - 1) + 14) / 29)};
    return p;
}

inline std::string forme_cylindre(int rayon, int hauteur) {
    return texte_fichier_forme(hauteur, points_cylindre(rayon, hauteur));
}

// Les textes de tous les champs, pour vérifier qu'une action n'en change aucun.
inline std::map<std::string, std::string> textes_champs(const graphisme& g) {
    return {{"hauteur", g.hauteur.texte()},
            {"densite_surf", g.densite_surf.texte()},
            {"nbr_fuseaux", g.nbr_fuseaux.texte()},
            {"temp_int", g.temp_int.texte()},
            {"temp_ext", g.temp_ext.texte()},
            {"charge_utile", g.charge_utile.texte()},
            {"densite_int_vol", g.densite_int_vol.texte()},
            {"densite_ext_vol", g.densite_ext_vol.texte()},
            {"volume", g.volume.texte()},
            {"surface", g.surface.texte()},
            {"masse_toile", g.masse_toile.texte()},
            {"hauteur_fuseau", g.hauteur_fuseau.texte()},
            {"largeur_max_fuseau", g.largeur_max_fuseau.texte()}};
}

// Numéro de forme à choisir, comme dans la fenêtre de choix.
struct numero_forme {
    std::int16_t numero;
};

// La fenêtre telle que le choix d'une forme la montre : chargement de la
// fenêtre de choix, chargement de la fenêtre de conception, ouverture.
class conception_ouverte {
  public:
    // Ouvre `forme` (texte d'un fichier .nx) comme la forme 1, ou la forme par
    // défaut fournie quand `forme` est vide.
    explicit conception_ouverte(const std::string& forme = {}) {
        if (!forme.empty()) dossier.ecrire("FICHIERS/forme1.nx", forme);
        ouvrir(forme.empty() ? 6 : 1);
    }
    // Ouvre une des formes fournies.
    explicit conception_ouverte(numero_forme n) { ouvrir(n.numero); }

    dossier_travail dossier;
    graphisme g;
    std::vector<std::string> messages;
    ouverture issue;

  private:
    void ouvrir(std::int16_t numero) {
        g.message = [this](const std::string& m) { messages.push_back(m); };
        g.choix_formes_Form_Load();
        g.Form_Load();
        issue = g.Graphisme_Affich(numero);
    }
};

namespace {
// Une ligne d'une table de cas s'affiche par son nom dans les messages d'échec.
template <typename cas>
requires requires(const cas& c) {
    std::string_view(c.nom);
}
void PrintTo(const cas& c, std::ostream* flux) {
    *flux << c.nom;
}
}  // namespace

}  // namespace nacelix::tests
