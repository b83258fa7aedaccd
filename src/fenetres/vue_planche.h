// Onglet « Profil » de la fenêtre du rapport : peint la planche composée par
// le noyau (planche_profil), recomposée à la taille du widget.
#pragma once

#include <QWidget>

#include "planche_profil/planche_profil.h"

namespace nacelix::fenetres {

class vue_planche : public QWidget {
    Q_OBJECT
  public:
    explicit vue_planche(QWidget* parent = nullptr);

    void montrer(const fuseau_a_couper& fuseau);
    // La planche telle qu'elle est composée pour la taille actuelle.
    const planche_profil& planche() const { return planche_; }
    // Millimètres de planche par pixel.
    double mm_par_pixel() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void composer();

    fuseau_a_couper fuseau_;
    planche_profil planche_;
};

}  // namespace nacelix::fenetres
