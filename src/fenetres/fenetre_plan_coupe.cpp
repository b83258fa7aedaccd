/*
 * Builds and runs the cutting-plan window: spin boxes for the fabric settings, a half-gore
 * checkbox, the figures, and a scrolled vue_dessin showing the roll. A spin box change saves all
 * five settings to QSettings and then recalculates; toggling the checkbox only recalculates.
 * recalculer turns the gore stored by ouvrir and the current settings into a plan_coupe::document,
 * then updates the alert, labels, view and export buttons from it. Each export format keeps one
 * sauvegarder_plan, which gets a fresh copy of the document before it opens. plan_de keeps one
 * plan window per owner window, and both the report button and the design-window action open plans
 * through it.
 */
#include "fenetres/fenetre_plan_coupe.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "fenetres/fenetre_graphisme.h"
#include "fenetres/images.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"
#include "fenetres/vue_dessin.h"
#include "graphisme/instantane.h"

namespace nacelix::fenetres {

// A document that cannot be laid out on the roll is refused with its own calculation message.
// Otherwise SVG goes through the atomic file writer, and PDF goes to plan_coupe's PDF writer.
nacelix::resultat ecrire_plan(const plan_coupe::document& d, format_plan format,
                              const std::filesystem::path& chemin) {
    if (!d.pose()) return {"Le plan de coupe ne peut pas se faire : " + d.calcul.message};
    if (format == format_plan::svg) return ecrire_fichier_atomique(chemin, plan_coupe::svg_plan(d));
    return plan_coupe::ecrire_plan_pdf(d, chemin);
}

namespace {

// Serves as both the file filter suffix and the default extension; skipping its first character
// gives the object-name suffix.
const char* extension(format_plan format) {
    return format == format_plan::svg ? ".svg" : ".pdf";
}

// Only the five fabric values are stored; the half-gore choice is not saved.
constexpr const char* cle_laize = "plan_coupe/laize";
constexpr const char* cle_couture = "plan_coupe/couture";
constexpr const char* cle_ecart = "plan_coupe/ecart";
constexpr const char* cle_ruban = "plan_coupe/ruban";
constexpr const char* cle_prix = "plan_coupe/prix";

// Each call opens the same store, keyed by organisation and application name.
QSettings reglages_nacelix() {
    return QSettings("Nacelix", "Nacelix");
}

// Un réglage retenu, s'il est lisible et dans ses limites ; sinon `defaut`.
double lire_reglage(const QSettings& s, const char* cle, double min, double max, double defaut) {
    bool lu = false;
    const double v = s.value(cle).toDouble(&lu);
    return lu && v >= min && v <= max ? v : defaut;
}

// keyboardTracking off means valueChanged fires on Enter, focus loss or the arrows, not on each
// keystroke, so saving and recalculating happen less often.
QDoubleSpinBox* champ(QWidget* parent, const char* nom, double min, double max, int decimales,
                      const QString& suffixe) {
    auto* c = new QDoubleSpinBox(parent);
    c->setObjectName(nom);
    c->setLocale(QLocale(QLocale::French, QLocale::France));  // virgule décimale
    c->setRange(min, max);
    c->setDecimals(decimales);
    c->setSuffix(suffixe);
    c->setKeyboardTracking(false);  // recalcul à la validation, pas à chaque frappe
    c->setAccelerated(true);
    return c;
}

// The same bounds limit both the spin boxes and the stored values read back, so a restored value
// always fits its box.
constexpr double ruban_maximal = 1000;  // g/m
constexpr double prix_maximal = 100000;

}  // namespace

sauvegarder_plan::sauvegarder_plan(format_plan format)
    : dialogue_fichier("Sauvegarde du plan de coupe", QString("*") + extension(format),
                       extension(format),
                       {5175, 3750, QRect(0, 0, 3015, 2565), QRect(3120, 0, 1935, 2625),
                        QRect(120, 2640, 495, 255), QRect(600, 2640, 4095, 285),
                        QRect(120, 3120, 2175, 495), QRect(2520, 3120, 2295, 495)}),
      format_(format) {
    // extension(format) + 1 skips the dot, giving "sauvegarder_plan_svg" or
    // "sauvegarder_plan_pdf".
    setObjectName(QString("sauvegarder_plan_") + (extension(format) + 1));
    ordre_tabulation({nom_, directory_, file_, ok_, cancel_});
}

// Writes the copy handed over by preparer, not the window's live document, at the path resolved
// from the user's choice.
nacelix::resultat sauvegarder_plan::executer(const QString& chemin) {
    return ecrire_plan(document_, format_, resoudre_chemin(chemin.toStdString()));
}

// For PDF, page_plan is computed again to report the paper name (%2) and the scale denominator
// (%3) after the base report (%1).
QString sauvegarder_plan::compte_rendu(const QString& chemin) const {
    const QString ecrit = dialogue_fichier::compte_rendu(chemin);
    if (format_ == format_plan::svg) return ecrit + " En vraie grandeur : 1 unité = 1 mm.";
    const plan_coupe::page_ensemble p = plan_coupe::page_plan(document_);
    return QString("%1 Une page %2 à l'échelle 1:%3.")
        .arg(ecrit, QString::fromStdString(p.papier))
        .arg(p.echelle);
}

// Starts from default reglages and replaces each value only with a stored value that is readable
// and within range.
plan_coupe::reglages fenetre_plan_coupe::reglages_retenus() {
    const QSettings s = reglages_nacelix();
    plan_coupe::reglages r;
    r.laize =
        lire_reglage(s, cle_laize, plan_coupe::laize_minimale, plan_coupe::laize_maximale, r.laize);
    r.couture = lire_reglage(s, cle_couture, 0, couture_maximale, r.couture);
    r.ecart = lire_reglage(s, cle_ecart, 0, plan_coupe::ecart_maximal, r.ecart);
    r.ruban = lire_reglage(s, cle_ruban, 0, ruban_maximal, r.ruban);
    // The fallback is 0, so a missing, invalid or zero stored price leaves r.prix at its default.
    if (const double prix = lire_reglage(s, cle_prix, 0, prix_maximal, 0); prix > 0) r.prix = prix;
    return r;
}

fenetre_plan_coupe::fenetre_plan_coupe(QWidget* proprietaire) : QMainWindow(proprietaire) {
    setObjectName("fenetre_plan_coupe");
    // The parent is the owner, so the window is deleted with it but still shows as its own
    // top-level window.
    setWindowFlag(Qt::Window);
    setWindowTitle("Plan de coupe");
    setWindowIcon(icone_fenetre());
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    // Les réglages du tissu.
    auto* tissu = new QGroupBox("Tissu", centre);
    // The ranges match those used by reglages_retenus, so setValue never clamps a restored value.
    laize_ =
        champ(tissu, "laize", plan_coupe::laize_minimale, plan_coupe::laize_maximale, 1, " cm");
    laize_->setToolTip("Largeur utile du rouleau, d'une lisière à l'autre.");
    couture_ = champ(tissu, "couture", 0, couture_maximale, 1, " mm");
    couture_->setToolTip("Marge de couture ajoutée tout autour de chaque fuseau.");
    ecart_ = champ(tissu, "ecart", 0, plan_coupe::ecart_maximal, 1, " mm");
    ecart_->setToolTip("Espace laissé entre deux pièces pour le passage des ciseaux.");
    ruban_ = champ(tissu, "ruban", 0, ruban_maximal, 2, " g/m");
    // At the minimum of 0 the box shows this text instead of a number.
    ruban_->setSpecialValueText("non comptée");
    ruban_->setToolTip("Masse d'un mètre de fil ou de ruban de couture ; 0 : non comptée.");
    prix_ = champ(tissu, "prix", 0, prix_maximal, 2, " €/m");
    prix_->setSpecialValueText("non indiqué");
    prix_->setToolTip("Prix d'un mètre de ce tissu ; 0 : pas de coût calculé.");
    auto* formulaire = new QFormLayout(tissu);
    formulaire->addRow("Laize du rouleau :", laize_);
    formulaire->addRow("Couture ajoutée :", couture_);
    formulaire->addRow("Écart entre les pièces :", ecart_);
    formulaire->addRow("Fil ou ruban des coutures :", ruban_);
    formulaire->addRow("Prix du mètre de tissu :", prix_);

    demi_ = new QCheckBox(
        "Demi-fuseaux : chaque fuseau coupé en deux,\ncousu le long de sa ligne "
        "médiane",
        centre);
    demi_->setObjectName("demi");

    // Ce qu'il faut dire quand un fuseau est plus large que la laize.
    alerte_ = new QLabel(centre);
    alerte_->setObjectName("trop_large");
    alerte_->setWordWrap(true);
    alerte_->setStyleSheet(
        "QLabel { background: #fff0d0; border: 1px solid #d08000; padding: 6px; }");
    alerte_->hide();
    // Shown only when the full gores do not fit but the computed half gores do.
    poser_demi_ = new QPushButton("Poser des demi-fuseaux", centre);
    poser_demi_->setObjectName("poser_demi");
    poser_demi_->hide();

    longueur_ = new QLabel(centre);
    longueur_->setObjectName("longueur");
    QFont grande = longueur_->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    longueur_->setFont(grande);
    longueur_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chiffres_ = new QLabel(centre);
    chiffres_->setObjectName("chiffres");
    chiffres_->setWordWrap(true);
    chiffres_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chiffres_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* legende = new QLabel(
        "Le rouleau est vu de dessus, son début en haut. Pièces bleues : pointe vers le début "
        "du rouleau ; orangées : retournées bout pour bout. Tirets : ligne de couture. Un "
        "repère tous les 10 cm, numéroté à chaque mètre.",
        centre);
    legende->setObjectName("legende");
    legende->setWordWrap(true);
    QFont petite = legende->font();
    petite.setPointSizeF(petite.pointSizeF() * 0.9);
    legende->setFont(petite);

    svg_ = new QPushButton("Exporter en SVG…", centre);
    svg_->setObjectName("exporter_svg");
    svg_->setToolTip("Le plan en vraie grandeur, pour un traceur ou un logiciel de dessin.");
    pdf_ = new QPushButton("Exporter en PDF…", centre);
    pdf_->setObjectName("exporter_pdf");
    pdf_->setToolTip("Le plan sur une page, à l'échelle, avec les chiffres, à imprimer.");
    auto* fermer = new QPushButton("Fermer", centre);
    fermer->setObjectName("fermer");

    auto* colonne = new QVBoxLayout;
    colonne->addWidget(tissu);
    colonne->addWidget(demi_);
    colonne->addWidget(alerte_);
    colonne->addWidget(poser_demi_);
    colonne->addSpacing(8);
    colonne->addWidget(longueur_);
    colonne->addWidget(chiffres_);
    colonne->addWidget(legende);
    colonne->addStretch(1);
    auto* exports = new QHBoxLayout;
    exports->addWidget(svg_);
    exports->addWidget(pdf_);
    colonne->addLayout(exports);
    colonne->addWidget(fermer, 0, Qt::AlignRight);
    auto* gauche = new QWidget(centre);
    gauche->setLayout(colonne);
    gauche->setFixedWidth(360);

    // Le rouleau, avec ses commandes de zoom.
    vue_ = new vue_dessin;
    defilement_ = new QScrollArea(centre);
    defilement_->setObjectName("defilement");
    defilement_->setWidget(vue_);
    defilement_->setWidgetResizable(false);
    defilement_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    defilement_->setBackgroundRole(QPalette::Dark);
    const auto bouton_zoom = [&](const char* nom, const QString& texte, const QString& aide) {
        auto* b = new QToolButton(centre);
        b->setObjectName(nom);
        b->setText(texte);
        b->setToolTip(aide);
        return b;
    };
    QToolButton* moins = bouton_zoom("zoom_moins", "−", "Réduire (Ctrl + molette)");
    QToolButton* plus = bouton_zoom("zoom_plus", "+", "Agrandir (Ctrl + molette)");
    QToolButton* ajuster = bouton_zoom("zoom_ajuster", "Toute la laize", "Toute la laize visible");
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel("Zoom :", centre));
    zoom->addWidget(moins);
    zoom->addWidget(plus);
    zoom->addWidget(ajuster);
    zoom->addStretch(1);
    auto* droite = new QVBoxLayout;
    droite->addLayout(zoom);
    droite->addWidget(defilement_, 1);

