// Dialogue « Sauvegarde des informations » : enregistre le texte de la fenêtre
// du rapport dans un fichier *.infnx.
#pragma once

#include "fenetres/dialogue_fichier.h"

namespace nacelix::fenetres {

class sauvegarder_informations : public dialogue_fichier {
    Q_OBJECT
  public:
    sauvegarder_informations();

  protected:
    nacelix::resultat executer(const QString& chemin) override;
};

}  // namespace nacelix::fenetres
