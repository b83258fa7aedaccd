// Fenêtre du rapport : texte montré, fichier enregistré, et retours vers la
// conception.
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

#include "fenetres/guide.h"
#include "fenetres/informations.h"
#include "fenetres/parcours.h"
#include "fenetres/sauvegarder_informations.h"
#include "fenetres/vue_planche.h"
#include "rapport/rapport.h"

namespace nacelix::tests {
namespace {

class Rapport : public Parcours {
  protected:
    void SetUp() override {
        Parcours::SetUp();
        ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix1"));
    }
    fenetres::informations* montrer_rapport() {
        cliquer(nav.fenetre_conception(), "infos_completes");
        fenetres::informations* fenetre = nav.fenetre_informations();
        EXPECT_TRUE(fenetre && fenetre->isVisible());
        return fenetre;
    }
    // Le rapport du modèle tel que la zone de texte le montre (sauts de ligne seuls).
    QString rapport_attendu() const {
        return QString::fromStdString(modele.rapport()).replace("\r\n", "\n");
    }
};

TEST_F(Rapport, MontreLeRapportEnLectureSeuleEtChasseFixe) {
    fenetres::informations* fenetre = montrer_rapport();
    ASSERT_TRUE(fenetre);
    EXPECT_EQ(fenetre->windowTitle(), "Informations complètes sur la montgolfière");
    auto* zone = controle<QPlainTextEdit>(fenetre, "zone_affichage");
    EXPECT_TRUE(zone->isReadOnly());
    EXPECT_TRUE(QFontInfo(zone->font()).fixedPitch());
    EXPECT_EQ(zone->toPlainText(), rapport_attendu());
    EXPECT_EQ(zone->toPlainText().count('\n'), 125);
    // La conception reste utilisable derrière.
    EXPECT_TRUE(nav.fenetre_conception()->isVisible());
    EXPECT_TRUE(nav.fenetre_conception()->isEnabled());
}

// Le fichier suit la zone de texte, pas la conception : une charge utile
// changée après l'affichage n'y entre pas. 125 lignes plus une ligne vide,
// CR LF, en Windows-1252 (é = 0xE9, ° = 0xB0 = 176).
TEST_F(Rapport, LeFichierEstLeTexteMontrePlusUneFinDeLigne) {
    fenetres::informations* fenetre = montrer_rapport();
    ASSERT_TRUE(fenetre);
    const std::string montre = modele.rapport();
    taper(nav.fenetre_conception(), "charge_utile", "750");
    ASSERT_EQ(modele.charge_utile.texte(), "750");

    cliquer(fenetre, "enregistrer");
    fenetres::sauvegarder_informations* dialogue = nav.dialogue_rapport();
    ASSERT_TRUE(dialogue);
    controle<QLineEdit>(dialogue, "nom")->setText("rapport");
    cliquer(dialogue, "ok");
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_EQ(boite_de(dialogue), nullptr);

    const std::string octets = dossier.lire("FICHIERS/rapport.infnx");
    EXPECT_EQ(octets, octets_fichier_rapport(montre));
    std::size_t fins = 0;
    for (std::size_t i = 0; (i = octets.find("\r\n", i)) != std::string::npos; i += 2) ++fins;
    EXPECT_EQ(fins, 126u);
    EXPECT_TRUE(octets.ends_with("\r\n\r\n"));
    EXPECT_NE(octets.find("Charge utile: 500g\r\n"), std::string::npos);
    EXPECT_EQ(octets.find("750"), std::string::npos);
    EXPECT_NE(octets.find("12,102\xB0"
                          "C\r\n"),
              std::string::npos);
    EXPECT_NE(octets.find("Donn\xE9"
                          "es physiques:"),
              std::string::npos);
}

TEST_F(Rapport, InformationsCompletesReconstruitLaMemeFenetre) {
    QPointer<fenetres::informations> fenetre = montrer_rapport();
    taper(nav.fenetre_conception(), "charge_utile", "750");
    EXPECT_EQ(montrer_rapport(), fenetre.data());
    EXPECT_EQ(fenetre->texte(), rapport_attendu());
    EXPECT_TRUE(fenetre->texte().contains("Charge utile: 750g\n"));

    // « Quitter » cache le rapport et ramène la conception ; le suivant est la même fenêtre.
    cliquer(fenetre, "quitter");
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_TRUE(nav.fenetre_conception()->isVisible());
    EXPECT_EQ(montrer_rapport(), fenetre.data());

    // Fermé par sa barre de titre, il est détruit ; le suivant est neuf.
    fenetre->close();
    EXPECT_TRUE(attendre([&] { return fenetre.isNull(); }));
    EXPECT_TRUE(nav.fenetre_conception()->isVisible());
    ASSERT_TRUE(montrer_rapport());
    EXPECT_EQ(nav.fenetre_informations()->texte(), rapport_attendu());
}

// La conception fermée pendant que le rapport reste ouvert : ni « Quitter » ni
// la fermeture du rapport ne montrent une fenêtre de conception sans conception.
TEST_F(Rapport, SansConceptionAucunRetourNeLaRouvre) {
    for (const bool par_quitter : {true, false}) {
        SCOPED_TRACE(par_quitter ? "Quitter" : "barre de titre");
        fenetres::informations* fenetre = montrer_rapport();
        ASSERT_TRUE(fenetre);
        fermer_conception();
        EXPECT_TRUE(fenetre->isVisible());
        if (par_quitter)
            cliquer(fenetre, "quitter");
        else
            fenetre->close();
        QTest::qWait(20);
        EXPECT_FALSE(nav.fenetre_conception()->isVisible());
        EXPECT_TRUE(nav.fenetre_choix()->isVisible());
        EXPECT_EQ(fin.count(), 0);
        ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix1"));
    }
}

// Un fichier impossible à écrire (son dossier parent est un fichier ordinaire)
// est signalé ; rien n'est écrit et le texte montré ne change pas.
TEST_F(Rapport, UnEnregistrementImpossibleEstSignale) {
    fenetres::informations* fenetre = montrer_rapport();
    ASSERT_TRUE(fenetre);
    const QString avant = fenetre->texte();
    const resultat r = fenetre->SaveToFile("FICHIERS/forme1.nx/rapport.infnx");
    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur.find("rapport.infnx"), std::string::npos) << r.erreur;
    EXPECT_EQ(fenetre->texte(), avant);

