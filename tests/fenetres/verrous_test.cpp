// Cases de verrou : un clic (ou la barre d'espace) coche ou décoche la case,
// grise ou rend son champ, et tient le compte des verrous fermés.
#include "fenetres/fenetre_ouverte.h"

namespace nacelix::tests {
namespace {

// One row per checkbox: the box and field are named by object name, au_clavier chooses the Space
// key over a mouse click, and the two expected values describe the state after a single toggle
// starting from the default of three closed locks.
struct cas_verrou {
    const char* nom;
    const char* boite;
    const char* champ;
    bool au_clavier;
    bool champ_actif_apres;
    int verrous_fermes_apres;
};

// Only the row name is printed, so a failing parameter shows up as its name and not as raw bytes.
std::ostream& operator<<(std::ostream& o, const cas_verrou& c) {
    return o << c.nom;
}

class Verrou : public FenetreOuverte, public ::testing::WithParamInterface<cas_verrou> {};

// Par défaut, seule la charge utile est libre : trois verrous fermés.
TEST_P(Verrou, UnClicGriseOuRendLeChamp) {
    const cas_verrou& c = GetParam();
    QCheckBox* boite = controle<QCheckBox>(c.boite);
    QLineEdit* w = champ(c.champ);
    const QString texte_avant = w->text();
    if (c.au_clavier) {
        QTest::keyClick(boite, Qt::Key_Space);
    } else {
        cliquer(boite);
    }
    // A checked box is a closed lock with a greyed field, so the box's state is always the
    // opposite of the field's enabled state.
    EXPECT_EQ(boite->isChecked(), !c.champ_actif_apres);
    EXPECT_EQ(w->isEnabled(), c.champ_actif_apres);
    EXPECT_EQ(w->text(), texte_avant);
    EXPECT_EQ(modele.etat.nombre_verrous_fermes, c.verrous_fermes_apres);
    // Un champ grisé ne prend aucune frappe.
    taper(w, "42");
    // taper leaves a disabled field untouched, so "42" appears only when the field is enabled.
    EXPECT_EQ(w->text() == "42", c.champ_actif_apres);
    verifier_accord();
}

// Closing the payload lock takes the count from 3 to 4, and opening any other lock takes it from 3
// to 2. The air_int row goes through the keyboard path.
const cas_verrou cas[] = {
    {"charge_fermee_a_la_souris", "verrou_charge_utile", "charge_utile", false, false, 4},
    {"toile_ouverte_a_la_souris", "verrou_densite_toile", "densite_surf", false, true, 2},
    {"air_int_ouvert_au_clavier", "verrou_int", "temp_int", true, true, 2},
    {"air_ext_ouvert_a_la_souris", "verrou_ext", "temp_ext", false, true, 2},
};

// Each row's nom becomes the test-name suffix, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Verrou, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });

// The change first opens the air lock and closes the payload lock, then types non-default values,
// so the reset has to undo both the locks and the values. hauteur is read beforehand because the
// reset must leave it as it was.
TEST_F(FenetreOuverte, ValeursParDefautRemettentChampsEtVerrous) {
    cliquer(controle<QCheckBox>("verrou_int"));
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    taper(champ("temp_int"), "-5");
    taper(champ("nbr_fuseaux"), "7");
    const QString hauteur = champ("hauteur")->text();

    cliquer(controle<QPushButton>("reinit"));

    EXPECT_TRUE(controle<QCheckBox>("verrou_int")->isChecked());
    EXPECT_FALSE(controle<QCheckBox>("verrou_charge_utile")->isChecked());
    EXPECT_FALSE(champ("temp_int")->isEnabled());
    EXPECT_TRUE(champ("charge_utile")->isEnabled());
    // Expected texts use the displayed form, with a comma as the decimal separator.
    EXPECT_EQ(champ("temp_int")->text(), "29,991");
    EXPECT_EQ(champ("densite_int_vol")->text(), "1,164");
    EXPECT_EQ(champ("nbr_fuseaux")->text(), "12");
    EXPECT_EQ(champ("charge_utile")->text(), "500");
    EXPECT_EQ(champ("hauteur")->text(), hauteur);
    EXPECT_EQ(modele.etat.nombre_verrous_fermes, 3);
    verifier_accord();
}

}  // namespace
}  // namespace nacelix::tests
