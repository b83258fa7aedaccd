// Planche « Profil » du rapport : l'enveloppe et un fuseau à la même échelle,
// avec leurs cotes. Cas contrôlables à la main : un cylindre de 100 cm de
// rayon et 290 cm de haut, dont le fuseau est un rectangle de 290 cm sur
// 2π·100/n cm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "planche_profil/planche_profil.h"

namespace nacelix::tests {
namespace {

fuseau_a_couper cylindre(std::string fuseaux = "12") {
    fuseau_a_couper f;
    for (int h = 290; h >= 0; h -= 10) f.profil.push_back({double(h), 100});
    f.nombre_fuseaux = std::move(fuseaux);
    f.hauteur = "2,9";
    return f;
}

const trait* trait_nomme(const planche_profil& p, const std::string& id) {
    for (const trait& t : p.d.traits)
        if (t.id == id) return &t;
    return nullptr;
}

bool a_le_texte(const planche_profil& p, const std::string& s) {
    return std::any_of(p.d.textes.begin(), p.d.textes.end(),
                       [&](const texte_pose& t) { return t.texte == s; });
}

struct cas_echelle {
    double taille, place;
    int attendu;
};

TEST(EchellePlanche, EchellesUsuelles) {
    const cas_echelle cas[] = {{2900, 152, 20}, {1000, 100, 10}, {1001, 100, 20},  {2001, 100, 25},
                               {2501, 100, 50}, {5001, 100, 75}, {7501, 100, 100}, {150, 100, 2},
                               {50, 100, 1},    {1000, 0, 0},    {1000, -5, 0}};
    for (const cas_echelle& c : cas)
        EXPECT_EQ(echelle_pour(c.taille, c.place), c.attendu) << c.taille << " / " << c.place;
}

// Planche de 300 × 200 mm : 152 mm de haut pour les dessins (2900 mm réels :
// 1:19,1, donc 1:20) et 232 mm de large pour 2000 + 523,6 mm (1:10,9).
TEST(PlancheProfil, CylindreAuVingtieme) {
    const planche_profil p = construire_planche_profil(cylindre(), 300, 200);
    EXPECT_EQ(p.echelle, 20);
    EXPECT_DOUBLE_EQ(p.hauteur, 290);
    EXPECT_DOUBLE_EQ(p.diametre, 200);
    EXPECT_EQ(p.nombre_fuseaux, 12);
    EXPECT_NEAR(p.longueur_fuseau, 290, 1e-9);
    EXPECT_NEAR(p.largeur_fuseau, 2 * std::numbers::pi * 100 / 12, 1e-9);
    EXPECT_TRUE(p.message.empty());
    const std::vector<std::string> legende{
        "Hauteur : 290,0 cm · plus grand diamètre : 200,0 cm",
        "12 fuseaux · longueur du fuseau : 290,0 cm · plus grande largeur : 52,4 cm",
        "Échelle 1:20 (sans couture)"};
    EXPECT_EQ(p.legende, legende);
    // Les cotes dessinées.
    for (const char* s : {"290,0 cm", "200,0 cm", "52,4 cm", "Fuseau (1 sur 12)"})
        EXPECT_TRUE(a_le_texte(p, s)) << s;
}

TEST(PlancheProfil, LesDeuxDessinsALaMemeEchelle) {
    const planche_profil p = construire_planche_profil(cylindre(), 300, 200);
    const trait* enveloppe = trait_nomme(p, "enveloppe");
    const trait* fuseau = trait_nomme(p, "fuseau");
    const trait* barre = trait_nomme(p, "barre");
    ASSERT_TRUE(enveloppe && fuseau && barre);
    const rectangle_mm e = encombrement(dessin{0, 0, {*enveloppe}, {}});
    const rectangle_mm f = encombrement(dessin{0, 0, {*fuseau}, {}});
    // mm réels ÷ 20 : 2900 → 145, 2000 → 100, 523,6 → 26,18 ; barre de 1 m → 50.
    EXPECT_NEAR(e.hauteur, 145, 1e-6);
    EXPECT_NEAR(e.largeur, 100, 1e-6);
    EXPECT_NEAR(f.hauteur, 145, 1e-6);
    EXPECT_NEAR(f.largeur, 2 * std::numbers::pi * 1000 / 12 / 20, 1e-6);
    EXPECT_NEAR(longueur(*barre), 50, 1e-9);
    // Les deux dessins côte à côte, sans se toucher, tout dans la planche.
    EXPECT_LT(e.droite(), f.x);
    const rectangle_mm tout = encombrement(p.d);
    EXPECT_GE(tout.x, 0);
    EXPECT_GE(tout.y, 0);
    EXPECT_LE(tout.droite(), 300);
    EXPECT_LE(tout.bas(), 200);
}

TEST(PlancheProfil, SuitLaPlaceDonnee) {
    // Deux fois plus de place : une échelle deux fois plus grande.
    EXPECT_EQ(construire_planche_profil(cylindre(), 600, 400).echelle, 10);
    // Une toute petite planche (1:250) : une barre de 10 m, de 40 mm.
    const planche_profil petite = construire_planche_profil(cylindre(), 90, 60);
    ASSERT_EQ(petite.echelle, 250);
    EXPECT_TRUE(a_le_texte(petite, "10 m"));
    EXPECT_NEAR(longueur(*trait_nomme(petite, "barre")), 40, 1e-9);
    EXPECT_LE(encombrement(petite.d).bas(), 60);
}

TEST(PlancheProfil, UnSeulFuseauAuSingulier) {
    const planche_profil p = construire_planche_profil(cylindre("1"), 300, 200);
    ASSERT_GE(p.legende.size(), 2u);
    EXPECT_EQ(p.legende[1].rfind("1 fuseau · ", 0), 0u) << p.legende[1];
}

TEST(PlancheProfil, SansNombreDeFuseauxLEnveloppeSeule) {
    for (const char* fuseaux : {"", "-", "40"}) {
        const planche_profil p = construire_planche_profil(cylindre(fuseaux), 300, 200);
        EXPECT_EQ(p.nombre_fuseaux, 0) << fuseaux;
        EXPECT_NE(p.message.find("nombre de fuseaux"), std::string::npos) << p.message;
        EXPECT_NE(trait_nomme(p, "enveloppe"), nullptr);
        EXPECT_EQ(trait_nomme(p, "fuseau"), nullptr);
        EXPECT_GT(p.echelle, 0);
    }
}

TEST(PlancheProfil, PlaceOuProfilManquants) {
    const planche_profil minuscule = construire_planche_profil(cylindre(), 20, 20);
    EXPECT_EQ(minuscule.echelle, 0);
    EXPECT_FALSE(minuscule.message.empty());
    EXPECT_TRUE(minuscule.d.traits.empty());
    fuseau_a_couper vide = cylindre();
    vide.profil.clear();
    EXPECT_EQ(construire_planche_profil(vide, 300, 200).message,
              "Le profil de l'enveloppe est vide.");
}

}  // namespace
}  // namespace nacelix::tests
