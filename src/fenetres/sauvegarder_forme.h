// Dialogue « Sauvegarder une forme » : écrit la forme courante dans un fichier *.nx.
#pragma once

#include "fenetres/dialogue_fichier.h"

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class sauvegarder_forme : public dialogue_fichier {
    Q_OBJECT
  public:
    explicit sauvegarder_forme(const nacelix::graphisme& modele);

  protected:
    nacelix::resultat executer(const QString& chemin) override;

  private:
    const nacelix::graphisme& modele_;
};

}  // namespace nacelix::fenetres
