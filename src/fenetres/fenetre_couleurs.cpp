/*
 * Edits the balloon's colours through the graphisme model: a palette of named colours, motifs
 * applied over the fuseaux, coutures that split each fuseau into panneaux, and two views where a
 * click paints a piece. Each edit calls a modele_ method, then apres. apres shows the outcome in
 * message_, calls accorder to bring widgets and views back in line with the model, and emits
 * couleurs_changees. accorder compares the model with the copies palette_montree_,
 * habillage_montre_, fuseaux_montres_ and points_montres_, and rebuilds the palette buttons or the
 * views only when they differ. Undo and redo are not done here: their shortcuts only emit
 * demande_annuler and demande_retablir.
 */
#include "fenetres/fenetre_couleurs.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include "chaines/chaines.h"
#include "couleurs/coutures.h"
#include "fenetres/guide.h"
#include "fenetres/vue_ballon_3d.h"
#include "fenetres/vue_fuseaux_plats.h"
#include "graphisme/graphisme.h"

namespace nacelix::fenetres {
namespace {

// QString::fromStdString reads the bytes as UTF-8, so accented colour and motif names survive.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Makes an 18 by 18 pixel swatch filled with the colour. With a one-pixel pen, the grey rectangle
// from 0,0 to 17,17 lands on the outermost pixels, so a light colour stays visible on a light
// button.
QIcon pastille(const couleur& c) {
    QPixmap p(18, 18);
    p.fill(QColor(c.r, c.g, c.b));
    QPainter peintre(&p);
    peintre.setPen(QColor(90, 90, 90));
    peintre.drawRect(0, 0, 17, 17);
    return QIcon(p);
}

// Every button made here turns autoDefault off, so pressing Enter in a line edit inside a dialog
// does not press it.
QPushButton* bouton(const QString& texte, const char* nom, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    return b;
}

// Couleurs de départ des quatre listes du motif : rouge, blanc, bleu, jaune.
constexpr int couleurs_motif_depart[4] = {1, 0, 3, 2};

}  // namespace

fenetre_couleurs::fenetre_couleurs(nacelix::graphisme& modele, QWidget* parent)
    : QWidget(parent), modele_(modele) {
    setObjectName("fenetre_couleurs");
    // Qt::Window makes this a separate top-level window even though it has a parent, which still
    // owns and deletes it.
    setWindowFlag(Qt::Window);
    setWindowTitle("Couleurs et panneaux");
    construire();
}

void fenetre_couleurs::construire() {
    // Palette : une pastille par couleur, la courante enfoncée.
    auto* palette = new QGroupBox("Palette", this);
    palette->setObjectName("palette");
    // The grid stays empty here. accorder_palette fills it with one checkable button per palette
    // colour and uses the colour's index as the button's id in groupe_palette_, so idClicked hands
    // choisir_couleur that index.
    grille_palette_ = new QGridLayout;
    groupe_palette_ = new QButtonGroup(this);
    groupe_palette_->setExclusive(true);
    connect(groupe_palette_, &QButtonGroup::idClicked, this, &fenetre_couleurs::choisir_couleur);
    nom_couleur_ = new QLineEdit(palette);
    nom_couleur_->setObjectName("nom_couleur");
    rgb_couleur_ = new QLineEdit(palette);
    rgb_couleur_->setObjectName("rgb_couleur");
    rgb_couleur_->setPlaceholderText("#rrggbb");
    rgb_couleur_->setMaximumWidth(90);
    auto* choisir = bouton("Choisir…", "choisir_rgb", palette);
    auto* ligne_couleur = new QHBoxLayout;
    ligne_couleur->addWidget(nom_couleur_, 1);
    ligne_couleur->addWidget(rgb_couleur_);
    ligne_couleur->addWidget(choisir);
    auto* modifier = bouton("Modifier", "modifier_couleur", palette);
    auto* ajouter = bouton("Ajouter", "ajouter_couleur", palette);
    auto* retirer = bouton("Retirer", "retirer_couleur", palette);
    auto* ligne_boutons = new QHBoxLayout;
    ligne_boutons->addWidget(modifier);
    ligne_boutons->addWidget(ajouter);
    ligne_boutons->addWidget(retirer);
    auto* colonne_palette = new QVBoxLayout(palette);
    colonne_palette->addLayout(grille_palette_);
    colonne_palette->addLayout(ligne_couleur);
    colonne_palette->addLayout(ligne_boutons);
    connect(choisir, &QPushButton::clicked, this, &fenetre_couleurs::choisir_rgb);
    connect(modifier, &QPushButton::clicked, this, &fenetre_couleurs::modifier_couleur);
    connect(ajouter, &QPushButton::clicked, this, &fenetre_couleurs::ajouter_couleur);
    connect(retirer, &QPushButton::clicked, this, &fenetre_couleurs::retirer_couleur);

    // Motifs.
    auto* motifs = new QGroupBox("Motifs", this);
    motif_ = new QComboBox(motifs);
    motif_->setObjectName("motif");
    // Items are added in tous_les_motifs order, so motif_change and appliquer_motif can map
    // motif_'s current index back through tous_les_motifs.
    for (const motif m : tous_les_motifs) motif_->addItem(q(std::string(nom_motif(m))));
    nombre_couleurs_ = new QSpinBox(motifs);
    nombre_couleurs_->setObjectName("nombre_couleurs");
    auto* ligne_listes = new QGridLayout;
    // Two lists per row: list k goes to row k / 2, column k % 2, so the fourth list (k = 3) sits
    // at row 1, column 1. The lists stay empty until accorder_palette fills them with the palette.
    for (std::size_t k = 0; k < couleurs_motif_.size(); ++k) {
        couleurs_motif_[k] = new QComboBox(motifs);
        couleurs_motif_[k]->setObjectName(QString("couleur_motif_%1").arg(k + 1));
        ligne_listes->addWidget(couleurs_motif_[k], static_cast<int>(k / 2),
                                static_cast<int>(k % 2));
    }
    auto* appliquer = bouton("Appliquer le motif", "appliquer_motif", motifs);
    auto* formulaire_motifs = new QFormLayout(motifs);
    formulaire_motifs->addRow("Motif :", motif_);
    formulaire_motifs->addRow("Couleurs :", nombre_couleurs_);
    formulaire_motifs->addRow(ligne_listes);
    formulaire_motifs->addRow(appliquer);
    // Changing either the motif or the count calls motif_change, which resets the count's range
    // and enables only the lists in use.
    connect(motif_, &QComboBox::currentIndexChanged, this, &fenetre_couleurs::motif_change);
    connect(nombre_couleurs_, &QSpinBox::valueChanged, this, &fenetre_couleurs::motif_change);
    connect(appliquer, &QPushButton::clicked, this, &fenetre_couleurs::appliquer_motif);

    // Panneaux.
    auto* panneaux = new QGroupBox("Panneaux", this);
    longueur_ = new QLabel(panneaux);
    longueur_->setObjectName("longueur_fuseau");
    longueur_->setWordWrap(true);
    coutures_ = new QLineEdit(panneaux);
    coutures_->setObjectName("coutures");
    coutures_->setToolTip(
        "Coutures en cm le long du fuseau, depuis son bord bas, séparées par "
        "des points-virgules (« 120 ; 240,5 ») ; vide : aucune.");
    auto* poser = bouton("Appliquer", "poser_coutures", panneaux);
    auto* ligne_coutures = new QHBoxLayout;
    ligne_coutures->addWidget(coutures_, 1);
    ligne_coutures->addWidget(poser);
    panneaux_ = new QSpinBox(panneaux);
    panneaux_->setObjectName("nombre_panneaux");
    // n panneaux need n − 1 coutures, hence the upper bound of one more than coutures_max.
    panneaux_->setRange(1, static_cast<int>(coutures_max) + 1);
    panneaux_->setValue(5);
    auto* egaux = bouton("panneaux de même longueur", "panneaux_egaux", panneaux);
    auto* ligne_egaux = new QHBoxLayout;
    ligne_egaux->addWidget(panneaux_);
    ligne_egaux->addWidget(egaux, 1);
    longueur_max_ = new QDoubleSpinBox(panneaux);
    longueur_max_->setObjectName("longueur_max");
    // The French locale makes the value show and accept a decimal comma, the same way the couture
    // field reads "240,5".
    longueur_max_->setLocale(QLocale(QLocale::French, QLocale::France));
    longueur_max_->setRange(2, 10000);
    longueur_max_->setDecimals(1);
    longueur_max_->setValue(100);
    longueur_max_->setSuffix(" cm");
    auto* au_plus = bouton("panneaux d'au plus…", "panneaux_longueur_max", panneaux);
    au_plus->setToolTip(
        "Le moins de panneaux de même longueur qui ne dépassent pas la longueur "
        "donnée (une feuille, la longueur utile d'un rouleau).");
    auto* ligne_max = new QHBoxLayout;
    ligne_max->addWidget(au_plus, 1);
    ligne_max->addWidget(longueur_max_);
    auto* formulaire_panneaux = new QFormLayout(panneaux);
    formulaire_panneaux->addRow(longueur_);
    formulaire_panneaux->addRow("Coutures (cm) :", ligne_coutures);
    formulaire_panneaux->addRow(ligne_egaux);
    formulaire_panneaux->addRow(ligne_max);
    connect(poser, &QPushButton::clicked, this, &fenetre_couleurs::poser_coutures);
    // Pressing Enter in the couture field does the same as its Appliquer button.
    connect(coutures_, &QLineEdit::returnPressed, this, &fenetre_couleurs::poser_coutures);
    connect(egaux, &QPushButton::clicked, this, &fenetre_couleurs::panneaux_egaux);
    connect(au_plus, &QPushButton::clicked, this, &fenetre_couleurs::panneaux_longueur_max);

    message_ = new QLabel(this);
    message_->setObjectName("message");
    message_->setWordWrap(true);
    // Set to plain text so an error string from the model is never read as rich text.
    message_->setTextFormat(Qt::PlainText);

    auto* aide = bouton("Aide", "aide", this);
    auto* fermer = bouton("Fermer", "fermer", this);
    auto* ligne_fin = new QHBoxLayout;
    ligne_fin->addWidget(aide);
    ligne_fin->addStretch(1);
    ligne_fin->addWidget(fermer);
    connect(aide, &QPushButton::clicked, this, &fenetre_couleurs::montrer_guide);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(palette);
    gauche->addWidget(motifs);
    gauche->addWidget(panneaux);
    gauche->addWidget(message_);
    gauche->addStretch(1);
    gauche->addLayout(ligne_fin);

    // Les deux vues, cliquables.
    vue_3d_ = new vue_ballon_3d(this);
    vue_plat_ = new vue_fuseaux_plats(this);
    auto* reinitialiser = bouton("Vue initiale", "vue_initiale", this);
    auto* exporter = bouton("Exporter l'image…", "exporter_png", this);
    auto* ligne_vue = new QHBoxLayout;
    ligne_vue->addWidget(new QLabel("Glisser pour tourner, molette pour agrandir.", this), 1);
    ligne_vue->addWidget(reinitialiser);
    ligne_vue->addWidget(exporter);
    auto* haut = new QWidget(this);
    auto* colonne_3d = new QVBoxLayout(haut);
    colonne_3d->setContentsMargins(0, 0, 0, 0);
    colonne_3d->addWidget(vue_3d_, 1);
    colonne_3d->addLayout(ligne_vue);
    auto* vues = new QSplitter(Qt::Vertical, this);
    vues->addWidget(haut);
    vues->addWidget(vue_plat_);
    // The splitter gives the 3D view and its buttons three parts of the height for every two parts
    // given to the flat view.
    vues->setStretchFactor(0, 3);
    vues->setStretchFactor(1, 2);
    connect(reinitialiser, &QPushButton::clicked, vue_3d_, &vue_ballon_3d::reinitialiser_vue);
    connect(exporter, &QPushButton::clicked, this, &fenetre_couleurs::exporter);
    connect(vue_3d_, &vue_ballon_3d::piece_cliquee, this, &fenetre_couleurs::peindre);
    connect(vue_plat_, &vue_fuseaux_plats::piece_cliquee, this, &fenetre_couleurs::peindre);

    auto* tout = new QHBoxLayout(this);
    auto* colonne_gauche = new QWidget(this);
    colonne_gauche->setLayout(gauche);
    // The controls column has a fixed width. The splitter, at stretch 1, takes all the remaining
    // width.
    colonne_gauche->setFixedWidth(360);
    tout->addWidget(colonne_gauche);
    tout->addWidget(vues, 1);
    resize(1080, 720);

    // Annuler et rétablir : l'historique de la conception.
    const auto raccourci = [this](QKeySequence touches, void (fenetre_couleurs::*signal)()) {
        auto* r = new QShortcut(touches, this);
        connect(r, &QShortcut::activated, this, [this, signal] { emit(this->*signal)(); });
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Z), &fenetre_couleurs::demande_annuler);
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &fenetre_couleurs::demande_retablir);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Y), &fenetre_couleurs::demande_retablir);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &fenetre_couleurs::montrer_guide);
}

