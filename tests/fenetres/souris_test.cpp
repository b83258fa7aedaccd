// Le profil à la souris : un clic près d'un cercle prend le point (cercle
// jaune), le point suit le pointeur et tout est recalculé, le clic suivant le
// lâche (cercle noir). Le rendu est vérifié sur l'image de la fenêtre.
#include <QElapsedTimer>
#include <algorithm>

#include "fenetres/fenetre_ouverte.h"

namespace nacelix::tests {
namespace {

const QColor noir(0, 0, 0), jaune(255, 255, 0);

TEST_F(FenetreOuverte, PrendreDeplacerLacherUnPoint) {
    constexpr int i = 15;
    const QPoint depart = pixel_du_point(i);
    const QString volume_avant = champ("volume")->text();
    const QString largeur_avant = champ("largeur_max_fuseau")->text();
    const point_profil point_avant = modele.etat.points_profil[i];
    EXPECT_EQ(couleur_a(depart), noir);

    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart);
    ASSERT_EQ(modele.etat.point_selectionne, i);
    EXPECT_EQ(couleur_a(depart), jaune);
    // Prendre ne recalcule rien.
    EXPECT_EQ(champ("volume")->text(), volume_avant);

    // Vers l'extérieur, à la même hauteur : le point s'écarte de l'axe.
    const QPoint arrivee = depart + QPoint(20, 0);
    QTest::mouseMove(zone(), depart + QPoint(10, 0));
    QTest::mouseMove(zone(), arrivee);
    EXPECT_EQ(pixel_du_point(i), arrivee);
    EXPECT_GT(modele.etat.points_profil[i].rayon, point_avant.rayon);
    EXPECT_NE(champ("volume")->text(), volume_avant);
    EXPECT_NE(champ("largeur_max_fuseau")->text(), largeur_avant);
    EXPECT_EQ(couleur_a(arrivee), jaune);
    verifier_accord();

    // Un clic du bouton droit lâche aussi le point ; il reste où il est.
    QTest::mouseClick(zone(), Qt::RightButton, {}, arrivee);
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(couleur_a(arrivee), noir);
    const QString volume_lache = champ("volume")->text();
    QTest::mouseMove(zone(), arrivee + QPoint(30, 0));
    EXPECT_EQ(pixel_du_point(i), arrivee);
    EXPECT_EQ(champ("volume")->text(), volume_lache);
}

TEST_F(FenetreOuverte, UnClicLoinDesCerclesNePrendRien) {
    // 8 pixels, au moins 105 unités du centre : hors de portée (100 unités).
    const QPoint loin = pixel_du_point(15) + QPoint(8, 0);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, loin);
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    QTest::mouseClick(zone(), Qt::RightButton, {}, pixel_du_point(15));
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(couleur_a(pixel_du_point(15)), noir);
}

// Au-dessus d'un champ, le pointeur n'atteint pas la surface : le point ne
// bouge pas. Un clic sur le champ lâche le point là où il est.
TEST_F(FenetreOuverte, LesControlesNeTransmettentPasLaSouris) {
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(15));
    ASSERT_EQ(modele.etat.point_selectionne, 15);
    const QPoint avant = pixel_du_point(15);
    QLineEdit* hauteur_fuseau = champ("hauteur_fuseau");
    QTest::mouseMove(hauteur_fuseau, hauteur_fuseau->rect().center());
    EXPECT_EQ(pixel_du_point(15), avant);
    EXPECT_EQ(modele.etat.point_selectionne, 15);
    QTest::mouseClick(hauteur_fuseau, Qt::LeftButton, {}, hauteur_fuseau->rect().center());
    EXPECT_EQ(pixel_du_point(15), avant);
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(couleur_a(avant), noir);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sous_sanitizers = true;
#else
constexpr bool sous_sanitizers = false;
#endif

// Un mouvement du point saisi, avec la remise en accord des widgets et le
// dessin de la bande haute, tient en moins de 2 ms (médiane de 200 mouvements).
TEST_F(FenetreOuverte, UnMouvementDuPointResteRapide) {
    if (sous_sanitizers) GTEST_SKIP() << "durées sans signification sous les sanitizers";
    const QPoint depart = pixel_du_point(15);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart);
    ASSERT_EQ(modele.etat.point_selectionne, 15);
    std::vector<qint64> durees;
    QElapsedTimer chrono;
    for (int k = 0; k < 200; ++k) {
        chrono.start();
        QTest::mouseMove(zone(), depart + QPoint(k % 20, 0));
        zone()->repaint(0, 0, zone()->width(), 460);
        durees.push_back(chrono.nsecsElapsed());
    }
    std::nth_element(durees.begin(), durees.begin() + 100, durees.end());
    EXPECT_LT(durees[100], 2'000'000) << "médiane en ns";
}

}  // namespace
}  // namespace nacelix::tests
