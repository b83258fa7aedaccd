/*
 * Builds the shared file dialogue: a folder tree and a file list, each backed by a
 * QFileSystemModel, plus OK and Cancel, and a name field only when the layout gives one.
 * Subclasses supply executer and may override compte_rendu and apres_execution. OK builds a path,
 * asks before replacing an existing file when saving, runs executer, then reports on the owner's
 * status bar. Window activation drives the owner: it is disabled while the dialogue is active and
 * re-enabled when another window of the program takes over. While the tree loads in the
 * background, dossier_a_montrer_ keeps it scrolled to the current folder.
 */
#include "fenetres/dialogue_fichier.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeView>
#include <filesystem>

#include "fenetres/images.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"

namespace nacelix::fenetres {
namespace {

// Keeps position and size, only changing units through rect_unites.
QRect en_pixels(const QRect& unites) {
    return rect_unites(unites.x(), unites.y(), unites.width(), unites.height());
}

// Adds a slash only when one is missing: "/home/x" with "a.nx" gives "/home/x/a.nx", and "C:/"
// with "a.nx" gives "C:/a.nx".
QString joindre(const QString& dossier, const QString& nom) {
    return dossier.endsWith(QLatin1Char('/')) ? dossier + nom : dossier + QLatin1Char('/') + nom;
}

}  // namespace

dialogue_fichier::dialogue_fichier(const QString& titre, const QString& motif,
                                   const QString& extension, const disposition_dialogue& d)
    : QDialog(nullptr), motif_(motif), extension_(extension) {
    setWindowTitle(titre);
    setWindowIcon(icone_fenetre());
    fenetre_fixe(*this, d.largeur, d.hauteur);
    // Closing deletes the dialogue, so code holding one should keep it in a QPointer, as
    // dialogue_gabarit does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(police("MS Sans Serif", 8));

    directory_ = new QTreeView(this);
    directory_->setObjectName("directory");
    directory_->setGeometry(en_pixels(d.directory));
    directory_->setHeaderHidden(true);
    file_ = new QListView(this);
    file_->setObjectName("file");
    file_->setGeometry(en_pixels(d.file));
    file_->setSelectionMode(QAbstractItemView::SingleSelection);
    file_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without a nom rectangle, nom_ stays null, and that null is what makes chemin_ok, file_Click
    // and remplacement_accepte behave as for loading.
    if (!d.nom.isNull()) {
        auto* nom_text = new QLabel("Nom:", this);
        nom_text->setObjectName("nom_text");
        nom_text->setGeometry(en_pixels(d.nom_text));
        nom_ = new QLineEdit(this);
        nom_->setObjectName("nom");
        nom_->setGeometry(en_pixels(d.nom));
    }
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok");
    ok_->setGeometry(en_pixels(d.ok));
    cancel_ = new QPushButton("Annuler", this);
    cancel_->setObjectName("cancel");
    cancel_->setGeometry(en_pixels(d.cancel));

    // Chargement : l'arbre du disque, ouvert sur FICHIERS du dossier de travail.
    std::error_code ec;
    // When absolute fails, ec is set and the fallback below is taken.
    const auto fichiers = std::filesystem::absolute(resoudre_chemin("FICHIERS"), ec);
    dossier_ = QDir::cleanPath(QString::fromStdString(fichiers.string()));
    if (ec || !QFileInfo(dossier_).isDir()) {
        // The dialogue is not shown yet, so the message waits for ouvrir to display it.
        message_differe_ = QString(
                               "Le dossier %1 est introuvable : les fichiers sont cherchés "
                               "dans le dossier de travail.")
                               .arg(QDir::toNativeSeparators(dossier_));
        dossier_ = QDir::currentPath();
    }
    // Only folders and drives, rooted at the filesystem root, so any folder can be reached from
    // the tree.
    modele_dossiers_ = new QFileSystemModel(this);
    modele_dossiers_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modele_dossiers_->setRootPath(QDir::rootPath());
    directory_->setModel(modele_dossiers_);
    directory_->setRootIndex(modele_dossiers_->index(QDir::rootPath()));
    // Only column 0, the name, stays visible.
    for (int colonne = 1; colonne < modele_dossiers_->columnCount(); ++colonne)
        directory_->hideColumn(colonne);
    // L'arbre se lit et se trie en arrière-plan : tant que l'utilisateur n'y
    // touche pas, chaque arrivée de dossiers le ramène sur le dossier courant.
    const auto montrer = [this] { montrer_dans_l_arbre(); };
    connect(modele_dossiers_, &QFileSystemModel::layoutChanged, this, montrer);
    connect(modele_dossiers_, &QFileSystemModel::rowsInserted, this, montrer);
    connect(modele_dossiers_, &QFileSystemModel::directoryLoaded, this, montrer);
    // Pressing or scrolling the tree clears dossier_a_montrer_, which stops the automatic
    // re-centring.
    connect(directory_, &QTreeView::pressed, this, [this] { dossier_a_montrer_.clear(); });
    connect(directory_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { dossier_a_montrer_.clear(); });
    // Runs before currentChanged is connected, so choisir_dossier loads the file list itself.
    choisir_dossier(dossier_);
    connect(directory_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &dialogue_fichier::directory_Change);
    connect(file_, &QListView::clicked, this, &dialogue_fichier::file_Click);
    // Un double clic sur un fichier fait ce que fait OK.
    connect(file_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        file_Click(index);
        ok_Click();
    });
    connect(ok_, &QPushButton::clicked, this, &dialogue_fichier::ok_Click);
    connect(cancel_, &QPushButton::clicked, this, &dialogue_fichier::cancel_Click);
}

