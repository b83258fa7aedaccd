// Cases de verrou : chaque changement de case tient à jour l'état des verrous
// et leur compte, active ou désactive le champ, et le test de vol répond selon
// la combinaison.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "conception_ouverte.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

using case_verrou = case_a_cocher graphisme::*;
using G = graphisme;

struct cas_verrous {
    const char* nom;
    std::vector<std::pair<case_verrou, bool>> clics;  // case, cochée après le clic
    std::int16_t fermes;
    std::array<std::int16_t, 4> etats;
    std::array<bool, 4> champs_actifs;  // densite_surf, temp_int, temp_ext, charge_utile
    std::string message = {};           // au clic sur le verdict ; vide : il calcule
    champ_texte graphisme::*calcule = nullptr;
};

class CombinaisonVerrous : public testing::TestWithParam<cas_verrous> {};

TEST_P(CombinaisonVerrous, TenueChampsEtTestDeVol) {
    const cas_verrous& cas = GetParam();
    conception_ouverte c;
    graphisme& g = c.g;
    for (const auto& [boite, cochee] : cas.clics) (g.*boite).cocher(cochee);

    EXPECT_EQ(g.etat.nombre_verrous_fermes, cas.fermes);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(g.etat.etat_verrous[k], cas.etats[static_cast<std::size_t>(k - 1)]) << k;
    const std::array<const champ_texte*, 4> champs = {&g.densite_surf, &g.temp_int, &g.temp_ext,
                                                      &g.charge_utile};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(champs[k]->actif, cas.champs_actifs[k]) << k;

    const auto avant = textes_champs(g);
    g.image_test_vol_Click();
    if (cas.message.empty()) {
        EXPECT_TRUE(c.messages.empty());
        ASSERT_NE(cas.calcule, nullptr);
        EXPECT_NE((g.*cas.calcule).texte(),
                  avant.at(cas.calcule == &G::densite_surf ? "densite_surf" : "charge_utile"));
    } else {
        EXPECT_EQ(c.messages, std::vector<std::string>{cas.message});
        EXPECT_EQ(textes_champs(g), avant);
    }
}

const std::string trop(message_trop_de_verrous);
const std::string aucun(message_aucun_verrou);
const std::int16_t V = vrai, F = faux;

INSTANTIATE_TEST_SUITE_P(
    Verrous, CombinaisonVerrous,
    testing::Values(
        cas_verrous{
            "defaut", {}, 3, {V, V, V, F}, {false, false, false, true}, "", &G::charge_utile},
        cas_verrous{"air_interieur_ouvert",
                    {{&G::verrou_int, false}},
                    2,
                    {V, F, V, F},
                    {false, true, false, true},
                    trop},
        cas_verrous{"charge_fermee",
                    {{&G::verrou_charge_utile, true}},
                    4,
                    {V, V, V, V},
                    {false, false, false, false},
                    aucun},
        cas_verrous{"toile_ouverte_puis_charge_fermee",
                    {{&G::verrou_densite_toile, false}, {&G::verrou_charge_utile, true}},
                    3,
                    {F, V, V, V},
                    {true, false, false, false},
                    "",
                    &G::densite_surf},
        cas_verrous{"charge_fermee_puis_toile_ouverte",
                    {{&G::verrou_charge_utile, true}, {&G::verrou_densite_toile, false}},
                    3,
                    {F, V, V, V},
                    {true, false, false, false},
                    "",
                    &G::densite_surf},
        // Deux bascules de la même case ramènent tout où c'était.
        cas_verrous{"bascule_double",
                    {{&G::verrou_ext, false}, {&G::verrou_ext, true}},
                    3,
                    {V, V, V, F},
                    {false, false, false, true},
                    "",
                    &G::charge_utile},
        cas_verrous{
            "tout_ouvert",
            {{&G::verrou_densite_toile, false}, {&G::verrou_int, false}, {&G::verrou_ext, false}},
            0,
            {F, F, F, F},
            {true, true, true, true},
            trop}),
    [](const auto& info) { return std::string(info.param.nom); });

// Cocher une case déjà cochée ne change rien : pas de clic, pas de compte.
TEST(Verrous, CocherSansChangementNeFaitRien) {
    conception_ouverte c;
    c.g.verrou_int.cocher(true);
    c.g.verrou_charge_utile.cocher(false);
    EXPECT_EQ(c.g.etat.nombre_verrous_fermes, 3);
    EXPECT_EQ(c.g.etat.etat_verrous[2], vrai);
}

// Fermer la fenêtre sur une combinaison inhabituelle puis rouvrir : la
// nouvelle fenêtre part de cases décochées, les défauts reviennent quand même.
TEST(Verrous, ReouvertureRemetLesDefauts) {
    conception_ouverte c;
    graphisme& g = c.g;
    g.verrou_int.cocher(false);
    g.verrou_ext.cocher(false);
    g.verrou_charge_utile.cocher(true);
    ASSERT_TRUE(g.Form_Unload());
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(0).ouverte);
    EXPECT_EQ(g.etat.nombre_verrous_fermes, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.etat.etat_verrous[k], vrai) << k;
    EXPECT_EQ(g.etat.etat_verrous[4], faux);
    EXPECT_TRUE(g.verrou_int.coche());
    EXPECT_FALSE(g.verrou_charge_utile.coche());
    EXPECT_FALSE(g.temp_ext.actif);
    EXPECT_TRUE(g.charge_utile.actif);
}

}  // namespace
}  // namespace nacelix::tests
