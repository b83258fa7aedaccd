// Textes pré-rendus : posés par le style des fenêtres, les textes de l'accueil
// ont, pixel pour pixel, ceux que Qt dessine avec leurs polices.
#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
}  // namespace nacelix::tests
