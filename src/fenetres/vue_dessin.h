// Vue d'un dessin d'atelier en millimètres (trace/trace.h), peint à une
// échelle que l'on change : Ctrl + molette, ou zoomer() et ajuster().
// Placée dans une zone de défilement, elle montre un long rouleau en entier.
#pragma once

#include <QWidget>

#include "trace/trace.h"

namespace nacelix::fenetres {

class vue_dessin : public QWidget {
    Q_OBJECT
  public:
    explicit vue_dessin(QWidget* parent = nullptr);

    void montrer(nacelix::dessin d);
    const nacelix::dessin& dessin_montre() const { return dessin_; }

    // Pixels par millimètre, bornés pour que la vue reste peignable.
    double echelle() const { return echelle_; }
    void fixer_echelle(double pixels_par_mm);
    void zoomer(double facteur) { fixer_echelle(echelle_ * facteur); }
    // Toute la largeur du dessin dans `largeur_px`.
    void ajuster(int largeur_px);

    // Point de la vue (pixels) d'un point du dessin (mm).
    QPointF pixel(nacelix::point_mm p) const;

  signals:
    void echelle_changee(double pixels_par_mm);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    nacelix::dessin dessin_;
    double echelle_ = 1;
};

}  // namespace nacelix::fenetres
