// État de conception : valeurs de départ, échelles des dessins, conversion des
// réels en entiers 16 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "donnees/donnees.h"

namespace nacelix {
namespace {

TEST(EtatConception, ToutEstAZeroAuDepart) {
    const etat_conception e;
    // A default-constructed state has every measure, scale, mouse field and counter at zero and
    // both creation flags false.
    EXPECT_EQ(e.volume_enveloppe, 0);
    EXPECT_EQ(e.surface_enveloppe, 0);
    EXPECT_EQ(e.hauteur_ballon, 0);
    EXPECT_EQ(e.cadre_profil, (cadre_dessin{0, 0, 0}));
    EXPECT_EQ(e.echelle_profil, 0);
    EXPECT_EQ(e.x_axe_profil, 0);
    EXPECT_EQ(e.souris_x, 0);
    EXPECT_EQ(e.souris_y, 0);
    EXPECT_EQ(e.bouton_souris, 0);
    EXPECT_EQ(e.point_selectionne, 0);
    EXPECT_EQ(e.creer_elements_profil, faux);
    EXPECT_EQ(e.longueur_fuseau, 0);
    EXPECT_EQ(e.cadre_fuseau, (cadre_dessin{0, 0, 0}));
    EXPECT_EQ(e.echelle_fuseau, 0);
    EXPECT_EQ(e.x_axe_fuseau, 0);
    EXPECT_EQ(e.creer_elements_fuseau, faux);
    EXPECT_EQ(e.nombre_verrous_fermes, 0);
    // The locks are indexed 1 to 4, like the point arrays, which start at 1.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(e.etat_verrous[i], faux) << "verrou " << i;

    // 30 profile control points and 50 gore stations.
    ASSERT_EQ(e.points_profil.taille(), 30);
    ASSERT_EQ(e.points_fuseau.taille(), 50);
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(e.points_profil[i], (point_profil{0, 0})) << i;
    for (int j = 1; j <= 50; ++j) EXPECT_EQ(e.points_fuseau[j], (point_fuseau{0, 0})) << j;
}

TEST(EtatConception, UnIndiceHorsDuTableauEstRefuse) {
    etat_conception e;
    // Arrays are 1-based: index 0 and size + 1 throw out_of_range, while 50, the last gore
    // station, is valid.
    EXPECT_THROW(e.points_profil[0], std::out_of_range);
    EXPECT_THROW(e.points_profil[31], std::out_of_range);
    EXPECT_THROW(e.points_fuseau[51], std::out_of_range);
    EXPECT_THROW(e.etat_verrous[5], std::out_of_range);
    EXPECT_NO_THROW(e.points_fuseau[50]);
}

TEST(EtatConception, LesEchellesRamenentLaHauteurA5830Unites) {
    etat_conception e;
    e.cadre_profil = cadre_ouverture;
    e.cadre_fuseau = cadre_ouverture;
    for (double h : {150.0, 250.0, 333.0, 1000.0}) {
        e.hauteur_ballon = h;
        // The scale is 5830 divided by the height, so the drawn height is always 5830 units. For
        // example, 250 cm gives 23.32 units per cm.
        maj_echelle_profil(e);
        EXPECT_NEAR(e.echelle_profil * e.hauteur_ballon, 5830, 1e-9) << h;
    }
    e.longueur_fuseau = 314.0189;
    maj_echelle_fuseau(e);
    EXPECT_NEAR(e.echelle_fuseau * e.longueur_fuseau, 5830, 1e-9);
}

TEST(Vers16Bits, ArrondiAuPlusProcheMoitiesAuPair) {
    struct cas {
        double x;
        std::int16_t valeur;
    };
    // Halves go to the even neighbour: 2.5 → 2, 3.5 → 4, −2.5 → −2. −32767.5 and −32768.5 both
    // land on −32768, which is even and in range, so no overflow is flagged. arrondi_16 must give
    // the same value.
    const cas table[] = {
        {0.5, 0},         {1.5, 2},           {2.5, 2},           {3.5, 4},
        {-0.5, 0},        {-2.5, -2},         {-3.5, -4},         {2.4999, 2},
        {2.5001, 3},      {-2.5001, -3},      {32767, 32767},     {32766.5, 32766},
        {-32768, -32768}, {-32767.5, -32768}, {-32768.5, -32768},  // la moitié va au pair, qui est
                                                                   // encore dans les bornes
    };
    for (const cas& c : table) {
        const entier_16 r = vers_16_bits(c.x);
        EXPECT_EQ(r.valeur, c.valeur) << c.x;
        EXPECT_FALSE(r.deborde) << c.x;
        EXPECT_EQ(arrondi_16(c.x), c.valeur) << c.x;
    }
}

TEST(Vers16Bits, DebordementSignaleSansRepli) {
    // Un repli ferait passer 32768 à -32768 et 65536 à 0 : la valeur reste du bon côté.
    struct cas {
        double x;
        std::int16_t borne;
    };
    // 32767.5 rounds to the even 32768, which is out of range. Every case clamps to the nearer
    // bound with deborde set, infinities included.
    const cas table[] = {
        {32767.5, 32767}, {32768, 32767},     {65536, 32767},
        {1e12, 32767},    {-32768.6, -32768}, {-32769, -32768},
        {-65536, -32768}, {HUGE_VAL, 32767},  {-HUGE_VAL, -32768},
    };
    for (const cas& c : table) {
        const entier_16 r = vers_16_bits(c.x);
        EXPECT_TRUE(r.deborde) << c.x;
        EXPECT_EQ(r.valeur, c.borne) << c.x;
    }
    // NaN has no nearer bound, so only the flag is checked.
    EXPECT_TRUE(vers_16_bits(std::numeric_limits<double>::quiet_NaN()).deborde);
}

}  // namespace
}  // namespace nacelix