void fenetre_couleurs::ouvrir() {
    // The last message is cleared only when the window was hidden, so reopening a window that is
    // already visible keeps what it said.
    if (!isVisible()) dire({}, false);
    accorder();
    // Only on the first show does motif_change set the count's range and the enabled lists. Later
    // shows keep the user's choices.
    if (!deja_montree_) motif_change();
    deja_montree_ = true;
    show();
    raise();
    activateWindow();
}

void fenetre_couleurs::montrer_guide() {
    montrer_aide(this, aide_, "couleurs.html");
}

QString fenetre_couleurs::message() const {
    return message_->text();
}

void fenetre_couleurs::dire(const QString& texte, bool erreur) {
    QPalette p = message_->palette();
    // Errors show in dark red. Other messages use the window's own text colour, which undoes an
    // earlier red.
    p.setColor(QPalette::WindowText,
               erreur ? QColor(170, 0, 0) : palette().color(QPalette::WindowText));
    message_->setPalette(p);
    message_->setText(texte);
}

void fenetre_couleurs::accorder() {
    const habillage h = modele_.habillage_montre();
    const int n = modele_.nombre_fuseaux();
    // The palette buttons and lists are rebuilt only when the model's colours differ from the copy
    // last shown.
    if (h.palette != palette_montree_) accorder_palette();
    // Both views are rebuilt only when the habillage, the fuseau count or the profile points
    // differ from the copies. The copies are then updated, so repeated calls with an unchanged
    // model redraw nothing.
    if (!(h == habillage_montre_) || n != fuseaux_montres_ ||
        !(modele_.etat.points_profil == points_montres_)) {
        vue_3d_->montrer(modele_.etat.points_profil, n, h);
        vue_plat_->montrer(modele_.etat.points_profil, n, h);
        habillage_montre_ = h;
        fuseaux_montres_ = n;
        points_montres_ = modele_.etat.points_profil;
    }
    // The panel word takes an x only above one: 1 gives "1 panneau", 3 gives "3 panneaux".
    longueur_->setText("Longueur d'un fuseau : " + q(texte_cm(modele_.longueur_fuseau_cm())) +
                       " ; " + QString::number(h.nombre_panneaux()) + " panneau" +
                       (h.nombre_panneaux() > 1 ? "x" : "") + ", " + QString::number(n) +
                       " fuseaux.");
    // The field is left alone while it has focus, so a refresh never overwrites text the user is
    // still typing.
    if (!coutures_->hasFocus()) coutures_->setText(q(texte_coutures(h.coutures)));
}

