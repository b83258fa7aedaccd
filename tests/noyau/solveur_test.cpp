// Test de vol et calcul de la grandeur du verrou ouvert.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "calculs/calculs.h"
#include "chaines/chaines.h"
#include "conception_ouverte.h"
#include "conditions/materiaux.h"
#include "graphisme/graphisme.h"

namespace nacelix::tests {
namespace {

using G = graphisme;

// ---------------------------------------------------------------------------
// Test de vol : bilan B = (ρi − ρe)·V + σ/1000·S + m/1000 en kg ; le ballon
// vole quand B < 0, et jamais quand une donnée n'est pas strictement positive.

struct cas_bilan {
    const char* nom;
    const char *densite_surf, *rho_int, *rho_ext, *charge;  // textes des champs
    double volume, surface;
    double bilan;  // kg, à 1e-9 près ; NaN quand le bilan n'est pas calculé
    std::string_view icone;
};

class TestVol : public testing::TestWithParam<cas_bilan> {};

TEST_P(TestVol, BilanEtVerdict) {
    const cas_bilan& cas = GetParam();
    conception_ouverte c;
    graphisme& g = c.g;
    // Les champs d'abord (leurs gestionnaires recalculent le volume), puis V et S.
    g.densite_surf.ecrire(cas.densite_surf);
    g.charge_utile.ecrire(cas.charge);
    g.densite_int_vol.ecrire(cas.rho_int);
    g.densite_ext_vol.ecrire(cas.rho_ext);
    g.etat.volume_enveloppe = cas.volume;
    g.etat.surface_enveloppe = cas.surface;
    g.image_test_vol.clear();
    g.tester_vol();
    EXPECT_EQ(g.image_test_vol, cas.icone);
    if (!std::isnan(cas.bilan)) {
        const double b = bilan_vol(*lire_reel(cas.rho_int), *lire_reel(cas.rho_ext),
                                   *lire_reel(cas.densite_surf), *lire_reel(cas.charge), cas.volume,
                                   cas.surface);
        EXPECT_NEAR(b, cas.bilan, 1e-9);
    }
}

constexpr double sans_bilan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Bilans, TestVol,
    testing::Values(
        // Défauts sur le cylindre de 100 cm × 290 cm : B = 0,9281989… kg.
        cas_bilan{"defauts_petite_enveloppe", "60", "1,164", "1,237", "500", 9.1106168, 18.2212336,
                  0.92819899, icone_non},
        cas_bilan{"vole", "20", "1,164", "1,237", "100", 30, 40, -1.29, icone_oui},
        cas_bilan{"toile_trop_lourde", "60", "1,164", "1,237", "100", 30, 40, 0.31, icone_non},
        // -1 + 0,5 + 0,5 = 0 exactement : l'égalité ne vole pas.
        cas_bilan{"egalite", "500", "1", "2", "500", 1, 1, 0, icone_non},
        cas_bilan{"air_interieur_plus_lourd", "20", "1,3", "1,2", "100", 30, 40, 3.9, icone_non},
        cas_bilan{"charge_nulle", "20", "1,164", "1,237", "0", 30, 40, sans_bilan, icone_non},
        cas_bilan{"charge_negative", "20", "1,164", "1,237", "-100", 30, 40, sans_bilan, icone_non},
        cas_bilan{"toile_nulle", "0", "1,164", "1,237", "100", 30, 40, sans_bilan, icone_non},
        cas_bilan{"densite_interieure_nulle", "20", "0", "1,237", "100", 30, 40, sans_bilan,
                  icone_non},
        cas_bilan{"densite_exterieure_negative", "20", "1,164", "-1", "100", 30, 40, sans_bilan,
                  icone_non}),
    [](const auto& info) { return std::string(info.param.nom); });

// Un des quatre champs sans valeur (vide ou incomplet) laisse le verdict tel quel.
TEST(TestVolIncomplet, VerdictInchange) {
    conception_ouverte c;
    graphisme& g = c.g;
    for (champ_texte G::*champ :
         {&G::densite_surf, &G::densite_int_vol, &G::densite_ext_vol, &G::charge_utile}) {
        for (const char* texte : {"", "-", ",", "-,"}) {
            SCOPED_TRACE(texte);
            g.reinit_Click();
            (g.*champ).ecrire(texte);
            g.image_test_vol = "témoin";
            g.tester_vol();
            EXPECT_EQ(g.image_test_vol, "témoin");
        }
    }
}

// ---------------------------------------------------------------------------
// Calcul des verrous. Le cylindre de 150 cm × 425 cm (V 30,041 m3, S 40,055 m2)
// est à peine plus favorable que V 30 / S 40 : le verdict recalculé sur la
// forme, après les écritures du calcul, est « vole » pour les quatre verrous.

struct cas_verrou {
    const char* nom;
    case_a_cocher G::*ouvert;
    std::vector<std::pair<champ_texte G::*, std::string>> attendus;
    std::string information;  // ce que la barre d'état dira du calcul
};

class CalculVerrou : public testing::TestWithParam<cas_verrou> {};

TEST_P(CalculVerrou, GrandeurDuVerrouOuvert) {
    const cas_verrou& cas = GetParam();
    conception_ouverte c(forme_cylindre(150, 425));
    graphisme& g = c.g;
    ASSERT_EQ(g.volume.texte(), "30,041");
    ASSERT_EQ(g.surface.texte(), "40,055");
    g.verrou_charge_utile.cocher(true);
    (g.*cas.ouvert).cocher(false);
    g.densite_surf.ecrire("20");
    g.charge_utile.ecrire("100");
    // Le calcul lit le volume et la surface tels qu'affichés.
    g.volume.ecrire("30");
    g.surface.ecrire("40");
    std::vector<std::string> informations;
    g.information = [&](const std::string& i) { informations.push_back(i); };
    g.image_test_vol_Click();
    EXPECT_TRUE(c.messages.empty());
    for (const auto& [champ, texte] : cas.attendus) EXPECT_EQ((g.*champ).texte(), texte);
    EXPECT_EQ(g.image_test_vol, icone_oui);
    EXPECT_EQ(informations, std::vector<std::string>{cas.information});
}

INSTANTIATE_TEST_SUITE_P(
    Verrous, CalculVerrou,
    testing::Values(
        // 30 × 0,073 − 0,8 − 0,001 = 1,389 kg
        cas_verrou{"charge",
                   &G::verrou_charge_utile,
                   {{&G::charge_utile, "1389"}},
                   "Charge utile calculée : 1389 g"},
        // (30 × 0,073 − 0,1) / 40 − 0,001 = 0,05125 kg/m2
        cas_verrou{"toile",
                   &G::verrou_densite_toile,
                   {{&G::densite_surf, "51,25"}},
                   "Densité de la toile calculée : 51,25 g/m²"},
        // 1,237 − 0,9 / 30 − 0,001 = 1,206 ; la densité recalculée de 19,434 °C est 1,206
        cas_verrou{"air_interieur",
                   &G::verrou_int,
                   {{&G::densite_int_vol, "1,206"}, {&G::temp_int, "19,434"}},
                   "Température intérieure calculée : 19,434 °C (densité 1,206 kg/m³)"},
        // 1,164 + 0,9 / 30 + 0,001 = 1,195
        cas_verrou{"air_exterieur",
                   &G::verrou_ext,
                   {{&G::densite_ext_vol, "1,195"}, {&G::temp_ext, "22,127"}},
                   "Température extérieure calculée : 22,127 °C (densité 1,195 kg/m³)"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Petite enveloppe avec les défauts : la charge sort négative, écrite telle
// quelle : 9,111 × 0,073 − 18,221 × 0,06 − 0,001 = −0,429157 kg.
TEST(CalculVerrouCharge, PetiteEnveloppeDonneUneChargeNegative) {
    conception_ouverte c(forme_cylindre(100, 290));
    graphisme& g = c.g;
    ASSERT_EQ(g.volume.texte(), "9,111");
    ASSERT_EQ(g.surface.texte(), "18,221");
    std::vector<std::string> informations;
    g.information = [&](const std::string& i) { informations.push_back(i); };
    g.image_test_vol_Click();
    EXPECT_TRUE(c.messages.empty());
    EXPECT_EQ(g.charge_utile.texte(), "-429,157");
    // Dans une phrase, le vrai signe moins.
    EXPECT_EQ(informations, std::vector<std::string>{"Charge utile calculée : −429,157 g"});
    EXPECT_EQ(g.charge_utile.fond, couleurs::rouge);
    EXPECT_EQ(g.image_test_vol, icone_non);
}

// Messages : rien n'est calculé, aucun champ ne change, le verdict n'est pas rafraîchi.
struct cas_message {
    const char* nom;
    std::function<void(graphisme&)> preparer;
    std::string message;  // vide : le calcul a lieu
};

class MessageVerrou : public testing::TestWithParam<cas_message> {};

TEST_P(MessageVerrou, MessageSansCalcul) {
    const cas_message& cas = GetParam();
    conception_ouverte c;
    graphisme& g = c.g;
    cas.preparer(g);
    const auto avant = textes_champs(g);
    const int chargements = g.chargements_verdict;
    std::vector<std::string> informations;
    g.information = [&](const std::string& i) { informations.push_back(i); };
    g.image_test_vol_Click();
    // Rien n'a été calculé : rien à dire dans la barre d'état.
    EXPECT_EQ(informations.empty(), !cas.message.empty());
    if (cas.message.empty()) {
        EXPECT_TRUE(c.messages.empty());
        EXPECT_GT(g.chargements_verdict, chargements);
        return;
    }
    EXPECT_EQ(c.messages, std::vector<std::string>{cas.message});
    EXPECT_EQ(textes_champs(g), avant);
    EXPECT_EQ(g.chargements_verdict, chargements);
}

const std::string aucun(message_aucun_verrou);
const std::string trop(message_trop_de_verrous);
const std::string vide(message_champ_vide);

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageVerrou,
    testing::Values(
        cas_message{"tous_fermes", [](G& g) { g.verrou_charge_utile.cocher(true); }, aucun},
        // Le compte est testé avant les champs.
        cas_message{"deux_ouverts_champs_vides",
                    [](G& g) {
                        g.verrou_int.cocher(false);
                        g.charge_utile.ecrire("");
                        g.densite_surf.ecrire("");
                    },
                    trop},
        cas_message{"charge_moins_seul", [](G& g) { g.charge_utile.ecrire("-"); }, vide},
        cas_message{"charge_moins_seul_toile_ouverte",
                    [](G& g) {
                        g.verrou_charge_utile.cocher(true);
                        g.verrou_densite_toile.cocher(false);
                        g.charge_utile.ecrire("-");
                    },
                    vide},
        cas_message{"hauteur_vide", [](G& g) { g.hauteur.ecrire(""); }, vide},
        cas_message{"densite_moins_virgule", [](G& g) { g.densite_int_vol.ecrire("-,"); }, vide},
        cas_message{"temperature_exterieure_vide_ne_bloque_pas",
                    [](G& g) { g.temp_ext.ecrire(""); }, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

// Un diviseur nul, une densité calculée nulle, un résultat non fini ou une
// tenue sans verrou ouvert ne changent aucun champ : seul le test de vol a lieu.
struct cas_sans_ecriture {
    const char* nom;
    std::function<void(graphisme&)> preparer;
    // Un calcul sans valeur réelle le dit ; sans verrou ouvert, rien n'est dit.
    bool message_attendu = true;
};

class VerrouSansEcriture : public testing::TestWithParam<cas_sans_ecriture> {};

TEST_P(VerrouSansEcriture, AucunChampNeChange) {
    conception_ouverte c;
    graphisme& g = c.g;
    GetParam().preparer(g);
    const auto avant = textes_champs(g);
    const int chargements = g.chargements_verdict;
    g.image_test_vol_Click();
    if (GetParam().message_attendu) {
        ASSERT_EQ(c.messages.size(), 1u);
        EXPECT_EQ(c.messages[0].rfind("Le ballon ne peut pas voler ainsi : le calcul de ", 0), 0u)
            << c.messages[0];
        EXPECT_NE(c.messages[0].find("ne donne pas de valeur réelle"), std::string::npos);
    } else {
        EXPECT_TRUE(c.messages.empty());
    }
    EXPECT_EQ(textes_champs(g), avant);
    EXPECT_EQ(g.chargements_verdict, chargements + 1);
}

void ouvrir_seul(G& g, case_a_cocher G::*ouvert) {
    g.verrou_charge_utile.cocher(true);
    (g.*ouvert).cocher(false);
}

INSTANTIATE_TEST_SUITE_P(
    Diviseurs, VerrouSansEcriture,
    testing::Values(cas_sans_ecriture{"surface_nulle_toile",
                                      [](G& g) {
                                          ouvrir_seul(g, &G::verrou_densite_toile);
                                          g.surface.ecrire("0");
                                      }},
                    cas_sans_ecriture{"volume_nul_air_interieur",
                                      [](G& g) {
                                          ouvrir_seul(g, &G::verrou_int);
                                          g.volume.ecrire("0");
                                      }},
                    cas_sans_ecriture{"volume_nul_air_exterieur",
                                      [](G& g) {
                                          ouvrir_seul(g, &G::verrou_ext);
                                          g.volume.ecrire("0");
                                      }},
                    // (0,001 − 0) − 0,001 = 0 : aucune température ne correspond.
                    cas_sans_ecriture{"densite_calculee_nulle",
                                      [](G& g) {
                                          ouvrir_seul(g, &G::verrou_int);
                                          g.densite_surf.ecrire("0");
                                          g.charge_utile.ecrire("0");
                                          g.densite_ext_vol.ecrire("0,001");
                                          g.volume.ecrire("1");
                                          g.surface.ecrire("1");
                                      }},
                    cas_sans_ecriture{
                        "resultat_infini",
                        [](G& g) { g.densite_ext_vol.ecrire(std::string(400, '9')); }},
                    cas_sans_ecriture{"tenue_sans_verrou_ouvert",
                                      [](G& g) { g.etat.etat_verrous[4] = vrai; }, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------
// Une valeur calculée que le champ ne peut pas tenir : le champ la borne comme
// aujourd'hui, et un message dit pourquoi, avec la valeur calculée. Sur la
// forme par défaut (V et S de la forme), densités 1,164 et 1,237 (29,991 et
// 12,102 °C), toile 60 g/m2 ; seul le verrou `ouvert` est ouvert.
struct cas_borne {
    const char* nom;
    case_a_cocher G::*ouvert;
    const char* charge;        // charge utile tapée avant le calcul (g)
    bool impossible;           // le ballon ne peut pas voler (message), sinon un avertissement
    const char* dans_message;  // la valeur calculée, telle que le message la donne
    champ_texte G::*champ;
    const char* montre;  // ce que le champ montre, borné
};

class ResultatBorne : public testing::TestWithParam<cas_borne> {};

TEST_P(ResultatBorne, LeChampBorneEtLeMessageDonneLaValeurCalculee) {
    const cas_borne& cas = GetParam();
    conception_ouverte c;
    graphisme& g = c.g;
    std::vector<std::string> avertissements;
    g.avertissement = [&](const std::string& m) { avertissements.push_back(m); };
    std::vector<std::string> informations;
    g.information = [&](const std::string& i) { informations.push_back(i); };
    g.charge_utile.ecrire(cas.charge);
    ouvrir_seul(g, cas.ouvert);
    g.image_test_vol_Click();
    EXPECT_EQ((g.*cas.champ).texte(), cas.montre);
    // Le champ ne tient pas la valeur calculée : le message la dit, pas la barre d'état.
    EXPECT_TRUE(informations.empty()) << informations.front();
    const std::vector<std::string>& dits = cas.impossible ? c.messages : avertissements;
    const std::vector<std::string>& muets = cas.impossible ? avertissements : c.messages;
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_TRUE(muets.empty());
    const std::string debut =
        cas.impossible ? "Le ballon ne peut pas voler ainsi : " : "Le calcul du verrou donne ";
    EXPECT_EQ(dits[0].rfind(debut, 0), 0u) << dits[0];
    EXPECT_NE(dits[0].find(cas.dans_message), std::string::npos) << dits[0];
    EXPECT_NE(dits[0].find(std::string("Le champ montre ") + cas.montre + "."), std::string::npos)
        << dits[0];
    // Impossible ou avec une charge négative, le ballon ne vole pas.
    EXPECT_EQ(g.image_test_vol, icone_non);
}

INSTANTIATE_TEST_SUITE_P(
    Verrous, ResultatBorne,
    testing::Values(
        // ρ = 1,237 − (1,184 + 10) / 8,185 < 0
        cas_borne{"air_interieur_plus_leger_que_le_vide", &G::verrou_int, "10000", true,
                  "densité -0,", &G::temp_int, "-60"},
        // ρ = 1,237 − (1,184 + 5) / 8,185 ≈ 0,48 kg/m3, soit 461 °C
        cas_borne{"air_interieur_trop_chaud", &G::verrou_int, "5000", true,
                  "à 461,186 °C, au-delà de 200", &G::temp_int, "200"},
        // σ = ((1,237 − 1,164) × 8,185 − 5) / 19,728 < 0
        cas_borne{"toile_plus_legere_que_rien", &G::verrou_densite_toile, "5000", true, "densité -",
                  &G::densite_surf, "0"},
        // ρe = 1,164 + (1,184 + 5) / 8,185 ≈ 1,92 kg/m3, soit −89 °C
        cas_borne{"air_exterieur_trop_froid", &G::verrou_ext, "5000", true, "°C, en dessous de -60",
                  &G::temp_ext, "-60"},
        // Une charge négative qui soulève : ρ = 1,237 + (6 − 1,184) / 8,185 ≈ 1,83 kg/m3
        cas_borne{"air_interieur_sous_la_limite", &G::verrou_int, "-6000", false,
                  "°C, en dessous de -60", &G::temp_int, "-60"},
        // ρe = 1,164 − (6 − 1,184) / 8,185 ≈ 0,58 kg/m3
        cas_borne{"air_exterieur_au_dela_de_la_limite", &G::verrou_ext, "-6000", false,
                  "°C, au-delà de 200", &G::temp_ext, "200"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Dans les limites du champ, aucun message : le cas ordinaire reste muet.
TEST(ResultatDansLeChamp, AucunMessage) {
    conception_ouverte c;
    std::vector<std::string> avertissements;
    c.g.avertissement = [&](const std::string& m) { avertissements.push_back(m); };
    ouvrir_seul(c.g, &G::verrou_int);
    c.g.image_test_vol_Click();
    EXPECT_TRUE(c.messages.empty());
    EXPECT_TRUE(avertissements.empty());
    EXPECT_EQ(c.g.image_test_vol, icone_oui);
}

// L'air intérieur calculé plus chaud que la limite du matériau choisi : le
// champ le montre tel quel, un avertissement dit de combien il dépasse. Forme
// par défaut, seul le verrou de l'air intérieur ouvert.
struct cas_limite_materiau {
    const char* nom;
    std::optional<materiau> choisi;
    const char* charge;         // g
    const char* avertissement;  // vide : aucun
    std::size_t messages;       // « le ballon ne peut pas voler ainsi »
};

class LimiteDuMateriau : public testing::TestWithParam<cas_limite_materiau> {};

TEST_P(LimiteDuMateriau, LeCalculDuVerrouDitLeDepassement) {
    const cas_limite_materiau& cas = GetParam();
    conception_ouverte c;
    graphisme& g = c.g;
    std::vector<std::string> avertissements;
    g.avertissement = [&](const std::string& m) { avertissements.push_back(m); };
    g.retenir_materiau(cas.choisi);
    g.charge_utile.ecrire(cas.charge);
    ouvrir_seul(g, &G::verrou_int);
    g.image_test_vol_Click();
    EXPECT_EQ(c.messages.size(), cas.messages);
    if (std::string(cas.avertissement).empty()) {
        EXPECT_TRUE(avertissements.empty()) << avertissements.front();
        return;
    }
    ASSERT_EQ(avertissements.size(), 1u);
    EXPECT_EQ(avertissements[0], cas.avertissement);
    // La température dite est celle que le champ montre.
    EXPECT_NE(avertissements[0].find("à " + g.temp_int.texte() + " °C"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Materiaux, LimiteDuMateriau,
    testing::Values(
        cas_limite_materiau{"sans_materiau", std::nullopt, "1500", "", 0},
        cas_limite_materiau{"sous_la_limite", materiau{"Nylon", 40, 120}, "1500", "", 0},
        cas_limite_materiau{"au_dessus_de_la_limite", materiau{"Film", 14, 40}, "1500",
                            "Le calcul du verrou donne un air intérieur à 115,406 °C : 75,406 °C "
                            "au-dessus de la limite indicative de « Film » (40 °C).",
                            0},
        // Au-delà de 200 °C, le ballon ne vole pas : cela seul est dit.
        cas_limite_materiau{"impossible", materiau{"Film", 14, 40}, "5000", "", 1}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix::tests
