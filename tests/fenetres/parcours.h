// Le programme tel que l'utilisateur le parcourt : la navigation démarrée sur
// l'accueil, dans un dossier de travail garni des données fournies, et les
// gestes qui mènent d'une fenêtre à l'autre.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <utility>

#include "commun/dossier_travail.h"
#include "fenetres/accueil.h"
#include "fenetres/choix_formes.h"
#include "fenetres/dialogue_fichier.h"
#include "fenetres/fenetre_graphisme.h"
#include "fenetres/navigation.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {

// Répond aux boîtes de question par le bouton de ce texte (« Remplacer »,
// « Annuler »), après avoir noté leur texte : une boîte modale ne bloque
// jamais l'exécution.
class repondeur {
  public:
    explicit repondeur(QString bouton) : bouton_(std::move(bouton)) {
        minuterie_.setInterval(5);
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* boite = qobject_cast<QMessageBox*>(w);
                if (!boite || !boite->isVisible()) continue;
                questions << boite->text();
                for (QAbstractButton* b : boite->buttons())
                    if (b->text() == bouton_) b->click();
                if (boite->isVisible()) boite->reject();
            }
        });
        minuterie_.start();
    }
    QStringList questions;

  private:
    QString bouton_;
    QTimer minuterie_;
};

class Parcours : public ::testing::Test {
  protected:
    void SetUp() override {
        nav.demarrer();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(nav.fenetre_accueil()));
    }

    // Laisse tourner les événements (suppressions différées comprises) jusqu'à
    // ce que la condition tienne, 5 s au plus.
    template <typename Condition>
    static bool attendre(Condition condition) {
        return QTest::qWaitFor(condition, 5000);
    }

    template <typename T>
    static T* controle(QWidget* fenetre, const char* nom) {
        T* w = fenetre ? fenetre->findChild<T*>(nom) : nullptr;
        if (!w) ADD_FAILURE() << "contrôle absent : " << nom;
        return w;
    }
    static void cliquer(QWidget* w) {
        if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    static void cliquer(QWidget* fenetre, const char* nom) {
        cliquer(controle<QWidget>(fenetre, nom));
    }
    // Remplace le texte d'un champ au clavier.
    static void taper(QWidget* fenetre, const char* nom, const QString& touches) {
        auto* champ = controle<QLineEdit>(fenetre, nom);
        if (!champ) return;
        QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(champ, touches);
    }

    // Accueil → « Entrer » → choix de la forme (image "choix1"… ou "choixdernier").
    void ouvrir_forme(const char* image) {
        if (!nav.fenetre_choix() || !nav.fenetre_choix()->isVisible())
            cliquer(nav.fenetre_accueil(), "entrer");
        cliquer(nav.fenetre_choix(), image);
        ASSERT_TRUE(nav.fenetre_conception());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(nav.fenetre_conception()));
    }
    // Fermeture de la conception par sa barre de titre ; le choix revient.
    void fermer_conception() {
        nav.fenetre_conception()->close();
        EXPECT_TRUE(
            attendre([&] { return nav.fenetre_choix() && nav.fenetre_choix()->isVisible(); }));
    }

    // Clique dans la liste des fichiers du dialogue, une fois la liste lue du disque.
    static void cliquer_fichier(fenetres::dialogue_fichier* d, const QString& nom) {
        auto* liste = controle<QListView>(d, "file");
        if (!liste) return;
        QModelIndex index;
        if (!attendre([&] { return (index = index_fichier(liste, nom)).isValid(); })) {
            ADD_FAILURE() << "fichier absent de la liste : " << nom.toStdString();
            return;
        }
        liste->scrollTo(index);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(index).center());
    }
    static QModelIndex index_fichier(QListView* liste, const QString& nom) {
        const QModelIndex racine = liste->rootIndex();
        for (int i = 0; i < liste->model()->rowCount(racine); ++i) {
            const QModelIndex index = liste->model()->index(i, 0, racine);
            if (index.data().toString() == nom) return index;
        }
        return {};
    }
    static QStringList fichiers_listes(fenetres::dialogue_fichier* d) {
        QStringList noms;
        auto* liste = controle<QListView>(d, "file");
        if (!liste) return noms;
        const QModelIndex racine = liste->rootIndex();
        for (int i = 0; i < liste->model()->rowCount(racine); ++i)
            noms << liste->model()->index(i, 0, racine).data().toString();
        return noms;
    }

    // Boîte de message ouverte par une fenêtre ; nulle s'il n'y en a pas.
    static QMessageBox* boite_de(QWidget* fenetre) {
        for (QMessageBox* b : fenetre->findChildren<QMessageBox*>())
            if (b->isVisible()) return b;
        return nullptr;
    }

    dossier_travail dossier;
    fenetres::navigation nav;
    graphisme& modele = nav.modele();
    QSignalSpy fin{&nav, &fenetres::navigation::fin_demandee};
};

}  // namespace nacelix::tests