    auto* rangee = new QHBoxLayout(centre);
    rangee->addWidget(gauche);
    rangee->addLayout(droite, 1);
    statusBar()->setObjectName("barre_etat");
    resize(1000, 760);

    // The saved values are applied before any signal is connected, so loading them neither saves
    // nor recalculates.
    const plan_coupe::reglages r = reglages_retenus();
    laize_->setValue(r.laize);
    couture_->setValue(r.couture);
    ecart_->setValue(r.ecart);
    ruban_->setValue(r.ruban);
    prix_->setValue(r.prix.value_or(0));

    // Every change saves all five values, not just the one edited, then rebuilds the plan.
    for (QDoubleSpinBox* c : {laize_, couture_, ecart_, ruban_, prix_})
        connect(c, &QDoubleSpinBox::valueChanged, this, [this] {
            retenir();
            recalculer();
        });
    connect(demi_, &QCheckBox::toggled, this, &fenetre_plan_coupe::recalculer);
    // Checking the box emits toggled, which triggers recalculer through the connection above.
    connect(poser_demi_, &QPushButton::clicked, demi_, [this] { demi_->setChecked(true); });
    connect(svg_, &QPushButton::clicked, this, [this] { exporter(format_plan::svg); });
    connect(pdf_, &QPushButton::clicked, this, [this] { exporter(format_plan::pdf); });
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    // Manual zoom clears ajuster_ so later recalculations keep the chosen scale; 1/1.25 exactly
    // undoes one step of +.
    connect(moins, &QToolButton::clicked, this, [this] {
        ajuster_ = false;
        vue_->zoomer(1 / 1.25);
    });
    connect(plus, &QToolButton::clicked, this, [this] {
        ajuster_ = false;
        vue_->zoomer(1.25);
    });
    // Turns fitting back on, so each later recalculation refits the view to the viewport width.
    connect(ajuster, &QToolButton::clicked, this, [this] {
        ajuster_ = true;
        vue_->ajuster(defilement_->viewport()->width());
    });
    // The standard Close shortcut works anywhere in this window through an action attached to it.
    auto* fermer_touche = new QAction(this);
    fermer_touche->setShortcut(QKeySequence::Close);
    connect(fermer_touche, &QAction::triggered, this, &QWidget::close);
    addAction(fermer_touche);
    // Lets eventFilter see the owner's Hide events.
    if (proprietaire) proprietaire->installEventFilter(this);
}

