// La fenêtre elle-même : propriétés, polices, ordre de tabulation, aide F1,
// fermeture (forme gardée dans tmp.nx, même quand elle ne s'écrit pas) et
// réouverture.
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextBrowser>
#include <QUrl>

#include "fenetres/aide.h"
#include "fenetres/fenetre_ouverte.h"
#include "fenetres/guide.h"
#include "profil/forme.h"

namespace nacelix::tests {
namespace {

TEST_F(FenetreOuverte, ProprietesDeLaFenetre) {
    EXPECT_EQ(fenetre->windowTitle(),
              "Nacelix - Elaboration d'un profil, des fuseaux et test d'aptitude au vol");
    // 15240 × 11010 unités de dessin, 15 par pixel, sous la barre de menus et
    // au-dessus de la barre d'état ; taille fixe.
    EXPECT_EQ(fenetre->surface()->size(), QSize(1016, 734));
    EXPECT_EQ(fenetre->surface()->mapTo(fenetre.get(), QPoint(0, 0)),
              QPoint(0, fenetre->menuBar()->height()));
    EXPECT_EQ(fenetre->size(),
              QSize(1016, fenetre->menuBar()->height() + 734 + fenetre->statusBar()->height()));
    EXPECT_EQ(fenetre->minimumSize(), fenetre->maximumSize());
    EXPECT_EQ(fenetre->minimumSize(), fenetre->size());
    EXPECT_TRUE(fenetre->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(fenetre->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(fenetre->windowIcon().isNull());
    // Fond gris clair sur une partie libre de la bande basse.
    EXPECT_EQ(couleur_a(QPoint(700, 690)), QColor(224, 224, 224));
    EXPECT_EQ(champ("hauteur_fuseau")->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(champ("hauteur")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Les noms de police de la disposition trouvent une police installée voisine.
TEST_F(FenetreOuverte, PolicesDeSubstitution) {
    const std::pair<const char*, const char*> attendues[] = {
        {"load", "Comic Neue"},        {"test_vol", "Comic Neue"},          {"profil_nom", "Z003"},
        {"Label1", "Liberation Sans"}, {"hauteur_text", "Liberation Sans"},
    };
    for (const auto& [nom, famille] : attendues) {
        const QWidget* w = controle<QWidget>(nom);
        // Une police présente en plusieurs formats est nommée « Z003 [urw] ».
        EXPECT_TRUE(QFontInfo(w->font()).family().startsWith(famille))
            << nom << " : " << QFontInfo(w->font()).family().toStdString();
    }
}

// Tabulation dans l'ordre de la disposition ; les champs grisés sont sautés.
TEST_F(FenetreOuverte, OrdreDeTabulation) {
    const QStringList attendu = {"surface",
                                 "volume",
                                 "hauteur",
                                 "load",
                                 "save",
                                 "charge_utile",
                                 "densite_int_vol",
                                 "densite_ext_vol",
                                 "nbr_fuseaux",
                                 "verrou_densite_toile",
                                 "verrou_int",
                                 "verrou_charge_utile",
                                 "verrou_ext",
                                 "reinit",
                                 "largeur_max_fuseau",
                                 "hauteur_fuseau",
                                 "masse_toile",
                                 "infos_completes",
                                 "surface"};
    champ("surface")->setFocus();
    QStringList vu = {fenetre->focusWidget()->objectName()};
    for (int k = 1; k < attendu.size(); ++k) {
        QTest::keyClick(fenetre->focusWidget(), Qt::Key_Tab);
        vu << fenetre->focusWidget()->objectName();
    }
    EXPECT_EQ(vu, attendu);
}

// Sans guide de l'utilisateur installé : le fichier d'aide, sinon l'aide courte.
TEST_F(FenetreOuverte, F1SansFichierDAideOuvreLAideCourte) {
    fenetres::imposer_sources_guide(std::vector<std::filesystem::path>{});
    QTest::keyClick(champ("hauteur"), Qt::Key_F1);
    fenetres::imposer_sources_guide(std::nullopt);
    auto* aide = fenetre->findChild<QWidget*>("fenetre_aide");
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
    const QString texte = aide->findChild<QTextBrowser*>("texte_aide")->toPlainText();
    for (const char* mot : {"Test vol", "verrou", "1 à 10 m", "-60 à 200", "1 à 32", "10000"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(mot))) << mot;
}

class receveur_url : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void ouvrir(const QUrl& url) { urls << url; }
};

TEST_F(FenetreOuverte, F1OuvreLeFichierDAideQuandIlExiste) {
    dossier.ecrire("AIDE/AideNacelix.chm", "aide");
    receveur_url receveur;
    QDesktopServices::setUrlHandler("file", &receveur, "ouvrir");
    fenetres::imposer_sources_guide(std::vector<std::filesystem::path>{});
    QTest::keyClick(controle<QPushButton>("load"), Qt::Key_F1);
    fenetres::imposer_sources_guide(std::nullopt);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(receveur.urls.size(), 1);
    // Un chemin absolu : le lecteur du bureau ne part pas de notre dossier de travail.
    EXPECT_EQ(receveur.urls[0].toLocalFile(), QFileInfo("AIDE/AideNacelix.chm").absoluteFilePath());
    EXPECT_EQ(fenetre->findChild<QWidget*>("fenetre_aide"), nullptr);
}

TEST_F(FenetreOuverte, FermerGardeLaFormePuisLaRouvre) {
    // Déplacer un point, fermer : la forme affichée est dans tmp.nx.
    const QPoint depart = pixel_du_point(12);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart);
    QTest::mouseMove(zone(), depart + QPoint(15, 0));
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart + QPoint(15, 0));
    const points_profil_t points = modele.etat.points_profil;
    QSignalSpy fermee(fenetre.get(), &fenetres::fenetre_graphisme::fermee);
    capteur_boites boites;
    fenetre->close();
    EXPECT_TRUE(fenetre->isHidden());
    EXPECT_TRUE(fermee.wait(1000));
    EXPECT_TRUE(boites.vues.empty());
    etat_conception relu;
    ASSERT_TRUE(lire_forme(relu, "./FICHIERS/tmp.nx"));
    EXPECT_EQ(relu.points_profil, points);

    // Rouverte sur la dernière forme : mêmes points, valeurs par défaut.
    taper(champ("charge_utile"), "9");
    ASSERT_TRUE(fenetre->ouvrir_conception(0));
    EXPECT_EQ(modele.etat.points_profil, points);
    // Les points sont gardés au centimètre : le cercle revient au pixel près.
    EXPECT_LE((pixel_du_point(12) - (depart + QPoint(15, 0))).manhattanLength(), 2);
    EXPECT_EQ(champ("charge_utile")->text(), "500");
    EXPECT_EQ(couleur_a(pixel_du_point(12)), QColor(0, 0, 0));
    verifier_accord();
}

TEST_F(FenetreOuverte, UneFormeQuiNeSEcritPasEstSignaleeEtLaFenetreSeFerme) {
    // FICHIERS devient un fichier : tmp.nx ne peut pas s'y écrire.
    std::filesystem::remove_all(dossier.chemin() / "FICHIERS");
    dossier.ecrire("FICHIERS", "");
    QSignalSpy fermee(fenetre.get(), &fenetres::fenetre_graphisme::fermee);
    capteur_boites boites;
    fenetre->close();
    EXPECT_TRUE(fenetre->isHidden());
    EXPECT_TRUE(fermee.wait(1000));
    ASSERT_EQ(boites.vues.size(), 1u);
    EXPECT_EQ(boites.vues[0].titre, "Nacelix");
    EXPECT_TRUE(boites.vues[0].texte.contains("tmp.nx")) << boites.vues[0].texte.toStdString();
}

}  // namespace
}  // namespace nacelix::tests

#include "cycle_test.moc"
