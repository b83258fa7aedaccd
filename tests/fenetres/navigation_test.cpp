// Navigation : accueil, choix de la forme, conception, « A propos », et la fin
// du programme.
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>

#include "fenetres/apropos.h"
#include "fenetres/parcours.h"
#include "profil/forme.h"

namespace nacelix::tests {
namespace {

etat_conception forme_du_fichier(const char* chemin) {
    etat_conception e;
    const resultat r = lire_forme(e, chemin);
    EXPECT_TRUE(r) << r.erreur;
    return e;
}

// Entrée sur l'accueil, forme 4, modification, fermeture, puis dernière forme :
// la forme laissée à la fermeture revient, avec les valeurs par défaut des champs.
TEST_F(Parcours, DeLAccueilALaDerniereForme) {
    QTest::keyClick(nav.fenetre_accueil(), Qt::Key_Return);
    EXPECT_FALSE(nav.fenetre_accueil()->isVisible());
    ASSERT_TRUE(nav.fenetre_choix());
    EXPECT_TRUE(nav.fenetre_choix()->isVisible());
    // Le chargement du choix demande la création des éléments de dessin.
    EXPECT_EQ(modele.etat.creer_elements_profil, vrai);
    EXPECT_EQ(modele.etat.creer_elements_fuseau, vrai);

    ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix4"));
    EXPECT_FALSE(nav.fenetre_choix()->isVisible());
    EXPECT_TRUE(modele.conception_ouverte());
    const etat_conception forme4 = forme_du_fichier(".\\FICHIERS\\forme4.nx");
    EXPECT_EQ(modele.etat.points_profil, forme4.points_profil);
    EXPECT_EQ(modele.etat.hauteur_ballon, 160);

    // 2 m de haut : toute l'enveloppe change d'échelle ; la charge utile change aussi.
    taper(nav.fenetre_conception(), "hauteur", "2");
    taper(nav.fenetre_conception(), "charge_utile", "750");
    EXPECT_EQ(modele.etat.hauteur_ballon, 200);
    const points_profil_t laissee = modele.etat.points_profil;
    EXPECT_NE(laissee, forme4.points_profil);

    fermer_conception();
    EXPECT_FALSE(nav.fenetre_conception()->isVisible());

    ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choixdernier"));
    EXPECT_EQ(modele.etat.points_profil, laissee);
    EXPECT_EQ(modele.etat.hauteur_ballon, 200);
    EXPECT_EQ(controle<QLineEdit>(nav.fenetre_conception(), "charge_utile")->text(), "500");
    EXPECT_EQ(controle<QLineEdit>(nav.fenetre_conception(), "densite_surf")->text(), "60");
    // Les éléments de dessin de la nouvelle ouverture sont créés de nouveau.
    EXPECT_EQ(modele.cercle_profil.nombre(), 30);
    EXPECT_EQ(fin.count(), 0);
}

// Fermer le choix ramène l'accueil ; « Entrer » recrée le choix, dont le
// chargement redemande les éléments de dessin, et une forme s'ouvre normalement.
// Les textes de l'accueil trouvent, sans recherche de secours, les mêmes
// polices voisines que par la substitution.
TEST_F(Parcours, PolicesDeLAccueil) {
    const std::pair<const char*, const char*> attendues[] = {
        {"credit_1", "Comic Neue"}, {"credit_2", "Comic Neue"}, {"contact", "Comic Neue"},
        {"entrer", "P052"},         {"quitter", "P052"},
    };
    for (const auto& [nom, famille] : attendues) {
        const QWidget* w = controle<QWidget>(nav.fenetre_accueil(), nom);
        ASSERT_TRUE(w);
        // Une police présente en plusieurs formats est nommée « P052 [urw] ».
        EXPECT_TRUE(QFontInfo(w->font()).family().startsWith(famille))
            << nom << " : " << QFontInfo(w->font()).family().toStdString();
    }
}

TEST_F(Parcours, FermerLeChoixRameneLAccueil) {
    cliquer(nav.fenetre_accueil(), "entrer");
    QPointer<fenetres::choix_formes> premier = nav.fenetre_choix();
    premier->close();
    EXPECT_TRUE(nav.fenetre_accueil()->isVisible());
    EXPECT_TRUE(attendre([&] { return premier.isNull(); }));

    ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix2"));
    fermer_conception();
    nav.fenetre_choix()->close();
    modele.etat.creer_elements_profil = faux;
    cliquer(nav.fenetre_accueil(), "entrer");
    EXPECT_EQ(modele.etat.creer_elements_profil, vrai);
    ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix5"));
    EXPECT_EQ(modele.etat.points_profil, forme_du_fichier(".\\FICHIERS\\forme5.nx").points_profil);
    EXPECT_EQ(modele.cercle_profil.nombre(), 30);
    EXPECT_EQ(fin.count(), 0);
}

TEST_F(Parcours, AProposEstToujoursLaMemeFenetre) {
    auto* menu = nav.fenetre_accueil()->findChild<QAction*>("a_propos");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->text(), "A Propos");
    menu->trigger();
    QPointer<fenetres::apropos> fenetre = nav.fenetre_apropos();
    ASSERT_TRUE(fenetre);
    EXPECT_TRUE(fenetre->isVisible());
    const QString texte = controle<QLabel>(fenetre, "texte_apropos")->text();

    cliquer(fenetre, "fermerapropos");
    EXPECT_FALSE(fenetre->isVisible());
    menu->trigger();
    EXPECT_EQ(nav.fenetre_apropos(), fenetre.data());
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(controle<QLabel>(fenetre, "texte_apropos")->text(), texte);
    EXPECT_TRUE(nav.fenetre_accueil()->isVisible());
    EXPECT_EQ(fin.count(), 0);
}

// La fenêtre « A propos » nomme la licence, dans la place du paragraphe, et
// son infobulle en donne les termes.
TEST_F(Parcours, AProposNommeLaLicence) {
    nav.fenetre_accueil()->findChild<QAction*>("a_propos")->trigger();
    auto* texte = controle<QLabel>(nav.fenetre_apropos(), "texte_apropos");
    EXPECT_TRUE(
        texte->text().endsWith(QString::fromUtf8("Licence\u00a0: GNU GPL 3 ou ultérieure.")))
        << texte->text().toStdString();
    EXPECT_TRUE(texte->toolTip().contains("GPL-3.0-or-later"));
    EXPECT_LE(texte->heightForWidth(texte->width()), texte->height());
}

TEST_F(Parcours, QuitterTermineAussitot) {
    cliquer(nav.fenetre_accueil(), "quitter");
    EXPECT_EQ(fin.count(), 1);
}

// Sans fenêtre visible le programme se termine ; une fenêtre « A propos »
// encore montrée le garde en vie.
TEST_F(Parcours, FinQuandPlusAucuneFenetreNEstVisible) {
    nav.fenetre_accueil()->findChild<QAction*>("a_propos")->trigger();
    nav.fenetre_accueil()->close();
    QTest::qWait(50);
    EXPECT_EQ(fin.count(), 0);
    cliquer(nav.fenetre_apropos(), "fermerapropos");
    EXPECT_TRUE(attendre([&] { return fin.count() == 1; }));
}

}  // namespace
}  // namespace nacelix::tests
