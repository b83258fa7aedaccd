// Textes pré-rendus : posés par le style des fenêtres, les textes de l'accueil
// ont, pixel pour pixel, ceux que Qt dessine avec leurs polices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

#include "fenetres/accueil.h"
#include "fenetres/style.h"
#include "fenetres/textes_rendus.h"

namespace nacelix::tests {
namespace {

// Ce que l'écran montre de la fenêtre, repeinte avec le style de l'application.
QImage ecran(QWidget& fenetre) {
    for (QWidget* w : fenetre.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) w->repaint();
    return fenetre.screen()->grabWindow(fenetre.winId()).toImage();
}

// Le style des fenêtres le temps d'un test, puis le style de base seul.
class avec_style_des_fenetres {
  public:
    avec_style_des_fenetres() : nom_(QApplication::style()->name()) {
        QApplication::setStyle(new fenetres::style_fenetres(QStyleFactory::create(nom_)));
    }
    ~avec_style_des_fenetres() { QApplication::setStyle(QStyleFactory::create(nom_)); }

  private:
    QString nom_;
};

TEST(TextesRendus, LAccueilALesPixelsQueDessinentSesPolices) {
    fenetres::accueil accueil;
    accueil.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&accueil));
    auto* entrer = accueil.findChild<QPushButton*>("entrer");
    ASSERT_TRUE(entrer);
    // À l'ouverture, puis « Entrer » enfoncé : un autre fond sous sa légende.
    for (const bool enfonce : {false, true}) {
        SCOPED_TRACE(enfonce ? "Entrer enfoncé" : "ouverture");
        if (enfonce) QTest::mousePress(entrer, Qt::LeftButton);
        const QImage dessinee = ecran(accueil);
        QImage posee;
        {
            avec_style_des_fenetres style;
            QApplication::processEvents();
            const int avant = fenetres::textes_rendus_poses();
            posee = ecran(accueil);
            // Les trois étiquettes, les deux boutons et les deux menus.
            EXPECT_EQ(fenetres::textes_rendus_poses() - avant, 7);
        }
        ASSERT_EQ(posee.size(), dessinee.size());
        int differents = 0;
        QRect ou;
        for (int y = 0; y < posee.height(); ++y)
            for (int x = 0; x < posee.width(); ++x)
                if (posee.pixel(x, y) != dessinee.pixel(x, y)) {
                    ++differents;
                    ou |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(differents, 0) << "dans " << ou.x() << "," << ou.y() << " " << ou.width() << "×"
                                 << ou.height();
        if (enfonce) QTest::mouseRelease(entrer, Qt::LeftButton);
    }
}

// Construit avec le style des fenêtres, l'accueil ne fait pas mesurer les
// textes de sa barre de menus par leur police : leur taille est pré-mesurée, et
// la fenêtre est, pixel pour pixel, celle construite avec le style de base.
TEST(TextesRendus, LaBarreDeMenusAvecSesTaillesPreMesureesEstLaMeme) {
    fenetres::accueil ordinaire;
    ordinaire.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ordinaire));
    const QImage attendue = ecran(ordinaire);
    for (const QAction* action : ordinaire.menuBar()->actions())
        EXPECT_TRUE(action->icon().isNull()) << action->text().toStdString();

    avec_style_des_fenetres style;
    fenetres::accueil accueil;
    accueil.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&accueil));
    const QMenuBar* barre = accueil.menuBar();
    for (const QAction* action : barre->actions()) {
        EXPECT_EQ(action->icon().name(), fenetres::icone_texte_de_menu().name());
        QSize taille;
        EXPECT_TRUE(fenetres::taille_pre_mesuree(
            fenetres::cle_taille(action->text(), barre->font(), barre->logicalDpiY(),
                                 barre->devicePixelRatioF()),
            taille));
        EXPECT_EQ(taille, barre->fontMetrics().size(Qt::TextShowMnemonic, action->text()));
        EXPECT_EQ(barre->actionGeometry(const_cast<QAction*>(action)),
                  ordinaire.menuBar()->actionGeometry(
                      ordinaire.menuBar()->actions().at(barre->actions().indexOf(action))));
    }
    EXPECT_EQ(ecran(accueil), attendue);
}

}  // namespace
}  // namespace nacelix::tests
