// Dialogue « Conditions de vol » : l'altitude saisie change les densités de
// la fenêtre de conception, le matériau choisi écrit la toile et surveille
// l'air intérieur (cadre orange), les deux sont retenus d'un lancement à l'autre.
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>
#include <filesystem>

#include "fenetres/conditions_vol.h"
#include "fenetres/fenetre_ouverte.h"
#include "fenetres/guide.h"

namespace nacelix::tests {
namespace {

void oublier_reglages() {
    QSettings("Nacelix", "Nacelix").clear();
}

class ConditionsVol : public FenetreOuverte {
  protected:
    void SetUp() override {
        oublier_reglages();
        FenetreOuverte::SetUp();
        fenetre->ouvrir_conditions_vol();
        dialogue = fenetre->dialogue_conditions_vol();
        ASSERT_TRUE(dialogue);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogue));
    }
    void TearDown() override { oublier_reglages(); }

    template <typename T>
    T* dans_dialogue(const char* nom) {
        T* w = dialogue->findChild<T*>(nom);
        if (!w) ADD_FAILURE() << "contrôle absent du dialogue : " << nom;
        return w;
    }
    QString texte_de(const char* nom) { return dans_dialogue<QLabel>(nom)->text(); }
    void choisir(const QString& nom) {
        QComboBox* liste = dans_dialogue<QComboBox>("materiau");
        const int i = liste->findText(nom);
        ASSERT_GE(i, 0) << nom.toStdString();
        liste->setFocus();
        // Au clavier, comme un utilisateur : la liste s'ouvre, on descend, Entrée.
        liste->setCurrentIndex(0);
        for (int k = 0; k < i; ++k) QTest::keyClick(liste, Qt::Key_Down);
        ASSERT_EQ(liste->currentIndex(), i);
    }

    fenetres::conditions_vol* dialogue = nullptr;
};

TEST_F(ConditionsVol, LAltitudeSaisieChangeLesDensitesDeLaFenetre) {
    QLineEdit* altitude = dans_dialogue<QLineEdit>("altitude");
    EXPECT_EQ(altitude->text(), "0");
    EXPECT_TRUE(texte_de("pression").contains("1013,25 hPa")) << texte_de("pression").toStdString();
    // Pendant la frappe, la pression suit ; Entrée applique, sans fermer.
    taper(altitude, "1500");
    EXPECT_TRUE(texte_de("pression").contains("845,56 hPa")) << texte_de("pression").toStdString();
    EXPECT_EQ(modele.altitude, 0);
    QTest::keyClick(altitude, Qt::Key_Return);
    EXPECT_EQ(modele.altitude, 1500);
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_EQ(champ("densite_int_vol")->text(), "0,971");
    EXPECT_EQ(champ("densite_ext_vol")->text(), "1,032");
    verifier_accord();

    // Une valeur fausse ne change rien et le dit ; validée, le champ revient à
    // l'altitude en vigueur.
    taper(altitude, "6000");
    EXPECT_EQ(texte_de("pression"), "L'altitude est un nombre de 0 à 5000 m.");
    QTest::keyClick(altitude, Qt::Key_Return);
    EXPECT_EQ(modele.altitude, 1500);
    EXPECT_EQ(altitude->text(), "1500");
    EXPECT_EQ(champ("densite_int_vol")->text(), "0,971");

    // Fermer le dialogue applique aussi ce qui est tapé.
    taper(altitude, "1234.5");
    QTest::mouseClick(dans_dialogue<QPushButton>("fermer"), Qt::LeftButton);
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_EQ(modele.altitude, 1234.5);
    EXPECT_EQ(champ("densite_int_vol")->text(), "1,003");
}

