// La fenêtre de conception comme éditeur : barre de menus, annuler et
// rétablir au clavier, Échap, clic sur un contrôle pendant qu'un point est
// porté, verdict qui parle, valeurs montrées en entier.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <cmath>

#include "fenetres/conditions_vol.h"
#include "fenetres/dialogue_gabarit.h"
#include "fenetres/fenetre_ouverte.h"

namespace nacelix::tests {
namespace {

const QColor noir(0, 0, 0), jaune(255, 255, 0);

class Edition : public FenetreOuverte {
  protected:
    QAction* action(const char* nom) { return controle<QAction>(nom); }
    QString etat() { return fenetre->statusBar()->currentMessage(); }
    QLabel* marge() { return controle<QLabel>("marge_vol"); }
    // Touches envoyées au widget qui a le focus, comme au clavier.
    void touche(int cle, Qt::KeyboardModifiers modificateurs = {}) {
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre.get();
        QTest::keyClick(cible, static_cast<Qt::Key>(cle), modificateurs);
    }
    // Prend le point i, l'emmène de `decalage` pixels, sans le lâcher.
    void porter(int i, QPoint decalage) {
        const QPoint depart = pixel_du_point(i);
        QTest::mouseClick(zone(), Qt::LeftButton, {}, depart);
        ASSERT_EQ(modele.etat.point_selectionne, i);
        QTest::mouseMove(zone(), depart + decalage / 2);
        QTest::mouseMove(zone(), depart + decalage);
    }
};

TEST_F(Edition, MenusEtCommandes) {
    const QStringList menus = {"&Fichier", "É&dition", "&Conception", "&Aide"};
    QStringList vus;
    for (QAction* a : fenetre->menuBar()->actions()) vus << a->text();
    EXPECT_EQ(vus, menus);
    const struct {
        const char* nom;
        const char* texte;
        bool actif;
    } commandes[] = {
        {"action_charger", "Charger une forme…", true},
        {"action_sauvegarder", "Sauvegarder la forme…", true},
        {"action_informations", "Informations complètes…", true},
        {"action_gabarit", "Gabarit du fuseau…", true},
        {"action_plan_coupe", "Plan de coupe…", false},
        {"action_fermer", "Fermer", true},
        {"action_annuler", "Annuler", false},
        {"action_retablir", "Rétablir", false},
        {"action_valeurs_defaut", "Valeurs par défaut", true},
        {"action_conditions_vol", "Conditions de vol…", true},
        {"action_calculer_verrou", "Calculer la grandeur ouverte", true},
        {"action_aide", "Aide F1", true},
        {"action_apropos", "À propos", true},
    };
    for (const auto& c : commandes) {
        QAction* a = action(c.nom);
        if (!a) continue;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_EQ(a->isEnabled(), c.actif) << c.nom;
    }
    EXPECT_EQ(fenetre->action_plan_coupe(), action("action_plan_coupe"));
    EXPECT_EQ(action("action_annuler")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    EXPECT_EQ(action("action_retablir")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    EXPECT_EQ(action("action_aide")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(action("action_calculer_verrou")->shortcut(), QKeySequence(Qt::Key_F5));
    auto* conception = fenetre->menuBar()->findChild<QMenu*>("menu_conception");
    ASSERT_TRUE(conception);
    EXPECT_TRUE(conception->actions().contains(action("action_calculer_verrou")));
}

// Un point déplacé sur la forme se défait au clavier : le volume reprend
// exactement son texte ; Ctrl+Maj+Z et Ctrl+Y le refont.
TEST_F(Edition, DeplacementAnnuleEtRetabliAuClavier) {
    const QString volume = champ("volume")->text();
    const QPoint avant = pixel_du_point(12);
    porter(12, QPoint(18, 0));
    QTest::mouseClick(zone(), Qt::LeftButton, {}, avant + QPoint(18, 0));
    const QString volume_deplace = champ("volume")->text();
    ASSERT_NE(volume_deplace, volume);
    EXPECT_TRUE(action("action_annuler")->isEnabled());

    touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(champ("volume")->text(), volume);
    EXPECT_EQ(pixel_du_point(12), avant);
    EXPECT_EQ(etat(), "Annulé : déplacement du point 12");
    EXPECT_TRUE(action("action_retablir")->isEnabled());
    verifier_accord();

    touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(champ("volume")->text(), volume_deplace);
    EXPECT_EQ(pixel_du_point(12), avant + QPoint(18, 0));
    EXPECT_EQ(etat(), "Rétabli : déplacement du point 12");

    touche(Qt::Key_Z, Qt::ControlModifier);
    touche(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(champ("volume")->text(), volume_deplace);
    verifier_accord();
}

// Dans un champ, Ctrl+Z annule la saisie de la conception (le champ et tout
// ce qui en dépend), pas seulement le texte du champ.
TEST_F(Edition, CtrlZDansUnChampAnnuleLaSaisie) {
    QLineEdit* charge = champ("charge_utile");
    const QString masse = champ("masse_toile")->text();
    const QString marge_avant = marge()->text();
    charge->setFocus();
    taper(charge, "80");
    ASSERT_EQ(charge->text(), "80");
    ASSERT_NE(marge()->text(), marge_avant);
    QTest::keyClick(charge, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(charge->text(), "500");
    EXPECT_EQ(modele.charge_utile.texte(), "500");
    EXPECT_EQ(marge()->text(), marge_avant);
    EXPECT_EQ(champ("masse_toile")->text(), masse);
    QTest::keyClick(charge, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(charge->text(), "80");
    verifier_accord();
}

// Échap pendant qu'un point est porté : il revient où il a été pris, le
// volume aussi, et la souris ne le déplace plus.
TEST_F(Edition, EchapRemetLePointPorte) {
    const QString volume = champ("volume")->text();
    const QPoint avant = pixel_du_point(15);
    porter(15, QPoint(25, -4));
    ASSERT_NE(champ("volume")->text(), volume);
    touche(Qt::Key_Escape);
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(champ("volume")->text(), volume);
    EXPECT_EQ(pixel_du_point(15), avant);
    EXPECT_EQ(couleur_a(avant), noir);
    QTest::mouseMove(zone(), avant + QPoint(40, 0));
    EXPECT_EQ(champ("volume")->text(), volume);
    EXPECT_EQ(pixel_du_point(15), avant);
    // Rien à annuler : Échap ne fait pas d'étape.
    EXPECT_FALSE(action("action_annuler")->isEnabled());
}

// « Valeurs par défaut » pendant qu'un point est porté : le point est lâché
// là où il est, et ne reste pas collé au pointeur.
TEST_F(Edition, ValeursParDefautLacheLePointPorte) {
    porter(15, QPoint(20, 0));
    const QPoint pose = pixel_du_point(15);
    cliquer(controle<QPushButton>("reinit"));
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(couleur_a(pose), noir);
    QTest::mouseMove(zone(), pose + QPoint(30, 0));
    EXPECT_EQ(pixel_du_point(15), pose);
}

// Le point porté garde son disque jaune, entouré d'un trait sombre qui le
// détache du gris ; lâché, il n'a plus de contour.
TEST_F(Edition, LePointPorteEstCercleDeSombre) {
    constexpr int i = 20;
    // Pixels sombres juste autour du disque (à 4 à 6 pixels du centre).
    const auto sombres_autour = [&] {
        const forme_pleine& c = modele.cercle_profil(i);
        const QPointF centre((c.gauche + c.largeur / 2) / 15, (c.haut + c.hauteur / 2) / 15);
        const QImage image = fenetre->surface()->grab().toImage();
        int n = 0;
        for (int y = int(centre.y()) - 7; y <= int(centre.y()) + 7; ++y)
            for (int x = int(centre.x()) - 7; x <= int(centre.x()) + 7; ++x) {
                const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                n += d >= 4 && d <= 6 && image.pixelColor(x, y).lightness() < 110 ? 1 : 0;
            }
        return n;
    };
    const int lache = sombres_autour();
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(i));
    ASSERT_EQ(modele.etat.point_selectionne, i);
    EXPECT_EQ(couleur_a(pixel_du_point(i)), jaune);
    EXPECT_GE(sombres_autour(), lache + 12);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(i));
    EXPECT_EQ(sombres_autour(), lache);
}

TEST_F(Edition, LeVerdictParle) {
    EXPECT_EQ(controle<QLabel>("image_test_vol")->toolTip(),
              "Cliquez pour calculer la grandeur du verrou ouvert");
    // Forme par défaut, valeurs par défaut : B = (1,164 − 1,237) × 8,185 m3
    // + 60 × 19,728 / 1000 + 500 / 1000 ≈ 1,086 kg, le ballon ne vole pas.
    EXPECT_EQ(marge()->text(), "Il manque 1087 g");
    EXPECT_EQ(marge()->text().toStdString(), modele.marge_vol);
    // L'air intérieur calculé fait voler tout juste : une marge de quelques grammes.
    cliquer(controle<QCheckBox>("verrou_int"));
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    QTest::mouseClick(controle<QLabel>("image_test_vol"), Qt::LeftButton, {}, QPoint(10, 10));
    // Le calcul garde 0,001 kg/m3 de marge (8 g sur 8,185 m3), à l'arrondi
    // des densités au millième près (± 4 g).
    ASSERT_TRUE(marge()->text().startsWith("Marge : +")) << marge()->text().toStdString();
    const int grammes = marge()->text().mid(9).chopped(2).toInt();
    EXPECT_GE(grammes, 4) << marge()->text().toStdString();
    EXPECT_LE(grammes, 13) << marge()->text().toStdString();
    // Une charge nulle : le verdict refuse, la marge ne se donne pas.
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    taper(champ("charge_utile"), "0");
    EXPECT_EQ(marge()->text(), "");
}

// Le calcul demande une valeur que le champ ne peut pas tenir : le champ la
// borne, une boîte dit pourquoi, avec la valeur calculée.
TEST_F(Edition, UnCalculHorsDuChampEstDit) {
    taper(champ("charge_utile"), "10000");
    cliquer(controle<QCheckBox>("verrou_int"));
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    capteur_boites boites;
    QTest::mouseClick(controle<QLabel>("image_test_vol"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(champ("temp_int")->text(), "-60");
    ASSERT_EQ(boites.vues.size(), 1u);
    EXPECT_EQ(boites.vues[0].titre, "Nacelix");
    EXPECT_TRUE(boites.vues[0].texte.startsWith("Le ballon ne peut pas voler ainsi : "))
        << boites.vues[0].texte.toStdString();
    EXPECT_TRUE(boites.vues[0].texte.contains("Le champ montre -60."));
}

// Un nombre plus large que son champ y est montré en entier, dans un corps
// plus petit : le texte ne défile pas quand le curseur va d'un bout à l'autre.
TEST_F(Edition, UneValeurLargeEstMontreeEnEntier) {
    cliquer(controle<QCheckBox>("verrou_densite_toile"));
    taper(champ("hauteur"), "10");
    taper(champ("densite_surf"), "10000");
    QLineEdit* masse = champ("masse_toile");
    ASSERT_GE(masse->text().size(), 10) << masse->text().toStdString();
    EXPECT_LT(masse->font().pointSizeF(), champ("volume")->font().pointSizeF());
    masse->setCursorPosition(0);
    const int debut = masse->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    masse->setCursorPosition(static_cast<int>(masse->text().size()));
    const int fin = masse->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    EXPECT_EQ(fin - debut, qRound(QFontMetricsF(masse->font()).horizontalAdvance(masse->text())));
    // Revenue à une valeur courte, la masse reprend le corps des autres champs.
    taper(champ("densite_surf"), "60");
    taper(champ("hauteur"), "3");
    EXPECT_EQ(masse->font(), champ("volume")->font()) << masse->text().toStdString();
}

TEST_F(Edition, LeGabaritSOuvreDepuisLeMenu) {
    action("action_gabarit")->trigger();
    auto* dialogue = fenetre->findChild<fenetres::dialogue_gabarit*>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_TRUE(dialogue->isVisible());
    dialogue->reject();
}

// « Plan de coupe… » attend sa fenêtre : activée, elle est signalée ; comme
// toute commande, elle lâche d'abord le point porté.
TEST_F(Edition, LePlanDeCoupeEstSignale) {
    QSignalSpy plan(fenetre.get(), &fenetres::fenetre_graphisme::demande_plan_coupe);
    fenetre->action_plan_coupe()->setEnabled(true);
    porter(15, QPoint(10, 0));
    fenetre->action_plan_coupe()->trigger();
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(plan.count(), 1);
}

// « Conditions de vol… » ouvre son dialogue ; une altitude appliquée est une
// étape que Ctrl+Z défait, densités comprises.
TEST_F(Edition, LesConditionsDeVolSOuvrentEtSAnnulent) {
    fenetre->action_conditions_vol()->trigger();
    ASSERT_TRUE(fenetre->dialogue_conditions_vol());
    EXPECT_TRUE(fenetre->dialogue_conditions_vol()->isVisible());
    const QString densite = champ("densite_ext_vol")->text();
    modele.changer_altitude(1500);
    fenetre->actualiser();
    ASSERT_NE(champ("densite_ext_vol")->text(), densite);
    EXPECT_EQ(modele.historique_conception().libelle_annulation(), "altitude du site");
    action("action_annuler")->trigger();
    EXPECT_EQ(modele.altitude, 0);
    EXPECT_EQ(champ("densite_ext_vol")->text(), densite);
    fenetre->dialogue_conditions_vol()->close();
}

// Appuyer sur un point, glisser bouton enfoncé et relâcher : le point est
// posé là et lâché ; la souris ne l'emmène plus.
TEST_F(Edition, GlisserUnPointLeDeplace) {
    constexpr int i = 15;
    const QPoint depart = pixel_du_point(i);
    const QString volume = champ("volume")->text();
    const QPoint arrivee = depart + QPoint(20, 0);
    QTest::mousePress(zone(), Qt::LeftButton, {}, depart);
    EXPECT_EQ(modele.etat.point_selectionne, i);
    EXPECT_EQ(couleur_a(depart), jaune);
    QTest::mouseMove(zone(), depart + QPoint(10, 0));
    QTest::mouseMove(zone(), arrivee);
    QTest::mouseRelease(zone(), Qt::LeftButton, {}, arrivee);
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(pixel_du_point(i), arrivee);
    EXPECT_EQ(couleur_a(arrivee), noir);
    EXPECT_NE(champ("volume")->text(), volume);
    EXPECT_EQ(modele.historique_conception().libelle_annulation(), "déplacement du point 15");
    QTest::mouseMove(zone(), arrivee + QPoint(30, 0));
    EXPECT_EQ(pixel_du_point(i), arrivee);
    verifier_accord();
}

// Relâché au-dessus d'un champ (hors de la surface de dessin), le point
// glissé est lâché aussi, là où il est arrivé.
TEST_F(Edition, GlisserJusquAuDessusDUnChampLacheLePoint) {
    const QPoint depart = pixel_du_point(15);
    QTest::mousePress(zone(), Qt::LeftButton, {}, depart);
    QTest::mouseMove(zone(), depart + QPoint(25, 0));
    const QPoint pose = pixel_du_point(15);
    QTest::mouseRelease(zone(), Qt::LeftButton, {}, QPoint(-5, 40));
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_EQ(pixel_du_point(15), pose);
}

// Les flèches poussent le point porté de 1 cm (Maj : 10 cm), même quand un
// champ a le focus : le champ garde son texte et son curseur. Sans point
// porté, elles déplacent le curseur du champ, comme d'habitude.
TEST_F(Edition, LesFlechesPoussentLePointPorte) {
    QLineEdit* charge = champ("charge_utile");
    charge->setFocus();
    charge->setCursorPosition(1);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(15));
    ASSERT_EQ(modele.etat.point_selectionne, 15);
    ASSERT_EQ(QApplication::focusWidget(), charge);
    const point_profil avant = modele.etat.points_profil[15];
    const auto decale = [&](int droite, int haut) {
        return point_profil{static_cast<std::int16_t>(avant.rayon + droite),
                            static_cast<std::int16_t>(avant.hauteur + haut)};
    };
    const QString volume = champ("volume")->text();
    touche(Qt::Key_Right);
    EXPECT_EQ(modele.etat.points_profil[15], decale(1, 0));
    touche(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(modele.etat.points_profil[15], decale(-9, 0));
    touche(Qt::Key_Down);
    EXPECT_EQ(modele.etat.points_profil[15], decale(-9, -1));
    EXPECT_NE(champ("volume")->text(), volume);
    EXPECT_EQ(charge->text(), "500");
    EXPECT_EQ(charge->cursorPosition(), 1);
    EXPECT_EQ(modele.etat.point_selectionne, 15);
    verifier_accord();

    // Lâché : une étape, et les flèches reviennent au champ.
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(15));
    ASSERT_EQ(modele.etat.point_selectionne, 0);
    const point_profil pose = modele.etat.points_profil[15];
    touche(Qt::Key_Right);
    EXPECT_EQ(charge->cursorPosition(), 2);
    EXPECT_EQ(modele.etat.points_profil[15], pose);
    action("action_annuler")->trigger();
    EXPECT_EQ(modele.etat.points_profil[15], avant);
}

// F5 et « Conception › Calculer la grandeur ouverte » font ce que fait un clic
// sur le verdict ; la barre d'état dit ce qui a été calculé. Forme par
// défaut, valeurs par défaut : la charge que le ballon porte tout juste est
// (1,237 − 1,164) × 8,185 − 19,728 × 0,06 − 0,001 = −0,587175 kg.
TEST_F(Edition, F5CalculeLaGrandeurOuverte) {
    champ("hauteur")->setFocus();
    touche(Qt::Key_F5);
    EXPECT_EQ(champ("charge_utile")->text(), "-587,175");
    EXPECT_EQ(etat(), "Charge utile calculée : −587,175 g");
    EXPECT_EQ(modele.historique_conception().libelle_annulation(), "calcul du verrou ouvert");

    // Le menu, pendant qu'un point est porté : lâché d'abord, puis le calcul.
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    cliquer(controle<QCheckBox>("verrou_densite_toile"));
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(15));
    ASSERT_EQ(modele.etat.point_selectionne, 15);
    action("action_calculer_verrou")->trigger();
    EXPECT_EQ(modele.etat.point_selectionne, 0);
    EXPECT_TRUE(etat().startsWith("Densité de la toile calculée : ")) << etat().toStdString();
    EXPECT_EQ(etat(), "Densité de la toile calculée : " + champ("densite_surf")->text() + " g/m²");
    verifier_accord();
}

// Un nombre tapé plus large que son champ y est montré en entier, dans un
// corps plus petit, comme les valeurs calculées.
TEST_F(Edition, UnNombreTapeLargeEstMontreEnEntier) {
    QLineEdit* charge = champ("charge_utile");
    const QFont normale = charge->font();
    taper(charge, "1234567890123");
    ASSERT_EQ(charge->text(), "1234567890123");
    EXPECT_LT(charge->font().pointSizeF(), normale.pointSizeF());
    charge->setCursorPosition(0);
    const int debut = charge->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    charge->setCursorPosition(static_cast<int>(charge->text().size()));
    const int fin = charge->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    EXPECT_EQ(fin - debut, qRound(QFontMetricsF(charge->font()).horizontalAdvance(charge->text())));
    taper(charge, "500");
    EXPECT_EQ(charge->font(), normale);
}

// Le gabarit fait depuis la fenêtre nomme la forme dans son titre, comme
// celui de la ligne de commande.
TEST_F(Edition, LeGabaritDeLaFenetreNommeLaForme) {
    action("action_gabarit")->trigger();
    auto* options = fenetre->findChild<fenetres::dialogue_gabarit*>();
    ASSERT_TRUE(options && options->isVisible());
    options->findChild<QRadioButton*>("svg")->setChecked(true);
    QTest::mouseClick(options->findChild<QPushButton*>("ok"), Qt::LeftButton);
    fenetres::sauvegarder_gabarit* sauvegarde =
        options->enregistrement(fenetres::format_gabarit::svg);
    ASSERT_TRUE(sauvegarde && sauvegarde->isVisible());
    sauvegarde->findChild<QLineEdit*>("nom")->setText("nomme");
    QTest::mouseClick(sauvegarde->findChild<QPushButton*>("ok"), Qt::LeftButton);
    const std::string svg = dossier.lire("FICHIERS/nomme.svg");
    EXPECT_NE(svg.find("Gabarit de coupe du fuseau — formedefaut.nx"), std::string::npos);
    EXPECT_NE(svg.find("Forme : formedefaut.nx"), std::string::npos);
}

}  // namespace
}  // namespace nacelix::tests
