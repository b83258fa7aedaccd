// Le gabarit du fuseau depuis la fenêtre du rapport : options, format et
// enregistrement, et le gabarit qui suit le rapport montré.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "commun/dossier_travail.h"
#include "fenetres/dialogue_gabarit.h"
#include "fenetres/informations.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

// Depuis la fenêtre du rapport : « Gabarit du fuseau… », les options, puis
// le dialogue d'enregistrement, qui ajoute l'extension et écrit le fichier.
struct cas_dialogue {
    // Serves as the test-name suffix through the name generator below and as PrintTo's output, so
    // each value must be a distinct gtest name made of letters, digits or underscores.
    const char* nom;
    fenetres::format_gabarit format;
    const char* bouton;  // bouton radio du format
    // Expected file under FICHIERS/, being the name typed later (« essai ») plus the extension the
    // save dialog adds for this format.
    const char* fichier;
    // Leading bytes the written file must start with; on failure, the first 20 bytes are printed.
    const char* debut;
};
// Lets gtest print a failing parameter as its short name instead of the raw bytes of the struct.
void PrintTo(const cas_dialogue& c, std::ostream* o) {
    *o << c.nom;
}

class gabarit_dialogue : public ::testing::TestWithParam<cas_dialogue> {};

TEST_P(gabarit_dialogue, du_bouton_au_fichier) {
    const cas_dialogue& cas = GetParam();
    // Declared before the model and the report, so as a local it is destroyed after both of them.
    dossier_travail dossier;
    graphisme modele;
    modele.choix_formes_Form_Load();
    modele.Form_Load();
    ASSERT_TRUE(modele.ouvrir_fichier(chemin_forme(1)).ouverte);
    auto rapport = std::make_unique<fenetres::informations>(modele);
    // affiche fills the report before it is shown; the gabarit_du_rapport tests show that the
    // template uses the values taken at this call.
    rapport->affiche();
    rapport->show();

    auto* bouton = rapport->findChild<QPushButton*>("gabarit");
    auto* enregistrer = rapport->findChild<QPushButton*>("enregistrer");
    auto* quitter = rapport->findChild<QPushButton*>("quitter");
    ASSERT_TRUE(bouton && enregistrer && quitter);
    EXPECT_EQ(bouton->text(), "Gabarit du fuseau…");
    // The button must sit on the same row as « enregistrer », strictly to the right of its right
    // edge and strictly to the left of « quitter ».
    EXPECT_EQ(bouton->y(), enregistrer->y());
    EXPECT_GT(bouton->x(), enregistrer->geometry().right());
    EXPECT_LT(bouton->geometry().right(), quitter->x());

    QTest::mouseClick(bouton, Qt::LeftButton);
    // findChild with no name returns the first dialogue_gabarit child, so the options dialog must
    // be a child of the report.
    auto* options = rapport->findChild<fenetres::dialogue_gabarit*>();
    ASSERT_TRUE(options && options->isVisible());
    // Seam 5 and the half-gore option are set here so the SVG case can find their lines in the
    // file.
    options->findChild<QRadioButton*>(cas.bouton)->setChecked(true);
    options->findChild<QDoubleSpinBox*>("couture")->setValue(5);
    options->findChild<QCheckBox*>("demi")->setChecked(true);
    QTest::mouseClick(options->findChild<QPushButton*>("ok"), Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());

    // enregistrement returns the save dialog for the chosen format, which must already be visible
    // after OK on the options.
    fenetres::sauvegarder_gabarit* sauvegarde = options->enregistrement(cas.format);
    ASSERT_TRUE(sauvegarde && sauvegarde->isVisible());
    sauvegarde->findChild<QLineEdit*>("nom")->setText("essai");
    QTest::mouseClick(sauvegarde->findChild<QPushButton*>("ok"), Qt::LeftButton);
    EXPECT_FALSE(sauvegarde->isVisible());
    const std::string contenu = dossier.lire(std::string("FICHIERS/") + cas.fichier);
    EXPECT_TRUE(contenu.starts_with(cas.debut)) << contenu.substr(0, 20);
    // Only the SVG case checks text, since the PDF and DXF cases are checked by their leading
    // bytes alone.
    if (cas.format == fenetres::format_gabarit::svg) {
        EXPECT_NE(contenu.find("Demi-fuseau : couper sur le pli"), std::string::npos);
        EXPECT_NE(contenu.find("Couture comprise : 5 mm"), std::string::npos);
        // La forme est nommée comme en ligne de commande.
        EXPECT_NE(contenu.find("Forme : forme1.nx"), std::string::npos);
    }
}