void fenetre_couleurs::accorder_palette() {
    const std::vector<couleur_nommee>& palette = modele_.couleurs_ballon.palette;
    // Old buttons are taken out of the group and deleted before the new ones receive ids from 0
    // up.
    for (QPushButton* b : boutons_palette_) {
        groupe_palette_->removeButton(b);
        delete b;
    }
    boutons_palette_.clear();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto* b = new QPushButton(pastille(palette[i].rgb), q(palette[i].nom), this);
        b->setObjectName(QString("couleur_%1").arg(i + 1));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setToolTip(q(texte_rgb(palette[i].rgb)));
        groupe_palette_->addButton(b, static_cast<int>(i));
        // Three buttons per row: the colour at index 4 goes to row 1, column 1.
        grille_palette_->addWidget(b, static_cast<int>(i / 3), static_cast<int>(i % 3));
        boutons_palette_.push_back(b);
    }
    for (QComboBox* liste : couleurs_motif_) {
        const int avant = liste->currentIndex();
        // The blocker keeps clear and refill from emitting index changes while the list is
        // rebuilt.
        const QSignalBlocker bloque(liste);
        liste->clear();
        for (const couleur_nommee& c : palette) liste->addItem(pastille(c.rgb), q(c.nom));
        // Each list keeps its previous index if the palette still has it, or else falls back to
        // the last colour. A list that had no selection (-1) gets 0.
        liste->setCurrentIndex(std::clamp(avant, 0, static_cast<int>(palette.size()) - 1));
    }
    // Only on the first build, when no palette was shown yet, do the lists take their starting
    // colours. These are capped at the last index of a shorter palette: with two colours, the
    // start of 3 becomes 1.
    if (palette_montree_.empty())
        for (std::size_t k = 0; k < couleurs_motif_.size(); ++k)
            couleurs_motif_[k]->setCurrentIndex(
                std::min(couleurs_motif_depart[k], static_cast<int>(palette.size()) - 1));
    palette_montree_ = palette;
    // Reselects the current colour, pulled back into range when the palette shrank: courante_ 5 in
    // a palette of 4 becomes 3.
    choisir_couleur(std::clamp(courante_, 0, static_cast<int>(palette.size()) - 1));
}

