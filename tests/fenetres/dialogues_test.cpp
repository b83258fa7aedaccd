// Dialogues de chargement et d'enregistrement d'une forme : OK avec un bon
// fichier, un mauvais, sans sélection ou sans nom, et un dossier où l'on ne
// peut pas écrire.
#include <sys/stat.h>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QStatusBar>
#include <filesystem>

#include "fenetres/charger_forme.h"
#include "fenetres/parcours.h"
#include "fenetres/sauvegarder_forme.h"
#include "profil/forme.h"

namespace nacelix::tests {
namespace {

class Dialogues : public Parcours {
  protected:
    void SetUp() override {
        Parcours::SetUp();
        ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix1"));
    }
    QWidget* conception() { return nav.fenetre_conception(); }

    // Le dialogue devient la fenêtre active, ce qui désactive la conception.
    bool actif(QWidget* d) {
        return attendre([&] { return d->isActiveWindow() && !conception()->isEnabled(); });
    }

    fenetres::charger_forme* ouvrir_chargement() {
        cliquer(conception(), "load");
        fenetres::charger_forme* d = nav.dialogue_chargement();
        EXPECT_TRUE(d && actif(d));
        return d;
    }
    fenetres::sauvegarder_forme* ouvrir_sauvegarde() {
        cliquer(conception(), "save");
        fenetres::sauvegarder_forme* d = nav.dialogue_sauvegarde();
        EXPECT_TRUE(d && actif(d));
        return d;
    }
};

// Une forme valide mais différente de forme1 : celle de forme3.
std::string texte_forme3() {
    etat_conception e;
    EXPECT_TRUE(lire_forme(e, ".\\FICHIERS\\forme3.nx"));
    return texte_forme(e);
}

TEST_F(Dialogues, LeChargementDemarreDansFichiersEtDesactiveLaConception) {
    dossier.ecrire("FICHIERS/notes.txt", "");
    dossier.ecrire("FICHIERS/vieux.infnx", "");
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Charger une forme");
    EXPECT_EQ(QDir(d->dossier()), QDir(QString::fromStdString(dossier.chemin() / "FICHIERS")));
    EXPECT_TRUE(attendre([&] { return fichiers_listes(d).contains("forme2.nx"); }));
    EXPECT_FALSE(fichiers_listes(d).contains("notes.txt"));
    EXPECT_FALSE(fichiers_listes(d).contains("vieux.infnx"));
    EXPECT_FALSE(conception()->isEnabled());

    // Annuler cache le dialogue et rend la conception.
    cliquer(d, "cancel");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(conception()->isEnabled());
}

// Un bon fichier ne remplace que la forme : champs et verrous restent, tout est recalculé.
TEST_F(Dialogues, ChargerUnBonFichierNeRemplaceQueLaForme) {
    dossier.ecrire("FICHIERS/essai.nx", texte_forme3());
    taper(conception(), "charge_utile", "750");
    cliquer(conception(), "verrou_int");
    const bool verrou_int = modele.verrou_int.coche();
    const QString volume_avant = controle<QLineEdit>(conception(), "volume")->text();

    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    cliquer_fichier(d, "essai.nx");
    cliquer(d, "ok");
    EXPECT_EQ(boite_de(d), nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(conception()->isEnabled());

    etat_conception attendu;
    ASSERT_TRUE(lire_forme(attendu, ".\\FICHIERS\\essai.nx"));
    EXPECT_EQ(modele.etat.points_profil, attendu.points_profil);
    EXPECT_EQ(modele.etat.hauteur_ballon, 200);
    EXPECT_EQ(controle<QLineEdit>(conception(), "hauteur")->text(), "2");
    EXPECT_EQ(modele.charge_utile.texte(), "750");
    EXPECT_EQ(modele.verrou_int.coche(), verrou_int);
    EXPECT_EQ(controle<QCheckBox>(conception(), "verrou_int")->isChecked(), verrou_int);
    // Le volume montré est celui de la nouvelle forme.
    EXPECT_NE(controle<QLineEdit>(conception(), "volume")->text(), volume_avant);
    EXPECT_EQ(controle<QLineEdit>(conception(), "volume")->text().toStdString(),
              modele.volume.texte());
}

// Un fichier fautif est signalé ; le dialogue reste ouvert, la conception intacte.
TEST_F(Dialogues, UnFichierFautifEstSignaleSansRienChanger) {
    dossier.ecrire("FICHIERS/mauvais.nx", " 250 \r\n250\r\n0\r\nabc\r\n");
    const etat_conception avant = modele.etat;
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    cliquer_fichier(d, "mauvais.nx");
    cliquer(d, "ok");
    QMessageBox* boite = boite_de(d);
    ASSERT_TRUE(boite);
    EXPECT_TRUE(boite->text().contains("mauvais.nx")) << boite->text().toStdString();
    EXPECT_EQ(boite->windowTitle(), "Nacelix");
    boite->accept();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(modele.etat.points_profil, avant.points_profil);
    EXPECT_EQ(modele.etat.hauteur_ballon, avant.hauteur_ballon);
}

// Un fichier listé puis remplacé par un tube avant OK : refusé sans attendre
// (ouvrir un tube pour le lire bloquerait la fenêtre), la conception intacte.
TEST_F(Dialogues, UnTubeNeBloquePasLeChargement) {
    dossier.ecrire("FICHIERS/essai.nx", texte_forme3());
    const etat_conception avant = modele.etat;
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    cliquer_fichier(d, "essai.nx");
    const std::filesystem::path essai = dossier.chemin() / "FICHIERS/essai.nx";
    std::filesystem::remove(essai);
    ASSERT_EQ(::mkfifo(essai.c_str(), 0644), 0);
    cliquer(d, "ok");
    QMessageBox* boite = boite_de(d);
    ASSERT_TRUE(boite);
    EXPECT_EQ(boite->text(),
              "Impossible de lire « essai.nx » : ce n'est pas un fichier ordinaire.");
    boite->accept();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(modele.etat.points_profil, avant.points_profil);
    EXPECT_EQ(modele.etat.hauteur_ballon, avant.hauteur_ballon);
}

// OK sans fichier choisi : le dialogue reste ouvert, la conception redevient utilisable.
TEST_F(Dialogues, ChargerSansSelectionLaisseLeDialogueOuvert) {
    const etat_conception avant = modele.etat;
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    cliquer(d, "ok");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(conception()->isEnabled());
    EXPECT_EQ(boite_de(d), nullptr);
    EXPECT_EQ(modele.etat.points_profil, avant.points_profil);
}

// Le nom reçoit l'extension sauf s'il finit déjà exactement par elle.
TEST_F(Dialogues, EnregistrerAjouteLExtensionSaufSiElleYEst) {
    const struct {
        const char* nom;
        const char* fichier;
    } cas[] = {
        {"essai", "essai.nx"},
        {"deja.nx", "deja.nx"},
        {"casse.NX", "casse.NX.nx"},
    };
    const std::string attendu = texte_forme(modele.etat);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
        ASSERT_TRUE(d);
        EXPECT_FALSE(conception()->isEnabled());
        controle<QLineEdit>(d, "nom")->setText(c.nom);
        cliquer(d, "ok");
        EXPECT_EQ(boite_de(d), nullptr);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(conception()->isEnabled());
        EXPECT_EQ(dossier.lire(std::filesystem::path("FICHIERS") / c.fichier), attendu);
    }
    // Le fichier écrit paraît dans la liste du chargement.
    fenetres::charger_forme* chargement = ouvrir_chargement();
    EXPECT_TRUE(attendre([&] { return fichiers_listes(chargement).contains("casse.NX.nx"); }));
}

// Un clic sur un fichier de la liste copie son nom ; OK l'écrase, une fois
// le remplacement accepté.
TEST_F(Dialogues, UnClicSurUnFichierDonneSonNom) {
    fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
    ASSERT_TRUE(d);
    cliquer_fichier(d, "forme2.nx");
    EXPECT_EQ(controle<QLineEdit>(d, "nom")->text(), "forme2.nx");
    repondeur remplacer("Remplacer");
    cliquer(d, "ok");
    EXPECT_EQ(remplacer.questions, QStringList{"Remplacer « forme2.nx » ?"});
    EXPECT_EQ(dossier.lire("FICHIERS/forme2.nx"), texte_forme(modele.etat));
}

// Enregistrer sur un fichier existant demande d'abord ; « Annuler » le laisse
// intact et le dialogue ouvert, le nom à corriger.
TEST_F(Dialogues, RemplacerUnFichierDemandeDAbord) {
    dossier.ecrire("FICHIERS/existant.nx", "ancien");
    fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
    ASSERT_TRUE(d);
    controle<QLineEdit>(d, "nom")->setText("existant");
    {
        repondeur annuler("Annuler");
        cliquer(d, "ok");
        EXPECT_EQ(annuler.questions, QStringList{"Remplacer « existant.nx » ?"});
    }
    EXPECT_EQ(dossier.lire("FICHIERS/existant.nx"), "ancien");
    EXPECT_TRUE(d->isVisible());
    {
        repondeur remplacer("Remplacer");
        cliquer(d, "ok");
        EXPECT_EQ(remplacer.questions.size(), 1);
    }
    EXPECT_EQ(dossier.lire("FICHIERS/existant.nx"), texte_forme(modele.etat));
    EXPECT_FALSE(d->isVisible());
    // Un nom neuf s'enregistre sans question.
    d = ouvrir_sauvegarde();
    controle<QLineEdit>(d, "nom")->setText("neuve");
    repondeur personne("Remplacer");
    cliquer(d, "ok");
    EXPECT_TRUE(personne.questions.isEmpty());
}

// Le focus part du nom dans un enregistrement ; l'ordre de tabulation reste.
TEST_F(Dialogues, LeFocusPartDuNom) {
    fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->focusWidget(), controle<QLineEdit>(d, "nom"));
    QStringList ordre;
    QWidget* w = controle<QWidget>(d, "cancel");
    for (int k = 0; k < 5; ++k, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || !w->objectName().size())
            w = w->nextInFocusChain();
        ordre << w->objectName();
    }
    EXPECT_EQ(ordre, (QStringList{"cancel", "ok", "file", "directory", "nom"}));
}