bool fenetre_plan_coupe::eventFilter(QObject* objet, QEvent* e) {
    // The owner's event is not consumed; it still goes on to the base handler.
    if (objet == parent() && e->type() == QEvent::Hide) hide();
    return QMainWindow::eventFilter(objet, e);
}

// The dialogs are created without a parent, so they must be deleted here; QPointer yields null for
// one never created or already destroyed.
fenetre_plan_coupe::~fenetre_plan_coupe() {
    // Les dialogues d'enregistrement sont des fenêtres à part : ils partent avec celle-ci.
    for (sauvegarder_plan* d : {enregistrement_svg_.data(), enregistrement_pdf_.data()}) {
        if (!d) continue;
        d->abandonner();
        delete d;
    }
}

void fenetre_plan_coupe::ouvrir(const fuseau_a_couper& fuseau) {
    // A refused gore leaves fuseau_ and the window as they were. The box is window-modal on the
    // owner, does not block, and deletes itself when closed.
    if (const nacelix::resultat v = verifier_fuseau(fuseau); !v) {
        auto* boite =
            new QMessageBox(QMessageBox::Warning, "Nacelix", QString::fromStdString(v.erreur),
                            QMessageBox::Ok, parentWidget());
        boite->setObjectName("refus_plan_coupe");
        boite->setAttribute(Qt::WA_DeleteOnClose);
        boite->setWindowModality(Qt::WindowModal);
        boite->open();
        return;
    }
    fuseau_ = fuseau;
    // Les demi-fuseaux sont un choix pour cette conception-ci : on repart du fuseau entier.
    {
        // Blocks toggled so unchecking does not trigger a recalculation before show; recalculer
        // runs once at the end.
        const QSignalBlocker bloque(demi_);
        demi_->setChecked(false);
    }
    // A newly opened plan always fits the viewport width again, even after a manual zoom.
    ajuster_ = true;
    show();
    raise();
    activateWindow();
    recalculer();
}