void fenetre_couleurs::choisir_couleur(int indice) {
    const auto& palette = modele_.couleurs_ballon.palette;
    // An index outside the palette, such as -1, is ignored and leaves courante_ and the fields
    // unchanged.
    if (indice < 0 || static_cast<std::size_t>(indice) >= palette.size()) return;
    courante_ = indice;
    if (QAbstractButton* b = groupe_palette_->button(indice)) b->setChecked(true);
    nom_couleur_->setText(q(palette[static_cast<std::size_t>(indice)].nom));
    rgb_couleur_->setText(q(texte_rgb(palette[static_cast<std::size_t>(indice)].rgb)));
}

void fenetre_couleurs::apres(const std::string& erreur, const QString& fait) {
    // The model methods report failure as a non-empty string. In both cases accorder and
    // couleurs_changees follow, so the views and listeners refresh even after an error.
    if (!erreur.empty())
        dire(q(erreur), true);
    else
        dire(fait, false);
    accorder();
    emit couleurs_changees();
}

void fenetre_couleurs::peindre(std::size_t fuseau, std::size_t panneau,
                               Qt::KeyboardModifiers modificateurs) {
    using portee = nacelix::graphisme::portee_peinture;
    // Ctrl is tested first, so Ctrl+Shift paints the whole fuseau. Shift alone paints the same
    // panneau in every fuseau, and no modifier paints a single piece.
    const portee p = modificateurs & Qt::ControlModifier ? portee::fuseau
                     : modificateurs & Qt::ShiftModifier ? portee::rangee
                                                         : portee::piece;
    modele_.peindre(fuseau, panneau, courante_, p);
    // Indices are shown counting from 1: fuseau 0, panneau 2 reads "fuseau 1, panneau 3".
    const QString ou =
        p == portee::fuseau ? QString("le fuseau %1").arg(fuseau + 1)
        : p == portee::rangee
            ? QString("le panneau %1 de tous les fuseaux").arg(panneau + 1)
            : QString("la pièce du fuseau %1, panneau %2").arg(fuseau + 1).arg(panneau + 1);
    apres({}, ou + " en " +
                  q(modele_.couleurs_ballon.palette[static_cast<std::size_t>(courante_)].nom) +
                  ".");
}

