// Disposition de la fenêtre de conception : chaque étiquette, champ, case,
// bouton et l'image du verdict, aux positions en unités de dessin (15 par
// pixel), avec leurs polices, couleurs, alignements et ordre de tabulation.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "fenetres/fenetre_graphisme.h"
#include "fenetres/peinture_etiquettes.h"
#include "fenetres/polices.h"
#include "fenetres/style_champs.h"
#include "fenetres/zone_dessin.h"
#include "graphisme/graphisme.h"

namespace nacelix::fenetres {
namespace {

// Rectangle kept in drawing units in the tables below. It is turned into pixels only when a widget
// is placed, so every table uses the same coarse unit grid.
struct position {
    int gauche, haut, largeur, hauteur;  // unités de dessin
};

// Divides each of the four values by unites_par_pixel and truncates toward zero. With 15 units per
// pixel, as the heading says, the field box {2520, 7560, 855, 285} becomes x 168, y 504, 57 by 19
// pixels.
QRect en_pixels(position p) {
    const auto px = [](int u) { return static_cast<int>(u / unites_par_pixel); };
    return QRect(px(p.gauche), px(p.haut), px(p.largeur), px(p.hauteur));
}

// Lets styler choose how a label is aligned, what font and colours it gets, and whether it is
// fitted. Only ordinaire and droite are shrunk to fit their box.
enum class style_etiquette { ordinaire, droite, titre, aide, test_vol };

// Each entry becomes one QLabel in construire_controles, in table order. nom becomes the widget's
// object name and texte is read as UTF-8.
struct disposition_etiquette {
    const char* nom;
    const char* texte;
    position pos;
    style_etiquette style;
};

constexpr disposition_etiquette etiquettes[] = {
    {"profil_nom", "Profil de la montgolfière", {240, 240, 4335, 735}, style_etiquette::titre},
    {"fuseau_nom", "Allure d'un fuseau", {9840, 240, 3255, 615}, style_etiquette::titre},
    {"hauteur_fuseau_text",
     "Hauteur fuseau (cm)",
     {9840, 6000, 2295, 375},
     style_etiquette::ordinaire},
    {"largeur_max_fuseau_text",
     "Largeur maximale (cm)",
     {12960, 6000, 2055, 375},
     style_etiquette::droite},
    {"info_nom", "Informations diverses", {240, 7080, 2655, 255}, style_etiquette::titre},
    {"hauteur_text",
     "Hauteur de la montgolfière (m)",
     {360, 7560, 2175, 255},
     style_etiquette::ordinaire},
    {"volume_text",
     "Volume de l'enveloppe (m3)",
     {360, 8280, 2175, 255},
     style_etiquette::ordinaire},
    {"surface_text",
     "Surface de l'enveloppe (m2)",
     {360, 8880, 2175, 255},
     style_etiquette::ordinaire},
    {"Label1", "AIDE : Appuyer sur F1", {360, 10200, 3135, 255}, style_etiquette::aide},
    {"temp_int_text",
     "Température de l'air à l'intérieur de la montgolfière (°C)",
     {4080, 7440, 2295, 495},
     style_etiquette::ordinaire},
    {"densite_vol_int_text",
     "Densité volumique de l'air à l'intérieur du ballon (kg/m3)",
     {4200, 8040, 1695, 615},
     style_etiquette::ordinaire},
    {"temp_ext_text",
     "Température de l'air à l'extérieur de la montgolfière (°C)",
     {4080, 9000, 2295, 495},
     style_etiquette::ordinaire},
    {"densite_vol_ext_text",
     "Densité volumique de l'air à l'extérieur du ballon (kg/m3)",
     {4080, 9480, 1695, 615},
     style_etiquette::ordinaire},
    {"densite_surf_text",
     "Densité surfacique de la toile (g/m2)",
     {7920, 7200, 1455, 495},
     style_etiquette::ordinaire},
    {"masse_toile_text",
     "Masse de la toile (g)",
     {7800, 8040, 1575, 255},
     style_etiquette::ordinaire},
    {"charge_utile_text", "Charge utile (g)", {7920, 9000, 1215, 255}, style_etiquette::ordinaire},
    {"nbr_fuseaux_text", "Nombre de fuseaux", {12600, 7080, 1455, 255}, style_etiquette::ordinaire},
    {"test_vol", "Test vol", {12720, 10080, 1215, 375}, style_etiquette::test_vol},
};

// champ is a member pointer that names which champ_texte of the graphisme model the line edit is
// bound to, so one loop binds every field through modele_.*d.champ. tabulation is a rank, not a
// position: only its order against the other ranks counts.
struct disposition_champ {
    const char* nom;
    champ_texte graphisme::*champ;
    position pos;
    int tabulation;
};

// The tab ranks here, in cases and in boutons are all different, so sorting them gives one
// definite order. The lowest, 3, puts surface first and makes it premier_focus_.
const disposition_champ champs[] = {
    {"hauteur_fuseau", &graphisme::hauteur_fuseau, {10200, 6360, 855, 285}, 37},
    {"largeur_max_fuseau", &graphisme::largeur_max_fuseau, {14160, 6360, 855, 285}, 36},
    {"hauteur", &graphisme::hauteur, {2520, 7560, 855, 285}, 9},
    {"volume", &graphisme::volume, {2520, 8280, 855, 285}, 4},
    {"surface", &graphisme::surface, {2520, 8880, 855, 285}, 3},
    {"temp_int", &graphisme::temp_int, {6480, 7560, 855, 285}, 16},
    {"densite_int_vol", &graphisme::densite_int_vol, {6480, 8160, 855, 285}, 19},
    {"temp_ext", &graphisme::temp_ext, {6480, 9000, 855, 285}, 33},
    {"densite_ext_vol", &graphisme::densite_ext_vol, {6480, 9600, 855, 285}, 21},
    {"densite_surf", &graphisme::densite_surf, {9600, 7320, 855, 285}, 13},
    {"masse_toile", &graphisme::masse_toile, {9600, 8040, 855, 285}, 39},
    {"charge_utile", &graphisme::charge_utile, {9600, 8880, 855, 285}, 18},
    {"nbr_fuseaux", &graphisme::nbr_fuseaux, {14280, 7080, 345, 285}, 22},
};

// Same shape as disposition_champ, for the lock check boxes bound to case_a_cocher members of the
// model.
struct disposition_case {
    const char* nom;
    case_a_cocher graphisme::*boite;
    position pos;
    int tabulation;
};

const disposition_case cases[] = {
    {"verrou_int", &graphisme::verrou_int, {3840, 7560, 195, 195}, 28},
    {"verrou_ext", &graphisme::verrou_ext, {3840, 9120, 195, 195}, 30},
    {"verrou_densite_toile", &graphisme::verrou_densite_toile, {7560, 7320, 195, 195}, 27},
    {"verrou_charge_utile", &graphisme::verrou_charge_utile, {7560, 9000, 195, 195}, 29},
};

// Buttons carry no model member. construire_controles dispatches their click by nom, so renaming
// an entry here changes what the button does.
struct disposition_bouton {
    const char* nom;
    const char* texte;
    position pos;
    int tabulation;
};

constexpr disposition_bouton boutons[] = {
    {"reinit", "Valeurs par défaut", {7800, 9960, 2415, 495}, 31},
    {"load", "Charger une forme", {11400, 7680, 2775, 495}, 11},
    {"save", "Sauvegarder la forme", {11400, 8400, 2775, 495}, 12},
    {"infos_completes", "Informations complètes", {11400, 9120, 2775, 495}, 40},
};

// Kept apart from the label table because the verdict image is held in image_test_vol_ and gets a
// tool tip instead of text.
constexpr position position_image_test_vol{14160, 9960, 615, 615};

// La police voisine est un peu plus large que l'originale : une étiquette
// dont le texte déborderait de sa boîte prend un corps légèrement plus petit.
void ajuster_au_cadre(QLabel* e) {
    QFont f = e->font();
    // The box is as wide as the label but 10000 pixels tall. Word wrapping therefore follows the
    // real width, and the measured height can then be compared with the label's own height.
    const QRect cadre(0, 0, e->width(), 10000);
    const auto tient = [&](const QFont& essai) {
        const QRect r = QFontMetrics(essai).boundingRect(cadre, Qt::TextWordWrap, e->text());
        return r.width() <= e->width() && r.height() <= e->height();
    };
    while (!tient(f) && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.25);
    // Sets a font only when it changed. A label that already fits therefore gets no explicit font
    // and keeps following its parent's.
    if (f != e->font()) e->setFont(f);
}

// Needs the label's final size, because ajuster_au_cadre measures against width and height;
// construire_controles calls setGeometry before styler. Titles, help and test_vol get fixed fonts
// and are never fitted.
void styler(QLabel* e, style_etiquette style) {
    // Une étiquette commence en haut à gauche et coupe ses lignes aux mots.
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    e->setWordWrap(true);
    switch (style) {
        case style_etiquette::ordinaire:
            ajuster_au_cadre(e);
            break;
        case style_etiquette::droite:
            e->setAlignment(Qt::AlignRight | Qt::AlignTop);
            ajuster_au_cadre(e);
            break;
        case style_etiquette::titre:
            e->setFont(police("Monotype Corsiva", 12, true, true));
            break;
        case style_etiquette::aide: {
            e->setFont(police("MS Sans Serif", 9.75, true));
            e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // A QLabel paints its Window colour only with auto-fill on, so without this the dark
            // background would not show.
            e->setAutoFillBackground(true);
            QPalette p = e->palette();
            p.setColor(QPalette::Window, QColor(64, 64, 64));
            p.setColor(QPalette::WindowText, QColor(224, 224, 224));
            e->setPalette(p);
            break;
        }
        case style_etiquette::test_vol:
            e->setFont(police("Comic Sans MS", 14.25, true));
            break;
    }
}

}  // namespace

// Builds the labels, then the fields, boxes and buttons, then the verdict image. Next it installs
// the event filter and finally chains the tab order. The filter and the tab order both need every
// control to exist already.
void fenetre_graphisme::construire_controles() {
    // La surface de dessin d'abord : tous les contrôles passent par-dessus.
    zone_ = new zone_dessin(modele_, surface_);
    zone_->setGeometry(surface_->rect());

    for (const disposition_etiquette& d : etiquettes) {
        auto* e = new QLabel(QString::fromUtf8(d.texte), surface_);
        e->setObjectName(d.nom);
        e->setGeometry(en_pixels(d.pos));
        styler(e, d.style);
        repeindre_seulement_le_texte(e);
    }

    // Holds each focusable control with its rank. Labels are never added, so Tab skips them.
    std::vector<std::pair<int, QWidget*>> ordre;
    champs_.reserve(std::size(champs));
    // Détruit après les champs, qui sont ceux de la surface.
    auto* style = new style_champs;
    // setStyle leaves ownership of the style with the caller, hence the explicit parent.
    style->setParent(this);
    for (const disposition_champ& d : champs) {
        auto* w = new QLineEdit(surface_);
        w->setStyle(style);
        w->setObjectName(d.nom);
        w->setGeometry(en_pixels(d.pos));
        w->setAlignment(Qt::AlignRight);
        lier_champ(modele_.*d.champ, w);
        ordre.emplace_back(d.tabulation, w);
    }
    for (const disposition_case& d : cases) {
        auto* w = new QCheckBox(surface_);
        w->setObjectName(d.nom);
        w->setGeometry(en_pixels(d.pos));
        lier_case(modele_.*d.boite, w);
        ordre.emplace_back(d.tabulation, w);
    }
    for (const disposition_bouton& d : boutons) {
        auto* w = new QPushButton(QString::fromUtf8(d.texte), surface_);
        w->setObjectName(d.nom);
        w->setGeometry(en_pixels(d.pos));
        w->setFont(police("Comic Sans MS", 12));
        // Keeps the button from becoming a default that Enter would press.
        w->setAutoDefault(false);
        ordre.emplace_back(d.tabulation, w);
        // The name is compared at click time. Any name other than reinit, load and save, here
        // infos_completes, emits demande_informations.
        const QString nom = d.nom;
        connect(w, &QPushButton::clicked, this, [this, nom] {
            lacher_point();
            if (nom == "reinit") {
                modele_.reinit_Click();
                // reinit changes the model directly, so actualiser is needed to show the new
                // values. The other three only emit signals and leave the work to whoever is
                // connected.
                actualiser();
            } else if (nom == "load") {
                emit demande_chargement();
            } else if (nom == "save") {
                emit demande_sauvegarde();
            } else {
                emit demande_informations();
            }
        });
    }

    image_test_vol_ = new QLabel(surface_);
    image_test_vol_->setObjectName("image_test_vol");
    image_test_vol_->setGeometry(en_pixels(position_image_test_vol));
    image_test_vol_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image_test_vol_->setToolTip("Cliquez pour calculer la grandeur du verrou ouvert");

    // Un clic sur n'importe quel contrôle lâche d'abord le point porté.
    for (QWidget* w : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != zone_) w->installEventFilter(this);

    std::sort(ordre.begin(), ordre.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Chains neighbours in rank order: n controls make n − 1 calls, and the last control's
    // successor is left to Qt.
    for (std::size_t i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1].second, ordre[i].second);
    // ordre cannot be empty, since the fixed tables always add fields, boxes and buttons.
    premier_focus_ = ordre.front().second;
}

}  // namespace nacelix::fenetres
