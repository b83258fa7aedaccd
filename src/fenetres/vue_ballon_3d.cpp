/*
 * Shows a balloon as projected four-cornered facets, and lets the mouse turn it, zoom it and pick
 * its pieces. montrer builds the model and orienter clamps the orientation; both reproject into
 * facettes_ and request a repaint. paintEvent reprojects whenever the widget size differs from
 * taille_projetee_. A press records the start point and orientation, and moves beyond four pixels
 * become a drag computed from that start. A release without a drag, when peinture_ is set, emits
 * the piece found under the cursor.
 */
#include "fenetres/vue_ballon_3d.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace nacelix::fenetres {
namespace {

const QColor fond_vue(236, 240, 245);
const QColor trait_couture(40, 40, 40, 150);

// Au-delà de ce déplacement, un appui devient un glisser (pixels).
constexpr double seuil_glisser = 4;

}  // namespace

void peindre_facettes(QPainter& p, const std::vector<facette>& facettes) {
    // Sans anticrénelage pour les aplats : les facettes voisines se touchent
    // sans liseré, et l'image se peint vite.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 makes a cosmetic pen, one device pixel wide whatever the transform.
    QPen couture(trait_couture, 0);
    QPointF sommets[4];
    for (const facette& f : facettes) {
        for (std::size_t i = 0; i < 4; ++i) sommets[i] = {f.sommets[i].x, f.sommets[i].y};
        const QColor c(f.teinte.r, f.teinte.g, f.teinte.b);
        // The edge pen takes the fill colour, so neighbouring facets leave no gap between them.
        p.setPen(c);
        p.setBrush(c);
        p.drawConvexPolygon(sommets, 4);
        if (f.coutures == 0) continue;
        p.setPen(couture);
        // Bits : bas (0 → 1), haut (2 → 3), gauche (3 → 0), droit (1 → 2).
        if (f.coutures & 1) p.drawLine(sommets[0], sommets[1]);
        if (f.coutures & 2) p.drawLine(sommets[2], sommets[3]);
        if (f.coutures & 4) p.drawLine(sommets[3], sommets[0]);
        if (f.coutures & 8) p.drawLine(sommets[1], sommets[2]);
    }
}

vue_ballon_3d::vue_ballon_3d(QWidget* parent) : QWidget(parent) {
    setObjectName("vue_3d");
    setMinimumSize(220, 220);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    setToolTip(
        "Glisser pour tourner le ballon, molette pour l'agrandir ; clic : peindre la "
        "pièce, Maj+clic : tout le panneau, Ctrl+clic : tout le fuseau.");
}

void vue_ballon_3d::montrer(const points_profil_t& points, int fuseaux, const habillage& h) {
    ballon_.construire(points, fuseaux, h);
    projeter();
    update();
}

void vue_ballon_3d::orienter(const orientation_3d& o) {
    orientation_ = o;
    // Pitch stays within ±85 degrees and zoom between 0.3 and 8; yaw is folded into [-180, 180],
    // e.g. 370 gives 10 and 190 gives -170.
    orientation_.tangage = std::clamp(orientation_.tangage, -85.0, 85.0);
    orientation_.zoom = std::clamp(orientation_.zoom, 0.3, 8.0);
    orientation_.lacet = std::remainder(orientation_.lacet, 360.0);
    projeter();
    update();
}

void vue_ballon_3d::projeter() {
    // Records the size used, so paintEvent can tell when the projection is stale.
    taille_projetee_ = size();
    ballon_.projeter(orientation_, width(), height(), facettes_);
}

QImage vue_ballon_3d::image(QSize taille, bool fond_transparent) const {
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(fond_transparent ? QColor(Qt::transparent) : fond_vue);
    std::vector<facette> f;
    // Projects into a local list at the requested size, leaving facettes_ untouched.
    ballon_.projeter(orientation_, taille.width(), taille.height(), f);
    QPainter p(&image);
    peindre_facettes(p, f);
    return image;
}

void vue_ballon_3d::paintEvent(QPaintEvent*) {
    if (taille_projetee_ != size()) projeter();
    QPainter p(this);
    p.fillRect(rect(), fond_vue);
    peindre_facettes(p, facettes_);
}

void vue_ballon_3d::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    appuye_ = true;
    glisse_ = false;
    depart_ = e->position();
    orientation_depart_ = orientation_;
}

void vue_ballon_3d::mouseMoveEvent(QMouseEvent* e) {
    if (!appuye_) return;
    const QPointF d = e->position() - depart_;
    // Moves shorter than 4 pixels from the press point still leave room for a click.
    if (!glisse_ && std::hypot(d.x(), d.y()) < seuil_glisser) return;
    if (!glisse_) setCursor(Qt::ClosedHandCursor);
    glisse_ = true;
    // Un demi-tour pour la largeur de la vue.
    orientation_3d o = orientation_depart_;
    // Computed from the orientation at the press rather than accumulated: dragging 200 pixels
    // across a 400-pixel-wide view turns the yaw by 90 degrees.
    o.lacet -= d.x() * 180.0 / std::max(width(), 1);
    o.tangage += d.y() * 180.0 / std::max(height(), 1);
    orienter(o);
}

void vue_ballon_3d::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !appuye_) return;
    appuye_ = false;
    setCursor(Qt::OpenHandCursor);
    // After a drag, or when painting mode is off, nothing is emitted.
    if (glisse_ || !peinture_) return;
    if (const auto piece = piece_sous(facettes_, e->position().x(), e->position().y()))
        emit piece_cliquee(piece->fuseau, piece->panneau, e->modifiers());
}

void vue_ballon_3d::wheelEvent(QWheelEvent* e) {
    // One wheel notch is 120 units; one notch multiplies the zoom by 1.15 and two by 1.3225,
    // before orienter clamps it.
    const double crans = e->angleDelta().y() / 120.0;
    if (crans == 0) return;
    orientation_3d o = orientation_;
    o.zoom *= std::pow(1.15, crans);
    orienter(o);
    e->accept();
}

}  // namespace nacelix::fenetres
