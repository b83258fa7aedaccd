/*
 * Finds the image a painter draws into when pixels can be copied there byte for byte, and copies
 * rows of pixels with memcpy. The caller gets the target and offset from image_directe_de, then
 * passes that offset, added to its own coordinates, as the corner to recopier_pixels.
 */
#include "fenetres/copie_directe.h"

#include <QPaintEngine>
#include <QPainter>
#include <cstring>

namespace nacelix::fenetres {

std::optional<image_directe> image_directe_de(QPainter& peintre) {
    QPaintEngine* moteur = peintre.paintEngine();
    if (!moteur || moteur->type() != QPaintEngine::Raster) return std::nullopt;
    QPaintDevice* appareil = moteur->paintDevice();
    if (!appareil || appareil->devType() != QInternal::Image) return std::nullopt;
    auto* image = static_cast<QImage*>(appareil);
    const QTransform t = peintre.deviceTransform();
    // Any one of these cases would make a raw copy differ from painting: partial-byte pixels, an
    // image whose data is shared, scaling or rotation, a fractional offset, clipping, opacity or
    // another blend mode.
    if (image->depth() % 8 != 0 || !image->isDetached() || image->devicePixelRatio() != 1 ||
        t.type() > QTransform::TxTranslate || t.dx() != static_cast<int>(t.dx()) ||
        t.dy() != static_cast<int>(t.dy()) || peintre.hasClipping() || peintre.opacity() != 1 ||
        peintre.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    return image_directe{image, QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()))};
}

void recopier_pixels(QImage& cible, QPoint coin, const QImage& source, const QRect& depuis) {
    const int octets = source.depth() / 8;
    // Bytes per row: copying 10 pixels of a 32-bit image gives 4 × 10 = 40 bytes per scan line.
    const auto longueur = static_cast<std::size_t>(depuis.width()) * octets;
    for (int y = 0; y < depuis.height(); ++y)
        std::memcpy(cible.scanLine(coin.y() + y) + coin.x() * octets,
                    source.constScanLine(depuis.y() + y) + depuis.x() * octets, longueur);
}

}  // namespace nacelix::fenetres
