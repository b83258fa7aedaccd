// Dessins de la fenêtre de conception : échelle d'un mètre, profil et fuseau.
// Toute coordonnée passe par l'arrondi 16 bits (moitiés vers le pair).
#include <algorithm>

#include "chaines/chaines.h"
#include "fuseau/fuseau.h"
#include "graphisme/graphisme.h"

namespace nacelix {
namespace {

// The arguments come in the order x1, x2, y1, y2, not in the order of the fields. The line is also
// made visible.
void placer(ligne& l, int x1, int x2, int y1, int y2) {
    l.x1 = x1;
    l.x2 = x2;
    l.y1 = y1;
    l.y2 = y2;
    l.visible = true;
}

}  // namespace

// Draws a one-metre scale as four blocks, each 100 units wide, in two columns at 8900 and 9000.
// Blocks 1 and 2 form the top half and blocks 3 and 4 the bottom half. The fill colours set in the
// constructor alternate.
void graphisme::tracer_echelle_profil() {
    forme_pleine* blocs[] = {&echelle_profil_1, &echelle_profil_2, &echelle_profil_3,
                             &echelle_profil_4};
    for (forme_pleine* b : blocs) b->largeur = 100;
    echelle_profil_1.gauche = echelle_profil_4.gauche = 8900;
    echelle_profil_2.gauche = echelle_profil_1.gauche + echelle_profil_1.largeur;
    echelle_profil_3.gauche = echelle_profil_4.gauche + echelle_profil_4.largeur;
    // Hauteur d'un bloc : 50 cm en unités de dessin, entier 32 bits.
    const double m = std::clamp(arrondi_pair(etat.echelle_profil * 50), -1.0e9, 1.0e9);
    for (forme_pleine* b : blocs) b->visible = true;
    for (ligne* l : {&echelle_niveau_0, &echelle_niveau_50, &echelle_niveau_100}) l->visible = true;
    for (etiquette* e : {&echelle_profil_text_niveau_0, &echelle_profil_text_niveau_50,
                         &echelle_profil_text_niveau_100})
        e->visible = true;
    for (forme_pleine* b : blocs) b->hauteur = m;
    const double y_base = etat.cadre_profil.y_base;
    // The bottom pair spans from y_base-m to y_base and the top pair from y_base-2m to y_base-m,
    // so the stack rises 100 cm from the base.
    echelle_profil_4.haut = echelle_profil_3.haut = y_base - m;
    echelle_profil_1.haut = echelle_profil_2.haut = y_base - 2 * m;

    const int x_debut = static_cast<int>(echelle_profil_1.gauche);
    // Each level line runs from 8900 to 9150, 50 units past the right-hand column.
    const int x_fin = static_cast<int>(echelle_profil_1.gauche + 2 * echelle_profil_1.largeur + 50);
    placer(echelle_niveau_0, x_debut, x_fin,
           static_cast<int>(echelle_profil_4.haut + echelle_profil_4.hauteur),
           static_cast<int>(echelle_profil_4.haut + echelle_profil_4.hauteur));
    placer(echelle_niveau_50, x_debut, x_fin, static_cast<int>(echelle_profil_4.haut),
           static_cast<int>(echelle_profil_4.haut));
    placer(echelle_niveau_100, x_debut, x_fin, static_cast<int>(echelle_profil_1.haut),
           static_cast<int>(echelle_profil_1.haut));
    const std::pair<etiquette*, const ligne*> etiquettes[] = {
        {&echelle_profil_text_niveau_0, &echelle_niveau_0},
        {&echelle_profil_text_niveau_50, &echelle_niveau_50},
        {&echelle_profil_text_niveau_100, &echelle_niveau_100}};
    // Each label starts 30 units right of its line's end and is centred on it vertically. With a
    // height of 255 and a line at y=5000, the label's top is at 4872.5.
    for (auto [e, niveau] : etiquettes) {
        e->gauche = niveau->x2 + 30;
        e->haut = niveau->y1 - e->hauteur / 2;
    }
}

void graphisme::tracer_profil() {
    // Elements are created only while the flag is set, because creating one that already exists
    // throws.
    const bool creer = etat.creer_elements_profil != faux;
    const double e = etat.echelle_profil;
    const double axe = etat.x_axe_profil;
    const double y_base = etat.cadre_profil.y_base;
    // The radius is scaled from the axis and mirrored to the left for the symmetric side. Heights
    // go upward from y_base.
    auto x_de = [&](int i) { return arrondi_16(axe + etat.points_profil[i].rayon * e); };
    auto x_miroir = [&](int i) { return arrondi_16(axe - etat.points_profil[i].rayon * e); };
    auto y_de = [&](int i) { return arrondi_16(y_base - etat.points_profil[i].hauteur * e); };

    // Each circle is centred on its point; with the 105-unit model, it sits 52.5 units up and to
    // the left of the point.
    for (int i = 1; i <= 30; ++i) {
        const int x = x_de(i);
        const int y = y_de(i);
        if (creer) cercle_profil.creer(i);
        forme_pleine& c = cercle_profil(i);
        c.haut = y - c.hauteur / 2;
        c.gauche = x - c.largeur / 2;
        c.visible = true;
    }
    // Segments 1..29 join points j and j+1, so every one of the 30 points is linked.
    for (int j = 1; j <= 29; ++j) {
        if (creer) ligne_profil.creer(j);
        placer(ligne_profil(j), x_de(j), x_de(j + 1), y_de(j), y_de(j + 1));
    }
    for (int k = 1; k <= 29; ++k) {
        if (creer) ligne_profil_symetrique.creer(k);
        placer(ligne_profil_symetrique(k), x_miroir(k), x_miroir(k + 1), y_de(k), y_de(k + 1));
    }
    // Clearing the flag makes later redraws reuse the elements already created.
    if (creer) etat.creer_elements_profil = faux;
}

void graphisme::tracer_fuseau() {
    tracer_fuseau(calculer_abscisses(etat));
}

void graphisme::tracer_fuseau(const abscisses_profil& abscisses) {
    // Un nombre de fuseaux en cours de saisie garde le contour précédent.
    if (const auto n = nbr_fuseaux.valeur(); n && *n >= 1) calculer_fuseau(etat, *n, abscisses);

    const bool creer = etat.creer_elements_fuseau != faux;
    const double e = etat.echelle_fuseau;
    const double axe = etat.x_axe_fuseau;
    const double y_base = etat.cadre_fuseau.y_base;
    const auto& f = etat.points_fuseau;
    // Chaque station arrondie une fois, puis partagée par ses deux segments.
    int y[51], x[51], x_miroir[51];
    int plus_grande = 0;
    for (int i = 1; i <= 50; ++i) {
        const point_fuseau& p = f[i];
        y[i] = arrondi_16(y_base - p.position * e);
        x[i] = arrondi_16(axe + p.demi_largeur * e);
        x_miroir[i] = arrondi_16(axe - p.demi_largeur * e);
        // std::max<int> converts the half-width to int, so the width shown is twice that integer.
        plus_grande = std::max<int>(plus_grande, p.demi_largeur);
    }
    for (int i = 1; i <= 49; ++i) {
        if (creer) {
            ligne_fuseau.creer(i);
            ligne_fuseau_symetrique.creer(i);
        }
        placer(ligne_fuseau(i), x[i], x[i + 1], y[i], y[i + 1]);
        placer(ligne_fuseau_symetrique(i), x_miroir[i], x_miroir[i + 1], y[i], y[i + 1]);
    }
    if (creer) etat.creer_elements_fuseau = faux;

    // ecrire changes these read-only fields, and runs their handlers, only when the text differs.
    hauteur_fuseau.ecrire(texte_millieme(etat.longueur_fuseau));
    largeur_max_fuseau.ecrire(texte_millieme(2 * plus_grande));
}

}  // namespace nacelix
