// Fenêtre « Plan de coupe » : ouverte depuis la conception et depuis le
// rapport (chacune sur son instantané), le fuseau trop large et les
// demi-fuseaux, les exports, les réglages retenus.
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <memory>

#include "commun/poppler.h"
#include "fenetres/fenetre_plan_coupe.h"
#include "fenetres/informations.h"
#include "fenetres/parcours.h"
#include "fenetres/vue_dessin.h"

namespace nacelix::tests {
namespace {

// Une valeur tapée dans un champ du plan, validée par Entrée.
void saisir(QDoubleSpinBox* champ, const QString& valeur) {
    ASSERT_TRUE(champ);
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, valeur);
    QTest::keyClick(champ, Qt::Key_Return);
}

fenetres::fenetre_plan_coupe* plan_de(QWidget* proprietaire) {
    return proprietaire ? proprietaire->findChild<fenetres::fenetre_plan_coupe*>() : nullptr;
}

// Forme 2 ouverte depuis l'accueil ; le plan se demande au menu de la
// conception et au bouton du rapport. Le rapport garde son instantané : un
// nombre de fuseaux changé ensuite n'y entre pas, la conception le prend.
TEST_F(Parcours, PlanDeCoupeDepuisLaConceptionEtDepuisLeRapport) {
    QSettings("Nacelix", "Nacelix").clear();
    ASSERT_NO_FATAL_FAILURE(ouvrir_forme("choix2"));
    fenetres::fenetre_graphisme* conception = nav.fenetre_conception();
    taper(conception, "nbr_fuseaux", "12");
    QAction* menu = conception->findChild<QAction*>("action_plan_coupe");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isEnabled());
    menu->trigger();
    fenetres::fenetre_plan_coupe* depuis_conception = plan_de(conception);
    ASSERT_TRUE(depuis_conception && depuis_conception->isVisible());
    ASSERT_TRUE(depuis_conception->document());
    EXPECT_EQ(depuis_conception->document()->nombre_fuseaux, 12);
    EXPECT_TRUE(
        controle<QLabel>(depuis_conception, "longueur")->text().startsWith("Longueur de tissu : "));
    EXPECT_GT(depuis_conception->vue()->height(), depuis_conception->vue()->width());

    controle<QAction>(conception, "action_informations")->trigger();
    fenetres::informations* rapport = nav.fenetre_informations();
    ASSERT_TRUE(rapport && rapport->isVisible());
    taper(conception, "nbr_fuseaux", "8");  // après le rapport
    cliquer(rapport, "plan_coupe");
    fenetres::fenetre_plan_coupe* depuis_rapport = plan_de(rapport);
    ASSERT_TRUE(depuis_rapport && depuis_rapport->isVisible());
    ASSERT_TRUE(depuis_rapport->document());
    EXPECT_EQ(depuis_rapport->document()->nombre_fuseaux, 12);
    EXPECT_EQ(depuis_rapport->document()->disposee().pieces.size(), 12u);

    // La conception, elle, est prise au moment de la commande.
    EXPECT_EQ(depuis_conception->document()->nombre_fuseaux, 12);
    menu->trigger();
    EXPECT_EQ(depuis_conception->document()->nombre_fuseaux, 8);

    // La conception fermée, son plan se ferme avec elle.
    fermer_conception();
    EXPECT_FALSE(depuis_conception->isVisible());
}

class PlanCoupe : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings("Nacelix", "Nacelix").clear();
        modele.choix_formes_Form_Load();
        modele.Form_Load();
        ASSERT_TRUE(modele.ouvrir_fichier(chemin_forme(2)).ouverte);
        modele.nbr_fuseaux.ecrire("12");
        rapport = std::make_unique<fenetres::informations>(modele);
        rapport->affiche();
        rapport->show();
    }
    fenetres::fenetre_plan_coupe* ouvrir_plan() {
        QTest::mouseClick(rapport->findChild<QPushButton*>("plan_coupe"), Qt::LeftButton);
        return plan_de(rapport.get());
    }
    template <typename T>
    static T* controle(QWidget* w, const char* nom) {
        T* c = w->findChild<T*>(nom);
        if (!c) ADD_FAILURE() << "contrôle absent : " << nom;
        return c;
    }
    dossier_travail dossier;
    graphisme modele;
    std::unique_ptr<fenetres::informations> rapport;
};

