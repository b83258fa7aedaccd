/*
 * Renders an SVG file into a transparent ARGB image at a given logical size, and builds the
 * resource name of a pre-rendered image.
 */
#include "fenetres/rendu_svg.h"

#include <QPainter>
#include <QSvgRenderer>

namespace nacelix::fenetres {

QImage rendre_svg(const QString& chemin, QSize taille, qreal densite_pixels) {
    // The image holds device pixels while its painter works in logical pixels. For example, 400 ×
    // 259 at density 2 gives 800 × 518 stored pixels.
    QImage image(taille * densite_pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(densite_pixels);
    image.fill(Qt::transparent);
    QSvgRenderer rendu(chemin);
    if (!rendu.isValid()) return image;
    QSizeF dessin = rendu.viewBoxF().size();
    // The view box is fitted inside taille with its proportions kept, then centred. A square view
    // box in 800 × 518 becomes 518 × 518 placed at x = 141.
    dessin.scale(QSizeF(taille), Qt::KeepAspectRatio);
    QRectF cadre(QPointF(0, 0), dessin);
    cadre.moveCenter(QRectF(QPointF(0, 0), QSizeF(taille)).center());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    rendu.render(&p, cadre);
    return image;
}

QString nom_image_rendue(const QString& nom_svg, QSize pixels) {
    QString base = nom_svg;
    // Only a trailing ".svg" is removed; any other name keeps its full text.
    if (base.endsWith(QLatin1String(".svg"))) base.chop(4);
    return QStringLiteral("%1_%2x%3.argb").arg(base).arg(pixels.width()).arg(pixels.height());
}

}  // namespace nacelix::fenetres