TEST_F(ConditionsVol, LeMateriauEcritLaToileEtSurveilleLAirInterieur) {
    QComboBox* liste = dans_dialogue<QComboBox>("materiau");
    // Le fichier a été créé avec les matériaux par défaut, « aucun » en tête.
    EXPECT_TRUE(std::filesystem::exists("FICHIERS/materiaux.txt"));
    ASSERT_EQ(liste->count(), 1 + static_cast<int>(materiaux_par_defaut().size()));
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_FALSE(dans_dialogue<QLabel>("erreurs")->isVisibleTo(dialogue));

    choisir("Papier de soie");
    EXPECT_EQ(champ("densite_surf")->text(), "18");
    EXPECT_EQ(texte_de("detail"), "18 g/m², air intérieur jusqu'à 120 °C (indicatif)");
    ASSERT_TRUE(modele.materiau_choisi);

    // L'air intérieur au-delà de 120 °C : un cadre orange, le fond reste celui de la saisie.
    QFrame* cadre = fenetre->findChild<QFrame*>("temp_int_alerte");
    EXPECT_TRUE(!cadre || cadre->isHidden());
    cliquer(controle<QCheckBox>("verrou_int"));
    QLineEdit* temp_int = champ("temp_int");
    taper(temp_int, "130");
    cadre = fenetre->findChild<QFrame*>("temp_int_alerte");
    ASSERT_TRUE(cadre);
    EXPECT_TRUE(cadre->isVisible());
    EXPECT_EQ(temp_int->palette().color(QPalette::Base), QColor(255, 255, 255));
    const QRect g = temp_int->geometry();
    EXPECT_EQ(couleur_a(QPoint(g.left() - 1, g.center().y())), QColor(255, 140, 0));
    EXPECT_NE(couleur_a(g.center()), QColor(255, 140, 0));
    EXPECT_EQ(modele.texte_alerte_temperature(),
              "Air intérieur à 130 °C : 10 °C au-dessus de la limite indicative de « Papier de "
              "soie » (120 °C)");
    taper(temp_int, "-5");
    EXPECT_TRUE(cadre->isHidden());
    EXPECT_EQ(temp_int->palette().color(QPalette::Base), QColor(192, 255, 255));
    taper(temp_int, "150");
    EXPECT_TRUE(cadre->isVisible());

    // « Aucun » : plus de limite surveillée, la toile reste.
    liste->setCurrentIndex(1);
    QTest::keyClick(liste, Qt::Key_Up);
    EXPECT_FALSE(modele.materiau_choisi);
    EXPECT_TRUE(cadre->isHidden());
    EXPECT_EQ(champ("densite_surf")->text(), "18");
}

// Le calcul du verrou de l'air intérieur au-delà de la limite du matériau :
// le champ montre la valeur, une boîte et la barre d'état disent le dépassement.
TEST_F(ConditionsVol, UnCalculAuDelaDeLaLimiteDuMateriauEstDit) {
    choisir("Papier de soie");
    dialogue->close();
    taper(champ("charge_utile"), "3000");
    cliquer(controle<QCheckBox>("verrou_int"));
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    capteur_boites boites;
    QTest::mouseClick(controle<QLabel>("image_test_vol"), Qt::LeftButton, {}, QPoint(10, 10));
    const double t = champ("temp_int")->text().replace(',', '.').toDouble();
    EXPECT_GT(t, 120);
    EXPECT_LT(t, 200);
    ASSERT_EQ(boites.vues.size(), 1u);
    const QString dit = boites.vues[0].texte;
    EXPECT_TRUE(dit.startsWith("Le calcul du verrou donne un air intérieur à " +
                               champ("temp_int")->text() + " °C : "))
        << dit.toStdString();
    EXPECT_TRUE(dit.endsWith("au-dessus de la limite indicative de « Papier de soie » (120 °C)."))
        << dit.toStdString();
    EXPECT_EQ(fenetre->statusBar()->currentMessage(), dit);
    QFrame* cadre = fenetre->findChild<QFrame*>("temp_int_alerte");
    ASSERT_TRUE(cadre);
    EXPECT_TRUE(cadre->isVisible());
}

TEST_F(ConditionsVol, RetenusDUnLancementALAutre) {
    taper(dans_dialogue<QLineEdit>("altitude"), "1500");
    choisir("Nylon ripstop enduit");
    fenetre->close();
    fenetre.reset();

    // Un nouveau lancement : nouveau modèle, nouvelle fenêtre.
    graphisme autre;
    autre.choix_formes_Form_Load();
    fenetres::fenetre_graphisme deuxieme(autre);
    EXPECT_EQ(autre.altitude, 1500);
    ASSERT_TRUE(autre.materiau_choisi);
    EXPECT_EQ(autre.materiau_choisi->nom, "Nylon ripstop enduit");
    ASSERT_TRUE(deuxieme.ouvrir_conception(-1));
    EXPECT_EQ(autre.densite_int_vol.texte(), "0,971");
    // La conception ouverte prend la toile du matériau retenu, pas une
    // densité que le matériau contredirait.
    EXPECT_EQ(autre.densite_surf.texte(), "40");
    deuxieme.ouvrir_conditions_vol();
    fenetres::conditions_vol* d = deuxieme.dialogue_conditions_vol();
    EXPECT_EQ(d->findChild<QLineEdit*>("altitude")->text(), "1500");
    EXPECT_EQ(d->findChild<QComboBox*>("materiau")->currentText(), "Nylon ripstop enduit");
    deuxieme.close();
}

