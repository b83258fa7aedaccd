// Guide de l'utilisateur : F1 l'ouvre sur la bonne page depuis la conception
// et depuis l'accueil ; ses liens, son sommaire et son historique mènent de
// page en page ; un lien hors du guide n'ouvre rien ; sans guide, l'aide courte.
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "fenetres/accueil.h"
#include "fenetres/fenetre_ouverte.h"
#include "fenetres/guide.h"

namespace nacelix::tests {
namespace {

using fenetres::fenetre_guide;

// Le guide construit à côté du programme (share/doc/nacelix/guide).
std::filesystem::path guide_construit() {
    // dossier_du_guide gives an optional path; when it is empty the failure is recorded without
    // stopping the test, and the guide is then built on an empty path instead of the fixture
    // aborting.
    const auto d = fenetres::dossier_du_guide();
    if (!d) ADD_FAILURE() << "le guide construit est introuvable";
    return d.value_or("");
}

// QDesktopServices::setUrlHandler calls its handler by slot name ("ouvrir"), so the method must be
// a real slot under Q_OBJECT, which is why the moc file is included at the end.
class receveur_liens : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void ouvrir(const QUrl& url) { urls << url; }
};

TEST_F(FenetreOuverte, F1OuvreLeGuideSurLaPageDuProfil) {
    QTest::keyClick(champ("hauteur"), Qt::Key_F1);
    auto* guide = fenetre->findChild<fenetre_guide*>("fenetre_guide");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Nacelix - Guide de l'utilisateur");
    EXPECT_EQ(guide->page(), "profil.html");
    EXPECT_TRUE(guide->navigateur()->toPlainText().contains("Déplacer un point"));
    // Le sommaire : l'accueil du guide, puis ses pages, la page montrée choisie.
    auto* sommaire = guide->findChild<QListWidget*>("sommaire");
    // Thirteen rows: the guide's home page "Sommaire" at row 0, then the pages in order. Row 2 is
    // the profile page, so the current row 2 matches page() being profil.html.
    ASSERT_EQ(sommaire->count(), 13);
    EXPECT_EQ(sommaire->item(0)->text(), "Sommaire");
    EXPECT_EQ(sommaire->item(2)->text(), "Modifier le profil");
    EXPECT_EQ(sommaire->item(9)->text(), "Couleurs et panneaux");
    EXPECT_EQ(sommaire->item(12)->text(), "La physique du programme");
    EXPECT_EQ(sommaire->currentRow(), 2);
    // Once the guide is found, the short built-in help must not have been created as well.
    EXPECT_EQ(fenetre->findChild<QWidget*>("fenetre_aide"), nullptr);

    // F1 de nouveau : la même fenêtre, ramenée sur la page du profil.
    guide->montrer_page("physique.html");
    QTest::keyClick(champ("hauteur"), Qt::Key_F1);
    // A single fenetre_guide child shows that F1 reuses the open guide instead of creating a
    // second one.
    EXPECT_EQ(fenetre->findChildren<fenetre_guide*>().size(), 1);
    EXPECT_EQ(guide->page(), "profil.html");
    // Le menu aussi.
    auto* action = fenetre->findChild<QAction*>("action_aide");
    ASSERT_NE(action, nullptr);
    guide->montrer_page("index.html");
    action->trigger();
    EXPECT_EQ(guide->page(), "profil.html");
}

TEST(GuideAccueil, F1EtLeMenuAideOuvrentLeSommaire) {
    dossier_travail dossier;
    fenetres::accueil accueil;
    accueil.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&accueil));
    auto* menu = accueil.findChild<QMenu*>("menu_aide");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Aide");
    auto* action = accueil.findChild<QAction*>("action_aide");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Aide F1");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F1));
    // F1 reaches the window through the action's shortcut, which only fires when the home window
    // is active.
    accueil.activateWindow();
    QTest::keyClick(&accueil, Qt::Key_F1);
    auto* guide = accueil.findChild<fenetre_guide*>("fenetre_guide");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    // The home window has no page of its own, so the guide opens on its index.
    EXPECT_EQ(guide->page(), "index.html");
    guide->montrer_page("rapport.html");
    action->trigger();
    EXPECT_EQ(guide->page(), "index.html");
    EXPECT_EQ(accueil.findChild<QWidget*>("fenetre_aide"), nullptr);
}

class Guide : public ::testing::Test {
  protected:
    // Each test gets a standalone guide, owned by the fixture, that starts on profil.html. Its
    // history therefore begins there, and "precedent" starts disabled.
    void SetUp() override {
        guide = std::make_unique<fenetre_guide>(guide_construit());
        guide->show();
        guide->montrer_page("profil.html");
    }
    // Emitting anchorClicked drives the guide's link handling as a real click would, without the
    // link having to appear in the shown page.
    void cliquer_lien(const char* lien) { emit guide->navigateur()->anchorClicked(QUrl(lien)); }
    QPushButton* bouton(const char* nom) { return guide->findChild<QPushButton*>(nom); }
    std::unique_ptr<fenetre_guide> guide;
};

