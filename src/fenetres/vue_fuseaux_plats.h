// Les fuseaux à plat, côte à côte, pointe en haut, chaque pièce de sa
// couleur : un clic peint une pièce comme dans la vue 3D.
#pragma once

#include <QWidget>
#include <optional>

#include "couleurs/ballon_3d.h"

namespace nacelix::fenetres {

class vue_fuseaux_plats : public QWidget {
    Q_OBJECT
  public:
    explicit vue_fuseaux_plats(QWidget* parent = nullptr);

    void montrer(const points_profil_t& points, int fuseaux, const habillage& h);
    // La pièce sous un point du widget, s'il y en a une.
    std::optional<piece_visee> piece_a(QPointF position) const;
    // Centre, en pixels, de la pièce (fuseau, panneau) : pour les tests et l'aide.
    QPointF centre_piece(std::size_t fuseau, std::size_t panneau) const;
    QSize sizeHint() const override { return {420, 300}; }

  signals:
    void piece_cliquee(std::size_t fuseau, std::size_t panneau,
                       Qt::KeyboardModifiers modificateurs);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // Passage des cm du fuseau aux pixels : x du fuseau i, échelle, bas.
    struct cadrage {
        double echelle = 1, pas = 1, gauche = 0, bas = 0;
    };
    cadrage cadrer() const;

    fuseaux_a_plat plat_;
    habillage habillage_;
    int fuseaux_ = 1;
};

}  // namespace nacelix::fenetres
