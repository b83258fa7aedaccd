// Surface libre de la fenêtre de conception, sous ses contrôles : elle peint
// les éléments de dessin du modèle (cadres, axes, échelle, profil, fuseau) et
// lui transmet la souris en unités de dessin. Les lignes, cercles et blocs
// d'échelle étant peints ici, la souris au-dessus d'eux atteint le modèle.
#pragma once

#include <QWidget>

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

// Unités de dessin (1/1440 pouce) par pixel à 96 points par pouce.
inline constexpr double unites_par_pixel = 15;

class zone_dessin : public QWidget {
    Q_OBJECT
  public:
    zone_dessin(nacelix::graphisme& modele, QWidget* parent);

    // Repeint la bande haute, où se trouvent tous les dessins qui changent.
    void repeindre_dessins();

  signals:
    // Le modèle a reçu un événement de souris qui a pu changer ce qui est montré.
    void souris_traitee();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    nacelix::graphisme& modele_;
};

}  // namespace nacelix::fenetres