// A price of 0 leaves r.prix empty, meaning no cost is calculated.
plan_coupe::reglages fenetre_plan_coupe::reglages() const {
    plan_coupe::reglages r;
    r.laize = laize_->value();
    r.couture = couture_->value();
    r.ecart = ecart_->value();
    r.ruban = ruban_->value();
    if (prix_->value() > 0) r.prix = prix_->value();
    r.demi_fuseaux = demi_->isChecked();
    return r;
}

// Writes the price even when it is 0; reglages_retenus then reads it back as no price.
void fenetre_plan_coupe::retenir() const {
    QSettings s = reglages_nacelix();
    s.setValue(cle_laize, laize_->value());
    s.setValue(cle_couture, couture_->value());
    s.setValue(cle_ecart, ecart_->value());
    s.setValue(cle_ruban, ruban_->value());
    s.setValue(cle_prix, prix_->value());
}

void fenetre_plan_coupe::recalculer() {
    // Before the first ouvrir the gore has no profile, so signals from setup do nothing.
    if (fuseau_.profil.empty()) return;  // pas encore ouverte
    try {
        // If construction throws, the error text goes into the alert, the previous document is
        // dropped, the view is emptied and both exports are disabled.
        document_ = plan_coupe::construire_document(fuseau_, reglages());
    } catch (const std::exception& e) {
        document_.reset();
        alerte_->setText(QString::fromUtf8(e.what()));
        alerte_->show();
        poser_demi_->hide();
        longueur_->clear();
        chiffres_->clear();
        vue_->montrer({});
        svg_->setEnabled(false);
        pdf_->setEnabled(false);
        return;
    }
    const plan_coupe::document& d = *document_;
    const bool pose = d.pose();
    // The message text is always set, but it is visible only when the layout failed.
    alerte_->setVisible(!pose);
    alerte_->setText(QString::fromStdString(d.calcul.message));
    // Les demi-fuseaux se proposent quand ils tiennent et ne sont pas déjà demandés.
    poser_demi_->setVisible(!pose && d.calcul.demi_fuseaux && d.calcul.demi_fuseaux->pose);
    svg_->setEnabled(pose);
    pdf_->setEnabled(pose);

    // Strings are HTML-escaped because the labels render rich text.
    QString lignes = "<b>" + QString::fromStdString(d.titre).toHtmlEscaped() + "</b>";
    for (const std::string& l : d.chiffres) {
        if (l.starts_with("Longueur de tissu")) continue;  // en grand au-dessus
        lignes += "<br>" + QString::fromStdString(l).toHtmlEscaped();
    }
    chiffres_->setText(lignes);
    // When the layout succeeds, the large label takes the first line of chiffres, while the loop
    // above leaves out the "Longueur de tissu" line from the detail list.
    longueur_->setText(pose ? QString::fromStdString(d.chiffres.front()).toHtmlEscaped() +
                                  "<br><small style=\"font-weight:normal\">à acheter, arrondie "
                                  "au centimètre supérieur</small>"
                            : QString("Pas de plan sur cette laize"));
    setWindowTitle("Plan de coupe" +
                   (d.nom_forme.empty() ? QString() : " — " + QString::fromStdString(d.nom_forme)));

    // The vertical scroll position is saved around montrer and restored, so a recalculation keeps
    // the reader's place on the roll.
    const int haut = defilement_->verticalScrollBar()->value();
    vue_->montrer(d.rouleau);
    if (ajuster_) vue_->ajuster(defilement_->viewport()->width() - 2);
    defilement_->verticalScrollBar()->setValue(haut);
    statusBar()->clearMessage();
}

