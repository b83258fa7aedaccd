// Style des fenêtres : celui de Qt, à une différence près qui ne se voit pas.
// Le bouton d'extension des barres de menus (qui ne se montre que quand leurs
// menus ne tiennent pas) reçoit une icône lue seulement quand il se peint :
// la barre de menus de l'accueil ne charge pas les greffons d'images de Qt
// avant la première peinture.
#pragma once

#include <QProxyStyle>

namespace nacelix::fenetres {

class style_fenetres : public QProxyStyle {
  public:
    // `base` : le style dont celui-ci reprend tout ; il lui appartient.
    explicit style_fenetres(QStyle* base);
    QIcon standardIcon(StandardPixmap icone, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Installe style_fenetres sur le style que l'application allait prendre.
void installer_style_fenetres();

}  // namespace nacelix::fenetres
