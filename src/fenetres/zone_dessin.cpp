#include "fenetres/zone_dessin.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "graphisme/graphisme.h"

namespace nacelix::fenetres {
namespace {

// Traits du cadre de la fenêtre, en unités de dessin ; épaisseur en pixels.
struct trait_cadre {
    int x1, y1, x2, y2, epaisseur;
};
constexpr trait_cadre traits_cadre[] = {
    {0, 70, 17445, 70, 10},          // bordure_hor_haut
    {75, 0, 75, 11900, 10},          // bordure_vert_gauche
    {15220, 120, 15220, 11900, 10},  // bordure_vert_droite
    {0, 11000, 15225, 11000, 10},    // bordure_hor_bas
    {0, 6840, 15225, 6840, 10},      // bordure_hor_centre
    {9600, 0, 9600, 6840, 6},        // bordure_vert_centre
    {3600, 7000, 3600, 10800, 1},    // separation1
    {7440, 7000, 7440, 10800, 1},    // separation2
};

// Bas de la bande haute (profil et fuseau), en unités de dessin.
constexpr int bas_bande_haute = 6840;

QColor qcouleur(couleur c) {
    return QColor(c.r, c.g, c.b);
}

// Une unité u tombe dans le pixel u / 15 ; un trait passe par le centre du pixel.
QPointF centre_pixel(double x, double y) {
    return QPointF(x / unites_par_pixel + 0.5, y / unites_par_pixel + 0.5);
}

void peindre_trait(QPainter& p, double x1, double y1, double x2, double y2, int epaisseur, QColor c,
                   Qt::PenStyle style = Qt::SolidLine) {
    QPen stylo(c, epaisseur, style, Qt::FlatCap);
    p.setPen(stylo);
    p.drawLine(centre_pixel(x1, y1), centre_pixel(x2, y2));
}

void peindre_ligne(QPainter& p, const ligne& l) {
    if (!l.visible) return;
    peindre_trait(p, l.x1, l.y1, l.x2, l.y2, l.epaisseur, qcouleur(l.trait),
                  l.pointillee ? Qt::DotLine : Qt::SolidLine);
}

void peindre_forme(QPainter& p, const forme_pleine& f) {
    if (!f.visible) return;
    const QRectF r(f.gauche / unites_par_pixel, f.haut / unites_par_pixel,
                   f.largeur / unites_par_pixel, f.hauteur / unites_par_pixel);
    p.setBrush(qcouleur(f.remplissage));
    if (f.ronde) {
        p.setPen(f.contour ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
        p.drawEllipse(f.contour ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r);
        return;
    }
    // Les blocs d'échelle restent nets : bords sur des pixels entiers.
    const QRect net = r.toRect();
    p.setPen(Qt::NoPen);
    p.drawRect(net);
    if (f.contour) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(net).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void peindre_etiquette(QPainter& p, const etiquette& e) {
    if (!e.visible) return;
    p.setPen(Qt::black);
    p.drawText(QRectF(e.gauche / unites_par_pixel, e.haut / unites_par_pixel,
                      e.largeur / unites_par_pixel, e.hauteur / unites_par_pixel),
               Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(e.texte));
}

template <typename T, typename F>
void pour_chaque(const tableau_elements<T>& tableau, F&& f) {
    for (int i = 1; i <= tableau.dernier(); ++i)
        if (tableau.existe(i)) f(tableau(i));
}

// Boutons au sens du modèle : 1 gauche, 2 droit, 4 milieu.
int boutons_modele(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

// Touches au sens du modèle : 1 majuscule, 2 contrôle, 4 alternative.
int touches_modele(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

zone_dessin::zone_dessin(nacelix::graphisme& modele, QWidget* parent)
    : QWidget(parent), modele_(modele) {
    setObjectName("zone_dessin");
    // Le point saisi suit le pointeur sans bouton enfoncé.
    setMouseTracking(true);
}

void zone_dessin::repeindre_dessins() {
    update(QRect(0, 0, width(), bas_bande_haute / static_cast<int>(unites_par_pixel) + 6));
}

void zone_dessin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const trait_cadre& t : traits_cadre)
        peindre_trait(p, t.x1, t.y1, t.x2, t.y2, t.epaisseur, Qt::black);

    const graphisme& m = modele_;
    peindre_ligne(p, m.axe_profil);
    peindre_ligne(p, m.axe_fuseau);
    for (const forme_pleine* bloc :
         {&m.echelle_profil_1, &m.echelle_profil_2, &m.echelle_profil_3, &m.echelle_profil_4})
        peindre_forme(p, *bloc);
    for (const ligne* niveau : {&m.echelle_niveau_0, &m.echelle_niveau_50, &m.echelle_niveau_100})
        peindre_ligne(p, *niveau);
    p.setFont(font());
    for (const etiquette* e : {&m.echelle_profil_text_niveau_0, &m.echelle_profil_text_niveau_50,
                               &m.echelle_profil_text_niveau_100})
        peindre_etiquette(p, *e);
    for (const auto* tableau :
         {&m.ligne_profil, &m.ligne_profil_symetrique, &m.ligne_fuseau, &m.ligne_fuseau_symetrique})
        pour_chaque(*tableau, [&](const ligne& l) { peindre_ligne(p, l); });
    // Les cercles par-dessus les traits : ce sont eux que l'on saisit.
    pour_chaque(m.cercle_profil, [&](const forme_pleine& c) { peindre_forme(p, c); });
    // Le disque jaune du point porté se voit mal sur le gris : un fin contour
    // sombre l'entoure, sans changer sa couleur.
    if (const int s = m.etat.point_selectionne; s != 0 && m.cercle_profil.existe(s)) {
        const forme_pleine& c = m.cercle_profil(s);
        const QRectF r(c.gauche / unites_par_pixel, c.haut / unites_par_pixel,
                       c.largeur / unites_par_pixel, c.hauteur / unites_par_pixel);
        p.setPen(QPen(QColor(48, 48, 48), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(-0.75, -0.75, 0.75, 0.75));
    }
}

void zone_dessin::mousePressEvent(QMouseEvent* e) {
    modele_.Form_MouseDown(boutons_modele(e->button()), touches_modele(e->modifiers()),
                           e->position().x() * unites_par_pixel,
                           e->position().y() * unites_par_pixel);
    emit souris_traitee();
}

void zone_dessin::mouseMoveEvent(QMouseEvent* e) {
    const bool point_saisi = modele_.etat.point_selectionne != 0;
    modele_.Form_MouseMove(boutons_modele(e->buttons()), touches_modele(e->modifiers()),
                           e->position().x() * unites_par_pixel,
                           e->position().y() * unites_par_pixel);
    // Sans point saisi, le mouvement ne change que la position retenue.
    if (point_saisi) emit souris_traitee();
}

void zone_dessin::mouseReleaseEvent(QMouseEvent* e) {
    // Un clic : bouton enfoncé puis relâché au-dessus de la surface libre.
    if (rect().contains(e->position().toPoint())) {
        modele_.Form_Click();
        emit souris_traitee();
    }
}

}  // namespace nacelix::fenetres
