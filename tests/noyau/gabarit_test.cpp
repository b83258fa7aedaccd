// Gabarit de coupe du fuseau : la géométrie du contour, la taille du document
// SVG et le pavage en feuilles. Les longueurs sont en mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calculs/calculs.h"
#include "commun/dossier_travail.h"
#include "commun/fuseaux_types.h"
#include "fuseau/fuseau.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "graphisme/graphisme.h"

namespace nacelix {
namespace {

using nacelix::tests::fuseau_cone;

constexpr double tolerance = 0.01;  // mm

// Cylindre de rayon 100 cm et de hauteur 290 cm, 12 fuseaux : chaque station
// a 26 cm de demi-largeur (100 × 628,3184 / 12 / 2 = 26,18), la pointe
// exceptée (ramenée à 0) ; la station 2 est à 284 cm, soit 60 mm sous la pointe.
fuseau_a_couper fuseau_cylindre() {
    etat_conception etat;
    etat.hauteur_ballon = 290;
    for (int k = 1; k <= 30; ++k)
        etat.points_profil[k] = {100, static_cast<std::int16_t>(290 - 10 * (k - 1))};
    calculer_longueur_fuseau(etat);
    calculer_fuseau(etat, 12);
    fuseau_a_couper f;
    f.stations = etat.points_fuseau;
    f.longueur = etat.longueur_fuseau;
    f.nombre_fuseaux = "12";
    return f;
}

rectangle_mm boite(const std::vector<point_mm>& p) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (point_mm a : p) {
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
        x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

double distance_segment(point_mm p, point_mm a, point_mm b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distance_polygone(point_mm p, const std::vector<point_mm>& poly, bool ferme) {
    double d = 1e18;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i + 1 < n + (ferme ? 1 : 0); ++i)
        d = std::min(d, distance_segment(p, poly[i], poly[(i + 1) % n]));
    return d;
}

bool dedans(point_mm p, const std::vector<point_mm>& poly) {
    bool d = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            d = !d;
    return d;
}

// Deux côtés non voisins d'un polygone fermé qui se croisent : une boucle, que la coupe n'a pas.
bool se_recoupe(const std::vector<point_mm>& p) {
    const std::size_t n = p.size();
    const auto croise = [](point_mm a, point_mm b, point_mm c, point_mm d) {
        const auto cote = [](point_mm o, point_mm u, point_mm v) {
            return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
        };
        return cote(a, b, c) * cote(a, b, d) < -1e-9 && cote(c, d, a) * cote(c, d, b) < -1e-9;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if ((j + 1) % n != i && croise(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    return false;
}

// La coupe est à la distance de la couture de la ligne de couture, dehors, sans boucle.
void verifier_decalage(const contour_fuseau& c, double couture) {
    ASSERT_FALSE(se_recoupe(c.coupe));
    for (point_mm p : c.coupe) {
        ASSERT_NEAR(distance_polygone(p, c.couture, true), couture, tolerance)
            << "point (" << p.x << ", " << p.y << ")";
        if (couture > 0) {
            ASSERT_FALSE(dedans(p, c.couture));
        }
    }
}

// --- Le fuseau d'un cylindre est un rectangle, plus la couture ---------------------------

class cylindre : public ::testing::TestWithParam<double> {};

TEST_P(cylindre, rectangle_de_la_taille_attendue_plus_la_couture) {
    const double c = GetParam();
    options_gabarit o;
    o.couture = c;
    const contour_fuseau contour = calculer_contour(fuseau_cylindre().stations, o);

    // 2 × 260 mm de large, 2900 mm de long, plus la couture tout autour.
    const rectangle_mm r = boite(contour.coupe);
    EXPECT_NEAR(r.x, -260 - c, tolerance);
    EXPECT_NEAR(r.droite(), 260 + c, tolerance);
    EXPECT_NEAR(r.y, -c, tolerance);
    EXPECT_NEAR(r.bas(), 2900 + c, tolerance);
    // Sous la station 2, les bords sont droits : aucune bosse entre deux stations égales.
    for (point_mm p : contour.couture)
        if (p.y >= 60) {
            EXPECT_NEAR(std::abs(p.x), 260, 1e-9) << "y = " << p.y;
        }
    verifier_decalage(contour, c);
}

INSTANTIATE_TEST_SUITE_P(gabarit, cylindre, ::testing::Values(0.0, 10.0, 25.0),
                         [](const auto& info) {
                             return "couture_" + std::to_string(static_cast<int>(info.param));
                         });

TEST(gabarit, demi_fuseau_coupe_sur_le_pli) {
    options_gabarit o;
    o.demi_fuseau = true;
    const contour_fuseau c = calculer_contour(fuseau_cylindre().stations, o);
    const rectangle_mm r = boite(c.coupe);
    EXPECT_NEAR(r.x, 0, tolerance);  // rien au-delà du pli, pas de couture le long du pli
    EXPECT_NEAR(r.droite(), 270, tolerance);
    EXPECT_NEAR(r.y, -10, tolerance);
    EXPECT_NEAR(r.bas(), 2910, tolerance);
    EXPECT_NEAR(c.pli_haut.y, -10, tolerance);
    EXPECT_NEAR(c.pli_bas.y, 2910, tolerance);
    EXPECT_EQ(c.pli_haut.x, 0);
    // La couture va de la pointe au bord bas, sur l'axe.
    EXPECT_EQ(c.couture.front(), (point_mm{0, 0}));
    EXPECT_EQ(c.couture.back(), (point_mm{0, 2900}));
}

TEST(gabarit, couture_hors_limites_refusee) {
    for (double c : {-1.0, 100.5, std::nan("")}) {
        options_gabarit o;
        o.couture = c;
        EXPECT_THROW(calculer_contour(fuseau_cylindre().stations, o), std::invalid_argument) << c;
    }
}

// Une station très étroite entre deux larges : le bord se creuse plus serré
// que la couture ; la coupe ne doit pas y faire de boucle.
TEST(gabarit, creux_serre_sans_boucle) {
    fuseau_a_couper f = fuseau_cone();
    for (int k = 2; k <= 50; ++k) f.stations[k].demi_largeur = 30;
    f.stations[25].demi_largeur = 5;
    options_gabarit o;
    o.couture = 25;
    verifier_decalage(calculer_contour(f.stations, o), 25);
}

// --- Les formes fournies ------------------------------------------------------------------

class formes_fournies : public ::testing::TestWithParam<int> {};

TEST_P(formes_fournies, bords_par_les_stations_et_coupe_reguliere) {
    tests::dossier_travail dossier;
    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.ouvrir_fichier(chemin_forme(static_cast<std::int16_t>(GetParam()))).ouverte);
    const fuseau_a_couper f = fuseau_de(g, "forme.nx", "01/06/2026");
    const contour_fuseau c = calculer_contour(f.stations, {});

    // Chaque station est un point du bord, et le bord reste entre deux
    // stations voisines : il ne montre rien que le tableau ne dise.
    for (int k = 1; k <= 50; ++k) {
        const point_mm s{10.0 * f.stations[k].demi_largeur,
                         10.0 * (f.stations[1].position - f.stations[k].position)};
        EXPECT_NE(std::find(c.bord.begin(), c.bord.end(), s), c.bord.end()) << "station " << k;
    }
    for (int k = 1; k < 50; ++k) {
        const double y0 = 10.0 * (f.stations[1].position - f.stations[k].position);
        const double y1 = 10.0 * (f.stations[1].position - f.stations[k + 1].position);
        const double x0 = 10.0 * f.stations[k].demi_largeur;
        const double x1 = 10.0 * f.stations[k + 1].demi_largeur;
        for (point_mm p : c.bord) {
            if (p.y <= y0 || p.y >= y1) continue;
            EXPECT_GE(p.x, std::min(x0, x1) - 1e-9)
                << "entre les stations " << k << " et " << k + 1;
            EXPECT_LE(p.x, std::max(x0, x1) + 1e-9)
                << "entre les stations " << k << " et " << k + 1;
        }
    }
    verifier_decalage(c, couture_par_defaut);
}

INSTANTIATE_TEST_SUITE_P(gabarit, formes_fournies, ::testing::Range(1, 6),
                         [](const auto& info) { return "forme" + std::to_string(info.param); });

// --- Le document SVG ------------------------------------------------------------------------

struct cas_svg {
    const char* nom;
    double couture;
    bool demi;
    double largeur, hauteur;  // attendues, mm
};
void PrintTo(const cas_svg& c, std::ostream* o) {
    *o << c.nom;
}

class svg : public ::testing::TestWithParam<cas_svg> {};

// Valeur du premier attribut `nom` de l'élément <svg>.
std::string attribut(const std::string& svg, const std::string& nom) {
    const std::size_t element = svg.find("<svg ");
    const std::size_t debut = svg.find(" " + nom + "=\"", element);
    if (element == std::string::npos || debut == std::string::npos) return {};
    const std::size_t valeur = debut + nom.size() + 3;
    return svg.substr(valeur, svg.find('"', valeur) - valeur);
}

// Cône de 300 mm de large en bas et de 2000 mm de long : le document mesure
// le fuseau, plus la couture de chaque côté (un seul côté pour le demi-fuseau,
// qui s'arrête au pli), plus 10 mm de marge tout autour.
TEST_P(svg, taille_declaree_fuseau_plus_couture_plus_marges) {
    const cas_svg& cas = GetParam();
    options_gabarit o;
    o.couture = cas.couture;
    o.demi_fuseau = cas.demi;
    const gabarit g = construire_gabarit(fuseau_cone(), o);
    const std::string s = svg_gabarit(g);

    // <svg … width="Lmm" height="Hmm" viewBox="0 0 L H">
    const std::string l = attribut(s, "width"), h = attribut(s, "height");
    ASSERT_TRUE(l.ends_with("mm") && h.ends_with("mm")) << l << " " << h;
    EXPECT_NEAR(std::stod(l), cas.largeur, tolerance);
    EXPECT_NEAR(std::stod(h), cas.hauteur, tolerance);
    // 1 unité = 1 mm
    EXPECT_EQ(attribut(s, "viewBox"),
              "0 0 " + l.substr(0, l.size() - 2) + " " + h.substr(0, h.size() - 2));
    EXPECT_NEAR(g.motif.largeur, cas.largeur, tolerance);
    EXPECT_NEAR(g.motif.hauteur, cas.hauteur, tolerance);
    EXPECT_NE(s.find("Forme : cone.nx"), std::string::npos);
    EXPECT_NE(s.find("Date : 01/06/2026"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(gabarit, svg,
                         ::testing::Values(cas_svg{"entier_couture_10", 10, false, 340, 2040},
                                           cas_svg{"entier_sans_couture", 0, false, 320, 2020},
                                           cas_svg{"demi_couture_10", 10, true, 180, 2040}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(gabarit, titre_carre_et_barre) {
    const fuseau_a_couper f = fuseau_cone();
    const gabarit g = construire_gabarit(f, {});
    const std::vector<std::string> attendu{"Gabarit de coupe du fuseau",
                                           "Forme : cone.nx",
                                           "Nombre de fuseaux : 12",
                                           "Longueur du fuseau : 200 cm",
                                           "Plus grande largeur : 30 cm",
                                           "Couture comprise : 10 mm",
                                           "Date : 01/06/2026"};
    EXPECT_EQ(g.titre, attendu);
    EXPECT_EQ(g.carre_controle.largeur, 100);
    EXPECT_EQ(g.carre_controle.hauteur, 100);
    EXPECT_EQ(g.barre_metre.hauteur, 1000);
    // Le carré est entier dans le document, et la barre part du bord bas de la couture.
    EXPECT_GE(g.carre_controle.x, 0);
    EXPECT_LE(g.carre_controle.droite(), g.motif.largeur);
    EXPECT_NEAR(g.barre_metre.bas(), g.origine.y + 2000, tolerance);
    // Sans nom de forme ni couture, ni ligne de forme, ni couture annoncée.
    fuseau_a_couper anonyme = f;
    anonyme.nom_forme.clear();
    options_gabarit demi;
    demi.couture = 0;
    demi.demi_fuseau = true;
    const std::vector<std::string> t = lignes_titre(anonyme, demi);
    EXPECT_EQ(std::count(t.begin(), t.end(), "Sans couture ajoutée"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "Demi-fuseau : couper sur le pli"), 1);
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [](const std::string& l) { return l.starts_with("Forme"); }),
              0);
}

// --- Pavage -----------------------------------------------------------------------------------

struct cas_grille {
    const char* nom;
    double largeur, hauteur, cadre_l, cadre_h;
    int colonnes, rangees;
};
void PrintTo(const cas_grille& c, std::ostream* o) {
    *o << c.nom;
}

class grille_feuilles : public ::testing::TestWithParam<cas_grille> {};

// Une feuille A4 en portrait a un cadre de 190 × 277 mm ; avec 10 mm de
// recouvrement, chaque feuille de plus avance de 180 mm (ou 267 mm).
TEST_P(grille_feuilles, nombre_de_colonnes_et_de_rangees) {
    const cas_grille& c = GetParam();
    const grille g = grille_pavage(c.largeur, c.hauteur, c.cadre_l, c.cadre_h);
    EXPECT_EQ(g.colonnes, c.colonnes);
    EXPECT_EQ(g.rangees, c.rangees);
}

INSTANTIATE_TEST_SUITE_P(
    gabarit, grille_feuilles,
    ::testing::Values(cas_grille{"tient_dans_une_feuille", 190, 277, 190, 277, 1, 1},
                      cas_grille{"un_mm_de_trop", 191, 278, 190, 277, 2, 2},
                      cas_grille{"deux_colonnes_pile", 370, 100, 190, 277, 2, 1},
                      cas_grille{"trois_colonnes", 370.5, 100, 190, 277, 3, 1},
                      // (2040 − 277) / 267 = 6,6 → 7 pas, 8 rangées
                      cas_grille{"fuseau_haut_portrait", 340, 2040, 190, 277, 2, 8},
                      // (2040 − 190) / 180 = 10,3 → 11 pas, 12 rangées
                      cas_grille{"fuseau_haut_paysage", 340, 2040, 277, 190, 2, 12}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(gabarit, etiquettes_des_feuilles) {
    EXPECT_EQ(etiquette_feuille(0, 0), "A1");
    EXPECT_EQ(etiquette_feuille(1, 1), "B2");
    EXPECT_EQ(etiquette_feuille(25, 2), "Z3");
    EXPECT_EQ(etiquette_feuille(26, 0), "AA1");
    EXPECT_EQ(etiquette_feuille(27, 9), "AB10");
}

// Le cône de 340 × 2040 mm : en A4, 2 × 8 feuilles en portrait contre 2 × 12
// en paysage ; en A3, 8 feuilles en paysage (cadre 400 × 277 : une colonne)
// contre jusqu'à 2 × 6 en portrait.
TEST(gabarit, orientation_qui_imprime_le_moins_de_feuilles) {
    const gabarit g = construire_gabarit(fuseau_cone(), {});
    const plan_pavage a4 = planifier_pavage(g, format_papier::a4);
    EXPECT_FALSE(a4.paysage);
    EXPECT_EQ(a4.largeur_page, 210);
    EXPECT_EQ(a4.hauteur_page, 297);
    ASSERT_EQ(a4.feuilles.size(), 16u);
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 2; ++k) {
            const feuille& f = a4.feuilles[static_cast<std::size_t>(2 * r + k)];
            EXPECT_EQ(f.etiquette,
                      std::string(1, static_cast<char>('A' + r)) + std::to_string(k + 1));
            EXPECT_NEAR(f.zone.x - a4.feuilles[0].zone.x, 180.0 * k, 1e-9);
            EXPECT_NEAR(f.zone.y - a4.feuilles[0].zone.y, 267.0 * r, 1e-9);
            EXPECT_EQ(f.zone.largeur, 190);
        }
    }
    // Les feuilles couvrent tout le document.
    EXPECT_LE(a4.feuilles.front().zone.x, 0);
    EXPECT_LE(a4.feuilles.front().zone.y, 0);
    EXPECT_GE(a4.feuilles.back().zone.droite(), g.motif.largeur);
    EXPECT_GE(a4.feuilles.back().zone.bas(), g.motif.hauteur);

    const plan_pavage a3 = planifier_pavage(g, format_papier::a3);
    EXPECT_TRUE(a3.paysage);
    EXPECT_EQ(a3.largeur_page, 420);
    EXPECT_EQ(a3.feuilles.size(), 8u);
}

// Un seul fuseau d'une enveloppe de 40 m de rayon : 240 m de large, des
// dizaines de milliers de feuilles ; le pavage y renonce au lieu de s'y perdre.
TEST(gabarit, fuseau_demesure_sans_pavage) {
    fuseau_a_couper f = fuseau_cone();
    for (int k = 2; k <= 50; ++k) f.stations[k].demi_largeur = 12000;
    const gabarit g = construire_gabarit(f, {});
    EXPECT_GT(g.motif.largeur, 240000);
    const plan_pavage plan = planifier_pavage(g, format_papier::a3);
    EXPECT_TRUE(plan.feuilles.empty());
    EXPECT_EQ(plan.papier, format_papier::a3);
}

TEST(gabarit, feuille_vide_reconnue) {
    dessin d;
    trait carre;
    carre.points = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    carre.ferme = true;
    d.traits.push_back(carre);
    texte_pose t;
    t.position = {2000, 10};
    t.texte = "A";
    t.taille = 5;
    d.textes.push_back(t);
    EXPECT_TRUE(dessin_dans(d, {400, 400, 100, 100}));    // dans le contour, loin de ses côtés
    EXPECT_TRUE(dessin_dans(d, {-50, 500, 100, 10}));     // un côté traverse
    EXPECT_FALSE(dessin_dans(d, {1100, 100, 100, 100}));  // à côté
    EXPECT_TRUE(dessin_dans(d, {1999, 9, 1, 1}));         // sur le texte
    EXPECT_FALSE(dessin_dans(d, {2000, 20, 100, 100}));   // sous le texte
}

// Centres des cibles d'alignement d'une feuille, ramenés dans le repère du motif.
std::vector<point_mm> cibles(const dessin& habillage, const plan_pavage& plan, const feuille& f) {
    std::vector<point_mm> c;
    for (const trait& t : habillage.traits) {
        if (!t.ferme || t.points.size() != 24) continue;
        point_mm m;
        for (point_mm p : t.points) m = {m.x + p.x / 24, m.y + p.y / 24};
        c.push_back({std::round((m.x - plan.cadre().x + f.zone.x) * 1000) / 1000,
                     std::round((m.y - plan.cadre().y + f.zone.y) * 1000) / 1000});
    }
    std::sort(c.begin(), c.end(),
              [](point_mm a, point_mm b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return c;
}

std::string textes(const dessin& d) {
    std::string s;
    for (const texte_pose& t : d.textes) s += t.texte + "\n";
    return s;
}

TEST(gabarit, feuilles_voisines_alignees) {
    const gabarit g = construire_gabarit(fuseau_cone(), {});
    const plan_pavage plan = planifier_pavage(g, format_papier::a4);
    const feuille& b1 = *plan.trouver(1, 0);
    const feuille& b2 = *plan.trouver(1, 1);
    const dessin h1 = habillage_feuille(plan, b1, 4, 17, "cone.nx");
    const dessin h2 = habillage_feuille(plan, b2, 5, 17, "cone.nx");

    const std::string t1 = textes(h1);
    EXPECT_NE(t1.find("B1\n"), std::string::npos);
    EXPECT_NE(t1.find("A1 au-dessus"), std::string::npos);
    EXPECT_NE(t1.find("B2 à droite"), std::string::npos);
    EXPECT_NE(t1.find("C1 en dessous"), std::string::npos);
    EXPECT_EQ(t1.find("à gauche"), std::string::npos);  // colonne 1 : pas de voisine
    EXPECT_NE(t1.find("page 4/17"), std::string::npos);
    EXPECT_NE(textes(h2).find("B1 à gauche"), std::string::npos);

    // Les cibles de la bande commune tombent aux mêmes points du motif sur les deux feuilles.
    std::vector<point_mm> droite_b1, gauche_b2;
    const double joint = b2.zone.x;  // la bande commune va de joint à joint + 10 mm
    for (point_mm p : cibles(h1, plan, b1))
        if (p.x > joint && p.x < joint + recouvrement) droite_b1.push_back(p);
    for (point_mm p : cibles(h2, plan, b2))
        if (p.x > joint && p.x < joint + recouvrement) gauche_b2.push_back(p);
    EXPECT_EQ(droite_b1.size(), 3u);
    EXPECT_EQ(droite_b1, gauche_b2);
}

TEST(gabarit, apercu_avec_grille_et_carre_en_vraie_grandeur) {
    options_gabarit o;
    o.demi_fuseau = true;
    const gabarit g = construire_gabarit(fuseau_cone(), o);
    const plan_pavage plan = planifier_pavage(g, format_papier::a4);
    const apercu a = page_apercu(g, plan);
    EXPECT_EQ(a.page.largeur, 210);
    EXPECT_EQ(a.page.hauteur, 297);
    EXPECT_EQ(a.carre_controle.largeur, 100);
    EXPECT_EQ(a.carre_controle.hauteur, 100);
    const std::string t = textes(a.page);
    for (const feuille& f : plan.feuilles) EXPECT_NE(t.find(f.etiquette + "\n"), std::string::npos);
    EXPECT_NE(t.find("100 %"), std::string::npos);
    EXPECT_NE(t.find("PLI"), std::string::npos);
    // Tout tient dans la page, marges comprises.
    const rectangle_mm r = encombrement(a.page);
    EXPECT_GE(r.x, marge_feuille - tolerance);
    EXPECT_GE(r.y, marge_feuille - 5);
    EXPECT_LE(r.droite(), 210 - marge_feuille + tolerance);
    EXPECT_LE(r.bas(), 297 - marge_feuille + tolerance);
}

}  // namespace
}  // namespace nacelix
