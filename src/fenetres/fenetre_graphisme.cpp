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
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "fenetres/aide.h"
#include "fenetres/conditions_vol.h"
#include "fenetres/images.h"
#include "fenetres/zone_dessin.h"
#include "graphisme/graphisme.h"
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

QString chemin_local(std::string_view chemin) {
    return QFile::decodeName(resoudre_chemin(chemin).c_str());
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

}  // namespace

fenetre_graphisme::fenetre_graphisme(nacelix::graphisme& modele, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      modele_(modele) {
    setObjectName("graphisme");
    setWindowTitle("Nacelix - Elaboration d'un profil, des fuseaux et test d'aptitude au vol");
    setWindowIcon(icone_fenetre());
    // Réduire et restaurer, jamais agrandir ni redimensionner.
    setFixedSize(largeur_client, hauteur_client);
    setFont(QFont("MS Sans Serif", 8));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);
    setAutoFillBackground(true);

    construire_controles();
    connect(zone_, &zone_dessin::souris_traitee, this, &fenetre_graphisme::actualiser);
    modele_.message = [this](const std::string& texte) {
        montrer_message(QString::fromStdString(texte));
    };
    // L'altitude et le matériau des lancements précédents, avant toute ouverture.
    conditions_vol::restaurer(modele_);
}

fenetre_graphisme::~fenetre_graphisme() {
    modele_.message = nullptr;
}

void fenetre_graphisme::lier_champ(nacelix::champ_texte& champ, QLineEdit* widget) {
    const std::size_t i = champs_.size();
    champs_.push_back({&champ, widget});
    // Frappe ou collage : le texte va au modèle, qui le nettoie et le borne.
    connect(widget, &QLineEdit::textEdited, this, [this, i](const QString& texte) {
        liaison_champ& l = champs_[i];
        l.modele->saisir(texte.toStdString(), en_caracteres(texte, l.widget->cursorPosition()));
        accorder_champ(l, true);
        actualiser();
    });
}

void fenetre_graphisme::lier_case(nacelix::case_a_cocher& boite, QCheckBox* widget) {
    cases_.push_back({&boite, widget});
    connect(widget, &QCheckBox::clicked, this, [this, &boite](bool coche) {
        boite.cocher(coche);
        actualiser();
    });
}

bool fenetre_graphisme::ouvrir_conception(std::int16_t numero_forme) {
    if (!modele_.fenetre_chargee()) {
        modele_.Form_Load();
        chargements_verdict_vus_ = -1;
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

    const ouverture issue = modele_.Graphisme_Affich(numero_forme);
    actualiser();
    if (!issue.message.empty()) montrer_message(QString::fromStdString(issue.message));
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
    zone_->repeindre_dessins();
}

// Ne touche le widget que là où il diffère du modèle : un mouvement de souris
// réécrit souvent les mêmes textes.
void fenetre_graphisme::accorder_champ(liaison_champ& l, bool curseur_impose) {
    QLineEdit* w = l.widget;
    const champ_texte& m = *l.modele;
    const QSignalBlocker bloque(w);
    const QString texte = QString::fromStdString(m.texte());
    const bool texte_change = w->text() != texte;
    if (texte_change) w->setText(texte);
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
    if (modele_.chargements_verdict == chargements_verdict_vus_) return;
    chargements_verdict_vus_ = modele_.chargements_verdict;
    if (modele_.image_test_vol.empty()) {
        image_test_vol_->clear();
        return;
    }
    // L'icône est relue à chaque verdict ; une icône absente n'est pas une faute.
    const QString chemin = chemin_local(modele_.image_test_vol);
    QImage image = lire_icone(chemin);
    if (image.isNull()) image = remplacant_icone(chemin, font());
    image_test_vol_->setPixmap(QPixmap::fromImage(image));
}

void fenetre_graphisme::montrer_message(const QString& texte) {
    QMessageBox boite(QMessageBox::NoIcon, "Nacelix", texte, QMessageBox::Ok, this);
    boite.exec();
}

void fenetre_graphisme::montrer_aide() {
    std::error_code ec;
    const std::filesystem::path fichier = resoudre_chemin(chemin_fichier_aide);
    if (std::filesystem::is_regular_file(fichier, ec) &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(fichier.c_str()))))
        return;
    if (!aide_) {
        aide_ = new fenetre_aide(this);
        aide_->move(geometry().center() - aide_->rect().center());
    }
    aide_->show();
    aide_->raise();
    aide_->activateWindow();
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

void fenetre_graphisme::keyPressEvent(QKeyEvent* e) {
    // F1 arrive ici depuis n'importe quel contrôle : aucun ne le retient.
    if (e->key() == Qt::Key_F1) {
        montrer_aide();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool fenetre_graphisme::eventFilter(QObject* objet, QEvent* e) {
    if (objet == image_test_vol_ && e->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(e);
        if (image_test_vol_->rect().contains(souris->position().toPoint())) {
            modele_.image_test_vol_Click();
            actualiser();
        }
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

void fenetre_graphisme::closeEvent(QCloseEvent* e) {
    // Rien ne retient la fermeture ; une forme qui ne s'écrit pas est signalée.
    if (const resultat r = modele_.Form_Unload(); !r)
        montrer_message(QString::fromStdString(r.erreur));
    if (aide_) aide_->close();
    if (conditions_) conditions_->close();
    e->accept();
    // Émis une fois la fenêtre cachée : celui qui reçoit le signal peut la rouvrir.
    QMetaObject::invokeMethod(this, &fenetre_graphisme::fermee, Qt::QueuedConnection);
}

}  // namespace nacelix::fenetres