void fenetre_couleurs::motif_change() {
    // The index is clamped to 0..4 before indexing tous_les_motifs, so a combo with no current
    // item (-1) uses the first motif.
    const auto m = tous_les_motifs[std::clamp(motif_->currentIndex(), 0, 4)];
    // uni takes exactly one colour. Every other motif takes two to four.
    const int min = m == motif::uni ? 1 : 2;
    const int max = m == motif::uni ? 1 : 4;
    {
        // Signals are blocked because setRange can move the value, and valueChanged is connected
        // back to motif_change.
        const QSignalBlocker bloque(nombre_couleurs_);
        nombre_couleurs_->setRange(min, max);
    }
    // Only the first value() lists are enabled: with 3 colours, lists 1 to 3 are on and list 4 is
    // off.
    for (std::size_t k = 0; k < couleurs_motif_.size(); ++k)
        couleurs_motif_[k]->setEnabled(static_cast<int>(k) < nombre_couleurs_->value());
}

void fenetre_couleurs::appliquer_motif() {
    const auto m = tous_les_motifs[std::clamp(motif_->currentIndex(), 0, 4)];
    std::vector<int> choix;
    // Collects the palette indices of the lists in use, in list order. Disabled lists are never
    // read.
    for (int k = 0; k < nombre_couleurs_->value(); ++k)
        choix.push_back(couleurs_motif_[static_cast<std::size_t>(k)]->currentIndex());
    modele_.appliquer_motif(m, choix);
    apres({}, "Motif « " + q(std::string(nom_motif(m))) + " » appliqué.");
}