// Un double clic sur un fichier fait ce que fait OK ; la barre d'état le dit.
TEST_F(Dialogues, UnDoubleClicChargeLeFichier) {
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    auto* liste = controle<QListView>(d, "file");
    QModelIndex index;
    ASSERT_TRUE(attendre([&] { return (index = index_fichier(liste, "forme3.nx")).isValid(); }));
    const QPoint centre = liste->visualRect(index).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(d->isVisible());
    etat_conception attendu;
    ASSERT_TRUE(lire_forme(attendu, ".\\FICHIERS\\forme3.nx"));
    EXPECT_EQ(modele.etat.points_profil, attendu.points_profil);
    EXPECT_EQ(nav.fenetre_conception()->statusBar()->currentMessage(),
              "Forme chargée : « forme3.nx ».");
    // Chargée en une étape : Ctrl+Z rend la forme d'avant.
    EXPECT_EQ(modele.historique_conception().libelle_annulation(), "chargement de forme3.nx");
}

// Après un enregistrement, la barre d'état dit ce qui a été écrit, et où.
TEST_F(Dialogues, LaBarreDEtatDitCeQuiAEteEcrit) {
    fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
    ASSERT_TRUE(d);
    controle<QLineEdit>(d, "nom")->setText("memo");
    cliquer(d, "ok");
    const QString dossier_fichiers = QDir::toNativeSeparators(
        QDir::cleanPath(QString::fromStdString(dossier.chemin() / "FICHIERS")));
    EXPECT_EQ(nav.fenetre_conception()->statusBar()->currentMessage(),
              "« memo.nx » enregistré dans « " + dossier_fichiers + " ».");
}

