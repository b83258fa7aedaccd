// Dialogue « Charger une forme » : remplace la forme de la conception ouverte
// par celle d'un fichier *.nx, en gardant champs et verrous.
#pragma once

#include "fenetres/dialogue_fichier.h"

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class charger_forme : public dialogue_fichier {
    Q_OBJECT
  public:
    explicit charger_forme(nacelix::graphisme& modele);

  signals:
    // La forme a changé : la fenêtre de conception se remet en accord.
    void forme_chargee();

  protected:
    nacelix::resultat executer(const QString& chemin) override;
    QString compte_rendu(const QString& chemin) const override;
    void apres_execution() override { emit forme_chargee(); }

  private:
    nacelix::graphisme& modele_;
};

}  // namespace nacelix::fenetres
