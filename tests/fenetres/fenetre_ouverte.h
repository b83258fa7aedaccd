// Fenêtre de conception ouverte sur la forme par défaut, dans un dossier de
// travail garni des données fournies, et quelques gestes d'utilisateur.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "commun/dossier_travail.h"
#include "fenetres/fenetre_graphisme.h"
#include "fenetres/zone_dessin.h"
#include "graphisme/graphisme.h"

// Messages d'échec lisibles.
inline void PrintTo(const QString& s, std::ostream* o) {
    *o << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QColor& c, std::ostream* o) {
    *o << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* o) {
    *o << "(" << p.x() << ", " << p.y() << ")";
}

namespace nacelix::tests {

// Ferme chaque boîte de message qui s'ouvre, après avoir noté son titre, son
// texte et ses boutons : l'exécution ne reste jamais bloquée sur une boîte.
class capteur_boites {
  public:
    struct boite_vue {
        QString titre, texte;
        int boutons = 0;
        bool bouton_ok = false;
    };
    capteur_boites() {
        minuterie_.setInterval(5);
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* boite = qobject_cast<QMessageBox*>(w);
                if (!boite || !boite->isVisible()) continue;
                vues.push_back({boite->windowTitle(), boite->text(),
                                static_cast<int>(boite->buttons().size()),
                                boite->button(QMessageBox::Ok) != nullptr});
                boite->done(QMessageBox::Ok);
            }
        });
        minuterie_.start();
    }
    std::vector<boite_vue> vues;

  private:
    QTimer minuterie_;
};

class FenetreOuverte : public ::testing::Test {
  protected:
    void SetUp() override {
        modele.choix_formes_Form_Load();
        fenetre = std::make_unique<fenetres::fenetre_graphisme>(modele);
        ASSERT_TRUE(fenetre->ouvrir_conception(-1));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    template <typename T>
    T* controle(const char* nom) {
        T* w = fenetre->findChild<T*>(nom);
        if (!w) ADD_FAILURE() << "contrôle absent : " << nom;
        return w;
    }
    QLineEdit* champ(const char* nom) { return controle<QLineEdit>(nom); }
    fenetres::zone_dessin* zone() { return controle<fenetres::zone_dessin>("zone_dessin"); }

    // Remplace tout le texte du champ, touche après touche, comme au clavier.
    void taper(QLineEdit* w, const QString& touches) {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, touches);
    }
    void coller(QLineEdit* w, const QString& texte) {
        QApplication::clipboard()->setText(texte);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    void cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    // Pixel qui contient le centre du cercle du point i (15 unités par pixel).
    QPoint pixel_du_point(int i) const {
        const forme_pleine& c = modele.cercle_profil(i);
        return QPoint(static_cast<int>((c.gauche + c.largeur / 2) / 15),
                      static_cast<int>((c.haut + c.hauteur / 2) / 15));
    }
    // Couleur d'un pixel de la surface de la disposition (sous la barre de menus).
    QColor couleur_a(QPoint p) { return fenetre->surface()->grab().toImage().pixelColor(p); }

    // Chaque champ montre le texte, l'état et la couleur de son champ du modèle.
    void verifier_accord() {
        const std::pair<const char*, champ_texte graphisme::*> champs[] = {
            {"hauteur", &graphisme::hauteur},
            {"densite_surf", &graphisme::densite_surf},
            {"nbr_fuseaux", &graphisme::nbr_fuseaux},
            {"temp_int", &graphisme::temp_int},
            {"temp_ext", &graphisme::temp_ext},
            {"charge_utile", &graphisme::charge_utile},
            {"densite_int_vol", &graphisme::densite_int_vol},
            {"densite_ext_vol", &graphisme::densite_ext_vol},
            {"volume", &graphisme::volume},
            {"surface", &graphisme::surface},
            {"masse_toile", &graphisme::masse_toile},
            {"hauteur_fuseau", &graphisme::hauteur_fuseau},
            {"largeur_max_fuseau", &graphisme::largeur_max_fuseau},
        };
        for (const auto& [nom, membre] : champs) {
            const champ_texte& m = modele.*membre;
            const QLineEdit* w = champ(nom);
            if (!w) continue;
            EXPECT_EQ(w->text().toStdString(), m.texte()) << nom;
            EXPECT_EQ(w->isEnabled(), m.actif) << nom;
            EXPECT_EQ(w->isReadOnly(), m.lecture_seule) << nom;
            EXPECT_EQ(w->palette().color(QPalette::Base), QColor(m.fond.r, m.fond.g, m.fond.b))
                << nom;
        }
    }

    dossier_travail dossier;
    graphisme modele;
    std::unique_ptr<fenetres::fenetre_graphisme> fenetre;
};

}  // namespace nacelix::tests