void fenetre_plan_coupe::exporter(format_plan format) {
    // Does nothing without a document that laid out, which matches the disabled buttons.
    if (!document_ || !document_->pose()) return;
    // A reference to the member, so a dialog created here is kept for the next export of the same
    // format.
    QPointer<sauvegarder_plan>& d =
        format == format_plan::svg ? enregistrement_svg_ : enregistrement_pdf_;
    if (!d) d = new sauvegarder_plan(format);
    // Copies the current document every time, so the dialog writes the plan as shown now.
    d->preparer(*document_);
    d->ouvrir(this);
}

sauvegarder_plan* fenetre_plan_coupe::enregistrement(format_plan format) const {
    return format == format_plan::svg ? enregistrement_svg_.data() : enregistrement_pdf_.data();
}

namespace {
// La fenêtre du plan d'une fenêtre propriétaire, créée au premier usage.
fenetre_plan_coupe& plan_de(QWidget& proprietaire) {
    // Searches direct children only. A new window has the owner as parent, so the next call finds
    // it, and each owner has at most one plan window.
    auto* f = proprietaire.findChild<fenetre_plan_coupe*>(QString(), Qt::FindDirectChildrenOnly);
    return f ? *f : *new fenetre_plan_coupe(&proprietaire);
}
}  // namespace

