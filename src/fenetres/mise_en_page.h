// Mise en page des fenêtres d'accueil, de choix, du rapport et des dialogues :
// positions et tailles données en unités de dessin (1/1440 pouce), 15 par pixel.
#pragma once

#include <QColor>
#include <QRect>

class QWidget;

namespace nacelix::fenetres {

inline constexpr int px(int unites) {
    return (unites + 7) / 15;
}

// Rectangle gauche, haut, largeur, hauteur donné en unités de dessin.
inline QRect rect_unites(int gauche, int haut, int largeur, int hauteur) {
    return QRect(px(gauche), px(haut), px(largeur), px(hauteur));
}

inline const QColor bleu_marine(0, 0, 128);

// Fenêtre de taille fixe (zone cliente en unités), sans bouton réduire ni agrandir.
void fenetre_fixe(QWidget& fenetre, int largeur_unites, int hauteur_unites);

// Fond uni de la fenêtre.
void colorer_fond(QWidget& fenetre, const QColor& couleur);

// Place la fenêtre au centre de l'écran où elle paraîtra.
void centrer_sur_ecran(QWidget& fenetre);

}  // namespace nacelix::fenetres
