/*
 * Shows the profile sheet for one gore. The sheet is recomposed on every resize, so its size in mm
 * matches the widget's physical size at the screen's logical DPI. paintEvent scales the painter
 * from mm to pixels. When composition yields scale 0 with a message, it also writes that message
 * centred in the widget.
 */
#include "fenetres/vue_planche.h"

#include <QPaintEvent>

#include "fenetres/peinture_trace.h"

namespace nacelix::fenetres {

vue_planche::vue_planche(QWidget* parent) : QWidget(parent) {
    setObjectName("vue_planche");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void vue_planche::montrer(const fuseau_a_couper& fuseau) {
    fuseau_ = fuseau;
    composer();
    update();
}

double vue_planche::mm_par_pixel() const {
    // 25.4 mm per inch over the DPI: 96 dpi gives about 0.265 mm per pixel. max(1) avoids dividing
    // by zero.
    return 25.4 / std::max(1, logicalDpiX());
}

void vue_planche::composer() {
    const double k = mm_par_pixel();
    planche_ = construire_planche_profil(fuseau_, width() * k, height() * k);
}

void vue_planche::resizeEvent(QResizeEvent*) {
    composer();
}

void vue_planche::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::white);
    const double k = mm_par_pixel();
    peintre.scale(1 / k, 1 / k);
    peindre_dessin(peintre, planche_.d);
    if (planche_.echelle == 0 && !planche_.message.empty()) {
        // The message is written in pixels, with a 12 px margin.
        peintre.resetTransform();
        peintre.setPen(Qt::black);
        peintre.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(planche_.message));
    }
}

}  // namespace nacelix::fenetres
