// Altitude du site de lancement : rapport de pression de l'atmosphère type
// f = (1 − 2,25577·10⁻⁵ × altitude)^5,25588, densités ρ = f × 2933,648 /
// ((t + 273,15) × 8,314), température du verrou t = f × 2933,648 / (ρ × 8,314)
// − 273,15, ligne du rapport. Valeurs de référence calculées à la main avec
// ces formules (au millième, moitiés au pair).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chaines/chaines.h"
#include "conception_ouverte.h"
#include "conditions/altitude.h"
#include "physique/physique.h"

namespace nacelix::tests {
namespace {

TEST(RapportPression, ValeursCalculeesALaMain) {
    // Au niveau de la mer, exactement 1 : rien ne change au bit près.
    EXPECT_EQ(rapport_pression(0), 1.0);
    EXPECT_EQ(pression_hpa(0), 1013.25);
    EXPECT_NEAR(rapport_pression(1500), 0.834502743879, 1e-12);
    EXPECT_NEAR(pression_hpa(1500), 845.559905236, 1e-9);
    EXPECT_NEAR(rapport_pression(5000), 0.533134764456, 1e-12);
    // Diminue avec l'altitude.
    for (double a = 0; a < altitude_maximale; a += 250)
        EXPECT_GT(rapport_pression(a), rapport_pression(a + 250)) << a;
}

TEST(RapportPression, AuNiveauDeLaMerLesFonctionsDeLAirSontInchangees) {
    for (double t : {-60.0, -5.0, 0.0, 12.102, 29.991, 200.0})
        EXPECT_EQ(densite_air(t, rapport_pression(0)), densite_air(t)) << t;
    for (double rho : {0.746, 1.164, 1.237, 1.655})
        EXPECT_EQ(temperature_air(rho, rapport_pression(0)), temperature_air(rho)) << rho;
    // Ailleurs, la densité suit f et la température la retrouve.
    const double f = rapport_pression(1500);
    EXPECT_NEAR(densite_air(30, f), f * densite_air(30), 1e-15);
    EXPECT_NEAR(temperature_air(densite_air(30, f), f), 30, 1e-12);
}

struct cas_lecture {
    const char* nom;
    const char* texte;
    std::optional<double> altitude;
};

TEST(LireAltitude, NombresDeZeroACinqMille) {
    const cas_lecture table[] = {
        {"zero", "0", 0.0},
        {"entier", "1500", 1500.0},
        {"virgule", "1234,5", 1234.5},
        {"point", "1234.5", 1234.5},
        {"limite_haute", "5000", 5000.0},
        {"moins_zero", "-0", 0.0},
        {"virgule_finale", "800,", 800.0},
        {"au_dela", "5000,001", std::nullopt},
        {"negative", "-1", std::nullopt},
        {"vide", "", std::nullopt},
        {"virgule_seule", ",", std::nullopt},
        {"unite", "1500m", std::nullopt},
        {"exposant", "1e3", std::nullopt},
        {"deux_virgules", "1,2,3", std::nullopt},
        {"blanc", " 1500", std::nullopt},
        {"signe_plus", "+100", std::nullopt},
        {"lettres", "haut", std::nullopt},
        {"immense", "99999999999999999999999999", std::nullopt},
    };
    for (const cas_lecture& c : table) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lire_altitude(c.texte), c.altitude);
    }
    // -0 se lit 0, sans signe : la ligne d'altitude du rapport reste absente.
    EXPECT_FALSE(std::signbit(*lire_altitude("-0")));
}

// ---------------------------------------------------------------------------
// La conception à l'altitude du site.

struct cas_altitude {
    const char* nom;
    const char* altitude;                   // comme on la saisit
    const char *densite_int, *densite_ext;  // défauts 29,991 °C et 12,102 °C
    const char* ligne_rapport;              // nullptr : pas de ligne d'altitude
    // Cylindre V 30 / S 40, toile 20 g/m², charge 100 g (comme le calcul des verrous) :
    const char* charge_calculee;                           // V (ρe − ρi) − S σ − 0,001 kg
    const char *densite_int_calculee, *temp_int_calculee;  // ρe − 0,9 / 30 − 0,001
};

class Altitude : public testing::TestWithParam<cas_altitude> {
  protected:
    void SetUp() override {
        const auto a = lire_altitude(GetParam().altitude);
        ASSERT_TRUE(a);
        c.g.changer_altitude(*a);
    }
    conception_ouverte c{forme_cylindre(150, 425)};
};

TEST_P(Altitude, DensitesDesTemperaturesParDefaut) {
    const graphisme& g = c.g;
    EXPECT_EQ(g.temp_int.texte(), "29,991");
    EXPECT_EQ(g.temp_ext.texte(), "12,102");
    EXPECT_EQ(g.densite_int_vol.texte(), GetParam().densite_int);
    EXPECT_EQ(g.densite_ext_vol.texte(), GetParam().densite_ext);
}

TEST_P(Altitude, LigneDuRapport) {
    const std::string rapport = c.g.rapport();
    const std::string avant = "Densité volumique de l'air à l'extérieur du ballon: " +
                              std::string(GetParam().densite_ext) + "kg/m3\r\n";
    const auto p = rapport.find(avant);
    ASSERT_NE(p, std::string::npos);
    const std::string suite = rapport.substr(p + avant.size());
    if (GetParam().ligne_rapport) {
        EXPECT_EQ(suite.substr(0, suite.find("\r\n")), GetParam().ligne_rapport);
        EXPECT_EQ(std::count(rapport.begin(), rapport.end(), '\n'), 126);
    } else {
        EXPECT_TRUE(suite.starts_with("Densité surfacique de la toile: "));
        EXPECT_EQ(std::count(rapport.begin(), rapport.end(), '\n'), 125);
    }
}