void ajouter_bouton_plan_coupe(QWidget& fenetre_rapport,
                               std::function<fuseau_a_couper()> fuseau_montre) {
    auto* bouton = new QPushButton("Plan de coupe…", &fenetre_rapport);
    bouton->setObjectName("plan_coupe");
    bouton->setFont(police("Nuncio", 14.25, true));
    bouton->setToolTip("Les fuseaux posés sur le rouleau de tissu : combien de mètres acheter.");
    // Puts the new button right after the "gabarit" button in tab order, if that button exists.
    if (auto* gabarit = fenetre_rapport.findChild<QPushButton*>("gabarit"))
        QWidget::setTabOrder(gabarit, bouton);
    // The report window is the connection context, so the connection ends when that window is
    // destroyed; fuseau_montre runs at each click, not once here.
    QObject::connect(bouton, &QPushButton::clicked, &fenetre_rapport,
                     [&fenetre_rapport, fuseau_montre = std::move(fuseau_montre)] {
                         plan_de(fenetre_rapport).ouvrir(fuseau_montre());
                     });
}

void relier_plan_coupe(fenetre_graphisme& conception) {
    // Enables the menu action that fenetre_graphisme keeps disabled until this call.
    conception.action_plan_coupe()->setEnabled(true);
    QObject::connect(
        &conception, &fenetre_graphisme::demande_plan_coupe, &conception, [&conception] {
            // La conception au moment de la commande, figée comme celle du rapport.
            plan_de(conception)
                .ouvrir(fuseau_de(instantane(conception.modele()), {}, date_du_jour()));
        });
}

}  // namespace nacelix::fenetres