    cliquer(fenetre, "enregistrer");
    fenetres::sauvegarder_informations* dialogue = nav.dialogue_rapport();
    controle<QLineEdit>(dialogue, "nom")->setText("forme1.nx/rapport");
    cliquer(dialogue, "ok");
    QMessageBox* boite = boite_de(dialogue);
    ASSERT_TRUE(boite);
    EXPECT_TRUE(boite->text().contains("rapport.infnx")) << boite->text().toStdString();
    EXPECT_TRUE(dialogue->isVisible());
    boite->accept();
    EXPECT_EQ(dossier.lire("FICHIERS/forme1.nx").substr(0, 5), " 250 ");
}

// Nombre de pixels d'une couleur dans une image.
int pixels_de(const QImage& image, QColor couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == couleur) ++n;
    return n;
}

// L'onglet « Profil » dessine l'enveloppe et un fuseau du rapport montré, à
// l'échelle, et suit le nombre de fuseaux au rapport suivant ; le texte du
// rapport reste dans son onglet.
TEST_F(Rapport, OngletProfilDessineEnveloppeEtFuseau) {
    taper(nav.fenetre_conception(), "nbr_fuseaux", "16");
    fenetres::informations* fenetre = montrer_rapport();
    ASSERT_TRUE(fenetre);
    auto* onglets = controle<QTabWidget>(fenetre, "onglets");
    ASSERT_EQ(onglets->count(), 2);
    EXPECT_EQ(onglets->tabText(0), "Rapport");
    EXPECT_EQ(onglets->tabText(1), "Profil");
    EXPECT_EQ(onglets->currentIndex(), 0);
    EXPECT_EQ(onglets->widget(0), controle<QPlainTextEdit>(fenetre, "zone_affichage"));
    EXPECT_EQ(controle<QPlainTextEdit>(fenetre, "zone_affichage")->toPlainText(),
              rapport_attendu());

    onglets->setCurrentIndex(1);
    auto* vue = controle<fenetres::vue_planche>(fenetre, "vue_planche");
    ASSERT_TRUE(vue->isVisible());
    const planche_profil& p = vue->planche();
    EXPECT_GT(p.echelle, 0);
    EXPECT_EQ(p.nombre_fuseaux, 16);
    ASSERT_FALSE(p.legende.empty());
    EXPECT_EQ(p.legende[0].rfind("Hauteur : 250,0 cm · plus grand diamètre : ", 0), 0u)
        << p.legende[0];
    // La planche remplit l'onglet et y est peinte : l'enveloppe en bleu clair,
    // le fuseau en orange clair.
    EXPECT_NEAR(p.d.largeur, vue->width() * vue->mm_par_pixel(), 1e-9);
    const QImage image = vue->grab().toImage();
    EXPECT_GT(pixels_de(image, QColor(214, 228, 247)), 2000);
    EXPECT_GT(pixels_de(image, QColor(252, 226, 196)), 300);

    // Le nombre de fuseaux change : le rapport suivant le dessine.
    taper(nav.fenetre_conception(), "nbr_fuseaux", "8");
    EXPECT_EQ(vue->planche().nombre_fuseaux, 16);
    cliquer(nav.fenetre_conception(), "infos_completes");
    EXPECT_EQ(vue->planche().nombre_fuseaux, 8);
}

// F1 dans la fenêtre du rapport : le guide, sur la page du rapport.
TEST_F(Rapport, F1OuvreLeGuideSurLaPageDuRapport) {
    fenetres::informations* fenetre = montrer_rapport();
    ASSERT_TRUE(fenetre);
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QTest::keyClick(controle<QPlainTextEdit>(fenetre, "zone_affichage"), Qt::Key_F1);
    auto* guide = fenetre->findChild<fenetres::fenetre_guide*>("fenetre_guide");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->page(), "rapport.html");
}

}  // namespace
}  // namespace nacelix::tests
