// La fenêtre repeint seulement ce qui change, et le cadre vient d'une image
// peinte une fois : ce qu'elle montre est, au pixel près, ce que donne une
// peinture complète, et ce que donne le tracé direct du fond et du cadre.
#include <QScreen>
#include <QWindow>

#include "fenetres/fenetre_ouverte.h"

namespace nacelix::tests {
namespace {

// Ce que montre la fenêtre : le contenu de sa mémoire d'affichage.
QImage ecran(QWidget* fenetre) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    return fenetre->screen()
        ->grabWindow(fenetre->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// La fenêtre entière peinte à neuf.
QImage peinture_complete(QWidget* fenetre) {
    QCoreApplication::processEvents();
    return fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Nombre de pixels qui diffèrent.
int differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Prendre un point, le promener (y compris au-delà de ses voisins, où il est
// retenu), le lâcher, en prendre un autre : après chaque geste, l'écran
// repeint par morceaux est l'image d'une peinture complète.
TEST_F(FenetreOuverte, LEcranRepeintParMorceauxEgaleUnePeintureComplete) {
    const QImage avant = ecran(fenetre.get());
    ASSERT_FALSE(avant.isNull());
    ASSERT_EQ(differences(avant, peinture_complete(fenetre.get())), 0);

    const QPoint depart = pixel_du_point(15);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart);
    ASSERT_EQ(modele.etat.point_selectionne, 15);
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    for (const QPoint pas : {QPoint(12, 0), QPoint(25, -6), QPoint(-40, 30), QPoint(3, 200)}) {
        QTest::mouseMove(zone(), depart + pas);
        EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0)
            << pas.x() << ", " << pas.y();
    }
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart + QPoint(3, 200));
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(30));
    QTest::mouseMove(zone(), pixel_du_point(30) + QPoint(-30, 0));
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    // Un changement de hauteur déplace tout, l'échelle comprise.
    taper(champ("hauteur"), "5");
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    // L'écran a bien changé entre-temps.
    EXPECT_GT(differences(avant, ecran(fenetre.get())), 0);
}

// Le fond et le cadre recopiés de leur image, ou tracés à chaque peinture
// comme avant (la surface peignant le fond sous une zone transparente) : la
// fenêtre a les mêmes pixels, point porté ou non.
TEST_F(FenetreOuverte, LeCadreEnImageEgaleLeCadreTrace) {
    const auto comparer = [&](const char* cas) {
        const QImage par_image = peinture_complete(fenetre.get());
        zone()->peindre_cadre_en_image(false);
        const QImage tracee = peinture_complete(fenetre.get());
        zone()->peindre_cadre_en_image(true);
        EXPECT_EQ(differences(par_image, tracee), 0) << cas;
        EXPECT_EQ(differences(ecran(fenetre.get()), par_image), 0) << cas;
    };
    comparer("ouverture");
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(12));
    QTest::mouseMove(zone(), pixel_du_point(12) + QPoint(17, 3));
    comparer("point porté");
    // Le fond recopié est bien celui de la surface.
    EXPECT_EQ(couleur_a(QPoint(300, 200)), QColor(224, 224, 224));
}

}  // namespace
}  // namespace nacelix::tests
