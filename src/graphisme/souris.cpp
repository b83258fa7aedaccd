// Édition des points de contrôle à la souris : un clic gauche près d'un
// cercle saisit le point, qui suit ensuite le pointeur ; le clic suivant le
// lâche. Appuyer, glisser et relâcher le déplace aussi ; les flèches le poussent.
#include <algorithm>
#include <cmath>
#include <utility>

#include "graphisme/graphisme.h"

namespace nacelix {
namespace {

constexpr double portee_carree = 10000;  // 100 unités de rayon, environ 7 pixels

double centre_x(const forme_pleine& c) {
    return c.gauche + c.largeur / 2;
}
double centre_y(const forme_pleine& c) {
    return c.haut + c.hauteur / 2;
}

}  // namespace

void graphisme::Form_MouseDown(int bouton, int, double x, double y) {
    etat.souris_x = arrondi_16(x);
    etat.souris_y = arrondi_16(y);
    etat.bouton_souris = static_cast<std::int16_t>(bouton);
    pointeur_x_ = x;
    pointeur_y_ = y;
    // Appuyer sur un point le prend tout de suite, pour qu'il puisse être glissé.
    prise_par_appui_ = glisse_ = false;
    if (etat.point_selectionne == 0 && bouton == 1) {
        selectionner_point();
        prise_par_appui_ = etat.point_selectionne != 0;
        appui_x_ = x;
        appui_y_ = y;
    }
}

void graphisme::Form_MouseMove(int, int, double x, double y) {
    pointeur_x_ = x;
    pointeur_y_ = y;
    if (prise_par_appui_ && std::hypot(x - appui_x_, y - appui_y_) > distance_glisser)
        glisse_ = true;
    // Sans cercles (fenêtre pas encore ouverte sur une conception), rien à déplacer.
    const bool porte = etat.point_selectionne != 0 && cercle_profil.existe(etat.point_selectionne);
    etat.souris_x = arrondi_16(x + (porte ? decalage_x_ : 0));
    etat.souris_y = arrondi_16(y + (porte ? decalage_y_ : 0));
    if (porte) {
        deplacer_point();
        calculer_tout();
    }
}

void graphisme::Form_MouseUp(int, int, double x, double y) {
    if (prise_par_appui_ && std::hypot(x - appui_x_, y - appui_y_) > distance_glisser)
        glisse_ = true;
    // Le point glissé depuis sa prise est lâché là où il est ; le clic de cet
    // appui, s'il vient, ne fera plus rien.
    if (prise_par_appui_ && glisse_ && etat.point_selectionne != 0) selectionner_point();
}

void graphisme::Form_Click() {
    // Le clic de l'appui qui a pris le point : le point reste porté.
    if (std::exchange(prise_par_appui_, false)) return;
    selectionner_point();
}

bool graphisme::pousser_point(int droite_cm, int haut_cm) {
    const int s = etat.point_selectionne;
    if (s == 0 || !cercle_profil.existe(s)) return false;
    const forme_pleine& c = cercle_profil(s);
    const point_profil& p = etat.points_profil[s];
    const double e = etat.echelle_profil;
    // Le point visé à un nombre entier de cm du point actuel ; la coordonnée
    // qui ne change pas reste celle du cercle. Les bornes sont celles de la souris.
    etat.souris_x =
        arrondi_16(droite_cm != 0 ? etat.x_axe_profil + (p.rayon + droite_cm) * e : centre_x(c));
    etat.souris_y = arrondi_16(haut_cm != 0 ? etat.cadre_profil.y_base - (p.hauteur + haut_cm) * e
                                            : centre_y(c));
    deplacer_point();
    calculer_tout();
    decalage_x_ = etat.souris_x - arrondi_16(pointeur_x_);
    decalage_y_ = etat.souris_y - arrondi_16(pointeur_y_);
    return true;
}

void graphisme::selectionner_point() {
    decalage_x_ = decalage_y_ = 0;
    if (etat.point_selectionne != 0) {
        const int lache = etat.point_selectionne;
        if (cercle_profil.existe(lache)) cercle_profil(lache).remplissage = couleurs::noir;
        etat.point_selectionne = 0;
        // Le point porté de sa prise à son lâcher fait une étape.
        if (avant_point_)
            enregistrer_si_changee(std::move(*avant_point_),
                                   "déplacement du point " + std::to_string(lache));
        avant_point_.reset();
        return;
    }
    if (etat.bouton_souris != 1) return;
    etat.point_selectionne = 0;
    for (int b = 1; b <= 30 && cercle_profil.existe(b); ++b) {
        const forme_pleine& c = cercle_profil(b);
        const double dx = etat.souris_x - centre_x(c);
        const double dy = etat.souris_y - centre_y(c);
        if (arrondi_pair(dx * dx + dy * dy) < portee_carree) {
            etat.point_selectionne = static_cast<std::int16_t>(b);
            break;
        }
    }
    if (etat.point_selectionne == 0) return;
    // La conception telle qu'avant la prise : Échap y revient, annuler aussi.
    const std::int16_t pris = etat.point_selectionne;
    etat.point_selectionne = 0;
    clore_saisie();
    avant_point_ = capturer();
    etat.point_selectionne = pris;
    cercle_profil(pris).remplissage = couleurs::jaune;
}

void graphisme::deplacer_point() {
    const int s = etat.point_selectionne;
    const std::int16_t axe = etat.x_axe_profil;
    if (etat.souris_x < axe) {
        etat.souris_x = axe;
    } else if (etat.souris_x > 8900) {
        etat.souris_x = 8900;
    }
    const int x_miroir = 2 * axe - etat.souris_x;
    forme_pleine& c = cercle_profil(s);
    if (s == 30) {
        c.gauche = etat.souris_x - c.largeur / 2;
        ligne_profil(29).x2 = etat.souris_x;
        ligne_profil_symetrique(29).x2 = x_miroir;
    } else if (s >= 2 && s <= 29) {
        const std::int16_t y_prec = arrondi_16(centre_y(cercle_profil(s - 1)));
        const std::int16_t y_suiv = arrondi_16(centre_y(cercle_profil(s + 1)));
        if (etat.souris_y < y_prec) {
            etat.souris_y = y_prec;
        } else if (etat.souris_y > y_suiv) {
            etat.souris_y = y_suiv;
        }
        c.gauche = etat.souris_x - c.largeur / 2;
        c.haut = etat.souris_y - c.hauteur / 2;
        ligne& avant = ligne_profil(s - 1);
        ligne& apres = ligne_profil(s);
        avant.x2 = apres.x1 = etat.souris_x;
        avant.y2 = apres.y1 = etat.souris_y;
        ligne& avant_miroir = ligne_profil_symetrique(s - 1);
        ligne& apres_miroir = ligne_profil_symetrique(s);
        avant_miroir.x2 = apres_miroir.x1 = x_miroir;
        avant_miroir.y2 = apres_miroir.y1 = etat.souris_y;
    }
    // Le point 1 (sommet) ne bouge pas, mais ses valeurs sont relues de son cercle.
    point_profil& p = etat.points_profil[s];
    p.rayon = arrondi_16((centre_x(c) - axe) / etat.echelle_profil);
    p.hauteur =
        arrondi_16((etat.cadre_profil.y_base - c.haut - c.hauteur / 2) / etat.echelle_profil);
    // Après un changement de hauteur, un cercle voisin peut être à un demi-
    // centimètre de son point : la hauteur reste entre celles des voisins.
    if (s >= 2 && s <= 29)
        p.hauteur = std::clamp(p.hauteur, etat.points_profil[s + 1].hauteur,
                               etat.points_profil[s - 1].hauteur);
}

}  // namespace nacelix