// 60 cm de laize : le fuseau de la forme 2 en 12 ne tient pas. La fenêtre le
// dit, donne le nombre de fuseaux qui tiendrait et propose les demi-fuseaux,
// qu'un clic pose ; les exports attendent un plan posé.
TEST_F(PlanCoupe, fuseau_trop_large_puis_demi_fuseaux) {
    fenetres::fenetre_plan_coupe* plan = ouvrir_plan();
    ASSERT_TRUE(plan && plan->isVisible());
    auto* exporter_svg = controle<QPushButton>(plan, "exporter_svg");
    auto* poser_demi = controle<QPushButton>(plan, "poser_demi");
    auto* alerte = controle<QLabel>(plan, "trop_large");
    EXPECT_TRUE(exporter_svg->isEnabled());
    EXPECT_FALSE(alerte->isVisible());

    saisir(controle<QDoubleSpinBox>(plan, "laize"), "60");
    ASSERT_TRUE(plan->document());
    EXPECT_FALSE(plan->document()->pose());
    EXPECT_TRUE(alerte->isVisible());
    EXPECT_TRUE(alerte->text().contains(QRegularExpression("Il faut au moins [0-9]+ fuseaux")))
        << alerte->text().toStdString();
    EXPECT_TRUE(poser_demi->isVisible());
    EXPECT_FALSE(exporter_svg->isEnabled());
    EXPECT_EQ(controle<QLabel>(plan, "longueur")->text(), "Pas de plan sur cette laize");

    QTest::mouseClick(poser_demi, Qt::LeftButton);
    EXPECT_TRUE(controle<QCheckBox>(plan, "demi")->isChecked());
    ASSERT_TRUE(plan->document()->pose());
    EXPECT_EQ(plan->document()->disposee().pieces.size(), 24u);
    EXPECT_FALSE(alerte->isVisible());
    EXPECT_FALSE(poser_demi->isVisible());
    EXPECT_TRUE(exporter_svg->isEnabled());
    EXPECT_EQ(plan->vue()->dessin_montre().largeur, plan->document()->rouleau.largeur);
}

// Chaque export passe par son dialogue d'enregistrement et écrit le plan montré.
TEST_F(PlanCoupe, exports_svg_et_pdf) {
    fenetres::fenetre_plan_coupe* plan = ouvrir_plan();
    ASSERT_TRUE(plan);
    saisir(controle<QDoubleSpinBox>(plan, "ecart"), "5");
    const struct {
        const char* bouton;
        fenetres::format_plan format;
        const char* fichier;
    } cas[] = {{"exporter_svg", fenetres::format_plan::svg, "plan.svg"},
               {"exporter_pdf", fenetres::format_plan::pdf, "plan.pdf"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        QTest::mouseClick(controle<QPushButton>(plan, c.bouton), Qt::LeftButton);
        fenetres::sauvegarder_plan* d = plan->enregistrement(c.format);
        ASSERT_TRUE(d && d->isVisible());
        d->findChild<QLineEdit*>("nom")->setText("plan");
        QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(plan->statusBar()->currentMessage().contains(c.fichier))
            << plan->statusBar()->currentMessage().toStdString();
    }
    const std::string svg = dossier.lire("FICHIERS/plan.svg");
    EXPECT_NE(svg.find("id=\"rouleau\""), std::string::npos);
    EXPECT_NE(svg.find("id=\"fuseau-12\""), std::string::npos);
    EXPECT_NE(svg.find("écart de 5 mm"), std::string::npos);
    const std::string pdf = (dossier.chemin() / "FICHIERS" / "plan.pdf").string();
    EXPECT_EQ(nombre_pages(pdf), 1);
    EXPECT_TRUE(contient(mots_page(pdf, 1), "Longueur"));
}

// Les réglages du tissu reviennent à la fenêtre suivante ; un réglage abîmé
// ou hors limites laisse la valeur par défaut.
TEST_F(PlanCoupe, reglages_retenus) {
    fenetres::fenetre_plan_coupe* plan = ouvrir_plan();
    ASSERT_TRUE(plan);
    saisir(controle<QDoubleSpinBox>(plan, "laize"), "120");
    saisir(controle<QDoubleSpinBox>(plan, "couture"), "7,5");
    saisir(controle<QDoubleSpinBox>(plan, "prix"), "12,5");
    fenetres::fenetre_plan_coupe autre(nullptr);
    EXPECT_EQ(controle<QDoubleSpinBox>(&autre, "laize")->value(), 120);
    EXPECT_EQ(controle<QDoubleSpinBox>(&autre, "couture")->value(), 7.5);
    EXPECT_EQ(controle<QDoubleSpinBox>(&autre, "prix")->value(), 12.5);
    EXPECT_EQ(plan->reglages().laize, 120);
    EXPECT_TRUE(plan->document()->titre.find("laize de 120 cm") != std::string::npos);

    QSettings("Nacelix", "Nacelix").setValue("plan_coupe/laize", 5000);
    QSettings("Nacelix", "Nacelix").setValue("plan_coupe/couture", "abc");
    const plan_coupe::reglages r = fenetres::fenetre_plan_coupe::reglages_retenus();
    EXPECT_EQ(r.laize, 150);
    EXPECT_EQ(r.couture, 10);
    EXPECT_EQ(r.prix, 12.5);
}

// Un nombre de fuseaux vide au moment du rapport : un message, pas de fenêtre.
TEST_F(PlanCoupe, nombre_de_fuseaux_vide_refuse) {
    modele.nbr_fuseaux.ecrire("");
    rapport->affiche();
    fenetres::fenetre_plan_coupe* plan = ouvrir_plan();
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->isVisible());
    auto* boite = rapport->findChild<QMessageBox*>("refus_plan_coupe");
    ASSERT_TRUE(boite && boite->isVisible());
    EXPECT_TRUE(boite->text().contains("nombre de fuseaux est vide"));
    boite->close();
}

}  // namespace
}  // namespace nacelix::tests
