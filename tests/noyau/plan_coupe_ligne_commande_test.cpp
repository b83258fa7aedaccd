// nacelix --plan-de-coupe : la table des chiffres, les fichiers écrits relus,
// et chaque erreur avec son code de sortie.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include "commun/dossier_travail.h"
#include "commun/ligne_commande_en_memoire.h"
#include "commun/poppler.h"
#include "ligne_commande/ligne_commande.h"
#include "plan_coupe/plan_coupe.h"

namespace nacelix {
namespace {

using tests::cas_usage;
using tests::execution;
using tests::lancer;

// Relative path shared by every test below and passed to lancer as given; each test first builds a
// dossier_travail, and that working folder is where the path and the outputs are resolved.
const std::string forme = "FICHIERS/forme2.nx";

// La longueur à acheter est sur sa propre ligne, au centimètre, et jamais en
// dessous du tissu que le plan utilise (relu dans le SVG : la hauteur du rouleau).
TEST(plan_coupe_ligne_commande, la_table_donne_la_longueur_a_acheter) {
    tests::dossier_travail dossier;
    // Writing to plan.svg yields both the table on the standard output and a file whose roll
    // outline checks the printed length.
    const execution e = lancer({"--plan-de-coupe", forme, "-o", "plan.svg"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    std::smatch m;
    // The line must start the output or follow a newline, and it needs a comma and exactly two
    // decimals, so "Longueur de tissu : 7,40 m\n" matches with groups "7" and "40".
    const std::regex ligne("(^|\n)Longueur de tissu : ([0-9]+),([0-9]{2}) m\n");
    ASSERT_TRUE(std::regex_search(e.sortie, m, ligne)) << e.sortie;
    // Rebuilds the metres from the two groups: 7 + 40 / 100 = 7.40.
    const double achat = std::stod(m[2].str()) + std::stod(m[3].str()) / 100;
    for (const char* suite :
         {"Utilisation du tissu : ", "Longueur des coutures : ", "Masse de l'enveloppe cousue : "})
        EXPECT_NE(e.sortie.find(std::string("\n") + suite), std::string::npos) << suite;

    const std::string svg = dossier.lire("plan.svg");
    std::smatch r;
    // Captures the y of the first and the third point of the "rouleau" polygon; their difference
    // is the roll height in millimetres.
    ASSERT_TRUE(std::regex_search(
        svg, r,
        std::regex("id=\"rouleau\" points=\"[-0-9.]+,([-0-9.]+) [-0-9.]+,[-0-9.]+ "
                   "[-0-9.]+,([-0-9.]+)")));
    // For y values 0 and 7395.2 the roll uses 7.3952 m.
    const double utilise = (std::stod(r[2].str()) - std::stod(r[1].str())) / 1000;  // m
    // The bought length may not fall below the used length, and it stays under one centimetre
    // above it: 7.3952 m gives 7.40, inside [7.3952, 7.4052).
    EXPECT_GE(achat, utilise - 1e-9);
    EXPECT_LT(achat, utilise + 0.01);
}

// Le SVG relu : le rouleau, puis fuseau-1 … fuseau-N, chacun dans le rouleau,
// aucun ne touchant un autre (contrôle exact du plan sur les contours relus).
TEST(plan_coupe_ligne_commande, le_svg_relu_pose_chaque_fuseau_sans_contact) {
    // With --laize 60 (cm) the roll is 600 mm wide, and --demi makes 24 pieces out of 12 fuseaux.
    const struct {
        std::vector<std::string> options;
        int pieces;
        double laize, ecart;  // mm
    } cas[] = {{{"--fuseaux", "8"}, 8, 1500, 0},
               {{"--fuseaux", "12", "--laize", "60", "--demi", "--ecart", "5"}, 24, 600, 5}};
    for (const auto& c : cas) {
        tests::dossier_travail dossier;
        std::vector<std::string> args{"--plan-de-coupe", forme, "-o", "plan.svg"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(lancer(args).code, sortie_ok);
        const std::string svg = dossier.lire("plan.svg");
        EXPECT_NE(svg.find("width=\""), std::string::npos);
        EXPECT_NE(svg.find("mm\" height=\""), std::string::npos);

        // Finds the element by id, then reads its points attribute as "x,y x,y …"; the comma goes
        // into virgule and spaces are skipped by >>. An absent id gives an empty polygon, which
        // the loop below uses to detect extra pieces.
        const auto polygone = [&](const std::string& id) {
            plan_coupe::polygone p;
            const std::size_t debut = svg.find("id=\"" + id + "\" points=\"");
            if (debut == std::string::npos) return p;
            // The 8 added is the length of points=" so that a points at the first coordinate.
            const std::size_t a = svg.find("points=\"", debut) + 8, b = svg.find('"', a);
            std::istringstream points(svg.substr(a, b - a));
            double x = 0, y = 0;
            char virgule = 0;
            while (points >> x >> virgule >> y) p.push_back({x, y});
            return p;
        };
        const plan_coupe::boite rouleau = plan_coupe::boite_de(polygone("rouleau"));
        ASSERT_GT(rouleau.largeur(), 0);
        plan_coupe::disposition d;
        d.rouleau = rouleau;
        // Runs one past the expected count so a fuseau-(N+1) in the SVG is reported as an extra
        // piece.
        for (int i = 1; i <= c.pieces + 1; ++i) {
            plan_coupe::polygone p = polygone("fuseau-" + std::to_string(i));
            if (i > c.pieces) {
                EXPECT_TRUE(p.empty()) << "fuseau-" << i << " en trop";
                continue;
            }
            ASSERT_GE(p.size(), 3u) << "fuseau-" << i;
            d.pieces.push_back({i, false, {}, std::move(p)});
        }
        // Le SVG arrondit au micron : les pièces gardent l'écart, à deux microns près.
        const std::optional<std::string> faute =
            plan_coupe::verifier(d, std::max(0.0, c.ecart - 0.002));
        EXPECT_FALSE(faute) << *faute;
        // The roll width read back must equal the laize in millimetres, e.g. 60 cm gives 600.
        EXPECT_NEAR(rouleau.largeur(), c.laize, 1e-9);
    }
}

TEST(plan_coupe_ligne_commande, le_pdf_tient_sur_une_page) {
    tests::dossier_travail dossier;
    // The ruban mass uses a decimal comma and the extension is upper case; both are still
    // accepted.
    const execution e = lancer({"--plan-de-coupe", forme, "--ruban", "2,5", "-o", "plan.PDF"});
    ASSERT_EQ(e.code, sortie_ok) << e.erreurs;
    // The poppler helpers get the full path inside the working folder.
    const std::string chemin = (dossier.chemin() / "plan.PDF").string();
    EXPECT_EQ(tests::nombre_pages(chemin), 1);
    const std::vector<std::string> mots = tests::mots_page(chemin, 1);
    for (const char* mot : {"Longueur", "Utilisation", "Échelle", "coutures"})
        EXPECT_TRUE(tests::contient(mots, mot)) << mot;
}

// Trop large : le plus petit nombre de fuseaux qui tient, les demi-fuseaux
// proposés, le code 6, et rien d'écrit.
TEST(plan_coupe_ligne_commande, un_fuseau_trop_large_le_dit) {
    tests::dossier_travail dossier;
    const execution e =
        lancer({"--plan-de-coupe", forme, "--fuseaux", "12", "--laize", "60", "-o", "p.svg"});
    // A too-wide fuseau leaves standard output empty; all advice, including the --demi hint, goes
    // to the error stream.
    EXPECT_EQ(e.code, sortie_trop_large);
    EXPECT_EQ(e.sortie, "");
    EXPECT_TRUE(std::regex_search(e.erreurs, std::regex("Il faut au moins [0-9]+ fuseaux")))
        << e.erreurs;
    EXPECT_NE(e.erreurs.find("--demi"), std::string::npos) << e.erreurs;
    // Nothing is written when the pieces do not fit.
    EXPECT_FALSE(std::filesystem::exists("p.svg"));
}

// Les bornes de la laize sont acceptées : 10 cm (trop étroit pour ce fuseau,
// mais pas une faute d'usage) et 1000 cm.
TEST(plan_coupe_ligne_commande, bornes_de_la_laize_acceptees) {
    tests::dossier_travail dossier;
    // 10 cm is a valid laize even though this fuseau does not fit, so the code is
    // sortie_trop_large and not sortie_usage.
    EXPECT_EQ(lancer({"--plan-de-coupe", forme, "--laize", "10"}).code, sortie_trop_large);
    // An --ecart of 100 is the accepted limit, while 100,5 is rejected in the table below.
    EXPECT_EQ(lancer({"--plan-de-coupe", forme, "--laize", "1000", "--ecart", "100"}).code,
              sortie_ok);
}

TEST(plan_coupe_ligne_commande, forme_inutilisable_et_sortie_impossible) {
    tests::dossier_travail dossier;
    // A form file that cannot be found yields sortie_forme.
    EXPECT_EQ(lancer({"--plan-de-coupe", "FICHIERS/absente.nx"}).code, sortie_forme);
    // A missing output folder yields sortie_ecriture and a message naming the file.
    const execution e = lancer({"--plan-de-coupe", forme, "-o", "absent/dossier/p.pdf"});
    EXPECT_EQ(e.code, sortie_ecriture);
    EXPECT_NE(e.erreurs.find("p.pdf"), std::string::npos) << e.erreurs;
}

class plan_coupe_usage : public ::testing::TestWithParam<cas_usage> {};

TEST_P(plan_coupe_usage, mauvais_usage_signale) {
    tests::dossier_travail dossier;
    const execution e = lancer(GetParam().arguments);
    EXPECT_EQ(e.code, sortie_usage);
    // La première ligne dit la faute ; l'aide suit parfois.
    const std::string premiere = e.erreurs.substr(0, e.erreurs.find('\n'));
    EXPECT_NE(premiere.find(GetParam().message), std::string::npos) << e.erreurs;
    EXPECT_EQ(e.sortie, "");
}

// Each case pins one boundary or conflict, such as 9,99 and 1000.01 being rejected whether the
// decimal mark is a comma or a point; the test name comes from nom.
INSTANTIATE_TEST_SUITE_P(
    plan_coupe_ligne_commande, plan_coupe_usage,
    ::testing::Values(
        cas_usage{"laize_sous_10", {"--plan-de-coupe", forme, "--laize", "9,99"}, "laize invalide"},
        cas_usage{"laize_au_dela_de_1000",
                  {"--plan-de-coupe", forme, "--laize", "1000.01"},
                  "laize invalide"},
        cas_usage{"laize_pas_un_nombre",
                  {"--plan-de-coupe", forme, "--laize", "150cm"},
                  "laize invalide"},
        cas_usage{
            "couture_negative", {"--plan-de-coupe", forme, "--couture", "-1"}, "couture invalide"},
        cas_usage{"ecart_negatif", {"--plan-de-coupe", forme, "--ecart", "-0,5"}, "écart invalide"},
        cas_usage{
            "ecart_trop_grand", {"--plan-de-coupe", forme, "--ecart", "100,5"}, "écart invalide"},
        cas_usage{"ruban_negatif",
                  {"--plan-de-coupe", forme, "--ruban", "-2"},
                  "masse du ruban invalide"},
        cas_usage{
            "ruban_vide", {"--plan-de-coupe", forme, "--ruban", ""}, "masse du ruban invalide"},
        cas_usage{"champ_pas_un_nombre",
                  {"--plan-de-coupe", forme, "--fuseaux", "abc"},
                  "n'est pas un nombre"},
        cas_usage{"sortie_dxf", {"--plan-de-coupe", forme, "-o", "p.dxf"}, ".svg ou en .pdf"},
        cas_usage{"papier_du_gabarit",
                  {"--plan-de-coupe", forme, "--papier", "A4"},
                  "ne va qu'avec --gabarit"},
        cas_usage{"laize_sans_plan",
                  {"--rapport", forme, "--laize", "150"},
                  "« --laize » ne va qu'avec --plan-de-coupe"},
        cas_usage{"verdict_et_plan",
                  {"--plan-de-coupe", forme, "--verdict"},
                  "ne vont pas avec --plan-de-coupe"},
        cas_usage{"gabarit_et_plan", {"--gabarit", forme, "--plan-de-coupe", forme}, "s'excluent"},
        cas_usage{"nombre_de_fuseaux_vide",
                  {"--plan-de-coupe", forme, "--fuseaux", ","},
                  "Le nombre de fuseaux est vide ou incomplet"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix
