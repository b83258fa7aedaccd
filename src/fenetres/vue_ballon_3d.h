// Vue 3D du ballon en couleurs, peinte avec QPainter : le maillage vient du
// noyau (couleurs/ballon_3d), la vue le tourne (glisser), l'agrandit
// (molette) et dit quelle pièce a été cliquée.
#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "couleurs/ballon_3d.h"

namespace nacelix::fenetres {

// Peint les facettes (de la plus lointaine à la plus proche) et leurs
// coutures en traits fins.
void peindre_facettes(QPainter& p, const std::vector<facette>& facettes);

class vue_ballon_3d : public QWidget {
    Q_OBJECT
  public:
    explicit vue_ballon_3d(QWidget* parent = nullptr);

    // Nouveau maillage : profil, nombre de fuseaux et couleurs.
    void montrer(const points_profil_t& points, int fuseaux, const habillage& h);
    const orientation_3d& orientation() const { return orientation_; }
    void orienter(const orientation_3d& o);
    // Vue de départ (bouton « Vue initiale »).
    void reinitialiser_vue() { orienter({}); }
    // Le ballon seul, dans une image de la taille voulue ; fond transparent
    // ou de la couleur de la vue.
    QImage image(QSize taille, bool fond_transparent) const;
    const std::vector<facette>& facettes() const { return facettes_; }
    QSize sizeHint() const override { return {420, 460}; }
    // Sans clic sur une pièce (vue du rapport) : glisser et molette seulement.
    void permettre_peinture(bool oui) { peinture_ = oui; }

  signals:
    // Clic (sans glisser) sur une pièce ; `modificateurs` : Maj, Ctrl.
    void piece_cliquee(std::size_t fuseau, std::size_t panneau,
                       Qt::KeyboardModifiers modificateurs);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    void projeter();

    ballon_3d ballon_;
    orientation_3d orientation_;
    std::vector<facette> facettes_;
    QSize taille_projetee_;
    QPointF depart_;
    orientation_3d orientation_depart_;
    bool glisse_ = false;
    bool appuye_ = false;
    bool peinture_ = true;
};

}  // namespace nacelix::fenetres
