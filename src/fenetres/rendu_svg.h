// Rendu d'un dessin SVG en image, commun au programme et à l'outil qui
// pré-rend les images à la construction (outils/rendre_images.cpp) : les
// images pré-rendues sont, pixel pour pixel, celles que le programme dessinerait.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace nacelix::fenetres {

// Le dessin `chemin` (fichier ou ressource) rendu à `taille` pixels logiques,
// proportions gardées, centré sur un fond transparent, en ARGB32 prémultiplié.
// Un dessin illisible donne une image transparente.
QImage rendre_svg(const QString& chemin, QSize taille, qreal densite_pixels = 1.0);

// Nom de ressource d'une image pré-rendue : « accueil.svg » à 800 × 518 pixels
// donne « accueil_800x518.argb », pixels ARGB32 prémultipliés bruts, ligne après ligne.
QString nom_image_rendue(const QString& nom_svg, QSize pixels);

}  // namespace nacelix::fenetres
