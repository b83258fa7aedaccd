// Style des fenêtres : celui de Qt, à deux différences près qui ne se voient
// pas. Le bouton d'extension des barres de menus (qui ne se montre que quand
// leurs menus ne tiennent pas) reçoit une icône lue seulement quand il se
// peint : la barre de menus de l'accueil ne charge pas les greffons d'images
// de Qt avant la première peinture. Les textes pré-rendus à la construction
// (textes_rendus.h) sont posés tels quels, sans police à charger.
#pragma once

#include <QProxyStyle>
#include <functional>

namespace nacelix::fenetres {

struct texte_a_dessiner;

class style_fenetres : public QProxyStyle {
  public:
    // `base` : le style dont celui-ci reprend tout ; il lui appartient.
    explicit style_fenetres(QStyle* base);
    QIcon standardIcon(StandardPixmap icone, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* peintre, const QRect& cadre, int drapeaux, const QPalette& palette,
                      bool actif, const QString& texte,
                      QPalette::ColorRole role = QPalette::NoRole) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                           const QWidget* widget = nullptr) const override;
};

// Icône à donner à une action d'une barre de menus dont le texte est
// pré-rendu : elle ne se dessine pas (la barre montre le texte de l'action),
// mais la barre ne mesure plus ce texte avec sa police ; le style en donne la
// taille pré-mesurée, ou la mesure lui-même quand elle ne l'a pas été.
QIcon icone_texte_de_menu();

// Vrai quand `style` est style_fenetres sur un style de Qt qui écrit le texte
// d'un élément de barre de menus dont l'icône n'a pas d'image (Fusion,
// Windows) : icone_texte_de_menu ne s'emploie qu'alors.
bool accepte_icone_texte_de_menu(const QStyle* style);

// Pour l'outil qui pré-rend les textes : reçoit chaque texte que le style va
// dessiner, avec le peintre, le cadre et la couleur (le texte est ensuite
// dessiné normalement) ; une fonction vide arrête.
using observateur_textes =
    std::function<void(const texte_a_dessiner&, QPainter&, const QRect&, const QColor&)>;
void observer_textes(observateur_textes observateur);

// Installe style_fenetres sur le style que l'application allait prendre.
void installer_style_fenetres();

}  // namespace nacelix::fenetres