TEST_F(Guide, LiensSommaireEtHistorique) {
    EXPECT_FALSE(bouton("precedent")->isEnabled());
    cliquer_lien("champs.html");
    EXPECT_EQ(guide->page(), "champs.html");
    EXPECT_TRUE(guide->navigateur()->toPlainText().contains("Les limites"));
    ASSERT_TRUE(bouton("precedent")->isEnabled());
    QTest::mouseClick(bouton("precedent"), Qt::LeftButton);
    EXPECT_EQ(guide->page(), "profil.html");
    ASSERT_TRUE(bouton("suivant")->isEnabled());
    QTest::mouseClick(bouton("suivant"), Qt::LeftButton);
    EXPECT_EQ(guide->page(), "champs.html");
    // Une ancre d'une autre page.
    cliquer_lien("verrous.html#calcul");
    // page() holds only the file name, so the "#calcul" anchor does not appear in it.
    EXPECT_EQ(guide->page(), "verrous.html");
    // Le sommaire de gauche.
    auto* sommaire = guide->findChild<QListWidget*>("sommaire");
    // Emitting itemClicked on row 12 opens physique.html, and the list selection follows the page
    // shown.
    emit sommaire->itemClicked(sommaire->item(12));
    EXPECT_EQ(guide->page(), "physique.html");
    EXPECT_EQ(sommaire->currentRow(), 12);
    QTest::mouseClick(bouton("accueil_guide"), Qt::LeftButton);
    EXPECT_EQ(guide->page(), "index.html");
    EXPECT_EQ(sommaire->currentRow(), 0);
}

TEST_F(Guide, LesImagesDesPagesSeChargent) {
    for (const char* page : {"profil.html", "rapport.html"}) {
        guide->montrer_page(page);
        QTextDocument* doc = guide->navigateur()->document();
        int images = 0;
        for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                if (!f.isValid()) continue;
                // Each image fragment's name is resolved through the document's resources; a null
                // QImage means its path did not resolve.
                const QVariant image = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
                EXPECT_FALSE(image.value<QImage>().isNull())
                    << page << " " << f.name().toStdString();
                ++images;
            }
        // Each page must have at least two images, so a page with none cannot pass by default.
        EXPECT_GE(images, 2) << page;
    }
}

TEST_F(Guide, UnLienHorsDuGuideNOuvreRien) {
    QSignalSpy refus(guide.get(), &fenetre_guide::lien_refuse);
    receveur_liens receveur;
    // Handlers are installed for all four schemes, so no link leaves the test process. The file
    // scheme is included only to observe that nothing reaches it.
    for (const char* protocole : {"https", "http", "mailto", "file"})
        QDesktopServices::setUrlHandler(protocole, &receveur, "ouvrir");
    for (const char* lien :
         {"file:///etc/passwd", "javascript:alert(1)", "../CMakeCache.txt", "images/conception.png",
          "guide.css", "absente.html", "ftp://exemple.org/x"})
        cliquer_lien(lien);
    // Each of the seven links emits lien_refuse exactly once, and the page stays where it was.
    EXPECT_EQ(refus.count(), 7);
    EXPECT_EQ(guide->page(), "profil.html");
    // http, https et mailto vont au navigateur du bureau ; rien d'autre n'y va.
    cliquer_lien("https://exemple.org/");
    EXPECT_EQ(guide->page(), "profil.html");
    // The handlers are removed before the ASSERT so that a failure cannot leave them pointing at
    // the receiver, which is destroyed at the end of the test.
    for (const char* protocole : {"https", "http", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(protocole);
    ASSERT_EQ(receveur.urls.size(), 1);
    EXPECT_EQ(receveur.urls[0], QUrl("https://exemple.org/"));
}

// Sans guide installé : l'aide courte intégrée, depuis l'accueil comme depuis la conception.
TEST_F(FenetreOuverte, SansGuideF1MontreLAideCourte) {
    // A nonexistent source folder makes the guide unavailable. The default sources are restored
    // right after F1, so the second F1 and later tests see the guide again.
    fenetres::imposer_sources_guide(
        std::vector<std::filesystem::path>{dossier.chemin() / "absent"});
    QTest::keyClick(champ("hauteur"), Qt::Key_F1);
    fenetres::imposer_sources_guide(std::nullopt);
    auto* aide = fenetre->findChild<QWidget*>("fenetre_aide");
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
    EXPECT_EQ(fenetre->findChild<fenetre_guide*>(), nullptr);
    // Le guide revenu, F1 le montre à la place de l'aide courte.
    QTest::keyClick(champ("hauteur"), Qt::Key_F1);
    EXPECT_NE(fenetre->findChild<fenetre_guide*>(), nullptr);
    EXPECT_EQ(fenetre->findChild<QWidget*>("fenetre_aide"), nullptr);
}

TEST(GuideAccueil, SansGuideLAideCourte) {
    dossier_travail dossier;
    fenetres::accueil accueil;
    accueil.show();
    // An empty list of sources also leads to the short built-in help.
    fenetres::imposer_sources_guide(std::vector<std::filesystem::path>{});
    accueil.findChild<QAction*>("action_aide")->trigger();
    fenetres::imposer_sources_guide(std::nullopt);
    auto* aide = accueil.findChild<QWidget*>("fenetre_aide");
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
}

}  // namespace
}  // namespace nacelix::tests

#include "guide_test.moc"
