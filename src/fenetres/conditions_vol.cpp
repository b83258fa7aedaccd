/*
 * Builds the « Conditions de vol » dialog. It shows the launch-site altitude with its air
 * pressure, and the envelope material chosen from the materials file, with its grammage and
 * maximum temperature. Each change goes straight into the graphisme model and into QSettings, and
 * then conditions_changees is emitted so the design window can follow. restaurer and memoriser
 * work on a model passed to them, not on the dialog's widgets, and use the same two keys. ouvrir
 * refreshes everything from the model and the file before showing the dialog. accorder realigns
 * the widgets after the model has changed from outside.
 */
#include "fenetres/conditions_vol.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include "chaines/chaines.h"
#include "conditions/altitude.h"
#include "conditions/materiaux.h"
#include "fenetres/guide.h"
#include "graphisme/graphisme.h"
#include "profil/fichiers.h"

namespace nacelix::fenetres {
namespace {

// These keys are both written and read in this file, so renaming one drops the value already
// saved.
constexpr const char* cle_altitude = "conditions_vol/altitude";
constexpr const char* cle_materiau = "conditions_vol/materiau";

// Each call opens a new settings object on the same store (organisation and application both «
// Nacelix »).
QSettings reglages() {
    return QSettings("Nacelix", "Nacelix");
}

// The value is rounded to the thousandth before texte_reel formats it, so small float errors never
// appear in a field.
QString nombre(double x) {
    return QString::fromStdString(texte_reel(arrondi_millieme(x)));
}

QString texte_pression(double altitude) {
    return "Pression : " + nombre(pression_hpa(altitude)) + " hPa, soit " +
           nombre(100 * rapport_pression(altitude)) + " % de celle du niveau de la mer";
}

}  // namespace

conditions_vol::conditions_vol(nacelix::graphisme& modele, QWidget* parent)
    : QDialog(parent), modele_(modele) {
    setObjectName("conditions_vol");
    setWindowTitle("Conditions de vol");

    auto* explication = new QLabel(
        "Plus le site de lancement est haut, moins l'air est dense et moins le ballon porte "
        "(environ 16 % de moins à 1500 m) ; le matériau donne le grammage de la toile et la "
        "température que l'air intérieur ne doit pas dépasser (valeurs indicatives).",
        this);
    explication->setObjectName("explication");
    explication->setWordWrap(true);

    altitude_ = new QLineEdit(this);
    altitude_->setObjectName("altitude");
    altitude_->setAlignment(Qt::AlignRight);
    altitude_->setMaximumWidth(90);
    pression_ = new QLabel(this);
    pression_->setObjectName("pression");
    auto* ligne_altitude = new QHBoxLayout;
    ligne_altitude->addWidget(altitude_);
    ligne_altitude->addWidget(new QLabel("m", this));
    ligne_altitude->addSpacing(12);
    ligne_altitude->addWidget(pression_, 1);

    materiau_ = new QComboBox(this);
    materiau_->setObjectName("materiau");
    materiau_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    detail_ = new QLabel(this);
    detail_->setObjectName("detail");
    erreurs_ = new QLabel(this);
    erreurs_->setObjectName("erreurs");
    erreurs_->setWordWrap(true);
    erreurs_->setTextFormat(Qt::PlainText);
    QPalette p = erreurs_->palette();
    p.setColor(QPalette::WindowText, QColor(170, 0, 0));
    erreurs_->setPalette(p);

    auto* modifier = new QPushButton("Modifier la liste…", this);
    modifier->setObjectName("modifier");
    // autoDefault is off so that Enter in the altitude field does not press these buttons.
    modifier->setAutoDefault(false);
    auto* relire = new QPushButton("Relire la liste", this);
    relire->setObjectName("relire");
    relire->setAutoDefault(false);
    auto* ligne_liste = new QHBoxLayout;
    ligne_liste->addWidget(modifier);
    ligne_liste->addWidget(relire);
    ligne_liste->addStretch(1);

    auto* champs = new QFormLayout;
    champs->addRow("Altitude du site de lancement :", ligne_altitude);
    champs->addRow("Matériau de l'enveloppe :", materiau_);
    champs->addRow("", detail_);
    champs->addRow("", ligne_liste);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    boutons->button(QDialogButtonBox::Help)->setText("Aide");
    boutons->button(QDialogButtonBox::Help)->setObjectName("aide");
    boutons->button(QDialogButtonBox::Help)->setAutoDefault(false);
    boutons->button(QDialogButtonBox::Close)->setText("Fermer");
    boutons->button(QDialogButtonBox::Close)->setObjectName("fermer");
    // Entrée applique l'altitude sans fermer le dialogue.
    boutons->button(QDialogButtonBox::Close)->setAutoDefault(false);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(explication);
    colonne->addLayout(champs);
    colonne->addWidget(erreurs_);
    colonne->addWidget(boutons);
    setMinimumWidth(560);

    // textEdited fires only when the user types, not on setText. montrer_altitude therefore never
    // triggers altitude_editee.
    connect(altitude_, &QLineEdit::textEdited, this, &conditions_vol::altitude_editee);
    // editingFinished fires on Enter or when focus leaves the field, and that is when the altitude
    // is applied.
    connect(altitude_, &QLineEdit::editingFinished, this, &conditions_vol::appliquer_altitude);
    // activated fires only on a choice by the user. The rebuilds below also block signals while
    // they set the index.
    connect(materiau_, &QComboBox::activated, this, &conditions_vol::materiau_active);
    connect(modifier, &QPushButton::clicked, this, &conditions_vol::modifier_liste);
    connect(relire, &QPushButton::clicked, this, &conditions_vol::relire_materiaux);
    // The Close button rejects and the dialog closes. hideEvent then applies any altitude still
    // being typed.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // F1 ou « Aide » : le guide, sur la page des conditions de vol.
    connect(boutons, &QDialogButtonBox::helpRequested, this, &conditions_vol::montrer_guide);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &conditions_vol::montrer_guide);
}

