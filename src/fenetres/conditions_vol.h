// Dialogue « Conditions de vol » : l'altitude du site de lancement (avec la
// pression qu'elle donne) et le matériau de l'enveloppe, pris dans le fichier
// FICHIERS/materiaux.txt. Les deux sont retenus d'un lancement à l'autre.
// Vue mince : chaque choix passe par les gestionnaires du modèle.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

#include "conditions/materiaux.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class conditions_vol : public QDialog {
    Q_OBJECT
  public:
    conditions_vol(nacelix::graphisme& modele, QWidget* parent);

    // Montre le dialogue, non modal, avec la liste des matériaux relue du fichier.
    void ouvrir();

    // Rend au modèle l'altitude et le matériau retenus aux lancements
    // précédents, sans écrire aucun champ (la conception n'est pas encore ouverte).
    static void restaurer(nacelix::graphisme& modele);
    // Après annuler ou rétablir : l'altitude et le matériau du modèle sont
    // retenus pour les lancements suivants et montrés, sans changer le modèle.
    static void memoriser(const nacelix::graphisme& modele);
    void accorder();

  signals:
    // L'altitude ou le matériau a changé : la fenêtre de conception se remet en accord.
    void conditions_changees();

  protected:
    void hideEvent(QHideEvent* e) override;

  private:
    void relire_materiaux();
    void altitude_editee(const QString& texte);
    void appliquer_altitude();
    void materiau_active(int index);
    void modifier_liste();
    void montrer_altitude();
    void montrer_detail();
    void montrer_guide();

    nacelix::graphisme& modele_;
    QLineEdit* altitude_ = nullptr;
    QLabel* pression_ = nullptr;
    QComboBox* materiau_ = nullptr;
    QLabel* detail_ = nullptr;
    QLabel* erreurs_ = nullptr;
    // Matériaux de la liste, dans l'ordre des lignes 1… de `materiau_` (0 : aucun).
    std::vector<materiau> liste_;
    QPointer<QWidget> aide_;
};

}  // namespace nacelix::fenetres
