// Masse volumique de l'air et température par la loi des gaz parfaits :
// rho = 2933,648 / ((t + 273,15) × 8,314).
#include <gtest/gtest.h>

#include <cmath>

#include "chaines/chaines.h"
#include "physique/physique.h"

namespace nacelix {
namespace {

struct cas_physique {
    const char* nom;
    double (*fonction)(double);
    double argument;
    double valeur;  // calculée à la main avec la formule ci-dessus
    double arrondie;
};

TEST(Physique, ValeursCalculeesALaMain) {
    const cas_physique table[] = {
        {"densite_air(30)", densite_air, 30, 1.16396630980510, 1.164},
        {"densite_air(15)", densite_air, 15, 1.22455799693706, 1.225},
        {"densite_air(0)", densite_air, 0, 1.29180445475898, 1.292},
        {"densite_air(-60)", densite_air, -60, 1.65543695433927, 1.655},
        {"densite_air(200)", densite_air, 200, 0.74576009049438, 0.746},
        {"temperature_air(1.164)", temperature_air, 1.164, 29.9912257881584, 29.991},
        {"temperature_air(1.237)", temperature_air, 1.237, 12.1017274190916, 12.102},
    };
    for (const cas_physique& c : table) {
        SCOPED_TRACE(c.nom);
        const double v = c.fonction(c.argument);
        EXPECT_NEAR(v, c.valeur, 1e-12);
        EXPECT_DOUBLE_EQ(arrondi_millieme(v), c.arrondie);
    }
}

TEST(Physique, AllerRetourAuMilliemeRendLaMasseVolumiqueDeDepart) {
    // Comme les champs : chaque résultat est arrondi au millième avant d'être repris.
    for (double rho : {1.164, 1.237, 1.225, 0.95}) {
        const double t = arrondi_millieme(temperature_air(rho));
        EXPECT_DOUBLE_EQ(arrondi_millieme(densite_air(t)), rho) << "rho = " << rho << ", t = " << t;
    }
    EXPECT_DOUBLE_EQ(arrondi_millieme(temperature_air(1.164)), 29.991);
    EXPECT_DOUBLE_EQ(arrondi_millieme(temperature_air(1.237)), 12.102);
}

TEST(Physique, LesDeuxFonctionsSontInverses) {
    for (double t : {-60.0, -12.5, 0.0, 15.0, 99.9, 200.0})
        EXPECT_NEAR(temperature_air(densite_air(t)), t, 1e-12) << t;
}

TEST(Physique, CasLimitesSansFaute) {
    // Masse volumique négative (bilan impossible) : température sous le zéro absolu.
    const double t = temperature_air(-1.0);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_LT(t, -273.15);
    // Diviseurs nuls : résultat non fini, que les appelants écartent.
    EXPECT_FALSE(std::isfinite(densite_air(-273.15)));
    EXPECT_FALSE(std::isfinite(temperature_air(0.0)));
}

}  // namespace
}  // namespace nacelix
