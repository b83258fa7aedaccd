// Géométrie exacte des pièces du plan de coupe : polygones en double, en mm,
// distances entre contours et glissement d'une pièce jusqu'au contact.
#pragma once

#include <utility>
#include <vector>

namespace nacelix::plan_coupe {

struct point {
    double x = 0;
    double y = 0;
    bool operator==(const point&) const = default;
};

// Polygone fermé : le dernier sommet est relié au premier, sans être répété.
using polygone = std::vector<point>;

struct boite {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // coins haut gauche et bas droit
    double largeur() const { return x1 - x0; }
    double hauteur() const { return y1 - y0; }
};

boite boite_de(const polygone& p);
// Aire (positive, quel que soit le sens de parcours).
double aire(const polygone& p);
// Le polygone décalé de (dx, dy).
polygone decale(const polygone& p, double dx, double dy);
// Le polygone tourné de 180° autour de l'origine : (x, y) → (−x, −y).
polygone retourne(const polygone& p);
// Partie x ≥ 0 d'un polygone (découpe de Sutherland–Hodgman par le demi-plan),
// fermée le long de l'axe x = 0.
polygone moitie_droite(const polygone& p);

// Distance entre les segments [a, b] et [c, d] (0 s'ils se touchent ou se croisent).
double distance_segments(point a, point b, point c, point d);
// Vrai si p est strictement dans le polygone (règle pair-impair).
bool dedans(point p, const polygone& poly);

// Ce qui sépare deux contours : la plus courte distance entre eux (0 s'ils se
// touchent ou se croisent) et s'ils empiètent (contours qui se touchent ou se
// croisent, ou l'un dans l'autre : deux pièces d'un plan ne se touchent
// jamais). Les arêtes sont indexées par cases : deux contours de quelques
// milliers de sommets se comparent en une fraction de milliseconde.
struct separation {
    double distance = 0;  // mm ; au-delà de `jusqua`, seulement une borne inférieure
    bool empietent = false;
};
// `jusqua` : distance au-delà de laquelle la valeur exacte n'importe plus.
separation separer(const polygone& a, const polygone& b, double jusqua);

// Côté vers lequel regarde une arête (sa normale extérieure) : vers le début
// du rouleau (y décroissant) ou vers sa fin. Une arête verticale regarde des deux.
enum class face { haut, bas };

// Index d'un polygone pour le glissement : ses arêtes par colonnes verticales
// (chaque colonne triée en y) et ses sommets par bandes verticales, séparés
// selon leur face. Une pièce qui remonte ne peut toucher une autre que par un
// sommet ou une arête qui regarde vers le haut, contre une arête ou un sommet
// de l'autre qui regarde vers le bas.
class index_colonnes {
  public:
    struct arete {
        double y0 = 0, y1 = 0;  // étendue en y
        int i = 0;              // premier sommet de l'arête
    };
    index_colonnes() = default;
    index_colonnes(const polygone& p, double marge);
    const polygone& sommets() const { return poly_; }
    const boite& encombrement() const { return boite_; }
    // Sommets d'une face (une de leurs deux arêtes la regarde), par bandes
    // verticales d'égale largeur, chaque bande triée par y croissants.
    int nombre_bandes() const { return static_cast<int>(haut_.bandes.size()); }
    double debut_bande(int b) const { return boite_.x0 + b * pas_bandes_; }
    double fin_bande(int b) const { return boite_.x0 + (b + 1) * pas_bandes_; }
    const std::vector<int>& bande(face f, int b) const {
        return de(f).bandes[static_cast<std::size_t>(b)];
    }
    // Étendue en y des arêtes d'une face qui peuvent être à moins de la marge
    // d'une verticale d'abscisse entre x0 et x1 (vide : debut > fin).
    std::pair<double, double> etendue(face f, double x0, double x1) const;
    // Arêtes d'une face dont l'étendue en x, élargie de la marge, peut
    // contenir x, triées par y0 ; nullptr loin du polygone. `hauteur` reçoit
    // la plus grande étendue en y de ces arêtes.
    const std::vector<arete>* aretes_pres_de(face c, double x, double& hauteur) const;
    point debut(const arete& a) const { return poly_[static_cast<std::size_t>(a.i)]; }
    point fin(const arete& a) const {
        return poly_[(static_cast<std::size_t>(a.i) + 1) % poly_.size()];
    }

  private:
    struct cote {
        std::vector<std::vector<arete>> colonnes;  // triées par y0
        std::vector<double> hauteur_max;  // plus grande étendue en y d'une arête, par colonne
        std::vector<std::pair<double, double>> etendues;  // étendue en y des arêtes, par colonne
        std::vector<std::vector<int>> bandes;  // sommets par bande verticale, triés par y
    };
    const cote& de(face f) const { return f == face::haut ? haut_ : bas_; }
    int colonne(double x) const;
    int bande_de(double x) const;

    polygone poly_;
    boite boite_;
    double marge_ = 0;
    double pas_ = 1;
    int nombre_colonnes_ = 0;
    double pas_bandes_ = 1;
    cote haut_, bas_;
};

// Distance dont la pièce `mobile`, placée en `pm`, peut remonter le rouleau
// (y décroissant) avant de s'approcher à moins de `jeu` de la pièce `fixe`
// placée en `pf` ; `limite` borne la réponse (aucun contact avant). Les deux
// pièces doivent être à `jeu` l'une de l'autre au départ, et les index bâtis
// avec une marge de `jeu`.
double remontee_possible(const index_colonnes& mobile, point pm, const index_colonnes& fixe,
                         point pf, double jeu, double limite);

}  // namespace nacelix::plan_coupe
