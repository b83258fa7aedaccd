// Fenêtre « Couleurs et panneaux » (menu « Conception » de la fenêtre de
// conception) : la palette et les motifs, les coutures des panneaux, la vue
// 3D du ballon et les fuseaux à plat, l'une et l'autre cliquables. Vue mince :
// chaque changement passe par le modèle, qui en fait une étape de l'historique.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

#include "couleurs/habillage.h"
#include "donnees/donnees.h"
#include "profil/fichiers.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class vue_ballon_3d;
class vue_fuseaux_plats;

class fenetre_couleurs : public QWidget {
    Q_OBJECT
  public:
    fenetre_couleurs(nacelix::graphisme& modele, QWidget* parent);

    void ouvrir();
    // Remet la fenêtre en accord avec le modèle (après une action, annuler…).
    void accorder();

    // Couleur courante : celle que le clic sur une pièce pose.
    int couleur_courante() const { return courante_; }
    void choisir_couleur(int indice);
    // Image PNG de la vue 3D, écrite de façon atomique.
    nacelix::resultat exporter_png(const std::filesystem::path& chemin, QSize taille,
                                   bool fond_transparent) const;
    vue_ballon_3d* vue_3d() const { return vue_3d_; }
    vue_fuseaux_plats* vue_a_plat() const { return vue_plat_; }
    // Dernier message montré en bas de la fenêtre.
    QString message() const;

  signals:
    // Le modèle a changé : la fenêtre de conception se remet en accord.
    void couleurs_changees();
    void demande_annuler();
    void demande_retablir();

  private:
    void construire();
    void peindre(std::size_t fuseau, std::size_t panneau, Qt::KeyboardModifiers modificateurs);
    void appliquer_motif();
    void motif_change();
    void poser_coutures();
    void panneaux_egaux();
    void panneaux_longueur_max();
    void ajouter_couleur();
    void modifier_couleur();
    void retirer_couleur();
    void choisir_rgb();
    void exporter();
    void montrer_guide();
    // Après une action du modèle : message (refus ou libellé), accord, signal.
    void apres(const std::string& erreur, const QString& fait);
    void dire(const QString& texte, bool erreur);
    void accorder_palette();

    nacelix::graphisme& modele_;
    vue_ballon_3d* vue_3d_ = nullptr;
    vue_fuseaux_plats* vue_plat_ = nullptr;
    QGridLayout* grille_palette_ = nullptr;
    QButtonGroup* groupe_palette_ = nullptr;
    std::vector<QPushButton*> boutons_palette_;
    QLineEdit* nom_couleur_ = nullptr;
    QLineEdit* rgb_couleur_ = nullptr;
    QComboBox* motif_ = nullptr;
    QSpinBox* nombre_couleurs_ = nullptr;
    std::array<QComboBox*, 4> couleurs_motif_{};
    QLabel* longueur_ = nullptr;
    QLineEdit* coutures_ = nullptr;
    QSpinBox* panneaux_ = nullptr;
    QDoubleSpinBox* longueur_max_ = nullptr;
    QLabel* message_ = nullptr;
    QPointer<QWidget> aide_;
    int courante_ = 1;
    // Ce que les vues montrent, pour ne refaire le maillage que s'il change.
    points_profil_t points_montres_;
    int fuseaux_montres_ = 0;
    habillage habillage_montre_;
    std::vector<couleur_nommee> palette_montree_;
    bool deja_montree_ = false;
};

}  // namespace nacelix::fenetres