void fenetre_couleurs::poser_coutures() {
    const coutures_calculees lues = lire_coutures(coutures_->text().toStdString());
    // A parse error is shown without touching the model and without apres, so no couleurs_changees
    // is emitted.
    if (!lues.erreur.empty()) {
        dire(q(lues.erreur), true);
        return;
    }
    const std::string e = modele_.poser_coutures(lues.coutures);
    // Focus is dropped before apres, because accorder skips a focused field. It can then rewrite
    // the field with texte_coutures of the coutures now in the model.
    coutures_->clearFocus();
    apres(e, "Coutures posées.");
}

void fenetre_couleurs::panneaux_egaux() {
    // The success text is built even if the model refuses. In that case apres shows the error
    // instead.
    apres(modele_.poser_panneaux_egaux(panneaux_->value()),
          QString("%1 panneaux de même longueur.").arg(panneaux_->value()));
}

void fenetre_couleurs::panneaux_longueur_max() {
    const std::string e = modele_.poser_panneaux_longueur_max(longueur_max_->value());
    // The count is read after the model call, so the message gives the number of panneaux just
    // set.
    apres(e, QString("%1 panneaux d'au plus %2.")
                 .arg(modele_.habillage_montre().nombre_panneaux())
                 .arg(q(texte_cm(longueur_max_->value()))));
}

void fenetre_couleurs::ajouter_couleur() {
    // Text that does not read as #rrggbb leaves the model untouched. The name is only trimmed
    // before it reaches the model.
    const auto rgb = lire_rgb(rgb_couleur_->text().trimmed().toStdString());
    if (!rgb) {
        dire("Couleur « " + rgb_couleur_->text() + " » : écrivez-la #rrggbb.", true);
        return;
    }
    const std::string e =
        modele_.ajouter_couleur({nom_couleur_->text().trimmed().toStdString(), *rgb});
    // The model appends the new colour, so on success it becomes the current one as the palette's
    // last index.
    if (e.empty()) courante_ = static_cast<int>(modele_.couleurs_ballon.palette.size()) - 1;
    apres(e, "Couleur ajoutée.");
}

void fenetre_couleurs::modifier_couleur() {
    const auto rgb = lire_rgb(rgb_couleur_->text().trimmed().toStdString());
    if (!rgb) {
        dire("Couleur « " + rgb_couleur_->text() + " » : écrivez-la #rrggbb.", true);
        return;
    }
    apres(modele_.modifier_couleur(static_cast<std::size_t>(courante_),
                                   {nom_couleur_->text().trimmed().toStdString(), *rgb}),
          "Couleur modifiée.");
}

void fenetre_couleurs::retirer_couleur() {
    const std::string e = modele_.retirer_couleur(static_cast<std::size_t>(courante_));
    // After a removal the previous colour becomes current. Removing colour 0 keeps 0.
    if (e.empty()) courante_ = std::max(0, courante_ - 1);
    apres(e, "Couleur retirée ; ses pièces prennent la première couleur.");
}

