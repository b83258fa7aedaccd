/*
 * Exports a fuseau as a template in PDF, SVG or DXF. dialogue_gabarit is a window-modal options
 * dialogue owned by a report window; it collects format, paper, seam allowance and the half-fuseau
 * choice. On accept, it hands the fuseau and options to a sauvegarder_gabarit through preparer,
 * then opens that file dialogue. One file dialogue per format is kept and reused across openings.
 * Its executer calls ecrire_gabarit, which checks the fuseau again, builds the template and writes
 * it; ajouter_bouton_gabarit adds the button that starts this chain.
 */
#include "fenetres/dialogue_gabarit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dxf/dxf.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"

namespace nacelix::fenetres {

nacelix::resultat ecrire_gabarit(const fuseau_a_couper& fuseau, const options_gabarit& options,
                                 format_papier papier, format_gabarit format,
                                 const std::filesystem::path& chemin) {
    // A fuseau that verifier_fuseau rejects returns its error before any template is built.
    if (const resultat v = verifier_fuseau(fuseau); !v) return v;
    const gabarit g = construire_gabarit(fuseau, options);
    if (format == format_gabarit::svg) return ecrire_fichier_atomique(chemin, svg_gabarit(g));
    if (format == format_gabarit::dxf) return ecrire_gabarit_dxf(g, chemin);
    // Only PDF needs a tiling plan for the paper; SVG is written as one file through an atomic
    // write, and DXF through its own writer.
    return ecrire_gabarit_pdf(g, planifier_pavage(g, papier), chemin);
}

namespace {
const char* extension(format_gabarit format) {
    // Any format other than PDF or SVG maps to ".dxf".
    return format == format_gabarit::pdf ? ".pdf" : format == format_gabarit::svg ? ".svg" : ".dxf";
}
}  // namespace

// Layout values are in drawing units; the nom rectangle is given, so this is a save dialogue with
// a name field, with pattern "*.pdf" and extension ".pdf" for PDF.
sauvegarder_gabarit::sauvegarder_gabarit(format_gabarit format)
    : dialogue_fichier("Sauvegarde du gabarit", QString("*") + extension(format), extension(format),
                       {5175, 3750, QRect(0, 0, 3015, 2565), QRect(3120, 0, 1935, 2625),
                        QRect(120, 2640, 495, 255), QRect(600, 2640, 4095, 285),
                        QRect(120, 3120, 2175, 495), QRect(2520, 3120, 2295, 495)}),
      format_(format) {
    // Adding 1 skips the dot, so PDF gives the object name "sauvegarder_gabarit_pdf".
    setObjectName(QString("sauvegarder_gabarit_") + (extension(format) + 1));
    ordre_tabulation({nom_, directory_, file_, ok_, cancel_});
}

// Must come before ouvrir: executer and compte_rendu work only on these stored values.
void sauvegarder_gabarit::preparer(const fuseau_a_couper& fuseau, const options_gabarit& options,
                                   format_papier papier) {
    fuseau_ = fuseau;
    options_ = options;
    papier_ = papier;
}

nacelix::resultat sauvegarder_gabarit::executer(const QString& chemin) {
    return ecrire_gabarit(fuseau_, options_, papier_, format_,
                          resoudre_chemin(chemin.toStdString()));
}

QString sauvegarder_gabarit::compte_rendu(const QString& chemin) const {
    const QString ecrit = dialogue_fichier::compte_rendu(chemin);
    if (format_ != format_gabarit::pdf) return ecrit;
    // Le PDF : la page d'assemblage, puis une page par feuille.
    const plan_pavage plan = planifier_pavage(construire_gabarit(fuseau_, options_), papier_);
    const int feuilles = static_cast<int>(plan.feuilles.size());
    return QString("%1 %2 pages : l'assemblage et %3 feuille%4 %5.")
        .arg(ecrit)
        .arg(feuilles + 1)
        .arg(feuilles)
        .arg(feuilles > 1 ? "s" : "")
        .arg(QString::fromStdString(nom_papier(papier_)));
}

dialogue_gabarit::dialogue_gabarit(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("dialogue_gabarit");
    setWindowTitle("Gabarit du fuseau");
    // Window-modal: it blocks the report window it belongs to, not the whole program.
    setWindowModality(Qt::WindowModal);

    auto* formats = new QGroupBox("Format", this);
    pdf_ = new QRadioButton("PDF : feuilles à imprimer et à assembler", formats);
    pdf_->setObjectName("pdf");
    pdf_->setChecked(true);
    svg_ = new QRadioButton("SVG : le gabarit d'un seul tenant", formats);
    svg_->setObjectName("svg");
    dxf_ = new QRadioButton("DXF : pour traceur de découpe ou laser (mm)", formats);
    dxf_->setObjectName("dxf");
    auto* boite_formats = new QVBoxLayout(formats);
    boite_formats->addWidget(pdf_);
    boite_formats->addWidget(svg_);
    boite_formats->addWidget(dxf_);

    papier_ = new QComboBox(this);
    papier_->setObjectName("papier");
    papier_->addItems({"A4", "A3"});
    couture_ = new QDoubleSpinBox(this);
    couture_->setObjectName("couture");
    couture_->setLocale(QLocale(QLocale::French, QLocale::France));  // virgule décimale
    couture_->setRange(0, couture_maximale);
    couture_->setDecimals(1);
    couture_->setValue(couture_par_defaut);
    couture_->setSuffix(" mm");
    demi_ = new QCheckBox("Demi-fuseau, à couper sur un pli du tissu", this);
    demi_->setObjectName("demi");

    auto* champs = new QFormLayout;
    champs->addRow("Papier :", papier_);
    champs->addRow("Couture :", couture_);
    champs->addRow(demi_);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText("Enregistrer…");
    boutons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    boutons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    boutons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(formats);
    colonne->addLayout(champs);
    colonne->addWidget(boutons);
    // The dialogue takes the size of its contents and cannot be resized.
    colonne->setSizeConstraint(QLayout::SetFixedSize);

    // Le papier ne compte que pour le PDF.
    connect(pdf_, &QRadioButton::toggled, papier_, [this](bool pdf) { papier_->setEnabled(pdf); });
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // continuer runs on accepted, after the options dialogue has closed.
    connect(this, &QDialog::accepted, this, &dialogue_gabarit::continuer);
}

dialogue_gabarit::~dialogue_gabarit() {
    // Les dialogues d'enregistrement sont des fenêtres à part : ils partent avec celui-ci.
    for (sauvegarder_gabarit* d :
         {enregistrement_pdf_.data(), enregistrement_svg_.data(), enregistrement_dxf_.data()}) {
        // A null QPointer means that dialogue was never created or was already deleted on close.
        if (!d) continue;
        // abandonner re-enables the report window without bringing it forward, before the delete.
        d->abandonner();
        delete d;
    }
}

void dialogue_gabarit::ouvrir(const fuseau_a_couper& fuseau) {
    // A rejected fuseau gets a window-modal warning that deletes itself on close, and the options
    // dialogue does not open.
    if (const resultat v = verifier_fuseau(fuseau); !v) {
        auto* boite =
            new QMessageBox(QMessageBox::Warning, "Nacelix", QString::fromStdString(v.erreur),
                            QMessageBox::Ok, parentWidget());
        boite->setObjectName("refus_gabarit");
        boite->setAttribute(Qt::WA_DeleteOnClose);
        boite->setWindowModality(Qt::WindowModal);
        boite->open();
        return;
    }
    // Kept for continuer, which hands this copy to the file dialogue.
    fuseau_ = fuseau;
    open();
}

format_gabarit dialogue_gabarit::format() const {
    if (svg_->isChecked()) return format_gabarit::svg;
    // PDF is the fallback when neither SVG nor DXF is checked.
    return dxf_->isChecked() ? format_gabarit::dxf : format_gabarit::pdf;
}

format_papier dialogue_gabarit::papier() const {
    // Index 1 is "A3" in the order given to addItems.
    return papier_->currentIndex() == 1 ? format_papier::a3 : format_papier::a4;
}

options_gabarit dialogue_gabarit::options() const {
    options_gabarit o;
    o.couture = couture_->value();
    o.demi_fuseau = demi_->isChecked();
    return o;
}

sauvegarder_gabarit* dialogue_gabarit::enregistrement(format_gabarit format) const {
    if (format == format_gabarit::svg) return enregistrement_svg_.data();
    return format == format_gabarit::dxf ? enregistrement_dxf_.data() : enregistrement_pdf_.data();
}

void dialogue_gabarit::continuer() {
    // A reference to the slot, so a newly created dialogue is stored there and reused later with
    // its folder and name; after its deletion on close, the null QPointer leads to a new one.
    QPointer<sauvegarder_gabarit>& d = format() == format_gabarit::svg   ? enregistrement_svg_
                                       : format() == format_gabarit::dxf ? enregistrement_dxf_
                                                                         : enregistrement_pdf_;
    if (!d) d = new sauvegarder_gabarit(format());
    d->preparer(fuseau_, options(), papier());
    // The owner passed is the report window, since this options dialogue is already hidden.
    d->ouvrir(parentWidget());
}

void ajouter_bouton_gabarit(QWidget& fenetre_rapport,
                            std::function<fuseau_a_couper()> fuseau_montre) {
    auto* bouton = new QPushButton("Gabarit du fuseau…", &fenetre_rapport);
    bouton->setObjectName("gabarit");
    // Centré entre « Enregistrer » (1200 à 3375) et « Quitter » (9000 à 11055).
    bouton->setGeometry(rect_unites(4500, 8640, 3375, 375));
    bouton->setFont(police("Nuncio", 14.25, true));
    // The new button follows « Enregistrer » in tab order only when that button exists.
    if (auto* enregistrer = fenetre_rapport.findChild<QPushButton*>("enregistrer"))
        QWidget::setTabOrder(enregistrer, bouton);
    // A child of the report window, so it is deleted with it and its destructor closes any open
    // file dialogues.
    auto* dialogue = new dialogue_gabarit(&fenetre_rapport);
    QObject::connect(bouton, &QPushButton::clicked, dialogue,
                     [dialogue, fuseau_montre = std::move(fuseau_montre)] {
                         dialogue->ouvrir(fuseau_montre());
                     });
}

}  // namespace nacelix::fenetres