void conditions_vol::montrer_guide() {
    montrer_aide(this, aide_, "conditions.html");
}

void conditions_vol::ouvrir() {
    // The altitude is shown first. relire_materiaux then rebuilds the list, which may change the
    // model's material.
    montrer_altitude();
    relire_materiaux();
    show();
    // raise and activateWindow bring back to the front a dialog that is already open behind other
    // windows.
    raise();
    activateWindow();
}

void conditions_vol::restaurer(nacelix::graphisme& modele) {
    const QSettings r = reglages();
    // Un réglage abîmé ou hors limites est laissé de côté : 0 m.
    bool lu = false;
    const double altitude = r.value(cle_altitude).toDouble(&lu);
    // A value of 0 m or less, or above altitude_maximale, is not applied, and the model keeps its
    // own altitude.
    if (lu && altitude > 0 && altitude <= altitude_maximale) modele.changer_altitude(altitude);
    // Le fichier des matériaux est créé au premier lancement, prêt à être modifié.
    const liste_materiaux liste = preparer_materiaux();
    const std::string nom = r.value(cle_materiau).toString().toStdString();
    // An empty name means no material was saved. A name no longer in the list retains nothing
    // either, but its setting is kept.
    if (nom.empty()) return;
    if (const materiau* m = trouver_materiau(liste.materiaux, nom)) modele.retenir_materiau(*m);
}

void conditions_vol::memoriser(const nacelix::graphisme& modele) {
    QSettings r = reglages();
    // The altitude is always written. The material key is removed when there is no material, so
    // restaurer then reads an empty name.
    r.setValue(cle_altitude, modele.altitude);
    if (modele.materiau_choisi)
        r.setValue(cle_materiau, QString::fromStdString(modele.materiau_choisi->nom));
    else
        r.remove(cle_materiau);
}

void conditions_vol::accorder() {
    montrer_altitude();
    // The blocker stops the index change from reaching materiau_active. Entry 0 is « Aucun » and
    // material i sits at entry i + 1. For example, with liste_ = {A, B} and B chosen, i = 1 gives
    // choisi 2. A chosen name missing from liste_ leaves 0.
    const QSignalBlocker bloque(materiau_);
    int choisi = 0;
    for (std::size_t i = 0; i < liste_.size(); ++i)
        if (modele_.materiau_choisi && liste_[i].nom == modele_.materiau_choisi->nom)
            choisi = static_cast<int>(i) + 1;
    materiau_->setCurrentIndex(choisi);
    montrer_detail();
}

void conditions_vol::montrer_altitude() {
    altitude_->setText(nombre(modele_.altitude));
    pression_->setText(texte_pression(modele_.altitude));
}

void conditions_vol::altitude_editee(const QString& texte) {
    // Pendant la frappe, la pression seulement : « 6 », « 60 », « 600 » ne
    // sont pas encore l'altitude voulue.
    const auto a = lire_altitude(texte.trimmed().toStdString());
    // lire_altitude gives no value for text it rejects, and the pressure label then shows the
    // accepted range instead.
    pression_->setText(a ? texte_pression(*a) : "L'altitude est un nombre de 0 à 5000 m.");
}