TEST_P(Altitude, CalculDesVerrous) {
    graphisme& g = c.g;
    g.densite_surf.ecrire("20");
    g.charge_utile.ecrire("100");
    g.volume.ecrire("30");
    g.surface.ecrire("40");
    g.image_test_vol_Click();
    EXPECT_EQ(g.charge_utile.texte(), GetParam().charge_calculee);

    g.charge_utile.ecrire("100");
    g.volume.ecrire("30");
    g.surface.ecrire("40");
    g.verrou_charge_utile.cocher(true);
    g.verrou_int.cocher(false);
    g.image_test_vol_Click();
    EXPECT_TRUE(c.messages.empty());
    EXPECT_EQ(g.temp_int.texte(), GetParam().temp_int_calculee);
    // La densité recalculée depuis la température, à la même altitude, est celle du calcul.
    EXPECT_EQ(g.densite_int_vol.texte(), GetParam().densite_int_calculee);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, Altitude,
    testing::Values(cas_altitude{"niveau_de_la_mer", "0", "1,164", "1,237", nullptr, "1389",
                                 "1,206", "19,434"},
                    // f = 0,8345027 ; 1013,25 × f = 845,5599 hPa
                    cas_altitude{"m1500", "1500", "0,971", "1,032",
                                 "Altitude du site de lancement: 1500m (pression: 845,56hPa)",
                                 "1029", "1,001", "21,015"},
                    // f = 0,5332060 ; 540,2710 hPa
                    cas_altitude{"m4999", "4999", "0,621", "0,66",
                                 "Altitude du site de lancement: 4999m (pression: 540,271hPa)",
                                 "369", "0,629", "25,968"},
                    // f = 0,8620521 ; 873,4743 hPa
                    cas_altitude{"virgule_decimale", "1234,5", "1,003", "1,066",
                                 "Altitude du site de lancement: 1234,5m (pression: 873,474hPa)",
                                 "1089", "1,035", "20,744"}),
    [](const auto& info) { return std::string(info.param.nom); });

// « Valeurs par défaut » : les mêmes températures à toute altitude, les
// densités de ces températures au site — même quand les températures
// affichées sont déjà celles par défaut et ne relancent rien.
TEST(AltitudeValeursParDefaut, MemesTemperaturesDensitesDuSite) {
    conception_ouverte c;
    graphisme& g = c.g;
    g.changer_altitude(1500);
    g.reinit_Click();
    EXPECT_EQ(g.temp_int.texte(), "29,991");
    EXPECT_EQ(g.densite_int_vol.texte(), "0,971");
    EXPECT_EQ(g.densite_ext_vol.texte(), "1,032");

    g.verrou_int.cocher(false);
    g.temp_int.ecrire("45");
    g.reinit_Click();
    EXPECT_EQ(g.temp_int.texte(), "29,991");
    EXPECT_EQ(g.densite_int_vol.texte(), "0,971");
    EXPECT_EQ(g.altitude, 1500);  // les défauts ne touchent pas au site
}

// Une altitude retenue avant l'ouverture (les réglages des fenêtres) vaut pour elle.
TEST(AltitudeValeursParDefaut, AltitudeDonneeAvantLOuverture) {
    dossier_travail dossier;
    graphisme g;
    g.changer_altitude(1500);
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(2).ouverte);
    EXPECT_EQ(g.densite_int_vol.texte(), "0,971");
    EXPECT_EQ(g.densite_ext_vol.texte(), "1,032");
}

// Changer l'altitude recalcule tout ; revenir à 0 m rend la conception exacte d'avant.
TEST(ChangerAltitude, ToutSuitEtLeRetourAZeroRendTout) {
    conception_ouverte c(numero_forme{2});
    graphisme& g = c.g;
    const auto avant = textes_champs(g);
    const std::string rapport = g.rapport();
    g.verrou_charge_utile.cocher(true);
    g.verrou_int.cocher(false);
    g.image_test_vol_Click();
    const std::string temp_au_niveau_de_la_mer = g.temp_int.texte();
    g.reinit_Click();

    g.changer_altitude(1500);
    EXPECT_NE(textes_champs(g), avant);
    // L'air intérieur porte moins : il faut le chauffer davantage.
    g.verrou_charge_utile.cocher(true);
    g.verrou_int.cocher(false);
    g.image_test_vol_Click();
    EXPECT_GT(*lire_reel(g.temp_int.texte()), *lire_reel(temp_au_niveau_de_la_mer));

    g.reinit_Click();
    g.changer_altitude(0);
    EXPECT_EQ(textes_champs(g), avant);
    EXPECT_EQ(g.rapport(), rapport);
}

TEST(ChangerAltitude, BorneeEtSansEffetSurUneTemperatureIncomplete) {
    conception_ouverte c;
    graphisme& g = c.g;
    const struct {
        double demandee, gardee;
    } bornes[] = {{-5, 0}, {6000, 5000}, {std::numeric_limits<double>::quiet_NaN(), 0}, {-0.0, 0}};
    for (const auto& b : bornes) {
        g.changer_altitude(b.demandee);
        EXPECT_EQ(g.altitude, b.gardee) << b.demandee;
        EXPECT_FALSE(std::signbit(g.altitude));
    }
    // Une température en cours de saisie garde sa densité, comme à la frappe.
    g.changer_altitude(0);
    g.verrou_ext.cocher(false);
    g.temp_ext.ecrire("-");
    g.changer_altitude(1500);
    EXPECT_EQ(g.densite_ext_vol.texte(), "1,237");
    EXPECT_EQ(g.densite_int_vol.texte(), "0,971");
}

}  // namespace
}  // namespace nacelix::tests