// The lambda turns each nom into a suffix, giving the test names
// gabarit/gabarit_dialogue.du_bouton_au_fichier/pdf, /svg and /dxf.
INSTANTIATE_TEST_SUITE_P(gabarit, gabarit_dialogue,
                         ::testing::Values(cas_dialogue{"pdf", fenetres::format_gabarit::pdf, "pdf",
                                                        "essai.pdf", "%PDF"},
                                           cas_dialogue{"svg", fenetres::format_gabarit::svg, "svg",
                                                        "essai.svg", "<?xml"},
                                           cas_dialogue{"dxf", fenetres::format_gabarit::dxf, "dxf",
                                                        "essai.dxf", "999\ndxflib"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Le gabarit suit le rapport affiché : un nombre de fuseaux changé ensuite
// dans la conception n'y entre pas ; un nombre de fuseaux vide au moment du
// rapport refuse le gabarit par un message, sans rien écrire.
class gabarit_du_rapport : public ::testing::Test {
  protected:
    // Each test starts from shape 2 with 12 gores written into the model before any report is
    // built.
    void SetUp() override {
        modele.choix_formes_Form_Load();
        modele.Form_Load();
        ASSERT_TRUE(modele.ouvrir_fichier(chemin_forme(2)).ouverte);
        modele.nbr_fuseaux.ecrire("12");
    }
    // Le rapport affiché puis le clic sur « Gabarit du fuseau… ».
    fenetres::dialogue_gabarit* cliquer_gabarit(fenetres::informations& rapport) {
        // Clicks again on each call and fetches the first dialogue_gabarit child again, so the
        // last test can keep its first pointer across clicks.
        QTest::mouseClick(rapport.findChild<QPushButton*>("gabarit"), Qt::LeftButton);
        return rapport.findChild<fenetres::dialogue_gabarit*>();
    }
    dossier_travail dossier;
    graphisme modele;
};

TEST_F(gabarit_du_rapport, suit_le_rapport_montre_pas_la_conception) {
    fenetres::informations rapport(modele);
    rapport.affiche();
    rapport.show();
    // Changed after affiche: the expected 12, both in the SVG and in the report text, shows that
    // the values were taken at affiche.
    modele.nbr_fuseaux.ecrire("6");  // après l'affichage du rapport
    fenetres::dialogue_gabarit* options = cliquer_gabarit(rapport);
    ASSERT_TRUE(options && options->isVisible());
    options->findChild<QRadioButton*>("svg")->setChecked(true);
    QTest::mouseClick(options->findChild<QPushButton*>("ok"), Qt::LeftButton);
    fenetres::sauvegarder_gabarit* sauvegarde =
        options->enregistrement(fenetres::format_gabarit::svg);
    ASSERT_TRUE(sauvegarde);
    sauvegarde->findChild<QLineEdit*>("nom")->setText("douze");
    QTest::mouseClick(sauvegarde->findChild<QPushButton*>("ok"), Qt::LeftButton);
    const std::string svg = dossier.lire("FICHIERS/douze.svg");
    EXPECT_NE(svg.find("Nombre de fuseaux : 12"), std::string::npos);
    EXPECT_EQ(svg.find("Nombre de fuseaux : 6"), std::string::npos);
    EXPECT_NE(rapport.texte().toStdString().find("chacun des 12 fuseaux"), std::string::npos);
}

TEST_F(gabarit_du_rapport, nombre_de_fuseaux_vide_refuse_par_un_message) {
    // Emptied before affiche, so the report holds an empty gore count.
    modele.nbr_fuseaux.ecrire("");
    fenetres::informations rapport(modele);
    rapport.affiche();
    rapport.show();
    fenetres::dialogue_gabarit* options = cliquer_gabarit(rapport);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->isVisible());
    // mouseClick returned while this box is visible, so the box is found by its object name as a
    // child of the report.
    auto* boite = rapport.findChild<QMessageBox*>("refus_gabarit");
    ASSERT_TRUE(boite && boite->isVisible());
    EXPECT_EQ(boite->windowTitle(), "Nacelix");
    EXPECT_TRUE(boite->text().contains("nombre de fuseaux est vide ou incomplet"))
        << boite->text().toStdString();
    boite->close();
    // Complété dans la conception, il ne compte qu'au prochain rapport.
    modele.nbr_fuseaux.ecrire("12");
    // Still refused: the report keeps the empty count it took at affiche, so the options stay
    // hidden.
    cliquer_gabarit(rapport);
    EXPECT_FALSE(options->isVisible());
    // A new affiche takes the 12, and the next click opens the options.
    rapport.affiche();
    cliquer_gabarit(rapport);
    EXPECT_TRUE(options->isVisible());
}

}  // namespace
}  // namespace nacelix::tests
