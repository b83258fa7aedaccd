#include "fenetres/navigation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "fenetres/accueil.h"
#include "fenetres/apropos.h"
#include "fenetres/charger_forme.h"
#include "fenetres/choix_formes.h"
#include "fenetres/fenetre_graphisme.h"
#include "fenetres/fenetre_plan_coupe.h"
#include "fenetres/images.h"
#include "fenetres/informations.h"
#include "fenetres/sauvegarder_forme.h"
#include "fenetres/sauvegarder_informations.h"
#include "graphisme/graphisme.h"

namespace nacelix::fenetres {

navigation::navigation() : modele_(std::make_unique<nacelix::graphisme>()) {
    initialiser_images();
    // La fin du programme suit la règle d'ici (plus aucune fenêtre visible),
    // qui voit aussi les fenêtres cachées sans être fermées.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

navigation::~navigation() {
    qApp->removeEventFilter(this);
    // Les fenêtres tiennent une référence au modèle : elles partent avant lui,
    // sans qu'aucune fermeture ne s'exécute.
    delete sauvegarde_rapport_;
    delete sauvegarde_;
    delete chargement_;
    delete informations_;
    delete conception_;
    delete apropos_;
    delete choix_;
    delete accueil_;
    // Fermées, mais pas encore détruites par la boucle d'événements.
    for (const QPointer<QWidget>& fenetre : en_destruction_) delete fenetre.data();
}

accueil* navigation::fenetre_accueil() const {
    return accueil_;
}
choix_formes* navigation::fenetre_choix() const {
    return choix_;
}
apropos* navigation::fenetre_apropos() const {
    return apropos_;
}
fenetre_graphisme* navigation::fenetre_conception() const {
    return conception_;
}
informations* navigation::fenetre_informations() const {
    return informations_;
}
charger_forme* navigation::dialogue_chargement() const {
    return chargement_;
}
sauvegarder_forme* navigation::dialogue_sauvegarde() const {
    return sauvegarde_;
}
sauvegarder_informations* navigation::dialogue_rapport() const {
    return sauvegarde_rapport_;
}

void navigation::demarrer() {
    creer_accueil().show();
}

accueil& navigation::creer_accueil() {
    if (!accueil_) {
        accueil_ = new accueil();
        connect(accueil_, &accueil::entrer_Click, this, &navigation::entrer_Click);
        connect(accueil_, &accueil::quitter_Click, this, &navigation::fin_demandee);
        connect(accueil_, &accueil::a_propos_Click, this, &navigation::a_propos_Click);
    }
    return *accueil_;
}

choix_formes& navigation::creer_choix() {
    if (!choix_) {
        // Chargement de la fenêtre de choix : les éléments de dessin sont à créer.
        modele_->choix_formes_Form_Load();
        choix_ = new choix_formes();
        connect(choix_, &choix_formes::forme_choisie, this, &navigation::choix_Click);
        connect(choix_, &choix_formes::fermee, this, &navigation::choix_Unload);
    }
    return *choix_;
}

fenetre_graphisme& navigation::creer_conception() {
    if (!conception_) {
        conception_ = new fenetre_graphisme(*modele_);
        connect(conception_, &fenetre_graphisme::fermee, this, &navigation::conception_fermee);
        connect(conception_, &fenetre_graphisme::demande_chargement, this,
                &navigation::ouvrir_chargement);
        connect(conception_, &fenetre_graphisme::demande_sauvegarde, this,
                &navigation::ouvrir_sauvegarde);
        connect(conception_, &fenetre_graphisme::demande_informations, this,
                &navigation::infos_completes_Click);
        connect(conception_, &fenetre_graphisme::demande_apropos, this,
                &navigation::a_propos_Click);
        relier_plan_coupe(*conception_);
    }
    return *conception_;
}

void navigation::entrer_Click() {
    creer_accueil().hide();
    creer_choix().show();
}

void navigation::a_propos_Click() {
    if (!apropos_) apropos_ = new apropos();
    apropos_->show();
    apropos_->raise();
    apropos_->activateWindow();
}

void navigation::choix_Click(int numero_forme) {
    creer_choix().hide();
    // La fenêtre se montre avant l'ouverture : son chargement place les axes.
    creer_conception().ouvrir_conception(static_cast<std::int16_t>(numero_forme));
}

void navigation::oublier(QWidget* fenetre) {
    std::erase_if(en_destruction_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    en_destruction_.emplace_back(fenetre);
}

void navigation::choix_Unload() {
    // La fenêtre fermée sera détruite : le prochain « Entrer » en crée une neuve.
    oublier(choix_.data());
    choix_ = nullptr;
    creer_accueil().show();
}

void navigation::conception_fermee() {
    // Un dialogue de forme resté ouvert n'a plus de conception à servir.
    if (chargement_) chargement_->abandonner();
    if (sauvegarde_) sauvegarde_->abandonner();
    creer_choix().show();
}

void navigation::infos_completes_Click() {
    if (!informations_) {
        informations_ = new informations(*modele_);
        connect(informations_, &informations::enregistrer_Click, this,
                &navigation::enregistrer_informations);
        connect(informations_, &informations::retour_conception, this,
                &navigation::retour_depuis_informations);
        connect(informations_, &informations::fermee, this, [this] {
            // Détruite à sa fermeture : la prochaine demande en crée une neuve.
            oublier(informations_.data());
            informations_ = nullptr;
            retour_depuis_informations();
        });
        // Fermé par sa barre de titre, le rapport est détruit : son dialogue n'a plus rien à
        // enregistrer.
        connect(informations_, &QObject::destroyed, this, [this] {
            if (sauvegarde_rapport_) sauvegarde_rapport_->abandonner();
        });
    }
    informations_->show();
    informations_->raise();
    informations_->activateWindow();
    informations_->affiche();
}

void navigation::retour_depuis_informations() {
    // Le rapport ne ramène la conception que si elle est encore ouverte ;
    // sinon la fenêtre de choix, déjà visible, reste devant.
    if (conception_ && conception_->isVisible() && modele_->conception_ouverte()) {
        conception_->raise();
        conception_->activateWindow();
    }
}

void navigation::ouvrir_chargement() {
    if (!chargement_) {
        chargement_ = new charger_forme(*modele_);
        connect(chargement_, &charger_forme::forme_chargee, this, [this] {
            if (conception_) conception_->actualiser();
        });
    }
    chargement_->ouvrir(conception_);
}

void navigation::ouvrir_sauvegarde() {
    if (!sauvegarde_) sauvegarde_ = new sauvegarder_forme(*modele_);
    sauvegarde_->ouvrir(conception_);
}

void navigation::enregistrer_informations() {
    if (!sauvegarde_rapport_) sauvegarde_rapport_ = new sauvegarder_informations();
    sauvegarde_rapport_->ouvrir(informations_);
}

bool navigation::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::Hide && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->isWindow() && !verification_prevue_) {
        verification_prevue_ = true;
        QTimer::singleShot(0, this, [this] { verifier_fenetres_visibles(false); });
    }
    return QObject::eventFilter(objet, e);
}

void navigation::verifier_fenetres_visibles(bool confirmation) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop) {
            verification_prevue_ = false;
            return;
        }
    }
    // Une fenêtre cachée peut en faire montrer une autre par un signal différé
    // (la conception fermée ramène le choix) : un second tour le laisse passer.
    if (!confirmation) {
        QTimer::singleShot(0, this, [this] { verifier_fenetres_visibles(true); });
        return;
    }
    verification_prevue_ = false;
    emit fin_demandee();
}

}  // namespace nacelix::fenetres