// Chains setTabOrder pairwise: {a, b, c} sets a then b, then b then c.
void dialogue_fichier::ordre_tabulation(std::initializer_list<QWidget*> controles) {
    QWidget* precedent = nullptr;
    for (QWidget* c : controles) {
        if (precedent) setTabOrder(precedent, c);
        precedent = c;
    }
    // Le focus part du nom dans un enregistrement (c'est lui qu'on tape),
    // sinon du premier contrôle ; l'ordre de tabulation reste celui donné.
    if (nom_)
        nom_->setFocus();
    else if (controles.size() > 0)
        (*controles.begin())->setFocus();
}

void dialogue_fichier::ouvrir(QWidget* proprietaire) {
    proprietaire_ = proprietaire;
    show();
    raise();
    activateWindow();
    // Shown once, then cleared so later openings do not repeat it.
    if (!message_differe_.isEmpty()) {
        signaler(message_differe_);
        message_differe_.clear();
    }
}

// abandon_ is set around hide() as well, since hiding can change activation and reach
// Form_Deactivate through changeEvent; the owner is then re-enabled but not shown or raised.
void dialogue_fichier::abandonner() {
    abandon_ = true;
    hide();
    Form_Deactivate(false);
    abandon_ = false;
}

void dialogue_fichier::choisir_dossier(const QString& chemin) {
    const QModelIndex index = modele_dossiers_->index(chemin);
    // An unknown path gives an invalid index and leaves tree and list unchanged.
    if (!index.isValid()) return;
    directory_->setCurrentIndex(index);
    // Au chargement, le signal de l'arbre n'est pas encore branché : la liste suit ici.
    if (dossier_ != modele_dossiers_->filePath(index) || !modele_fichiers_) {
        dossier_ = modele_dossiers_->filePath(index);
        montrer_fichiers();
    }
    // Remembered so each background arrival of folders brings this one back into view.
    dossier_a_montrer_ = dossier_;
    montrer_dans_l_arbre();
}

