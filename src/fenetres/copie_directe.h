// Pixels recopiés octet pour octet dans l'image où peint un peintre, au lieu
// d'être repeints : plus rapide, et les mêmes pixels, si rien entre le peintre
// et l'image ne les changerait (échelle, découpe, opacité, mode de fondu).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

class QPainter;

namespace nacelix::fenetres {

// L'image même où `peintre` peint et le décalage entier de ses coordonnées,
// quand des pixels peuvent y être posés tels quels : moteur raster sur une
// image de densité 1 aux pixels d'octets entiers, non partagée ; translation
// entière seule ; ni découpe du peintre, ni opacité, ni autre mode de fondu.
// La découpe du système (la région repeinte) reste à respecter par l'appelant.
struct image_directe {
    QImage* image;
    QPoint decalage;
};
std::optional<image_directe> image_directe_de(QPainter& peintre);

// Recopie dans `cible`, à partir de `coin`, les pixels du rectangle `depuis` de
// `source` (même format ; rectangles dans les deux images).
void recopier_pixels(QImage& cible, QPoint coin, const QImage& source, const QRect& depuis);

}  // namespace nacelix::fenetres
