/*
 * Paints a workshop drawing given in millimetres, made of strokes and placed texts, at a
 * pixels-per-mm scale that also sets the widget's own size, so a scroll area around it can show
 * the whole drawing. montrer stores the drawing and reapplies the current scale, because the
 * scale's upper bound depends on the drawing's size. zoomer and ajuster both go through
 * fixer_echelle, which clamps the scale, resizes the widget and signals only on a real change.
 * paintEvent maps every mm point through pixel(). Ctrl+wheel zooms, and a plain wheel is left to
 * the parent.
 */
#include "fenetres/vue_dessin.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace nacelix::fenetres {
namespace {

constexpr double echelle_minimale = 0.01;  // px/mm
constexpr double echelle_maximale = 8;
constexpr double cote_maximal = 1e6;   // px : au-delà, Qt ne peint plus un widget
constexpr double taille_lisible = 10;  // px

QColor qcouleur(couleur c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

vue_dessin::vue_dessin(QWidget* parent) : QWidget(parent) {
    setObjectName("vue_dessin");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void vue_dessin::montrer(nacelix::dessin d) {
    dessin_ = std::move(d);
    fixer_echelle(echelle_);
    update();
}

void vue_dessin::fixer_echelle(double pixels_par_mm) {
    // cote is the longest side, at least 1, so the bound below never divides by zero. A 20000 mm
    // drawing gives 1e6/20000 = 50, capped at 8. A 1e9 mm drawing gives 0.001, raised to 0.01 so
    // std::clamp keeps low <= high.
    const double cote = std::max({dessin_.largeur, dessin_.hauteur, 1.0});
    const double e =
        std::clamp(pixels_par_mm, echelle_minimale,
                   std::max(echelle_minimale, std::min(echelle_maximale, cote_maximal / cote)));
    // The widget is resized and repainted even when the scale is unchanged, because montrer relies
    // on this for a drawing of a new size.
    const bool change = e != echelle_;
    echelle_ = e;
    // ceil keeps the last partial pixel inside the widget, and each side is at least 1 px.
    resize(std::max(1, static_cast<int>(std::ceil(dessin_.largeur * e))),
           std::max(1, static_cast<int>(std::ceil(dessin_.hauteur * e))));
    update();
    if (change) emit echelle_changee(e);
}

void vue_dessin::ajuster(int largeur_px) {
    // Nothing happens for a zero-width drawing. For example, 800 px over 2000 mm asks for 0.4
    // px/mm, which is then clamped.
    if (dessin_.largeur > 0) fixer_echelle(largeur_px / dessin_.largeur);
}

QPointF vue_dessin::pixel(nacelix::point_mm p) const {
    return {p.x * echelle_, p.y * echelle_};
}

void vue_dessin::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 px margin covers antialiasing that spills past a stroke's outline.
    const QRectF visible = QRectF(e->rect()).adjusted(-2, -2, 2, 2);
    for (const trait& t : dessin_.traits) {
        if (t.points.empty()) continue;
        QPolygonF poly;
        for (const point_mm a : t.points) poly << pixel(a);
        if (!poly.boundingRect().adjusted(-2, -2, 2, 2).intersects(visible)) continue;
        if (t.epaisseur > 0) {
            // Strokes stay at least 1 px wide when zoomed out.
            const double largeur = std::max(1.0, t.epaisseur * echelle_);
            QPen stylo(qcouleur(t.teinte), largeur);
            if (!t.tirets.empty()) {
                QList<qreal> motif;
                // Qt dash lengths are in units of pen width, so mm lengths are converted. For
                // example, a 5 mm dash at 2 px/mm with a 1 px pen becomes 10.
                for (const double l : t.tirets) motif << std::max(1.0, l * echelle_ / largeur);
                // Qt needs dash/space pairs, so an odd pattern repeats its last length.
                if (motif.size() % 2 == 1) motif << motif.back();
                stylo.setDashPattern(motif);
            }
            p.setPen(stylo);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.setBrush(t.rempli ? QBrush(qcouleur(t.remplissage)) : Qt::NoBrush);
        if (t.ferme)
            p.drawPolygon(poly);
        else
            p.drawPolyline(poly);
    }
    for (const texte_pose& t : dessin_.textes) {
        // Réduits, les textes gardent une taille lisible à l'écran.
        const double taille = std::max(taille_lisible, t.taille * echelle_);
        QFont police("Liberation Sans");
        police.setPixelSize(std::max(1, static_cast<int>(std::lround(taille))));
        police.setBold(t.gras);
        p.setFont(police);
        p.setPen(qcouleur(t.teinte));
        const QString s = QString::fromStdString(t.texte);
        const double l = QFontMetricsF(police).horizontalAdvance(s);
        // The offset follows the anchor: debut 0, milieu half the width, and otherwise the full
        // width to the left.
        double dx = t.aligne == ancrage::debut ? 0 : t.aligne == ancrage::milieu ? -l / 2 : -l;
        const QPointF ancre = pixel(t.position);
        // Un texte grossi pour rester lisible ne sort pas de la vue.
        if (t.rotation == 0)
            dx =
                std::clamp(dx, 1 - ancre.x(), std::max(1 - ancre.x(), width() - 1 - l - ancre.x()));
        // save/restore keep each text's translation and rotation from reaching the next one.
        p.save();
        p.translate(ancre);
        p.rotate(t.rotation);
        p.drawText(QPointF(dx, 0), s);
        p.restore();
    }
}

void vue_dessin::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();  // la zone de défilement fait défiler
        return;
    }
    // One standard notch is 120. Smaller high-resolution deltas give 0 notches and no zoom. Each
    // notch multiplies the scale by 1.25.
    const int crans = e->angleDelta().y() / 120;
    if (crans != 0) zoomer(std::pow(1.25, crans));
    e->accept();
}

}  // namespace nacelix::fenetres