void conditions_vol::appliquer_altitude() {
    // Entrée, champ quitté ou dialogue fermé : une altitude valable s'applique,
    // une autre laisse la place à l'altitude en vigueur.
    const auto a = lire_altitude(altitude_->text().trimmed().toStdString());
    // An unchanged altitude writes nothing and emits nothing. montrer_altitude always runs: it
    // rewrites the rounded value, or puts back the current altitude when the text was rejected.
    if (a && *a != modele_.altitude) {
        modele_.changer_altitude(*a);
        reglages().setValue(cle_altitude, *a);
        emit conditions_changees();
    }
    montrer_altitude();
}

void conditions_vol::hideEvent(QHideEvent* e) {
    // Any hide (Close, Escape or the title bar) applies the typed altitude first.
    appliquer_altitude();
    QDialog::hideEvent(e);
}

void conditions_vol::relire_materiaux() {
    const liste_materiaux liste = preparer_materiaux();
    QStringList erreurs;
    // The file errors are shown one per line, and the label is hidden when there is none.
    for (const std::string& e : liste.erreurs) erreurs << QString::fromStdString(e);
    erreurs_->setText(erreurs.join('\n'));
    erreurs_->setVisible(!erreurs.isEmpty());

    // Le matériau retenu prend les valeurs relues ; disparu de la liste, il n'est plus choisi.
    if (modele_.materiau_choisi) {
        const materiau* m = trouver_materiau(liste.materiaux, modele_.materiau_choisi->nom);
        // Whole materials are compared, not just names, so a grammage or temperature edited in the
        // file reaches the model.
        if (!m || !(*m == *modele_.materiau_choisi)) {
            modele_.retenir_materiau(m ? std::optional<materiau>(*m) : std::nullopt);
            // A material gone from the file also loses its saved setting, so restaurer does not
            // look for it again.
            if (!m) reglages().remove(cle_materiau);
            emit conditions_changees();
        }
    }

    const QSignalBlocker bloque(materiau_);
    materiau_->clear();
    // « Aucun » takes entry 0, and the materials follow in file order, so each entry index is its
    // list index plus 1.
    materiau_->addItem("Aucun (pas de limite de température)");
    int choisi = 0;
    for (const materiau& m : liste.materiaux) {
        materiau_->addItem(QString::fromStdString(m.nom));
        if (modele_.materiau_choisi && modele_.materiau_choisi->nom == m.nom)
            choisi = materiau_->count() - 1;
    }
    materiau_->setCurrentIndex(choisi);
    // liste_ is kept in the same order as the combo box entries, so that materiau_active can turn
    // an entry index back into a material.
    liste_ = liste.materiaux;
    montrer_detail();
}

void conditions_vol::materiau_active(int index) {
    // Entry 0, or any index beyond the list, clears the material and its setting.
    if (index <= 0 || static_cast<std::size_t>(index) > liste_.size()) {
        modele_.retenir_materiau(std::nullopt);
        reglages().remove(cle_materiau);
    } else {
        const materiau& m = liste_[static_cast<std::size_t>(index - 1)];
        // A choice by the user goes through choisir_materiau. Restoring and re-reading the file
        // use retenir_materiau instead.
        modele_.choisir_materiau(m);
        reglages().setValue(cle_materiau, QString::fromStdString(m.nom));
    }
    montrer_detail();
    emit conditions_changees();
}

void conditions_vol::montrer_detail() {
    // Without a material, no temperature limit is shown.
    if (!modele_.materiau_choisi) {
        detail_->setText("Aucune limite de température n'est surveillée.");
        return;
    }
    const materiau& m = *modele_.materiau_choisi;
    detail_->setText(nombre(m.grammage) + " g/m², air intérieur jusqu'à " +
                     nombre(m.temperature_max) + " °C (indicatif)");
}

void conditions_vol::modifier_liste() {
    // Le fichier existe (créé au besoin) avant d'être confié à l'éditeur du
    // bureau, par son chemin absolu : le bureau ne connaît pas notre dossier de travail.
    (void)preparer_materiaux();
    const QString chemin =
        QFileInfo(QFile::decodeName(resoudre_chemin(chemin_materiaux).c_str())).absoluteFilePath();
    // If the file is missing or no application opens it, a message gives the path to open by hand.
    if (QFile::exists(chemin) && QDesktopServices::openUrl(QUrl::fromLocalFile(chemin))) return;
    QMessageBox::information(this, "Nacelix",
                             "Ouvrez le fichier « " + chemin +
                                 " » avec un éditeur de texte, puis cliquez sur « Relire la "
                                 "liste ».");
}

}  // namespace nacelix::fenetres
