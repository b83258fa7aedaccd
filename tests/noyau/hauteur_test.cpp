// Changement de hauteur : le champ ramené dans 1..10 m, toute l'enveloppe mise
// à l'échelle depuis la forme de référence, sans dérive d'arrondi.
#include <gtest/gtest.h>

#include "chaines/chaines.h"
#include "conception_ouverte.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

// Enveloppe de 3 m dont le point 16 est (50, 150) et le sommet (0, 300).
points_profil_t points_trois_metres() {
    points_profil_t p;
    for (int i = 1; i <= 16; ++i)
        p[i] = {arrondi_16(50.0 * (i - 1) / 15), static_cast<std::int16_t>(300 - 10 * (i - 1))};
    for (int i = 17; i <= 30; ++i)
        p[i] = {50, static_cast<std::int16_t>(150 - arrondi_16(150.0 * (i - 16) / 14))};
    return p;
}

struct cas_hauteur {
    const char* nom;
    std::string saisie;
    std::string champ;
    double hauteur;  // cm
    point_profil point_16, sommet;
};

class ChangementHauteur : public testing::TestWithParam<cas_hauteur> {};

TEST_P(ChangementHauteur, DepuisTroisMetres) {
    const cas_hauteur& cas = GetParam();
    conception_ouverte c(texte_fichier_forme(300, points_trois_metres()));
    graphisme& g = c.g;
    ASSERT_EQ(g.etat.points_profil[16], (point_profil{50, 150}));
    g.hauteur.saisir(cas.saisie, static_cast<int>(longueur_caracteres(cas.saisie)));
    EXPECT_EQ(g.hauteur.texte(), cas.champ);
    EXPECT_EQ(g.hauteur.curseur(), static_cast<int>(longueur_caracteres(cas.champ)));
    EXPECT_EQ(g.etat.hauteur_ballon, cas.hauteur);
    EXPECT_DOUBLE_EQ(g.etat.echelle_profil, 5830 / cas.hauteur);
    EXPECT_EQ(g.etat.points_profil[16], cas.point_16);
    EXPECT_EQ(g.etat.points_profil[1], cas.sommet);
    EXPECT_EQ(g.etat.points_profil[30].hauteur, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Saisies, ChangementHauteur,
    testing::Values(
        // × 250/300 : (41,67 ; 125) → (42, 125)
        cas_hauteur{"deux_et_demi", "2,5", "2,5", 250, {42, 125}, {0, 250}},
        cas_hauteur{"point_devient_virgule", "2.5", "2,5", 250, {42, 125}, {0, 250}},
        // × 1000/300 : (166,67 ; 500) → (167, 500)
        cas_hauteur{"quinze_devient_dix", "15", "10", 1000, {167, 500}, {0, 1000}},
        cas_hauteur{"douze_devient_dix", "12", "10", 1000, {167, 500}, {0, 1000}},
        // × 100/300 : (16,67 ; 50) → (17, 50)
        cas_hauteur{"demi_devient_un", "0,5", "1", 100, {17, 50}, {0, 100}},
        cas_hauteur{"moins_un_demi_devient_un", "-0,5", "1", 100, {17, 50}, {0, 100}},
        cas_hauteur{"negatif_devient_positif", "-3", "3", 300, {50, 150}, {0, 300}},
        cas_hauteur{"negatif_trop_grand", "-15", "10", 1000, {167, 500}, {0, 1000}},
        // 0 remet la hauteur courante, aucun point ne change.
        cas_hauteur{"zero_remet_la_hauteur", "0", "3", 300, {50, 150}, {0, 300}},
        cas_hauteur{"lettre_ignoree", "3m", "3", 300, {50, 150}, {0, 300}}),
    [](const auto& info) { return std::string(info.param.nom); });

// 2,5 m × 4 : depuis la forme 1 (2,5 m), 15 donne 10 m et chaque coordonnée × 4.
TEST(ChangementHauteurForme, QuinzeDepuisDeuxEtDemiMultipliePar4) {
    conception_ouverte c(numero_forme{1});
    graphisme& g = c.g;
    ASSERT_EQ(g.etat.hauteur_ballon, 250);
    const points_profil_t avant = g.etat.points_profil;
    g.hauteur.saisir("15", 2);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(g.etat.points_profil[i].rayon, 4 * avant[i].rayon) << i;
        EXPECT_EQ(g.etat.points_profil[i].hauteur, 4 * avant[i].hauteur) << i;
    }
    // Les blocs de l'échelle font 50 cm : 5830 / 1000 × 50 = 291,5 → 292 (pair).
    EXPECT_EQ(g.echelle_profil_1.hauteur, 292);
}