TEST_F(ConditionsVol, UneLigneFautiveEstNommeeEtLesAutresRestent) {
    dossier.ecrire("FICHIERS/materiaux.txt",
                   "# mes toiles\nSoie ; 17 ; 110\nMylar ; 12 g ; 90\nTyvek ; 40 ; 100\n");
    QTest::mouseClick(dans_dialogue<QPushButton>("relire"), Qt::LeftButton);
    QComboBox* liste = dans_dialogue<QComboBox>("materiau");
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->itemText(1), "Soie");
    EXPECT_EQ(liste->itemText(2), "Tyvek");
    QLabel* erreurs = dans_dialogue<QLabel>("erreurs");
    EXPECT_TRUE(erreurs->isVisible());
    EXPECT_EQ(erreurs->text(),
              "materiaux.txt, ligne 3 : grammage « 12 g » : un nombre de 0 à 10000 g/m² est "
              "attendu.");

    // Le matériau choisi prend les valeurs relues ; retiré du fichier, il n'est plus choisi.
    choisir("Tyvek");
    dossier.ecrire("FICHIERS/materiaux.txt", "Tyvek ; 40 ; 90\n");
    QTest::mouseClick(dans_dialogue<QPushButton>("relire"), Qt::LeftButton);
    ASSERT_TRUE(modele.materiau_choisi);
    EXPECT_EQ(modele.materiau_choisi->temperature_max, 90);
    EXPECT_FALSE(erreurs->isVisible());
    dossier.ecrire("FICHIERS/materiaux.txt", "Soie ; 17 ; 110\n");
    QTest::mouseClick(dans_dialogue<QPushButton>("relire"), Qt::LeftButton);
    EXPECT_FALSE(modele.materiau_choisi);
    EXPECT_EQ(liste->currentIndex(), 0);
}

class receveur_url : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void ouvrir(const QUrl& url) { urls << url; }
};

// « Modifier la liste… » confie au bureau le fichier par son chemin absolu :
// le bureau ne part pas de notre dossier de travail.
TEST_F(ConditionsVol, ModifierLaListeDonneLeCheminAbsoluDuFichier) {
    const QString absolu = QFileInfo("FICHIERS/materiaux.txt").absoluteFilePath();
    receveur_url receveur;
    QDesktopServices::setUrlHandler("file", &receveur, "ouvrir");
    QTest::mouseClick(dans_dialogue<QPushButton>("modifier"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(receveur.urls.size(), 1);
    EXPECT_TRUE(receveur.urls[0].isLocalFile());
    EXPECT_EQ(receveur.urls[0].toLocalFile(), absolu);
    EXPECT_TRUE(std::filesystem::is_regular_file(receveur.urls[0].toLocalFile().toStdString()));

    // Sans lecteur du bureau (plate-forme hors écran), le message donne le chemin entier.
    capteur_boites boites;
    QTest::mouseClick(dans_dialogue<QPushButton>("modifier"), Qt::LeftButton);
    ASSERT_EQ(boites.vues.size(), 1u);
    EXPECT_TRUE(boites.vues[0].texte.contains("« " + absolu + " »"))
        << boites.vues[0].texte.toStdString();
}

TEST_F(ConditionsVol, F1EtLeBoutonAideOuvrentLeGuideSurLesConditions) {
    QTest::keyClick(dans_dialogue<QLineEdit>("altitude"), Qt::Key_F1);
    auto* guide = dialogue->findChild<fenetres::fenetre_guide*>("fenetre_guide");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->page(), "conditions.html");
    // Le bouton ramène la même fenêtre sur la même page.
    guide->montrer_page("index.html");
    QTest::mouseClick(dans_dialogue<QPushButton>("aide"), Qt::LeftButton);
    EXPECT_EQ(dialogue->findChildren<fenetres::fenetre_guide*>().size(), 1);
    EXPECT_EQ(guide->page(), "conditions.html");
    // L'aide ne ferme pas le dialogue.
    EXPECT_TRUE(dialogue->isVisible());
}

}  // namespace
}  // namespace nacelix::tests

#include "conditions_vol_test.moc"
