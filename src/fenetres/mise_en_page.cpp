/*
 * Sizes windows from drawing units through px, fills a window with a plain background colour, and
 * centres a window on the screen it will appear on.
 */
#include "fenetres/mise_en_page.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace nacelix::fenetres {

void fenetre_fixe(QWidget& fenetre, int largeur_unites, int hauteur_unites) {
    // Un dialogue reste un dialogue pour le gestionnaire de fenêtres.
    const Qt::WindowFlags type = fenetre.windowType() == Qt::Dialog ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint with only the title, system-menu and close hints leaves out the minimise
    // and maximise buttons.
    fenetre.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // For example, px(5175) = (5175 + 7) / 15 = 345 pixels.
    fenetre.setFixedSize(px(largeur_unites), px(hauteur_unites));
}

void colorer_fond(QWidget& fenetre, const QColor& couleur) {
    QPalette p = fenetre.palette();
    p.setColor(QPalette::Window, couleur);
    fenetre.setPalette(p);
    fenetre.setAutoFillBackground(true);
}

void centrer_sur_ecran(QWidget& fenetre) {
    // Before the window is shown it may have no screen, so the primary screen is used. With no
    // screen at all, the position is left unchanged.
    const QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    // Before the window is decorated, frameSize can be smaller than size, so the larger of the two
    // is centred.
    QRect cadre(QPoint(0, 0), fenetre.frameSize().expandedTo(fenetre.size()));
    cadre.moveCenter(ecran->availableGeometry().center());
    fenetre.move(cadre.topLeft());
}

}  // namespace nacelix::fenetres