TEST(ChangementHauteurForme, BlocsDeLEchelleADeuxEtDemi) {
    conception_ouverte c(texte_fichier_forme(300, points_trois_metres()));
    c.g.hauteur.saisir("2,5", 3);
    // 5830 / 250 × 50 = 1166
    EXPECT_EQ(c.g.echelle_profil_1.hauteur, 1166);
}

// Revenir à la première hauteur redonne les premiers points : chaque hauteur
// se calcule depuis la forme de référence et non depuis la précédente (qui,
// arrondie au cm, perdrait des centimètres à chaque texte intermédiaire).
struct cas_derive {
    const char* nom;
    int hauteur;  // cm, de la forme ouverte
    std::vector<std::string> saisies;
};

class SansDerive : public testing::TestWithParam<cas_derive> {};

TEST_P(SansDerive, RetourAuxPointsDeDepart) {
    const cas_derive& cas = GetParam();
    // Des rayons et hauteurs impairs, que les arrondis intermédiaires déplaceraient.
    points_profil_t depart;
    for (int i = 1; i <= 30; ++i)
        depart[i] = {static_cast<std::int16_t>((7 * i * cas.hauteur) / 300 + 3 * (i % 2)),
                     static_cast<std::int16_t>(cas.hauteur - (cas.hauteur * (i - 1) + 14) / 29)};
    conception_ouverte c(texte_fichier_forme(cas.hauteur, depart));
    graphisme& g = c.g;
    ASSERT_TRUE(g.etat.points_profil == depart);
    bool change = false;
    for (const std::string& s : cas.saisies) {
        g.hauteur.saisir(s, static_cast<int>(longueur_caracteres(s)));
        change = change || !(g.etat.points_profil == depart);
    }
    EXPECT_TRUE(change);
    EXPECT_TRUE(g.etat.points_profil == depart);
    EXPECT_EQ(g.etat.hauteur_ballon, cas.hauteur);
}

INSTANTIATE_TEST_SUITE_P(
    Hauteurs, SansDerive,
    testing::Values(cas_derive{"deux_quatre_puis_deux_cinq", 250, {"2,4", "2,5"}},
                    // Frappe caractère par caractère de 2,4 puis retour à 2,5.
                    cas_derive{"frappe_a_frappe", 250, {"2,", "2,4", "2,", "2,5"}},
                    cas_derive{"un_puis_dix", 1000, {"1", "10"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Un point déplacé à la souris devient la référence : la hauteur suivante part
// de la forme telle que l'utilisateur l'a laissée, point déplacé compris.
TEST(ChangementHauteurForme, PointDeplaceDevientLaReference) {
    conception_ouverte c(texte_fichier_forme(300, points_trois_metres()));
    graphisme& g = c.g;
    g.hauteur.saisir("2,5", 3);
    const forme_pleine& cercle = g.cercle_profil(16);
    const double x = cercle.gauche + cercle.largeur / 2;
    const double y = cercle.haut + cercle.hauteur / 2;
    g.Form_MouseDown(1, 0, x, y);
    g.Form_Click();
    ASSERT_EQ(g.etat.point_selectionne, 16);
    g.Form_MouseMove(1, 0, x + 300, y);
    g.Form_Click();
    const points_profil_t deplaces = g.etat.points_profil;
    ASSERT_NE(deplaces[16].rayon, 42);

    g.hauteur.saisir("3", 1);
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.etat.points_profil[i].rayon, arrondi_16(deplaces[i].rayon * 1.2));
        EXPECT_EQ(g.etat.points_profil[i].hauteur, arrondi_16(deplaces[i].hauteur * 1.2));
    }
}

}  // namespace
}  // namespace nacelix::tests
