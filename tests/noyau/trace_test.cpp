// Primitives de dessin des documents d'atelier : morceaux d'un trait coupé à
// une feuille (les tirets continuent d'une feuille à l'autre), index des
// éléments, textes UTF-8 valides dans le SVG.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "chaines/chaines.h"
#include "trace/trace.h"

namespace nacelix {
namespace {

// Un L fermé en carré de 100 mm : (0,0) → (100,0) → (100,100) → (0,100) → retour.
trait carre_100() {
    trait t;
    t.points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    t.ferme = true;
    return t;
}

TEST(trace, morceaux_coupes_et_longueur_parcourue) {
    const trait t = carre_100();
    EXPECT_DOUBLE_EQ(longueur(t), 400);
    // Bande 40 ≤ x ≤ 60 : le côté du haut à 40 mm du départ, celui du bas à
    // 100 + 100 + 40 (parcouru de droite à gauche : entre à x = 60).
    const std::vector<morceau_trait> m = morceaux_dans(t, {40, -5, 20, 110});
    ASSERT_EQ(m.size(), 2u);
    EXPECT_DOUBLE_EQ(m[0].debut, 40);
    EXPECT_EQ(m[0].points, (std::vector<point_mm>{{40, 0}, {60, 0}}));
    EXPECT_DOUBLE_EQ(m[1].debut, 240);
    EXPECT_EQ(m[1].points, (std::vector<point_mm>{{60, 100}, {40, 100}}));
    // Un coin dans la zone : un seul morceau qui tourne.
    const std::vector<morceau_trait> coin = morceaux_dans(t, {90, -10, 20, 20});
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_DOUBLE_EQ(coin[0].debut, 90);
    EXPECT_EQ(coin[0].points, (std::vector<point_mm>{{90, 0}, {100, 0}, {100, 10}}));
    // Le côté de fermeture compte, la polyligne ouverte non.
    EXPECT_EQ(morceaux_dans(t, {-5, 40, 10, 20}).size(), 1u);
    trait ouvert = t;
    ouvert.ferme = false;
    EXPECT_TRUE(morceaux_dans(ouvert, {-5, 40, 10, 20}).empty());
    EXPECT_DOUBLE_EQ(longueur(ouvert), 300);
}

// La partie d'un dessin dans une feuille : les morceaux reprennent leurs
// tirets là où le trait en est ; un contour rempli et un trait tout entier
// dans la feuille restent entiers (coins et cercle exacts).
TEST(trace, partie_d_un_dessin_dans_une_feuille) {
    dessin d;
    trait tirets = carre_100();
    tirets.tirets = {4, 2};
    tirets.decalage_tirets = 1;
    d.traits.push_back(tirets);
    trait rempli = carre_100();
    rempli.rempli = true;
    d.traits.push_back(rempli);
    d.traits.push_back(cercle({50, 50}, 3, 0.2));
    d.textes.push_back(texte({45, 55}, "dedans", 3));
    d.textes.push_back(texte({45, 95}, "dehors", 3));
    const index_dessin index(d);
    const dessin p = index.partie({40, -5, 20, 70});
    ASSERT_EQ(p.traits.size(), 3u);
    EXPECT_EQ(p.traits[0].points, (std::vector<point_mm>{{40, 0}, {60, 0}}));
    EXPECT_DOUBLE_EQ(p.traits[0].decalage_tirets, 41);
    EXPECT_EQ(p.traits[0].tirets, tirets.tirets);
    EXPECT_FALSE(p.traits[0].ferme);
    EXPECT_EQ(p.traits[1].points, rempli.points);
    EXPECT_TRUE(p.traits[1].rempli && p.traits[1].ferme);
    EXPECT_EQ(p.traits[2].points, d.traits[2].points);
    EXPECT_TRUE(p.traits[2].ferme);
    EXPECT_EQ(p.traits[2].rayon_cercle, 3);
    ASSERT_EQ(p.textes.size(), 1u);
    EXPECT_EQ(p.textes[0].texte, "dedans");
}

// Un cercle décalé avec son dessin garde son centre sur ses points.
TEST(trace, cercle_decale_avec_son_dessin) {
    dessin d, tout;
    d.traits.push_back(cercle({10, 20}, 2.5, 0.2));
    tout.ajouter(d, 100, 50);
    const trait& c = tout.traits.front();
    EXPECT_EQ(c.centre, (point_mm{110, 70}));
    for (point_mm p : c.points) EXPECT_NEAR(std::hypot(p.x - 110, p.y - 70), 2.5, 1e-9);
}

// L'index répond comme un parcours de tout le dessin, pour des rectangles au hasard.
TEST(trace, index_comme_un_parcours_complet) {
    dessin d;
    std::mt19937 tirage(99);
    std::uniform_real_distribution<double> loi(-500, 3000);
    for (int k = 0; k < 60; ++k) {
        trait t;
        for (int i = 0; i < 1 + k % 7; ++i) t.points.push_back({loi(tirage) / 3, loi(tirage)});
        t.ferme = k % 3 == 0;
        d.traits.push_back(t);
    }
    for (int k = 0; k < 30; ++k)
        d.textes.push_back(texte({loi(tirage) / 3, loi(tirage)}, "repère " + std::to_string(k), 3,
                                 ancrage::milieu, false, k % 2 ? -90 : 0));
    const index_dessin index(d);
    for (int essai = 0; essai < 400; ++essai) {
        const rectangle_mm r{loi(tirage) / 3, loi(tirage), 1 + loi(tirage) / 20,
                             1 + loi(tirage) / 20};
        std::vector<std::size_t> traits, textes;
        for (std::size_t k = 0; k < d.traits.size(); ++k) {
            const trait& t = d.traits[k];
            const std::size_t n = t.points.size();
            bool touche = n == 1 && segment_dans(t.points[0], t.points[0], r);
            for (std::size_t i = 0; i + 1 < n + (t.ferme && n > 2 ? 1 : 0); ++i)
                touche = touche || segment_dans(t.points[i], t.points[(i + 1) % n], r);
            touche = touche ||
                     (t.ferme && n > 2 &&
                      point_dans_polygone({r.x + r.largeur / 2, r.y + r.hauteur / 2}, t.points));
            if (touche) traits.push_back(k);
        }
        for (std::size_t k = 0; k < d.textes.size(); ++k) {
            const rectangle_mm b = encombrement_texte(d.textes[k]);
            if (b.x <= r.droite() && b.droite() >= r.x && b.y <= r.bas() && b.bas() >= r.y)
                textes.push_back(k);
        }
        ASSERT_EQ(index.traits_dans(r), traits) << "essai " << essai;
        ASSERT_EQ(index.textes_dans(r), textes) << "essai " << essai;
        ASSERT_EQ(index.occupe(r), !traits.empty() || !textes.empty()) << "essai " << essai;
    }
}

// Les caractères spéciaux du XML sont échappés dans les textes et le titre
// (une forme « A&B.nx ») : le fichier reste du XML bien formé.
TEST(trace, svg_en_utf8_valide_sans_caractere_de_controle) {
    dessin d;
    d.largeur = d.hauteur = 10;
    d.textes.push_back(texte({1, 1}, "a\xff\x01<b>&\"", 3));
    const std::string s = texte_svg(d, "A&B.nx \xc3");
    EXPECT_EQ(texte_utf8_valide(s), s);
    EXPECT_NE(s.find(">a\xEF\xBF\xBD &lt;b&gt;&amp;&quot;</text>"), std::string::npos) << s;
    EXPECT_NE(s.find("<title>A&amp;B.nx \xEF\xBF\xBD</title>"), std::string::npos) << s;
}

// U+FFFE et U+FFFF sont de l'UTF-8 valide mais pas des caractères XML : un
// lecteur de SVG refuserait le fichier. Ils deviennent U+FFFD.
TEST(trace, svg_sans_non_caracteres_xml) {
    dessin d;
    d.largeur = d.hauteur = 10;
    d.textes.push_back(texte({1, 1},
                             "a\xEF\xBF\xBF"
                             "b\xEF\xBF\xBE"
                             "c\xEF\xBF\xBD"
                             "d",
                             3));
    const std::string s = texte_svg(d, "\xEF\xBF\xBF");
    EXPECT_NE(s.find(">a\xEF\xBF\xBD"
                     "b\xEF\xBF\xBD"
                     "c\xEF\xBF\xBD"
                     "d</text>"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("<title>\xEF\xBF\xBD</title>"), std::string::npos);
}

struct cas_utf8 {
    const char* nom;
    std::string entree, sortie;
};
void PrintTo(const cas_utf8& c, std::ostream* o) {
    *o << c.nom;
}
class utf8 : public ::testing::TestWithParam<cas_utf8> {};

TEST_P(utf8, octets_invalides_remplaces) {
    EXPECT_EQ(texte_utf8_valide(GetParam().entree), GetParam().sortie);
}

const std::string remplacement = "\xEF\xBF\xBD";
INSTANTIATE_TEST_SUITE_P(
    chaines, utf8,
    ::testing::Values(cas_utf8{"valide", "forme é € 𝄞.nx", "forme é € 𝄞.nx"},
                      cas_utf8{"octets_isoles", "\xff\xfe.nx", remplacement + remplacement + ".nx"},
                      cas_utf8{"suite_tronquee", "a\xc3", "a" + remplacement},
                      cas_utf8{"forme_trop_longue", "\xc0\xaf", remplacement + remplacement},
                      cas_utf8{"substitut", "\xed\xa0\x80",
                               remplacement + remplacement + remplacement},
                      cas_utf8{"au_dela_de_10ffff", "\xf4\x90\x80\x80",
                               remplacement + remplacement + remplacement + remplacement}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix
