// Fenêtre de conception : cycle de vie, transmission des événements au modèle
// et remise en accord des widgets. Aucune règle de conception ici.
#include "fenetres/fenetre_graphisme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "fenetres/aide.h"
#include "fenetres/conditions_vol.h"
#include "fenetres/dialogue_gabarit.h"
#include "fenetres/fenetre_couleurs.h"
#include "fenetres/guide.h"
#include "fenetres/images.h"
#include "fenetres/zone_dessin.h"
#include "gabarit/gabarit.h"
#include "graphisme/graphisme.h"
#include "graphisme/instantane.h"
#include "guide/guide.h"
#include "profil/fichiers.h"

namespace nacelix::fenetres {
namespace {

// Zone cliente : 15240 × 11010 unités de dessin.
constexpr int largeur_client = 1016;
constexpr int hauteur_client = 734;
constexpr int taille_icone = 32;
const QColor orange_alerte(255, 140, 0);

QColor qcouleur(couleur c) {
    return QColor(c.r, c.g, c.b);
}

// Le modèle compte les positions du curseur en caractères, Qt en unités UTF-16.
int en_caracteres(const QString& texte, int position) {
    return static_cast<int>(QStringView(texte).left(position).toUcs4().size());
}
int en_unites_qt(const QString& texte, int caracteres) {
    int i = 0;
    for (int c = 0; c < caracteres && i < texte.size(); ++c)
        i += texte.at(i).isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
    return i;
}

// Image de l'icône la plus proche de 32 × 32 d'un fichier ; nulle s'il
// manque ou ne se lit pas.
QImage lire_icone(const QString& chemin) {
    QImageReader lecteur(chemin);
    QImage meilleure;
    const int nombre = std::max(1, lecteur.imageCount());
    for (int i = 0; i < nombre; ++i) {
        if (i > 0 && !lecteur.jumpToImage(i)) break;
        const QImage image = lecteur.read();
        if (image.isNull()) break;
        if (meilleure.isNull() ||
            std::abs(image.width() - taille_icone) < std::abs(meilleure.width() - taille_icone))
            meilleure = image;
    }
    return meilleure;
}

// Remplaçant d'une icône absente : un cadre avec le nom du fichier (« oui », « non »).
QImage remplacant_icone(const QString& chemin, const QFont& police) {
    QImage image(taille_icone, taille_icone, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, taille_icone - 1, taille_icone - 1);
    p.setPen(Qt::black);
    p.setFont(police);
    p.drawText(image.rect(), Qt::AlignCenter, QFileInfo(chemin).completeBaseName());
    return image;
}

// Un texte plus large que son champ y prend un corps plus petit, pour être
// montré en entier : la place est celle que QLineEdit laisse au texte (cadre
// du style, 2 pixels de marge de chaque côté, 1 pour le curseur).
void ajuster_police(QLineEdit* w) {
    QStyleOptionFrame option;
    option.initFrom(w);
    option.rect = w->contentsRect();
    option.lineWidth =
        w->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const int place =
        w->style()->subElementRect(QStyle::SE_LineEditContents, &option, w).width() - 2 * 2 - 1;
    const QFont normale = w->parentWidget()->font();
    QFont f = normale;
    while (QFontMetricsF(f).horizontalAdvance(w->text()) > place && f.pointSizeF() > 4)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    if (f == normale) {
        if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
    } else if (f != w->font()) {
        w->setFont(f);
    }
}

// Ctrl+Z, Ctrl+Maj+Z, Ctrl+Y : touches d'annulation de la conception.
bool touche_d_historique(const QKeyEvent* e) {
    return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
           e->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
           e->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

}  // namespace

fenetre_graphisme::fenetre_graphisme(nacelix::graphisme& modele, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      modele_(modele) {
    setObjectName("graphisme");
    setWindowTitle("Nacelix - Elaboration d'un profil, des fuseaux et test d'aptitude au vol");
    setWindowIcon(icone_fenetre());
    setFont(QFont("MS Sans Serif", 8));

    // La surface de la disposition : 15240 × 11010 unités, fond gris clair.
    surface_ = new QWidget(this);
    surface_->setObjectName("surface");
    surface_->setFixedSize(largeur_client, hauteur_client);
    QPalette p = surface_->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    surface_->setPalette(p);
    surface_->setAutoFillBackground(true);
    setCentralWidget(surface_);

    construire_controles();
    construire_menus();
    // À droite de la barre d'état : les conditions de vol (altitude, alerte de
    // température) quand il y a quelque chose à en dire, puis la marge de portance.
    texte_conditions_ = new QLabel(this);
    texte_conditions_->setObjectName("texte_conditions");
    statusBar()->addPermanentWidget(texte_conditions_);
    marge_ = new QLabel(this);
    marge_->setObjectName("marge_vol");
    statusBar()->addPermanentWidget(marge_);
    statusBar()->setSizeGripEnabled(false);
    // Réduire et restaurer, jamais agrandir ni redimensionner : la fenêtre
    // épouse sa surface, ses menus et sa barre d'état.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(zone_, &zone_dessin::souris_traitee, this, &fenetre_graphisme::actualiser);
    // Montrés une fois les widgets remis en accord, pas au milieu d'un calcul.
    modele_.message = [this](const std::string& texte) {
        messages_en_attente_ << QString::fromStdString(texte);
    };
    modele_.avertissement = [this](const std::string& texte) {
        avertissements_en_attente_ << QString::fromStdString(texte);
    };
    modele_.information = [this](const std::string& texte) {
        informations_en_attente_ << QString::fromStdString(texte);
    };
    // L'altitude et le matériau des lancements précédents, avant toute ouverture.
    conditions_vol::restaurer(modele_);
    conditions_montrees_ = {modele_.altitude, modele_.materiau_choisi};
}

fenetre_graphisme::~fenetre_graphisme() {
    // Un champ qui perd le focus pendant la destruction émet encore ses signaux :
    // la fenêtre n'est plus là pour les recevoir.
    for (const liaison_champ& l : champs_) disconnect(l.widget, nullptr, this, nullptr);
    modele_.message = nullptr;
    modele_.avertissement = nullptr;
    modele_.information = nullptr;
}

void fenetre_graphisme::construire_menus() {
    const auto ajouter = [this](QMenu* menu, const char* nom, const QString& texte,
                                const QList<QKeySequence>& touches, auto faire) {
        QAction* a = menu->addAction(texte);
        a->setObjectName(nom);
        a->setShortcuts(touches);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, faire);
        return a;
    };
    const auto commande = [this](void (fenetre_graphisme::*signal)()) {
        return [this, signal] {
            lacher_point();
            emit(this->*signal)();
        };
    };

    QMenu* fichier = menuBar()->addMenu("&Fichier");
    fichier->setObjectName("menu_fichier");
    ajouter(fichier, "action_charger", "Charger une forme…", {QKeySequence::Open},
            commande(&fenetre_graphisme::demande_chargement));
    ajouter(fichier, "action_sauvegarder", "Sauvegarder la forme…", {QKeySequence::Save},
            commande(&fenetre_graphisme::demande_sauvegarde));
    fichier->addSeparator();
    ajouter(fichier, "action_informations", "Informations complètes…", {},
            commande(&fenetre_graphisme::demande_informations));
    ajouter(fichier, "action_gabarit", "Gabarit du fuseau…", {}, [this] { ouvrir_gabarit(); });
    action_plan_coupe_ = ajouter(fichier, "action_plan_coupe", "Plan de coupe…", {},
                                 commande(&fenetre_graphisme::demande_plan_coupe));
    action_plan_coupe_->setEnabled(false);
    fichier->addSeparator();
    ajouter(fichier, "action_fermer", "Fermer", {QKeySequence::Close}, [this] { close(); });

    QMenu* edition = menuBar()->addMenu("É&dition");
    edition->setObjectName("menu_edition");
    action_annuler_ = ajouter(edition, "action_annuler", "Annuler",
                              {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { annuler(); });
    action_retablir_ = ajouter(
        edition, "action_retablir", "Rétablir",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] { retablir(); });
    edition->addSeparator();
    ajouter(edition, "action_valeurs_defaut", "Valeurs par défaut", {}, [this] {
        modele_.reinit_Click();
        actualiser();
    });

    QMenu* conception = menuBar()->addMenu("&Conception");
    conception->setObjectName("menu_conception");
    action_conditions_vol_ =
        ajouter(conception, "action_conditions_vol", "Conditions de vol…", {}, [this] {
            lacher_point();
            ouvrir_conditions_vol();
        });
    ajouter(conception, "action_couleurs", "Couleurs et panneaux…", {}, [this] {
        lacher_point();
        ouvrir_couleurs();
    });
    ajouter(conception, "action_calculer_verrou", "Calculer la grandeur ouverte",
            {QKeySequence(Qt::Key_F5)}, [this] { calculer_verrou(); });

    QMenu* aide = menuBar()->addMenu("&Aide");
    aide->setObjectName("menu_aide");
    ajouter(aide, "action_aide", "Aide F1", {QKeySequence(Qt::Key_F1)}, [this] { montrer_aide(); });
    ajouter(aide, "action_apropos", "À propos", {}, commande(&fenetre_graphisme::demande_apropos));

    // Échap n'est dans aucun menu : il repose le point porté là où il a été pris.
    auto* echap = new QAction(this);
    echap->setObjectName("action_echap");
    echap->setShortcut(QKeySequence(Qt::Key_Escape));
    echap->setShortcutContext(Qt::WindowShortcut);
    connect(echap, &QAction::triggered, this, &fenetre_graphisme::echapper);
    addAction(echap);

    // Un clic dans les menus lâche d'abord le point porté.
    menuBar()->installEventFilter(this);
    accorder_commandes();
}

void fenetre_graphisme::lier_champ(nacelix::champ_texte& champ, QLineEdit* widget) {
    const std::size_t i = champs_.size();
    champs_.push_back({&champ, widget});
    // Frappe ou collage : le texte va au modèle, qui le nettoie et le borne.
    connect(widget, &QLineEdit::textEdited, this, [this, i](const QString& texte) {
        liaison_champ& l = champs_[i];
        modele_.saisir(*l.modele, texte.toStdString(),
                       en_caracteres(texte, l.widget->cursorPosition()));
        accorder_champ(l, true);
        // Le texte tapé que le modèle garde tel quel est lui aussi montré en entier.
        ajuster_police(l.widget);
        actualiser();
    });
    // Le champ quitté, la frappe suivante ouvre une nouvelle étape de l'historique.
    connect(widget, &QLineEdit::editingFinished, this, [this] { modele_.clore_saisie(); });
}

void fenetre_graphisme::lier_case(nacelix::case_a_cocher& boite, QCheckBox* widget) {
    cases_.push_back({&boite, widget});
    connect(widget, &QCheckBox::clicked, this, [this, &boite](bool coche) {
        modele_.cocher(boite, coche);
        actualiser();
    });
}

bool fenetre_graphisme::ouvrir_conception(std::int16_t numero_forme) {
    if (!modele_.fenetre_chargee()) {
        modele_.Form_Load();
        chargements_verdict_vus_ = -1;
        icone_montree_.reset();
        for (liaison_champ& l : champs_) l.curseur_accorde = -1;
    }
    if (!deja_montree_) {
        // Centrée à la première apparition ; ensuite, là où l'utilisateur l'a laissée.
        if (const QScreen* ecran = QGuiApplication::primaryScreen())
            move(ecran->availableGeometry().center() - rect().center());
    }
    const bool apparait = !isVisible();
    actualiser();
    show();
    raise();
    activateWindow();
    // À chaque apparition, le focus va au premier contrôle de l'ordre de tabulation.
    if (apparait && premier_focus_) premier_focus_->setFocus();
    deja_montree_ = true;
    statusBar()->clearMessage();

    const ouverture issue = modele_.Graphisme_Affich(numero_forme);
    if (!issue.message.empty()) messages_en_attente_.prepend(QString::fromStdString(issue.message));
    actualiser();
    if (!issue.ouverte) {
        close();
        return false;
    }
    return true;
}

void fenetre_graphisme::actualiser() {
    for (liaison_champ& l : champs_) accorder_champ(l, false);
    for (liaison_case& c : cases_) {
        if (c.widget->isChecked() == c.modele->coche()) continue;
        const QSignalBlocker bloque(c.widget);
        c.widget->setChecked(c.modele->coche());
    }
    accorder_verdict();
    accorder_commandes();
    zone_->repeindre_dessins();
    if (couleurs_) couleurs_->accorder();
    // Un fichier de conception lu (ouverture, chargement) a pu poser
    // l'altitude et le matériau : retenus et montrés comme après annuler.
    if (conditions_montrees_ != std::pair(modele_.altitude, modele_.materiau_choisi)) {
        accorder_conditions(conditions_montrees_.first, conditions_montrees_.second);
        conditions_montrees_ = {modele_.altitude, modele_.materiau_choisi};
    }

    // Les messages émis pendant l'action, la fenêtre une fois à jour.
    const QStringList informations = std::exchange(informations_en_attente_, {});
    const QStringList avertissements = std::exchange(avertissements_en_attente_, {});
    const QStringList messages = std::exchange(messages_en_attente_, {});
    for (const QString& i : informations) montrer_etat(i);
    for (const QString& a : avertissements) montrer_etat(a);
    for (const QString& m : messages + avertissements) montrer_message(m);
}

// Ne touche le widget que là où il diffère du modèle : un mouvement de souris
// réécrit souvent les mêmes textes.
void fenetre_graphisme::accorder_champ(liaison_champ& l, bool curseur_impose) {
    QLineEdit* w = l.widget;
    const champ_texte& m = *l.modele;
    const QSignalBlocker bloque(w);
    const QString texte = QString::fromStdString(m.texte());
    const bool texte_change = w->text() != texte;
    if (texte_change) {
        w->setText(texte);
        ajuster_police(w);
    }
    if (w->isEnabled() != m.actif) w->setEnabled(m.actif);
    if (w->isReadOnly() != m.lecture_seule) w->setReadOnly(m.lecture_seule);
    const QColor fond = qcouleur(m.fond);
    if (w->palette().color(QPalette::Active, QPalette::Base) != fond ||
        w->palette().color(QPalette::Disabled, QPalette::Base) != fond) {
        QPalette p = w->palette();
        // Le fond reste celui du modèle même grisé : seul le texte pâlit.
        for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(groupe, QPalette::Base, fond);
        w->setPalette(p);
    }
    if (m.alerte != l.alerte_montree) {
        if (!l.cadre_alerte) {
            // Un cadre posé autour du champ : son fond reste celui du modèle.
            l.cadre_alerte = new QFrame(w->parentWidget());
            l.cadre_alerte->setObjectName(w->objectName() + "_alerte");
            l.cadre_alerte->setFrameStyle(QFrame::Box | QFrame::Plain);
            l.cadre_alerte->setLineWidth(2);
            QPalette p = l.cadre_alerte->palette();
            p.setColor(QPalette::WindowText, orange_alerte);
            l.cadre_alerte->setPalette(p);
            l.cadre_alerte->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        l.cadre_alerte->setGeometry(w->geometry().adjusted(-2, -2, 2, 2));
        l.cadre_alerte->setVisible(m.alerte);
        l.cadre_alerte->raise();
        l.alerte_montree = m.alerte;
    }
    if (curseur_impose || texte_change || m.curseur() != l.curseur_accorde) {
        w->setCursorPosition(en_unites_qt(texte, m.curseur()));
        l.curseur_accorde = m.curseur();
    }
}

void fenetre_graphisme::accorder_verdict() {
    const QString marge = QString::fromStdString(modele_.marge_vol);
    if (marge_->text() != marge) marge_->setText(marge);
    const QString conditions = QString::fromStdString(modele_.texte_conditions());
    if (texte_conditions_->text() != conditions) texte_conditions_->setText(conditions);
    if (modele_.chargements_verdict == chargements_verdict_vus_) return;
    chargements_verdict_vus_ = modele_.chargements_verdict;
    if (modele_.image_test_vol.empty()) {
        image_test_vol_->clear();
        icone_montree_.reset();
        return;
    }
    // L'icône n'est relue que si le verdict change ou si son fichier a changé
    // (une date et une taille, sans lecture) ; une icône absente n'est pas une faute.
    const std::filesystem::path fichier = resoudre_chemin(modele_.image_test_vol);
    icone_montree montree{modele_.image_test_vol};
    std::error_code ec;
    montree.date = std::filesystem::last_write_time(fichier, ec);
    if (!ec) montree.taille = std::filesystem::file_size(fichier, ec);
    montree.presente = !ec;
    if (!montree.presente) montree.date = {}, montree.taille = 0;
    if (icone_montree_ == montree) return;
    const QString chemin = QFile::decodeName(fichier.c_str());
    QImage image = lire_icone(chemin);
    if (image.isNull()) image = remplacant_icone(chemin, font());
    image_test_vol_->setPixmap(QPixmap::fromImage(image));
    icone_montree_ = std::move(montree);
}

void fenetre_graphisme::accorder_commandes() {
    const historique& h = modele_.historique_conception();
    const bool porte = modele_.etat.point_selectionne != 0;
    // Un point porté se lâche puis s'annule : Annuler le remet où il a été pris.
    action_annuler_->setEnabled(modele_.conception_ouverte() && (h.peut_annuler() || porte));
    action_retablir_->setEnabled(modele_.conception_ouverte() && h.peut_retablir());
    const auto libelle = [](const char* verbe, const std::string& etape) {
        return etape.empty() ? QString(verbe)
                             : QString("%1 : %2").arg(verbe, QString::fromStdString(etape));
    };
    action_annuler_->setStatusTip(libelle("Annuler", h.libelle_annulation()));
    action_retablir_->setStatusTip(libelle("Rétablir", h.libelle_retablissement()));
}

void fenetre_graphisme::montrer_message(const QString& texte) {
    QMessageBox boite(QMessageBox::NoIcon, "Nacelix", texte, QMessageBox::Ok, this);
    boite.exec();
}

void fenetre_graphisme::montrer_etat(const QString& texte) {
    statusBar()->showMessage(texte);
}

void fenetre_graphisme::montrer_aide() {
    // Le guide de l'utilisateur ; sans lui, le fichier d'aide du dossier de
    // travail s'il existe, sinon l'aide courte intégrée.
    if (dossier_du_guide()) {
        fenetres::montrer_aide(this, aide_, "profil.html");
        return;
    }
    std::error_code ec;
    const std::filesystem::path fichier = resoudre_chemin(chemin_fichier_aide);
    // Le bureau reçoit le chemin absolu : il ne connaît pas notre dossier de travail.
    if (std::filesystem::is_regular_file(fichier, ec) &&
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFileInfo(QFile::decodeName(fichier.c_str())).absoluteFilePath())))
        return;
    fenetres::montrer_aide(this, aide_, page_accueil_guide);
}

void fenetre_graphisme::ouvrir_conditions_vol() {
    if (!conditions_) {
        conditions_ = new conditions_vol(modele_, this);
        conditions_->setWindowFlag(Qt::Dialog);
        connect(conditions_, &conditions_vol::conditions_changees, this,
                &fenetre_graphisme::actualiser);
    }
    conditions_->ouvrir();
}

void fenetre_graphisme::ouvrir_couleurs() {
    if (!couleurs_) {
        couleurs_ = new fenetre_couleurs(modele_, this);
        connect(couleurs_, &fenetre_couleurs::couleurs_changees, this,
                &fenetre_graphisme::actualiser);
        connect(couleurs_, &fenetre_couleurs::demande_annuler, this, &fenetre_graphisme::annuler);
        connect(couleurs_, &fenetre_couleurs::demande_retablir, this, &fenetre_graphisme::retablir);
    }
    couleurs_->ouvrir();
}

void fenetre_graphisme::lacher_point() {
    if (modele_.etat.point_selectionne == 0) return;
    modele_.lacher_point();
    actualiser();
}

void fenetre_graphisme::annuler() {
    const auto conditions = std::pair(modele_.altitude, modele_.materiau_choisi);
    if (modele_.annuler()) {
        montrer_etat("Annulé : " + QString::fromStdString(
                                       modele_.historique_conception().libelle_retablissement()));
        accorder_conditions(conditions.first, conditions.second);
    }
    actualiser();
}

void fenetre_graphisme::retablir() {
    const auto conditions = std::pair(modele_.altitude, modele_.materiau_choisi);
    if (modele_.retablir()) {
        montrer_etat("Rétabli : " +
                     QString::fromStdString(modele_.historique_conception().libelle_annulation()));
        accorder_conditions(conditions.first, conditions.second);
    }
    actualiser();
}

// L'altitude et le matériau remis par l'historique restent ceux des lancements
// suivants, et le dialogue des conditions les montre.
void fenetre_graphisme::accorder_conditions(double altitude,
                                            const std::optional<materiau>& materiau_avant) {
    if (modele_.altitude == altitude && modele_.materiau_choisi == materiau_avant) return;
    conditions_vol::memoriser(modele_);
    if (conditions_) conditions_->accorder();
}

void fenetre_graphisme::echapper() {
    if (modele_.etat.point_selectionne == 0) return;
    modele_.echapper();
    montrer_etat("Point reposé là où il a été pris.");
    actualiser();
}

void fenetre_graphisme::ouvrir_gabarit() {
    lacher_point();
    if (!gabarit_) gabarit_ = new dialogue_gabarit(this);
    // Le fuseau de la conception au moment de la commande, figé comme celui du
    // rapport, avec le nom de sa forme comme en ligne de commande.
    const instantane_conception i = instantane(modele_);
    gabarit_->ouvrir(fuseau_de(i, i.forme, date_du_jour()));
}

void fenetre_graphisme::calculer_verrou() {
    lacher_point();
    modele_.image_test_vol_Click();
    actualiser();
}

bool fenetre_graphisme::pousser_point(const QKeyEvent* e) {
    if (modele_.etat.point_selectionne == 0) return false;
    if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    // 1 cm par touche, 10 cm avec Maj.
    const int pas = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int droite = 0, haut = 0;
    switch (e->key()) {
        case Qt::Key_Left:
            droite = -pas;
            break;
        case Qt::Key_Right:
            droite = pas;
            break;
        case Qt::Key_Up:
            haut = pas;
            break;
        case Qt::Key_Down:
            haut = -pas;
            break;
        default:
            return false;
    }
    modele_.pousser_point(droite, haut);
    actualiser();
    return true;
}

void fenetre_graphisme::keyPressEvent(QKeyEvent* e) {
    if (pousser_point(e)) return;
    // Sans raccourci actif (fenêtre pas encore active), les touches arrivent ici.
    if (e->key() == Qt::Key_F1) {
        montrer_aide();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        echapper();
        return;
    }
    if (touche_d_historique(e)) {
        if (e->matches(QKeySequence::Undo))
            annuler();
        else
            retablir();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool fenetre_graphisme::eventFilter(QObject* objet, QEvent* e) {
    if (objet == image_test_vol_ && e->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(e);
        if (image_test_vol_->rect().contains(souris->position().toPoint())) calculer_verrou();
        return true;
    }
    // Le point porté se pousse aux flèches, même quand un champ a le focus.
    if (e->type() == QEvent::KeyPress && objet != menuBar() &&
        pousser_point(static_cast<QKeyEvent*>(e)))
        return true;
    // Un clic sur un contrôle ou dans les menus lâche d'abord le point porté
    // là où il est ; le clic fait ensuite ce qu'il fait d'habitude.
    if (e->type() == QEvent::MouseButtonPress && objet != zone_) lacher_point();
    if (qobject_cast<QLineEdit*>(objet)) {
        if (e->type() == QEvent::ShortcutOverride &&
            touche_d_historique(static_cast<QKeyEvent*>(e)))
            return true;  // le champ ne la prend pas : le raccourci de la fenêtre s'exécute
        if (e->type() == QEvent::KeyPress && touche_d_historique(static_cast<QKeyEvent*>(e))) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QMainWindow::eventFilter(objet, e);
}

void fenetre_graphisme::closeEvent(QCloseEvent* e) {
    // Rien ne retient la fermeture ; une forme qui ne s'écrit pas est signalée.
    if (const resultat r = modele_.Form_Unload(); !r)
        montrer_message(QString::fromStdString(r.erreur));
    if (aide_) aide_->close();
    if (conditions_) conditions_->close();
    if (couleurs_) couleurs_->close();
    e->accept();
    // Émis une fois la fenêtre cachée : celui qui reçoit le signal peut la rouvrir.
    QMetaObject::invokeMethod(this, &fenetre_graphisme::fermee, Qt::QueuedConnection);
}

}  // namespace nacelix::fenetres