// Une forme de moins de 30 points : chargée, avec un avertissement dans la
// barre d'état et dans une boîte.
TEST_F(Dialogues, UneFormeIncompleteEstSignalee) {
    std::string dix = " 250 \r\n";
    for (int k = 1; k <= 10; ++k) {
        const point_profil& p = modele.etat.points_profil[k];
        dix += std::to_string(p.hauteur) + "\r\n" + std::to_string(p.rayon) + "\r\n";
    }
    dossier.ecrire("FICHIERS/dix.nx", dix);
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    cliquer_fichier(d, "dix.nx");
    const QString attendu =
        "dix.nx ne contient que 10 points : les points 11 à 30 restent ceux de la forme affichée.";
    repondeur ok("OK");
    cliquer(d, "ok");
    EXPECT_EQ(ok.questions, QStringList{attendu});
    EXPECT_EQ(nav.fenetre_conception()->statusBar()->currentMessage(), attendu);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Dialogues, EnregistrerSansNomLaisseLeDialogueOuvert) {
    fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
    ASSERT_TRUE(d);
    const auto avant = std::distance(std::filesystem::directory_iterator("FICHIERS"),
                                     std::filesystem::directory_iterator());
    cliquer(d, "ok");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(conception()->isEnabled());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("FICHIERS"),
                            std::filesystem::directory_iterator()),
              avant);
}

// Le dossier d'arrivée est un fichier ordinaire : l'écriture échoue même en
// root. L'échec est signalé, le dialogue reste ouvert, rien ne change.
TEST_F(Dialogues, UnEnregistrementImpossibleEstSignale) {
    const std::string forme1 = dossier.lire("FICHIERS/forme1.nx");
    fenetres::sauvegarder_forme* d = ouvrir_sauvegarde();
    ASSERT_TRUE(d);
    controle<QLineEdit>(d, "nom")->setText("forme1.nx/essai");
    cliquer(d, "ok");
    QMessageBox* boite = boite_de(d);
    ASSERT_TRUE(boite);
    EXPECT_TRUE(boite->text().contains("essai.nx")) << boite->text().toStdString();
    boite->accept();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(dossier.lire("FICHIERS/forme1.nx"), forme1);
}

// Une conception fermée pendant qu'un dialogue reste ouvert : le dialogue se
// cache sans ramener une fenêtre de conception vide.
TEST_F(Dialogues, FermerLaConceptionCacheSesDialogues) {
    fenetres::charger_forme* d = ouvrir_chargement();
    ASSERT_TRUE(d);
    cliquer(d, "ok");  // sans sélection : reste ouvert, conception réactivée
    fermer_conception();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(conception()->isVisible());
    EXPECT_TRUE(conception()->isEnabled());
}

}  // namespace
}  // namespace nacelix::tests
