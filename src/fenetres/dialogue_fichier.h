// Dialogues de fichiers : un arbre des dossiers, la liste des fichiers d'un
// motif, « OK » et « Annuler », et pour un enregistrement le champ « Nom: ».
// Tant qu'un dialogue est la fenêtre active, sa fenêtre propriétaire est
// désactivée ; quand il ne l'est plus, elle est réactivée et ramenée devant.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTreeView>
#include <initializer_list>

#include "profil/fichiers.h"

class QFileSystemModel;

namespace nacelix::fenetres {

// Zone cliente et contrôles, en unités de dessin ; sans `nom`, pas de champ de nom.
struct disposition_dialogue {
    int largeur = 0, hauteur = 0;
    QRect directory, file, nom_text, nom, ok, cancel;
};

class dialogue_fichier : public QDialog {
    Q_OBJECT
  public:
    // Montre le dialogue sans attendre et le met au premier plan ; `proprietaire`
    // est désactivée tant qu'il est actif.
    void ouvrir(QWidget* proprietaire);
    QWidget* proprietaire() const { return proprietaire_; }

    // Cache le dialogue quand son propriétaire se ferme : le propriétaire est
    // réactivé mais pas remontré.
    void abandonner();

    // Dossier dont la liste montre les fichiers (chemin absolu).
    QString dossier() const { return dossier_; }
    // Ouvre un dossier dans l'arbre, comme un clic de l'utilisateur.
    void choisir_dossier(const QString& chemin);

  protected:
    // `extension` (".nx", ".infnx") est ajoutée au nom par OK ; vide pour un chargement.
    dialogue_fichier(const QString& titre, const QString& motif, const QString& extension,
                     const disposition_dialogue& disposition);

    // Ce que fait OK du chemin construit ; un échec est montré et le dialogue reste ouvert.
    virtual nacelix::resultat executer(const QString& chemin) = 0;
    // Ce que dit la barre d'état du propriétaire une fois OK fait (« … enregistré »).
    virtual QString compte_rendu(const QString& chemin) const;
    // Après un OK réussi, le dialogue caché et le compte rendu montré.
    virtual void apres_execution() {}

    // Ordre de tabulation ; le premier contrôle a le focus à la première apparition.
    void ordre_tabulation(std::initializer_list<QWidget*> controles);

    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    QTreeView* directory_ = nullptr;
    QListView* file_ = nullptr;
    QLineEdit* nom_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;

  private:
    void Form_Activate();
    void Form_Deactivate(bool activer_proprietaire);
    void directory_Change(const QModelIndex& courant);
    void file_Click(const QModelIndex& index);
    void ok_Click();
    void cancel_Click();

    // Relit du disque la liste des fichiers du dossier et y garde la sélection.
    void montrer_fichiers();
    // Ouvre l'arbre jusqu'au dossier `dossier_a_montrer_` (s'il y en a un) et l'y fait voir.
    void montrer_dans_l_arbre();
    QString fichier_selectionne() const;
    // Chemin que OK traite ; vide sans fichier sélectionné ou sans nom.
    QString chemin_ok() const;
    // Un enregistrement sur un fichier existant demande d'abord « Remplacer … ? ».
    bool remplacement_accepte(const QString& chemin);
    void signaler(const QString& message);

    QString motif_, extension_, dossier_, dossier_a_montrer_;
    QFileSystemModel* modele_dossiers_ = nullptr;
    QFileSystemModel* modele_fichiers_ = nullptr;
    QPointer<QWidget> proprietaire_;
    QString message_differe_;
    bool abandon_ = false;
};

}  // namespace nacelix::fenetres
