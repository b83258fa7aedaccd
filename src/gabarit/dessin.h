// Éléments de dessin d'un gabarit en millimètres (x vers la droite, y vers le
// bas, comme en SVG) : le noyau compose les pages, une vue ne fait que peindre.
#pragma once

#include <string>
#include <vector>

#include "graphisme/controles.h"

namespace nacelix {

struct point_mm {
    double x = 0;
    double y = 0;
    bool operator==(const point_mm&) const = default;
};

struct rectangle_mm {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;
    double droite() const { return x + largeur; }
    double bas() const { return y + hauteur; }
};

// Polyligne, ouverte ou fermée ; une polyligne fermée peut être remplie.
struct trait {
    std::vector<point_mm> points;
    bool ferme = false;
    double epaisseur = 0.25;     // mm ; 0 : pas de contour
    std::vector<double> tirets;  // longueurs trait, blanc… en mm ; vide : trait continu
    couleur teinte = couleurs::noir;
    bool rempli = false;
    couleur remplissage = couleurs::noir;
};

// Trait droit de a à b.
trait segment(point_mm a, point_mm b, double epaisseur, couleur teinte = couleurs::noir,
              std::vector<double> tirets = {});

enum class ancrage { debut, milieu, fin };

// Texte posé sur sa ligne de base ; la rotation (degrés, sens des aiguilles
// d'une montre à l'écran) tourne autour du point d'ancrage.
struct texte_pose {
    point_mm position;
    std::string texte;  // UTF-8
    double taille = 3;  // hauteur du corps en mm
    ancrage aligne = ancrage::debut;
    bool gras = false;
    double rotation = 0;
    couleur teinte = couleurs::noir;
};

// Texte posé en `position` (mm), de `taille` mm, tourné de `rotation` degrés.
texte_pose texte(point_mm position, std::string s, double taille, ancrage a = ancrage::debut,
                 bool gras = false, double rotation = 0);

struct dessin {
    double largeur = 0;  // mm
    double hauteur = 0;  // mm
    std::vector<trait> traits;
    std::vector<texte_pose> textes;

    // Ajoute les éléments d'un autre dessin décalés de (dx, dy).
    void ajouter(const dessin& autre, double dx, double dy);
};

// Encombrement estimé d'un texte, sans police : 0,6 × taille par caractère,
// 0,8 × taille au-dessus de la ligne de base et 0,25 × taille en dessous ;
// assez large pour les polices sans empattement usuelles.
rectangle_mm encombrement_texte(const texte_pose& t);
double largeur_texte_estimee(const std::string& texte, double taille);

// Encombrement de tout ce qui est dessiné (contours et textes estimés).
rectangle_mm encombrement(const dessin& d);

// Document SVG en vraie grandeur : width et height en mm, 1 unité = 1 mm.
std::string texte_svg(const dessin& d, const std::string& titre);

}  // namespace nacelix
