/*
 * Draws the flattened gores side by side, each panel filled with its colour from the habillage,
 * and turns clicks back into a (gore, panel) pair. montrer recomputes one set of panel shapes from
 * the profile, and that set is drawn once per gore, shifted by pas. cadrer derives the scale and
 * offsets from the current widget size on every call. paintEvent, piece_a and centre_piece all use
 * it, so drawing and hit-testing agree after a resize.
 */
#include "fenetres/vue_fuseaux_plats.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace nacelix::fenetres {
namespace {

constexpr double marge = 8;             // pixels autour des fuseaux
constexpr double ecart_relatif = 0.12;  // blanc entre deux fuseaux, en largeur de fuseau

}  // namespace

vue_fuseaux_plats::vue_fuseaux_plats(QWidget* parent) : QWidget(parent) {
    setObjectName("vue_a_plat");
    setMinimumSize(200, 160);
    setToolTip("Les fuseaux à plat : clic, Maj+clic, Ctrl+clic pour peindre.");
}

void vue_fuseaux_plats::montrer(const points_profil_t& points, int fuseaux, const habillage& h) {
    plat_ = calculer_fuseaux_a_plat(points, fuseaux, h);
    habillage_ = h;
    // There is at least one gore, so the width formula and the column test stay valid for zero or
    // negative input.
    fuseaux_ = std::max(fuseaux, 1);
    update();
}

vue_fuseaux_plats::cadrage vue_fuseaux_plats::cadrer() const {
    cadrage c;
    if (plat_.longueur <= 0 || plat_.largeur_maximale <= 0) return c;
    // Total width in cm is n gores plus n-1 gaps of 0.12 gore width. For example, 3 gores of 50 cm
    // give 50 * 3.24 = 162.
    const double largeur_cm = plat_.largeur_maximale * (fuseaux_ + (fuseaux_ - 1) * ecart_relatif);
    // The tighter of the two fits wins, so the aspect ratio is kept.
    c.echelle =
        std::min((width() - 2 * marge) / largeur_cm, (height() - 2 * marge) / plat_.longueur);
    c.pas = plat_.largeur_maximale * (1 + ecart_relatif) * c.echelle;
    // gauche is the x of the first gore's centre: the centred block's left edge plus half a gore.
    c.gauche = (width() - largeur_cm * c.echelle) / 2 + plat_.largeur_maximale * c.echelle / 2;
    // The length is centred vertically. bas is its bottom, and y is flipped below because screen y
    // grows downward.
    c.bas = (height() + plat_.longueur * c.echelle) / 2;
    return c;
}

void vue_fuseaux_plats::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(250, 250, 250));
    p.setRenderHint(QPainter::Antialiasing);
    const cadrage c = cadrer();
    // Width 0 gives a cosmetic one-pixel pen whatever the scale.
    const QPen trait(QColor(60, 60, 60), 0);
    for (std::size_t j = 0; j < plat_.panneaux.size(); ++j) {
        QPolygonF forme;
        for (const point_ecran& q : plat_.panneaux[j])
            forme << QPointF(q.x * c.echelle, -q.y * c.echelle);
        for (int i = 0; i < fuseaux_; ++i) {
            const couleur& rgb = habillage_.rgb_piece(static_cast<std::size_t>(i), j);
            p.setPen(trait);
            p.setBrush(QColor(rgb.r, rgb.g, rgb.b));
            p.drawPolygon(forme.translated(c.gauche + i * c.pas, c.bas));
        }
    }
}

std::optional<piece_visee> vue_fuseaux_plats::piece_a(QPointF position) const {
    const cadrage c = cadrer();
    if (c.pas <= 0) return std::nullopt;
    // Adding 0.5 picks the nearest gore centre. For example, pas 60, gauche 40 and x 75 give 35/60
    // + 0.5 = 1.08, which is gore 1.
    const double colonne = (position.x() - c.gauche) / c.pas + 0.5;
    if (colonne < 0 || colonne >= fuseaux_) return std::nullopt;
    const auto i = static_cast<std::size_t>(colonne);
    // The point goes back to unscaled cm, relative to that gore's axis and base with y upward, to
    // match the stored shapes.
    const QPointF local((position.x() - c.gauche - static_cast<double>(i) * c.pas) / c.echelle,
                        (c.bas - position.y()) / c.echelle);
    for (std::size_t j = 0; j < plat_.panneaux.size(); ++j) {
        QPolygonF forme;
        for (const point_ecran& q : plat_.panneaux[j]) forme << QPointF(q.x, q.y);
        // The first panel containing the point wins. A point in the gap between gores hits no
        // panel.
        if (forme.containsPoint(local, Qt::OddEvenFill)) return piece_visee{i, j};
    }
    return std::nullopt;
}

QPointF vue_fuseaux_plats::centre_piece(std::size_t fuseau, std::size_t panneau) const {
    const cadrage c = cadrer();
    // Panel bounds come from the seams: panel 0 starts at 0, and the last panel ends at the full
    // length. The y returned is their midpoint.
    const double bas = panneau == 0 ? 0 : habillage_.coutures[panneau - 1];
    const double haut =
        panneau < habillage_.coutures.size() ? habillage_.coutures[panneau] : plat_.longueur;
    return {c.gauche + static_cast<double>(fuseau) * c.pas, c.bas - (bas + haut) / 2 * c.echelle};
}

void vue_fuseaux_plats::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (const auto piece = piece_a(e->position()))
        emit piece_cliquee(piece->fuseau, piece->panneau, e->modifiers());
}

}  // namespace nacelix::fenetres
