#include "fenetres/informations.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "fenetres/dialogue_gabarit.h"
#include "fenetres/fenetre_plan_coupe.h"
#include "fenetres/guide.h"
#include "fenetres/images.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"
#include "fenetres/vue_ballon_3d.h"
#include "fenetres/vue_planche.h"
#include "graphisme/graphisme.h"

namespace nacelix::fenetres {

informations::informations(const nacelix::graphisme& modele, QWidget* parent)
    : QWidget(parent), modele_(modele) {
    setObjectName("informations");
    setWindowTitle("Informations complètes sur la montgolfière");
    setWindowIcon(icone_fenetre());
    fenetre_fixe(*this, 11940, 9120);
    setAttribute(Qt::WA_DeleteOnClose);

    // Deux onglets à la place de la zone de texte : le rapport tel quel, et
    // la planche du profil et du fuseau à l'échelle.
    onglets_ = new QTabWidget(this);
    onglets_->setObjectName("onglets");
    onglets_->setGeometry(rect_unites(0, 0, 11895, 8535));
    onglets_->setDocumentMode(true);
    zone_affichage_ = new QPlainTextEdit;
    zone_affichage_->setObjectName("zone_affichage");
    QFont chasse_fixe = police("Courier New", 9.75);
    chasse_fixe.setStyleHint(QFont::TypeWriter);
    zone_affichage_->setFont(chasse_fixe);
    zone_affichage_->setLineWrapMode(QPlainTextEdit::NoWrap);
    zone_affichage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zone_affichage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zone_affichage_->setReadOnly(true);
    onglets_->addTab(zone_affichage_, "Rapport");
    // Onglet « Profil » : la planche, et le ballon dans ses couleurs à côté.
    auto* profil = new QWidget;
    profil->setObjectName("onglet_profil");
    planche_ = new vue_planche;
    ballon_ = new vue_ballon_3d;
    ballon_->permettre_peinture(false);
    ballon_->setToolTip(
        "Le ballon dans ses couleurs : glisser pour le tourner, molette pour "
        "l'agrandir.");
    auto* disposition = new QHBoxLayout(profil);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(planche_, 3);
    disposition->addWidget(ballon_, 2);
    onglets_->addTab(profil, "Profil");

    const QFont police_boutons = police("Nuncio", 14.25, true);
    auto* enregistrer = new QPushButton("Enregistrer", this);
    enregistrer->setObjectName("enregistrer");
    enregistrer->setGeometry(rect_unites(1200, 8640, 2175, 375));
    enregistrer->setFont(police_boutons);
    auto* quitter = new QPushButton("Quitter", this);
    quitter->setObjectName("quitter");
    quitter->setGeometry(rect_unites(9000, 8640, 2055, 375));
    quitter->setFont(police_boutons);
    setTabOrder(zone_affichage_, quitter);
    setTabOrder(quitter, enregistrer);
    // Le gabarit suit le rapport affiché, pas la conception qui a pu changer
    // depuis ; il nomme sa forme comme en ligne de commande.
    ajouter_bouton_gabarit(
        *this, [this] { return fuseau_de(instantane_, instantane_.forme, date_du_jour()); });
    // Le plan de coupe aussi.
    ajouter_bouton_plan_coupe(
        *this, [this] { return fuseau_de(instantane_, instantane_.forme, date_du_jour()); });
    // Quatre boutons sur la largeur de la fenêtre, également espacés.
    enregistrer->setGeometry(rect_unites(327, 8640, 2175, 375));
    findChild<QPushButton*>("gabarit")->setGeometry(rect_unites(2829, 8640, 3375, 375));
    findChild<QPushButton*>("plan_coupe")->setGeometry(rect_unites(6531, 8640, 2700, 375));
    quitter->setGeometry(rect_unites(9558, 8640, 2055, 375));

    connect(enregistrer, &QPushButton::clicked, this, &informations::enregistrer_Click);
    connect(quitter, &QPushButton::clicked, this, [this] {
        hide();
        emit retour_conception();
    });
    centrer_sur_ecran(*this);
}

void informations::affiche() {
    zone_affichage_->setReadOnly(true);
    // Le rapport finit chaque ligne par CR LF ; la zone de texte ne garde que
    // des sauts de ligne, que l'enregistrement remet en CR LF.
    instantane_ = instantane(modele_);
    QString texte = QString::fromStdString(texte_rapport(instantane_));
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zone_affichage_->setPlainText(texte);
    planche_->montrer(fuseau_de(instantane_, {}, {}));
    ballon_->montrer(instantane_.etat.points_profil,
                     static_cast<int>(instantane_.couleurs.nombre_fuseaux()), instantane_.couleurs);
}

QString informations::texte() const {
    return zone_affichage_->toPlainText();
}

nacelix::resultat informations::SaveToFile(const QString& chemin_fichier) const {
    QString texte = zone_affichage_->toPlainText();
    texte.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ecrire_fichier_atomique(resoudre_chemin(chemin_fichier.toStdString()),
                                   octets_fichier_rapport(texte.toStdString()));
}

void informations::keyPressEvent(QKeyEvent* e) {
    // F1 : le guide, sur la page du rapport.
    if (e->key() == Qt::Key_F1) {
        montrer_aide(this, aide_, "rapport.html");
        return;
    }
    QWidget::keyPressEvent(e);
}

void informations::closeEvent(QCloseEvent* e) {
    e->accept();
    emit fermee();
}

}  // namespace nacelix::fenetres
