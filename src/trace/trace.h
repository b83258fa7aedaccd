// Éléments de dessin des documents d'atelier en millimètres (x vers la
// droite, y vers le bas, comme en SVG) : le noyau compose les pages, une vue
// ne fait que peindre. Communs au gabarit et à tout autre document d'atelier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "trace/couleur.h"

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
    double decalage_tirets = 0;  // mm du motif de tirets déjà parcourus au premier point
    couleur teinte = couleurs::noir;
    bool rempli = false;
    couleur remplissage = couleurs::noir;
    std::string id;      // identifiant SVG, vide sinon ; unique dans un document
    std::string calque;  // calque DXF ; vide : le calque par défaut du document
    // > 0 : les points échantillonnent le cercle de ce rayon (mm) centré en
    // `centre` ; une vue peut peindre le cercle exact, en moins d'ordres.
    double rayon_cercle = 0;
    point_mm centre;
};

// Cercle fermé de 24 points, peint en vrai cercle par les vues qui le savent.
trait cercle(point_mm centre, double rayon, double epaisseur, couleur teinte = couleurs::noir);

// Longueur d'une polyligne (côté de fermeture compris si elle est fermée).
double longueur(const trait& t);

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

// Encombrement d'un texte : sa largeur dans la police des documents
// d'atelier (trace/police.h), 0,8 × taille au-dessus de la ligne de base et
// 0,25 × taille en dessous.
rectangle_mm encombrement_texte(const texte_pose& t);

// Encombrement de tout ce qui est dessiné (contours et textes).
rectangle_mm encombrement(const dessin& d);

// Document SVG en vraie grandeur : width et height en mm, 1 unité = 1 mm.
// Tout texte y entre en UTF-8 valide, sans caractère de contrôle.
std::string texte_svg(const dessin& d, const std::string& titre);

// Vrai si le segment [a, b] a un morceau dans le rectangle (bords compris).
bool segment_dans(point_mm a, point_mm b, const rectangle_mm& r);
bool point_dans_polygone(point_mm p, const std::vector<point_mm>& polygone);

// Morceau d'une polyligne coupée à un rectangle ; `debut` est la longueur de
// la polyligne avant son premier point, pour que les tirets continuent d'une
// feuille à l'autre.
struct morceau_trait {
    std::vector<point_mm> points;
    double debut = 0;
};
// Les morceaux d'un trait (fermé : côté de fermeture compris) qui tombent dans
// le rectangle, dans l'ordre du trait.
std::vector<morceau_trait> morceaux_dans(const trait& t, const rectangle_mm& r);

// Index d'un dessin par cases : retrouve sans tout parcourir les traits et
// les textes qui touchent un rectangle. Le dessin doit survivre à l'index.
class index_dessin {
  public:
    explicit index_dessin(const dessin& d);
    // Indices (croissants, sans doublon) des traits dont un côté, ou
    // l'intérieur s'ils sont fermés, touche le rectangle.
    std::vector<std::size_t> traits_dans(const rectangle_mm& r) const;
    // Indices (croissants) des textes dont l'encombrement touche le rectangle.
    std::vector<std::size_t> textes_dans(const rectangle_mm& r) const;
    // Quelque chose du dessin touche-t-il le rectangle ?
    bool occupe(const rectangle_mm& r) const;
    // Ce qui tombe dans le rectangle, pour peindre une feuille d'un grand
    // dessin : les morceaux des traits (leurs tirets repris là où ils en
    // sont), les traits remplis et les cercles entiers, les textes qui le touchent.
    dessin partie(const rectangle_mm& r) const;

  private:
    struct entree {
        std::uint32_t element;  // indice du trait ou du texte
        std::uint32_t cote;     // indice du premier point du côté (traits)
    };
    void cases_de(const rectangle_mm& r, int& c0, int& r0, int& c1, int& r1) const;
    std::size_t case_de(int colonne, int rangee) const;
    bool cote_dans(const entree& e, const rectangle_mm& r) const;
    bool interieur(std::size_t trait, const rectangle_mm& r) const;

    const dessin& dessin_;
    double x0_ = 0, y0_ = 0, pas_ = 1;
    int colonnes_ = 1, rangees_ = 1;
    std::vector<std::vector<entree>> cotes_, textes_;
    std::vector<std::size_t> fermes_;  // traits fermés d'au moins trois points
    std::vector<rectangle_mm> boites_fermes_;
};

}  // namespace nacelix
