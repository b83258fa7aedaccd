#include "fenetres/ballon.h"

#include <QPainter>
#include <QPainterPath>

namespace nacelix::fenetres {
namespace {

// Le dessin est fait en grand puis réduit : les petites tailles restent lisses.
constexpr int taille_dessin = 128;

// Enveloppe debout, couronne en haut, bouche en bas (carré unité).
QPainterPath enveloppe() {
    QPainterPath e;
    e.moveTo(0.41, 0.70);
    e.cubicTo(0.41, 0.62, 0.20, 0.52, 0.20, 0.34);
    e.arcTo(QRectF(0.20, 0.04, 0.60, 0.60), 180, -180);
    e.cubicTo(0.80, 0.52, 0.59, 0.62, 0.59, 0.70);
    e.closeSubpath();
    return e;
}

// Toile rouge à fuseaux jaune et blanc, vue de face, cernée de sombre.
void peindre_toile(QPainter& p, const QPainterPath& e) {
    p.fillPath(e, QColor(214, 40, 40));
    p.save();
    p.setClipPath(e);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(0.41, 0.02, 0.18, 0.76));
    p.setBrush(QColor(245, 245, 235));
    p.drawEllipse(QRectF(0.13, 0.04, 0.16, 0.60));
    p.drawEllipse(QRectF(0.71, 0.04, 0.16, 0.60));
    p.restore();
    p.setPen(QPen(QColor(90, 20, 20), 0.025));
    p.setBrush(Qt::NoBrush);
    p.drawPath(e);
}

void peindre_nacelle(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(70, 45, 20), 0.025));
    p.setBrush(QColor(160, 100, 40));
    p.drawRect(r);
}

void peindre_ballon_en_vol(QPainter& p) {
    peindre_toile(p, enveloppe());
    // Flamme du brûleur, suspentes et nacelle.
    QPainterPath flamme;
    flamme.moveTo(0.50, 0.69);
    flamme.cubicTo(0.55, 0.74, 0.54, 0.80, 0.50, 0.80);
    flamme.cubicTo(0.46, 0.80, 0.45, 0.74, 0.50, 0.69);
    p.fillPath(flamme, QColor(255, 140, 0));
    p.setPen(QPen(QColor(70, 45, 20), 0.025));
    p.drawLine(QPointF(0.41, 0.70), QPointF(0.43, 0.81));
    p.drawLine(QPointF(0.59, 0.70), QPointF(0.57, 0.81));
    peindre_nacelle(p, QRectF(0.41, 0.81, 0.18, 0.12));
}

void peindre_ballon_au_sol(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 150, 60));
    p.drawRect(QRectF(0.0, 0.88, 1.0, 0.10));
    // La même enveloppe, couchée (couronne à gauche) et dégonflée :
    // x' = 0,9 y ; y' = 0,45 x + 0,5.
    p.save();
    p.setTransform(QTransform(0, 0.45, 0.9, 0, 0, 0.5), true);
    peindre_toile(p, enveloppe());
    p.restore();
    p.setPen(QPen(QColor(70, 45, 20), 0.025));
    p.drawLine(QPointF(0.63, 0.72), QPointF(0.70, 0.77));
    peindre_nacelle(p, QRectF(0.70, 0.75, 0.20, 0.13));
}

}  // namespace

QImage dessiner_ballon(int taille, bool vole) {
    QImage grande(taille_dessin, taille_dessin, QImage::Format_ARGB32_Premultiplied);
    grande.fill(Qt::transparent);
    {
        QPainter p(&grande);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(taille_dessin, taille_dessin);
        if (vole) {
            peindre_ballon_en_vol(p);
        } else {
            peindre_ballon_au_sol(p);
        }
    }
    return grande.scaled(taille, taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace nacelix::fenetres
