/*
 * Paints a trace dessin in two passes. First, each trait becomes a polyline path, which is filled
 * when it is closed and marked rempli, then stroked when its thickness is positive. Second, each
 * text is drawn with a 100-pixel Helvetica that is scaled, rotated and placed at its anchor. The
 * painter is saved at the start and restored at the end, so the caller's pen, brush and transform
 * survive.
 */
#include "fenetres/peinture_trace.h"

#include <QPainterPath>
#include <QPen>

namespace nacelix::fenetres {
namespace {

QColor qt(couleur c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

void peindre_dessin(QPainter& peintre, const dessin& d) {
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    for (const trait& t : d.traits) {
        // A trait with no points is skipped. A trait with a single point gives a path with no
        // segment.
        if (t.points.empty()) continue;
        QPainterPath chemin(QPointF(t.points.front().x, t.points.front().y));
        for (std::size_t i = 1; i < t.points.size(); ++i)
            chemin.lineTo(t.points[i].x, t.points[i].y);
        if (t.ferme) chemin.closeSubpath();
        if (t.ferme && t.rempli) peintre.fillPath(chemin, qt(t.remplissage));
        // When the thickness is zero or negative, the trait is only filled, never stroked.
        if (t.epaisseur <= 0) continue;
        QPen stylo(qt(t.teinte), t.epaisseur, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (!t.tirets.empty()) {
            // Qt compte les tirets en épaisseurs de trait.
            QList<qreal> motif;
            // For example, tirets {2, 1} mm with a thickness of 0.5 give the pattern {4, 2}.
            for (double l : t.tirets) motif.append(l / t.epaisseur);
            // Qt needs dash and gap lengths in pairs, so an odd list repeats its last entry: {3}
            // becomes {3, 3}.
            if (motif.size() % 2) motif.append(motif.back());
            stylo.setDashPattern(motif);
        }
        peintre.setPen(stylo);
        peintre.setBrush(Qt::NoBrush);
        peintre.drawPath(chemin);
    }
    // Textes : corps de 100 unités réduit à la taille voulue, tourné autour de l'ancrage.
    QFont police("Helvetica");
    police.setPixelSize(100);
    for (const texte_pose& t : d.textes) {
        police.setBold(t.gras);
        peintre.save();
        peintre.translate(t.position.x, t.position.y);
        peintre.rotate(t.rotation);
        // A size of 50 scales the 100-pixel font by 0.5.
        peintre.scale(t.taille / 100, t.taille / 100);
        peintre.setFont(police);
        peintre.setPen(qt(t.teinte));
        const QString s = QString::fromStdString(t.texte);
        const double l = peintre.fontMetrics().horizontalAdvance(s);
        // l is measured in the unscaled font units, because the scale is already set on the
        // painter. A text anchored at the middle therefore starts half its width to the left of
        // the anchor.
        const double x = t.aligne == ancrage::debut ? 0 : t.aligne == ancrage::milieu ? -l / 2 : -l;
        peintre.drawText(QPointF(x, 0), s);
        peintre.restore();
    }
    peintre.restore();
}

}  // namespace nacelix::fenetres
