// Fenêtre du rapport : le texte complet de la conception, tel qu'il était au
// dernier clic sur « Informations complètes », et son enregistrement ; l'onglet
// « Profil » dessine l'enveloppe et un fuseau de ce même instantané.
#pragma once

#include <QPointer>
#include <QWidget>

#include "graphisme/instantane.h"
#include "profil/fichiers.h"

class QPlainTextEdit;
class QTabWidget;

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class vue_planche;
class vue_ballon_3d;

class informations : public QWidget {
    Q_OBJECT
  public:
    explicit informations(const nacelix::graphisme& modele, QWidget* parent = nullptr);

    // Fige les champs et l'état de la conception et en reconstruit tout le
    // texte ; le gabarit du fuseau se fera depuis ce même instantané.
    void affiche();

    const instantane_conception& instantane_montre() const { return instantane_; }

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
    void keyPressEvent(QKeyEvent* e) override;

  private:
    const nacelix::graphisme& modele_;
    instantane_conception instantane_;
    QTabWidget* onglets_ = nullptr;
    QPlainTextEdit* zone_affichage_ = nullptr;
    vue_planche* planche_ = nullptr;
    vue_ballon_3d* ballon_ = nullptr;  // le ballon dans ses couleurs, onglet « Profil »
    QPointer<QWidget> aide_;           // F1 : le guide sur la page du rapport
};

}  // namespace nacelix::fenetres