void dialogue_fichier::montrer_dans_l_arbre() {
    if (dossier_a_montrer_.isEmpty()) return;
    const QModelIndex index = modele_dossiers_->index(dossier_a_montrer_);
    directory_->expand(index);
    // Les lignes qui viennent d'arriver sont placées avant le défilement.
    directory_->doItemsLayout();
    directory_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// A folder chosen by the user stops the automatic re-centring and relists its files.
void dialogue_fichier::directory_Change(const QModelIndex& courant) {
    if (!courant.isValid()) return;
    dossier_a_montrer_.clear();
    dossier_ = modele_dossiers_->filePath(courant);
    montrer_fichiers();
}

void dialogue_fichier::montrer_fichiers() {
    // Un modèle neuf relit le dossier : les fichiers écrits entre-temps paraissent.
    const QString garde = fichier_selectionne();
    // setModel gives the view a new selection model without deleting the old one, so the old model
    // and its selection model are deleted only after the switch.
    QFileSystemModel* ancien = modele_fichiers_;
    QItemSelectionModel* ancienne_selection = file_->selectionModel();
    modele_fichiers_ = new QFileSystemModel(this);
    modele_fichiers_->setFilter(QDir::Files);
    modele_fichiers_->setNameFilters({motif_});
    modele_fichiers_->setNameFilterDisables(false);
    file_->setModel(modele_fichiers_);
    file_->setRootIndex(modele_fichiers_->setRootPath(dossier_));
    delete ancienne_selection;
    delete ancien;
    // The name kept from before is reselected only if such a file exists in the folder now shown.
    if (!garde.isEmpty() && QFileInfo(joindre(dossier_, garde)).isFile()) {
        const QModelIndex index = modele_fichiers_->index(joindre(dossier_, garde));
        if (index.isValid()) file_->setCurrentIndex(index);
    }
}

// Empty when there is no model or nothing is selected; otherwise the name of the first selected
// entry.
QString dialogue_fichier::fichier_selectionne() const {
    if (!modele_fichiers_ || !file_->selectionModel()) return {};
    const QModelIndexList choisis = file_->selectionModel()->selectedIndexes();
    if (choisis.isEmpty()) return {};
    return modele_fichiers_->fileName(choisis.first());
}

void dialogue_fichier::file_Click(const QModelIndex& index) {
    if (nom_ && index.isValid()) nom_->setText(modele_fichiers_->fileName(index));
}

// Loading uses the selected file; saving uses the typed name, with the extension added when it is
// missing.
QString dialogue_fichier::chemin_ok() const {
    if (!nom_) {
        const QString fichier = fichier_selectionne();
        return fichier.isEmpty() ? QString() : joindre(dossier_, fichier);
    }
    QString nom = nom_->text();
    if (nom.isEmpty()) return {};
    // Comparaison exacte, casse comprise : essai.NX devient essai.NX.nx.
    if (!nom.endsWith(extension_, Qt::CaseSensitive)) nom += extension_;
    return joindre(dossier_, nom);
}

bool dialogue_fichier::remplacement_accepte(const QString& chemin) {
    // Only saving over an existing file asks; Annuler is both the default and the Escape button,
    // so Enter or Escape refuses.
    if (!nom_ || !QFileInfo::exists(chemin)) return true;
    QMessageBox question(QMessageBox::Question, "Nacelix",
                         QString("Remplacer « %1 » ?").arg(QFileInfo(chemin).fileName()),
                         QMessageBox::NoButton, this);
    question.setInformativeText(QString("Ce fichier existe déjà dans « %1 ».")
                                    .arg(QDir::toNativeSeparators(QFileInfo(chemin).path())));
    QPushButton* remplacer = question.addButton("Remplacer", QMessageBox::AcceptRole);
    QPushButton* annuler = question.addButton("Annuler", QMessageBox::RejectRole);
    question.setDefaultButton(annuler);
    question.setEscapeButton(annuler);
    question.exec();
    return question.clickedButton() == remplacer;
}

QString dialogue_fichier::compte_rendu(const QString& chemin) const {
    const QFileInfo f(chemin);
    return QString("« %1 » enregistré dans « %2 ».")
        .arg(f.fileName(), QDir::toNativeSeparators(f.path()));
}

void dialogue_fichier::ok_Click() {
    const QString chemin = chemin_ok();
    if (!chemin.isEmpty()) {
        // Refuser le remplacement laisse le dialogue ouvert, le nom à corriger.
        if (!remplacement_accepte(chemin)) return;
        // A failed executer shows its error and returns before hiding, so the dialogue stays open
        // for another try.
        const nacelix::resultat r = executer(chemin);
        if (!r) {
            signaler(QString::fromStdString(r.erreur));
            return;
        }
        // Hidden before the status message and apres_execution, in the order the header gives.
        hide();
        if (proprietaire_)
            if (auto* etat = proprietaire_->findChild<QStatusBar*>())
                etat->showMessage(compte_rendu(chemin));
        apres_execution();
    }
    // Sans fichier ou sans nom, le dialogue reste ouvert derrière son propriétaire.
    Form_Deactivate(true);
}

void dialogue_fichier::cancel_Click() {
    hide();
    Form_Deactivate(true);
}

// Escape goes through cancel_Click so the owner is re-enabled and brought back.
void dialogue_fichier::reject() {
    cancel_Click();
}

// Each activation relists the folder so files written meanwhile appear, disables the owner, and
// makes OK the button Enter presses.
void dialogue_fichier::Form_Activate() {
    montrer_fichiers();
    if (proprietaire_) proprietaire_->setEnabled(false);
    ok_->setDefault(true);
    cancel_->setDefault(false);
}

// The owner is re-enabled in every case; show and raise are skipped during abandonner, and
// activation happens only when asked.
void dialogue_fichier::Form_Deactivate(bool activer_proprietaire) {
    if (!proprietaire_) return;
    proprietaire_->setEnabled(true);
    if (abandon_) return;
    proprietaire_->show();
    proprietaire_->raise();
    if (activer_proprietaire) proprietaire_->activateWindow();
}

void dialogue_fichier::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            Form_Activate();
        } else {
            // Une autre fenêtre du programme devient active ; nos propres boîtes de
            // message ne comptent pas, ni le passage à un autre programme.
            QWidget* active = QApplication::activeWindow();
            bool a_nous = false;
            // Walks up the parents of the active window: a message box parented to this dialogue
            // counts as ours.
            for (QWidget* w = active; w; w = w->parentWidget()) a_nous = a_nous || w == this;
            // A null active window means another program took focus, which changes nothing here.
            if (active && !a_nous) Form_Deactivate(false);
        }
    }
    QDialog::changeEvent(e);
}

void dialogue_fichier::closeEvent(QCloseEvent* e) {
    Form_Deactivate(true);
    // Accepting lets the close go ahead, and WA_DeleteOnClose then deletes the dialogue.
    e->accept();
}

void dialogue_fichier::signaler(const QString& message) {
    auto* boite = new QMessageBox(QMessageBox::Warning, "Nacelix", message, QMessageBox::Ok, this);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait, so ok_Click returns at once with the dialogue still open behind the
    // warning, which deletes itself when closed.
    boite->open();
}

}  // namespace nacelix::fenetres
