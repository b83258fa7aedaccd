/*
 * Builds the welcome window: a fixed-size navy client area holding the main image, the logo, three
 * credit labels and the « Entrer » and « Quitter » buttons, under a menu bar with « A Propos » and
 * an « Aide » menu. The buttons and the « A Propos » action are wired straight to the class's own
 * signals, so the window takes no decision itself and the listener of entrer_Click, quitter_Click
 * and a_propos_Click acts. The F1 action opens the guide through montrer_aide, which keeps that
 * window in aide_ so it can be reused. Return or Enter reaching the window clicks « Entrer ».
 */
#include "fenetres/accueil.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "fenetres/guide.h"
#include "fenetres/images.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"
#include "fenetres/style.h"
#include "guide/guide.h"

namespace nacelix::fenetres {
namespace {

// Creates a label owned by parent and sets its font, text colour and geometry. The palette is
// copied, changed and set back, so the colour applies to this label only. The label is returned so
// the caller can chain setObjectName.
QLabel* texte(QWidget* parent, const QString& contenu, const QFont& police, const QColor& couleur,
              const QRect& cadre) {
    auto* l = new QLabel(contenu, parent);
    l->setFont(police);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    l->setGeometry(cadre);
    return l;
}

}  // namespace

accueil::accueil(QWidget* parent) : QMainWindow(parent) {
    setObjectName("accueil");
    setWindowTitle("Nacelix");
    setWindowIcon(icone_fenetre());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    QAction* a_propos = menuBar()->addAction("A Propos");
    a_propos->setObjectName("a_propos");
    connect(a_propos, &QAction::triggered, this, &accueil::a_propos_Click);
    QMenu* menu_aide = menuBar()->addMenu("&Aide");
    menu_aide->setObjectName("menu_aide");
    QAction* aide = menu_aide->addAction("Aide F1");
    aide->setObjectName("action_aide");
    aide->setShortcut(QKeySequence(Qt::Key_F1));
    aide->setShortcutContext(Qt::WindowShortcut);
    // Le guide s'ouvre sur son sommaire.
    connect(aide, &QAction::triggered, this,
            [this] { montrer_aide(this, aide_, page_accueil_guide); });
    // Les textes de l'accueil sont pré-rendus (textes_rendus.h) : avec le style
    // des fenêtres, la barre de menus ne charge pas sa police pour les mesurer.
    if (accepte_icone_texte_de_menu(style()))
        for (QAction* action : {a_propos, menu_aide->menuAction()})
            action->setIcon(icone_texte_de_menu());

    auto* client = new QWidget(this);
    // The client size is given in the units that px converts. With the SetFixedSize constraint
    // below, the window is exactly this area plus the menu bar.
    client->setFixedSize(px(12240), px(10065));
    colorer_fond(*client, bleu_marine);
    setCentralWidget(client);
    // La fenêtre épouse sa zone cliente et son menu ; l'utilisateur ne la redimensionne pas.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* image = new QLabel(client);
    image->setObjectName("image");
    // rect_unites takes the same units: the image fills the top, and the credits and buttons start
    // below it at 8040 to 8100.
    image->setGeometry(rect_unites(120, 120, 12000, 7770));
    // The pixmap is rendered at the label's size times the device pixel ratio, so the geometry
    // must be set first; otherwise the image would be drawn at the label's default size.
    image->setPixmap(image_vectorielle("accueil.svg", image->size(), devicePixelRatioF()));

    auto* logo = new QLabel(client);
    logo->setObjectName("logo_vardo_accueil");
    logo->setGeometry(rect_unites(7920, 8040, 2145, 1395));
    logo->setPixmap(image_vectorielle("logo.svg", logo->size(), devicePixelRatioF()));

    // Crédits et contact, à gauche du logo, sous l'image.
    const QColor blanc(255, 255, 255), gris(192, 192, 192);
    texte(client, "Nacelix : conception de mini-montgolfières",
          police("Comic Sans MS", 14.25, true), blanc, rect_unites(120, 8100, 7680, 420))
        ->setObjectName("credit_1");
    texte(client, "Profil, fuseaux à découper, test de vol et rapport complet",
          police("Comic Sans MS", 11.25, true), blanc, rect_unites(120, 8580, 7680, 360))
        ->setObjectName("credit_2");
    texte(client, "Mode d'emploi : touche F1, le guide de l'utilisateur",
          police("Comic Sans MS", 12), gris, rect_unites(120, 9300, 7680, 360))
        ->setObjectName("contact");

    const QFont police_boutons = police("Book Antiqua", 26.25, true);
    entrer_ = new QPushButton("Entrer", client);
    entrer_->setObjectName("entrer");
    entrer_->setGeometry(rect_unites(10200, 8040, 1935, 735));
    entrer_->setFont(police_boutons);
    auto* quitter = new QPushButton("Quitter", client);
    quitter->setObjectName("quitter");
    quitter->setGeometry(rect_unites(10200, 9120, 1935, 735));
    quitter->setFont(police_boutons);
    // Entrée presse le bouton qui a le focus, « Entrer » sinon (bouton par défaut).
    entrer_->setAutoDefault(true);
    entrer_->setDefault(true);
    quitter->setAutoDefault(true);
    // Tab goes from « Entrer » to « Quitter ». Focus starts on « Entrer », so the first Return
    // acts on it.
    setTabOrder(entrer_, quitter);
    entrer_->setFocus();

    connect(entrer_, &QPushButton::clicked, this, &accueil::entrer_Click);
    connect(quitter, &QPushButton::clicked, this, &accueil::quitter_Click);
    // Activating the layout now applies the fixed size before centring, which depends on the
    // window's final size.
    layout()->activate();
    centrer_sur_ecran(*this);
}

// Only key presses that no child widget accepted reach here. Return and keypad Enter click «
// Entrer », and every other key keeps QMainWindow's handling.
void accueil::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        entrer_->click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

}  // namespace nacelix::fenetres
