// Images des fenêtres d'accueil, de choix et « A propos » : dessins vectoriels
// des ressources (accueil, logo, dernière forme, icône) et vignettes des cinq
// formes, dessinées à partir de leurs fichiers pour leur ressembler toujours.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <string_view>

namespace nacelix::fenetres {

// Rend les ressources d'images accessibles (bibliothèque statique) ; sans effet
// après le premier appel.
void initialiser_images();

// Dessin vectoriel ":/images/<nom>" rendu à `taille` pixels, proportions
// gardées, centré sur un fond transparent. Les tailles que montrent les
// fenêtres sont pré-rendues à la construction (image_rendue) ; les autres sont
// dessinées à la demande, pixel pour pixel pareilles.
QPixmap image_vectorielle(const QString& nom, QSize taille, qreal densite_pixels = 1.0);

// Image pré-rendue de ":/images/<nom>" à `taille` × `densite_pixels` pixels ;
// nulle quand cette taille n'a pas été pré-rendue.
QImage image_rendue(const QString& nom, QSize taille, qreal densite_pixels = 1.0);

// Icône des fenêtres : la montgolfière du programme.
QIcon icone_fenetre();

// Vignette d'un fichier de forme : le contour du profil et son miroir en noir,
// la couronne en haut, sur gris clair. Un fichier illisible donne un cadre
// sobre « Forme illisible » ; `erreur` reçoit alors le message de lecture.
QPixmap vignette_forme(std::string_view chemin, QSize taille, qreal densite_pixels = 1.0,
                       QString* erreur = nullptr);

}  // namespace nacelix::fenetres
