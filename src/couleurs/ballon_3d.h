// Le ballon gonflé en trois dimensions et à plat, sans boîte à outils : la
// surface de révolution du profil, chaque fuseau un secteur, chaque pièce
// de sa couleur, éclairée par une lumière ; les vues Qt ne font que peindre
// les facettes rendues ici et demander quelle pièce est sous la souris.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "couleurs/habillage.h"
#include "donnees/donnees.h"

namespace nacelix {

// Orientation de la vue, en degrés, et agrandissement (1 : le ballon entier).
struct orientation_3d {
    double lacet = 20;    // rotation autour de l'axe du ballon
    double tangage = 12;  // inclinaison vers l'observateur, bornée à ±85°
    double zoom = 1;      // 0,3 à 8
    bool operator==(const orientation_3d&) const = default;
};

struct point_ecran {
    double x = 0, y = 0;
};

// Facette projetée, prête à peindre : quatre sommets (le dernier répète le
// précédent pour un triangle), sa teinte éclairée, sa pièce, et les bords
// qui sont des coutures (bit 0 : bord bas, 1 : bord haut, 2 : bord gauche,
// 3 : bord droit ; couture horizontale ou limite entre deux fuseaux).
struct facette {
    std::array<point_ecran, 4> sommets;
    double profondeur = 0;
    couleur teinte;
    std::uint16_t fuseau = 0, panneau = 0;
    std::uint8_t coutures = 0;
};

struct piece_visee {
    std::size_t fuseau = 0, panneau = 0;
    bool operator==(const piece_visee&) const = default;
};

// Maillage du ballon pour un profil, un nombre de fuseaux et un habillage :
// se construit quand l'un d'eux change ; chaque image ne fait que le tourner,
// le projeter et le trier.
class ballon_3d {
  public:
    void construire(const points_profil_t& points, int fuseaux, const habillage& h);

    // Facettes tournées vers l'observateur, de la plus lointaine à la plus
    // proche, pour une image de `largeur` × `hauteur` pixels.
    void projeter(const orientation_3d& o, double largeur, double hauteur,
                  std::vector<facette>& sortie) const;

    int fuseaux() const { return fuseaux_; }
    std::size_t nombre_facettes() const { return quads_.size(); }

  private:
    struct sommet {
        double x, y, z;
    };
    struct quad {
        std::array<std::uint32_t, 4> s;  // indices dans sommets_
        couleur rgb;
        std::uint16_t fuseau, panneau;
        std::uint8_t coutures;
    };
    std::vector<sommet> sommets_;
    std::vector<quad> quads_;
    struct normale {
        double x, y, z;
    };
    std::vector<normale> normales_;  // une par quad, vers l'extérieur
    double rayon_englobant_ = 1;     // cm, depuis le centre du ballon
    double centre_y_ = 0;
    int fuseaux_ = 0;
};

// La pièce sous le point (x, y) : la facette la plus proche qui le contient.
std::optional<piece_visee> piece_sous(const std::vector<facette>& facettes, double x, double y);

// Vue à plat : les fuseaux côte à côte, pointe en haut. Les pièces d'un même
// panneau ont la même forme dans chaque fuseau : un polygone par panneau, en
// cm, x depuis l'axe du fuseau, y depuis le bord bas.
struct fuseaux_a_plat {
    std::vector<std::vector<point_ecran>> panneaux;
    double longueur = 0;          // cm, du bord bas à la pointe
    double largeur_maximale = 0;  // cm, d'un fuseau
};
fuseaux_a_plat calculer_fuseaux_a_plat(const points_profil_t& points, int fuseaux,
                                       const habillage& h);

}  // namespace nacelix