void fenetre_couleurs::choisir_rgb() {
    const auto actuelle = lire_rgb(rgb_couleur_->text().trimmed().toStdString());
    // The picker starts from the colour in the field, or from white when the field does not parse.
    const QColor depart = actuelle ? QColor(actuelle->r, actuelle->g, actuelle->b) : Qt::white;
    const QColor c =
        QColorDialog::getColor(depart, this, "Couleur", QColorDialog::DontUseNativeDialog);
    // A cancelled picker returns an invalid colour, and the field is then left as it was.
    if (!c.isValid()) return;
    // Only the field changes. Modifier or Ajouter must still be pressed for the colour to reach
    // the model.
    rgb_couleur_->setText(
        q(texte_rgb({static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue())})));
}

nacelix::resultat fenetre_couleurs::exporter_png(const std::filesystem::path& chemin, QSize taille,
                                                 bool fond_transparent) const {
    const QImage image = vue_3d_->image(taille, fond_transparent);
    QByteArray octets;
    QBuffer tampon(&octets);
    // The image is encoded into memory first, so a failed encoding returns an error before any
    // file is written.
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG"))
        return {"Impossible d'enregistrer « " + nom_pour_message(chemin) +
                " » : image trop grande."};
    // The whole encoded byte array is handed to ecrire_fichier_atomique in a single call.
    return ecrire_fichier_atomique(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

void fenetre_couleurs::exporter() {
    // The dialog lives on the stack. Its child widgets are deleted with it when exporter returns.
    QDialog dialogue(this);
    dialogue.setObjectName("export_png");
    dialogue.setWindowTitle("Exporter la vue 3D");
    auto* largeur = new QSpinBox(&dialogue);
    largeur->setObjectName("largeur");
    largeur->setRange(64, 8000);
    largeur->setValue(1200);
    largeur->setSuffix(" px");
    auto* hauteur = new QSpinBox(&dialogue);
    hauteur->setObjectName("hauteur");
    hauteur->setRange(64, 8000);
    hauteur->setValue(1200);
    hauteur->setSuffix(" px");
    auto* transparent = new QCheckBox("Fond transparent", &dialogue);
    transparent->setObjectName("fond_transparent");
    transparent->setChecked(true);
    auto* fichier = new QLineEdit("FICHIERS/ballon.png", &dialogue);
    fichier->setObjectName("fichier");
    auto* parcourir = bouton("Parcourir…", "parcourir", &dialogue);
    // The lambda captures dialogue and fichier by reference. It can only run during exec, while
    // both are still alive.
    connect(parcourir, &QPushButton::clicked, &dialogue, [&] {
        const QString choisi = QFileDialog::getSaveFileName(&dialogue, "Image PNG", fichier->text(),
                                                            "Images PNG (*.png)", nullptr,
                                                            QFileDialog::DontUseNativeDialog);
        if (!choisi.isEmpty()) fichier->setText(choisi);
    });
    auto* ligne_fichier = new QHBoxLayout;
    ligne_fichier->addWidget(fichier, 1);
    ligne_fichier->addWidget(parcourir);
    auto* boutons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogue);
    boutons->button(QDialogButtonBox::Ok)->setText("Enregistrer");
    boutons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    connect(boutons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    auto* formulaire = new QFormLayout(&dialogue);
    formulaire->addRow("Largeur :", largeur);
    formulaire->addRow("Hauteur :", hauteur);
    formulaire->addRow("", transparent);
    formulaire->addRow("Fichier :", ligne_fichier);
    formulaire->addRow(boutons);
    if (dialogue.exec() != QDialog::Accepted) return;
    QString nom = fichier->text().trimmed();
    // The extension check ignores case: "ballon.PNG" is kept as is, and "ballon" becomes
    // "ballon.png".
    if (!nom.endsWith(".png", Qt::CaseInsensitive)) nom += ".png";
    const auto chemin = resoudre_chemin(nom.toStdString());
    const resultat r =
        exporter_png(chemin, {largeur->value(), hauteur->value()}, transparent->isChecked());
    // The message gives the name as typed plus any added extension, not the path returned by
    // resoudre_chemin.
    if (r)
        dire("Image enregistrée : " + nom +
                 QString(" (%1 × %2 px).").arg(largeur->value()).arg(hauteur->value()),
             false);
    else
        dire(q(r.erreur), true);
}

}  // namespace nacelix::fenetres
