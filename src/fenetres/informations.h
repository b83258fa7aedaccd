// Fenêtre du rapport : le texte complet de la conception, tel qu'il était au
// dernier clic sur « Informations complètes », et son enregistrement.
#pragma once

#include <QWidget>

#include "profil/fichiers.h"

class QPlainTextEdit;

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class informations : public QWidget {
    Q_OBJECT
  public:
    explicit informations(const nacelix::graphisme& modele, QWidget* parent = nullptr);

    // Reconstruit tout le texte depuis les champs et l'état de la conception.
    void affiche();

    // Écrit le texte montré, plus une fin de ligne, en Windows-1252 et de façon
    // atomique. Un échec ne change ni le fichier existant, ni le texte montré.
    nacelix::resultat SaveToFile(const QString& chemin_fichier) const;

    QString texte() const;

  signals:
    void enregistrer_Click();
    // « Quitter » : la fenêtre est cachée, gardée pour la suite.
    void retour_conception();
    // Fermeture par la barre de titre : la fenêtre sera détruite.
    void fermee();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    const nacelix::graphisme& modele_;
    QPlainTextEdit* zone_affichage_ = nullptr;
};

}  // namespace nacelix::fenetres
