// Style des champs de saisie de la fenêtre de conception : celui de
// l'application, dont le cadre du champ (fond, bords arrondis et lissés) est
// gardé en mémoire. Un champ dont le texte change se repeint à chaque
// mouvement de souris ; son cadre, lui, reste le même sur le même fond : les
// pixels qu'il a donnés la dernière fois sont recopiés au lieu d'être refaits.
#pragma once

#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <vector>

namespace nacelix::fenetres {

class style_champs : public QProxyStyle {
  public:
    // Reprend tout d'une copie du style de l'application.
    style_champs();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                       const QWidget* widget = nullptr) const override;

    // Cadres recopiés de la mémoire depuis la création (pour les tests).
    int recopies() const { return recopies_; }

  private:
    // Un cadre peint : tout ce dont ses pixels dépendent, et ces pixels.
    struct cadre_peint {
        QRect place;  // en pixels de l'image peinte
        QStyle::State etat;
        QPalette palette;
        int epaisseur, epaisseur_milieu, options;
        Qt::LayoutDirection sens;
        int rendu;
        QPoint origine_brosse;
        QImage::Format format;
        QImage avant, apres;
    };

    mutable std::vector<cadre_peint> cadres_;
    mutable int recopies_ = 0;
};

}  // namespace nacelix::fenetres
