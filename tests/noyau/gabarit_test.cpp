// Gabarit de coupe du fuseau : la géométrie du contour, la taille du document
// SVG et le pavage en feuilles. Les longueurs sont en mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <random>

#include "chaines/chaines.h"

#include "commun/dossier_travail.h"
#include "commun/evenements.h"
#include "commun/fuseaux_types.h"
#include "conception_ouverte.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "graphisme/graphisme.h"
#include "graphisme/instantane.h"

namespace nacelix {
namespace {

using nacelix::tests::fuseau_cone;

constexpr double tolerance = 0.01;  // mm

// Lignes du tableau du fuseau d'un rapport, de haut en bas : « Hauteur (cm) » de chacune.
std::vector<std::string> lignes_tableau_fuseau(const std::string& rapport) {
    std::vector<std::string> lignes;
    const std::size_t entete = rapport.find("|   Largeur (cm) |");
    std::size_t i = rapport.find("\r\n", rapport.find("\r\n", entete) + 2) + 2;
    while (i < rapport.size()) {
        const std::size_t fin = rapport.find("\r\n", i);
        const std::string ligne = rapport.substr(i, fin - i);
        const std::size_t debut = ligne.find_first_not_of(" |");
        lignes.push_back(ligne.substr(debut, ligne.find(' ', debut) - debut));
        i = fin + 2;
    }
    return lignes;
}

// Chaque repère porte le numéro de sa ligne dans le tableau du fuseau du
// rapport (compté de haut en bas) et la même distance en cm que cette ligne.
void verifier_reperes(const graphisme& g, const std::string& contexte) {
    const instantane_conception i = instantane(g);
    const gabarit gab = construire_gabarit(fuseau_de(i, "forme.nx", ""), {});
    const std::vector<std::string> lignes = lignes_tableau_fuseau(texte_rapport(i));
    ASSERT_EQ(lignes.size(), 50u) << contexte;
    ASSERT_EQ(gab.reperes.size(), 50u);
    for (const repere_station& r : gab.reperes) {
        ASSERT_GE(r.ligne, 1);
        ASSERT_LE(r.ligne, 50);
        EXPECT_EQ(r.texte, std::to_string(r.ligne) + " · " +
                               lignes[static_cast<std::size_t>(r.ligne - 1)] + " cm")
            << contexte;
    }
    // Et le texte est bien dans le motif, là où le repère est posé.
    for (const repere_station& r : gab.reperes)
        EXPECT_NE(std::find_if(gab.motif.textes.begin(), gab.motif.textes.end(),
                               [&](const texte_pose& t) {
                                   return t.texte == r.texte &&
                                          std::abs(t.position.y - r.position.y) < 4;
                               }),
                  gab.motif.textes.end())
            << r.texte;
}

struct cas_reperes {
    const char* nom;
    std::int16_t forme;
    const char* fuseaux;
    const char* hauteur;  // vide : celle du fichier
};
void PrintTo(const cas_reperes& c, std::ostream* o) {
    *o << c.nom;
}

class reperes_du_rapport : public ::testing::TestWithParam<cas_reperes> {};

TEST_P(reperes_du_rapport, chaque_repere_est_une_ligne_du_tableau) {
    const cas_reperes& c = GetParam();
    tests::conception_ouverte o{tests::numero_forme{c.forme}};
    ASSERT_TRUE(o.issue.ouverte);
    o.g.nbr_fuseaux.ecrire(c.fuseaux);
    if (*c.hauteur) o.g.hauteur.ecrire(c.hauteur);
    verifier_reperes(o.g, c.nom);
}

INSTANTIATE_TEST_SUITE_P(
    gabarit, reperes_du_rapport,
    ::testing::Values(cas_reperes{"forme1_12", 1, "12", ""}, cas_reperes{"forme2_12", 2, "12", ""},
                      cas_reperes{"forme3_1", 3, "1", ""}, cas_reperes{"forme4_32", 4, "32", ""},
                      cas_reperes{"forme5_7", 5, "7", ""}, cas_reperes{"forme2_10m", 2, "4", "10"},
                      cas_reperes{"forme1_1m", 1, "16", "1"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Conceptions tirées au hasard (graine fixe) par des suites d'événements de
// la fenêtre : points déplacés, hauteurs, formes chargées.
TEST(gabarit, reperes_du_rapport_sur_des_conceptions_au_hasard) {
    std::mt19937 tirage(7041);
    std::uniform_int_distribution<int> loi(0, 255);
    for (int suite = 0; suite < 30; ++suite) {
        tests::conception_ouverte o{tests::numero_forme{static_cast<std::int16_t>(1 + suite % 5)}};
        std::vector<std::uint8_t> octets(300);
        for (auto& v : octets) v = static_cast<std::uint8_t>(loi(tirage));
        tests::lecteur_octets l(octets.data(), octets.size());
        while (!l.vide()) tests::appliquer_evenement(o.g, l);
        o.g.nbr_fuseaux.ecrire(std::to_string(1 + suite % 32));
        if (!verifier_fuseau(fuseau_de(instantane(o.g), "", "")).reussi()) continue;
        verifier_reperes(o.g, "suite " + std::to_string(suite));
    }
}

// Le champ vide ou incomplet refuse le gabarit, avec un message qui dit quoi compléter.
struct cas_refus {
    const char* nom;
    const char* fuseaux;
    const char* hauteur;
    const char* message;  // vide : accepté
};
void PrintTo(const cas_refus& c, std::ostream* o) {
    *o << c.nom;
}

class champs_du_gabarit : public ::testing::TestWithParam<cas_refus> {};

TEST_P(champs_du_gabarit, refus_ou_accord) {
    fuseau_a_couper f = fuseau_cone();
    f.nombre_fuseaux = GetParam().fuseaux;
    f.hauteur = GetParam().hauteur;
    const resultat r = verifier_fuseau(f);
    if (*GetParam().message == 0) {
        EXPECT_TRUE(r.reussi()) << r.erreur;
        EXPECT_NO_THROW(construire_gabarit(f, {}));
    } else {
        EXPECT_NE(r.erreur.find(GetParam().message), std::string::npos) << r.erreur;
        EXPECT_THROW(construire_gabarit(f, {}), std::invalid_argument);
    }
}

INSTANTIATE_TEST_SUITE_P(
    gabarit, champs_du_gabarit,
    ::testing::Values(
        cas_refus{"complet", "12", "1,916", ""}, cas_refus{"un_fuseau", "1", "2", ""},
        cas_refus{"fuseaux_vide", "", "2", "nombre de fuseaux est vide ou incomplet"},
        cas_refus{"fuseaux_moins", "-", "2", "nombre de fuseaux est vide ou incomplet"},
        cas_refus{"fuseaux_virgule", ",", "2", "nombre de fuseaux est vide ou incomplet"},
        cas_refus{"fuseaux_zero", "0", "2", "entier de 1 à 32"},
        cas_refus{"fuseaux_33", "33", "2", "entier de 1 à 32"},
        cas_refus{"hauteur_vide", "12", "", "hauteur de l'enveloppe est vide"},
        cas_refus{"hauteur_virgule", "12", ",", "hauteur de l'enveloppe est vide"}),
    [](const auto& info) { return std::string(info.param.nom); });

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
                                           "Longueur du fuseau : 200,0 cm",
                                           "Plus grande largeur : 30,0 cm",
                                           "Couture comprise : 10 mm",
                                           "Toile : 40 g/m²",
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
    anonyme.densite_toile = "-";
    const std::vector<std::string> t = lignes_titre(anonyme, g.geometrie, demi);
    EXPECT_EQ(std::count(t.begin(), t.end(), "Sans couture ajoutée"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "Demi-fuseau : couper sur le pli"), 1);
    // Le matériau choisi dans la conception précède la densité du champ.
    fuseau_a_couper nylon = f;
    nylon.toile = "Nylon ripstop";
    const std::vector<std::string> n = lignes_titre(nylon, g.geometrie, {});
    EXPECT_EQ(std::count(n.begin(), n.end(), "Toile : Nylon ripstop, 40 g/m²"), 1);
    for (const char* debut : {"Forme", "Toile"})
        EXPECT_EQ(std::count_if(t.begin(), t.end(),
                                [&](const std::string& l) { return l.starts_with(debut); }),
                  0)
            << debut;
}

// La vraie longueur du fuseau, au-delà de ce que le tableau du rapport peut
// écrire (32767 cm) : un cylindre de 10 m de haut et de 40 m de rayon dont
// le profil fait des allers et retours de l'axe au bord.
TEST(gabarit, longueur_vraie_au_dela_du_tableau) {
    fuseau_a_couper f = fuseau_cone();
    f.profil.clear();
    for (int i = 0; i < 30; ++i) f.profil.push_back({1000.0 - 1000.0 * i / 29, i % 2 ? 4000.0 : 0});
    double l = 0;
    for (std::size_t i = 1; i < 30; ++i)
        l += std::hypot(f.profil[i].hauteur - f.profil[i - 1].hauteur, 4000);
    const gabarit g = construire_gabarit(f, {});
    char attendu[64];
    std::snprintf(attendu, sizeof attendu, "Longueur du fuseau : %.1f cm", l);
    std::string texte = attendu;
    std::replace(texte.begin(), texte.end(), '.', ',');
    EXPECT_EQ(g.titre[3], texte);
    EXPECT_GT(l, 100000);
    EXPECT_EQ(g.reperes.front().texte, "50 · " + std::to_string(std::lround(l)) + " cm");
}

// Les éléments que les logiciels de découpe cherchent : id="coupe" sur le
// contour de coupe fermé, id="couture" sur la couture fermée, id="mediane"
// sur la ligne médiane, chacun une seule fois, la pointe en haut.
TEST(gabarit, svg_elements_nommes) {
    const gabarit g = construire_gabarit(fuseau_cone(), {});
    const std::string s = svg_gabarit(g);
    for (const char* id : {"coupe", "couture", "mediane"}) {
        const std::string motif = std::string("id=\"") + id + "\"";
        const std::size_t i = s.find(motif);
        ASSERT_NE(i, std::string::npos) << id;
        EXPECT_EQ(s.find(motif, i + 1), std::string::npos) << id;
    }
    EXPECT_NE(s.find("<polygon id=\"coupe\""), std::string::npos);
    EXPECT_NE(s.find("<polygon id=\"couture\""), std::string::npos);
    EXPECT_NE(s.find("<polyline id=\"mediane\""), std::string::npos);
    // La coupe : le polygone fermé de la géométrie, décalé dans le motif.
    const trait& coupe = g.motif.traits.front();
    ASSERT_EQ(coupe.id, "coupe");
    ASSERT_EQ(coupe.points.size(), g.geometrie.coupe.size());
    EXPECT_NEAR(coupe.points[0].x, g.geometrie.coupe[0].x + g.origine.x, 1e-9);
    // La pointe en haut : elle est au-dessus de tout le reste du contour de coupe.
    EXPECT_LT(g.origine.y, g.origine.y + g.geometrie.longueur);
}

// Un nom de fichier qui n'est pas de l'UTF-8 valide n'entre dans le SVG qu'après remplacement.
TEST(gabarit, nom_de_forme_invalide_remplace) {
    fuseau_a_couper f = fuseau_cone();
    f.nom_forme = "\xff\xfe.nx";
    const std::string s = svg_gabarit(construire_gabarit(f, {}));
    EXPECT_EQ(texte_utf8_valide(s), s);
    EXPECT_NE(s.find("Forme : \xEF\xBF\xBD\xEF\xBF\xBD.nx"), std::string::npos);
}

// --- Repères, pli et barre posés dans le motif ------------------------------------------------

// Le cône de fuseau_cone, droit de la pointe au bord bas : 2000 mm de long,
// demi-largeur 150·y/2000 mm. La station k (1 à 50 depuis la pointe) est la
// ligne 51 − k du tableau du fuseau, à 40·(k − 1) mm de la pointe (la
// dernière au bord bas), soit à 4·(51 − k) cm du bord bas (0 pour la ligne 1).
struct station_cone {
    int ligne;
    double y, x;  // mm, repère du fuseau
    std::string texte;
};
std::vector<station_cone> stations_cone() {
    std::vector<station_cone> s;
    for (int k = 1; k <= 50; ++k) {
        const int ligne = 51 - k;
        const double y = k == 50 ? 2000 : 40.0 * (k - 1);
        s.push_back(
            {ligne, y, 150 * y / 2000,
             std::to_string(ligne) + " · " + std::to_string(ligne == 1 ? 0 : 4 * ligne) + " cm"});
    }
    return s;
}

struct etendue {
    double min, max;
};

// Traits droits horizontaux du motif à la hauteur y du fuseau, en x du fuseau.
std::vector<etendue> traits_a_hauteur(const gabarit& g, double y) {
    std::vector<etendue> e;
    for (const trait& t : g.motif.traits) {
        if (t.ferme || t.points.size() != 2) continue;
        const point_mm a = t.points[0], b = t.points[1];
        if (std::abs(a.y - g.origine.y - y) < 1e-6 && std::abs(b.y - g.origine.y - y) < 1e-6)
            e.push_back({std::min(a.x, b.x) - g.origine.x, std::max(a.x, b.x) - g.origine.x});
    }
    return e;
}

rectangle_mm boite_points(const std::vector<point_mm>& p) {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (point_mm a : p) {
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
        x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool se_chevauchent(const rectangle_mm& a, const rectangle_mm& b) {
    return a.x < b.droite() && b.x < a.droite() && a.y < b.bas() && b.y < a.bas();
}

struct cas_motif {
    const char* nom;
    double couture;
    bool demi;
};
void PrintTo(const cas_motif& c, std::ostream* o) {
    *o << c.nom;
}

gabarit gabarit_cone(const cas_motif& c) {
    options_gabarit o;
    o.couture = c.couture;
    o.demi_fuseau = c.demi;
    return construire_gabarit(fuseau_cone(), o);
}

class motif_du_cone : public ::testing::TestWithParam<cas_motif> {};

// À chaque station entre la pointe et le bord bas, un cran sur chaque bord
// (un seul, à droite, pour le demi-fuseau) : il part de l'intérieur de la
// couture sans passer la ligne médiane, traverse la couture et va jusqu'au
// trait de coupe. Une marque sur l'axe à chaque station. L'étiquette dit la
// ligne du tableau et sa distance au bord bas ; elle est dans le fuseau, plus
// près de son cran que de tout autre, et hors de la barre de 1 m.
TEST_P(motif_du_cone, crans_et_etiquettes_aux_stations) {
    const cas_motif& c = GetParam();
    const gabarit g = gabarit_cone(c);
    const std::vector<station_cone> stations = stations_cone();
    ASSERT_NEAR(g.geometrie.longueur, 2000, 1e-6);
    ASSERT_EQ(g.reperes.size(), stations.size());
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const station_cone& s = stations[k];
        SCOPED_TRACE(s.texte);
        std::vector<etendue> droite, gauche;
        bool axe = false;
        for (const etendue e : traits_a_hauteur(g, s.y)) {
            if (e.max > s.x + c.couture + 3) continue;  // l'annexe, à droite
            if (e.max > 3 + 1e-9) droite.push_back(e);
            if (e.min < -3 - 1e-9) gauche.push_back(e);
            if (e.min <= 0 && e.max >= 0 && e.max - e.min <= 6) axe = true;
        }
        EXPECT_TRUE(axe);
        if (s.y == 0 || s.y == 2000) {
            EXPECT_TRUE(droite.empty());
            EXPECT_TRUE(gauche.empty());
        } else {
            ASSERT_EQ(droite.size(), 1u);
            EXPECT_GE(droite[0].min, 0);
            EXPECT_LT(droite[0].min, s.x);
            EXPECT_GE(droite[0].max, s.x + c.couture - 1e-6);
            if (c.demi) {
                EXPECT_TRUE(gauche.empty());
            } else {
                ASSERT_EQ(gauche.size(), 1u);
                EXPECT_NEAR(gauche[0].min, -droite[0].max, 1e-9);
                EXPECT_NEAR(gauche[0].max, -droite[0].min, 1e-9);
            }
        }

        const repere_station& r = g.reperes[k];
        EXPECT_EQ(r.ligne, s.ligne);
        EXPECT_EQ(r.texte, s.texte);
        EXPECT_NEAR(r.position.x, g.origine.x, 1e-9);
        EXPECT_NEAR(r.position.y, g.origine.y + s.y, 1e-6);
        std::vector<rectangle_mm> etiquettes;
        for (const texte_pose& t : g.motif.textes)
            if (t.texte == s.texte) etiquettes.push_back(encombrement_texte(t));
        ASSERT_EQ(etiquettes.size(), 1u);
        const rectangle_mm e = etiquettes[0];
        EXPECT_GE(e.y - g.origine.y, 0);
        EXPECT_LE(e.bas() - g.origine.y, 2000);
        const double milieu = e.y + e.hauteur / 2 - g.origine.y;
        for (const station_cone& autre : stations)
            EXPECT_LE(std::abs(milieu - s.y), std::abs(milieu - autre.y)) << autre.texte;
        EXPECT_FALSE(se_chevauchent(e, g.barre_metre));
    }
}

// La barre de 1 m : dix pavés de 10 cm, alternés noir et blanc, jointifs,
// de la largeur de la barre, le dernier sur le bord bas de la couture. Le
// carré de contrôle dessiné est celui annoncé.
TEST_P(motif_du_cone, barre_en_dix_paves_et_carre_dessine) {
    const gabarit g = gabarit_cone(GetParam());
    const rectangle_mm b = g.barre_metre;
    EXPECT_EQ(b.hauteur, 1000);
    EXPECT_NEAR(b.bas(), g.origine.y + 2000, 1e-6);
    std::vector<const trait*> paves;
    bool carre = false;
    for (const trait& t : g.motif.traits) {
        if (!t.ferme || t.points.size() != 4) continue;
        const rectangle_mm r = boite_points(t.points);
        if (r.x >= b.x - 1e-9 && r.droite() <= b.droite() + 1e-9 && r.y >= b.y - 1e-9 &&
            r.bas() <= b.bas() + 1e-9)
            paves.push_back(&t);
        const rectangle_mm q = g.carre_controle;
        carre = carre || (std::abs(r.x - q.x) < 1e-9 && std::abs(r.y - q.y) < 1e-9 &&
                          std::abs(r.largeur - 100) < 1e-9 && std::abs(r.hauteur - 100) < 1e-9);
    }
    EXPECT_TRUE(carre);
    ASSERT_EQ(paves.size(), 10u);
    std::sort(paves.begin(), paves.end(), [](const trait* u, const trait* v) {
        return boite_points(u->points).y < boite_points(v->points).y;
    });
    double y = b.y;
    for (std::size_t i = 0; i < paves.size(); ++i) {
        const rectangle_mm r = boite_points(paves[i]->points);
        EXPECT_NEAR(r.y, y, 1e-9) << "pavé " << i;
        EXPECT_NEAR(r.hauteur, 100, 1e-9) << "pavé " << i;
        EXPECT_NEAR(r.x, b.x, 1e-9) << "pavé " << i;
        EXPECT_NEAR(r.largeur, b.largeur, 1e-9) << "pavé " << i;
        EXPECT_TRUE(paves[i]->rempli);
        if (i > 0) {
            EXPECT_NE(paves[i]->remplissage, paves[i - 1]->remplissage) << "pavé " << i;
        }
        y = r.bas();
    }
    EXPECT_NEAR(y, b.bas(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(gabarit, motif_du_cone,
                         ::testing::Values(cas_motif{"entier_couture_10", 10, false},
                                           cas_motif{"entier_sans_couture", 0, false},
                                           cas_motif{"demi_couture_10", 10, true},
                                           cas_motif{"demi_sans_couture", 0, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Demi-fuseau : rien n'est dessiné au-delà du pli (x < 0 dans le fuseau) ;
// le pli va de la coupe au-dessus de la pointe à la coupe sous le bord bas,
// marqué « PLI » tout du long, au plus tous les 35 cm.
TEST(gabarit, demi_fuseau_rien_au_dela_du_pli) {
    const gabarit g = gabarit_cone({"demi", 10, true});
    const double x0 = g.origine.x - 1e-9;
    for (const trait& t : g.motif.traits)
        for (point_mm p : t.points) ASSERT_GE(p.x, x0) << "trait « " << t.id << " » en " << p.y;
    std::vector<double> plis;
    for (const texte_pose& t : g.motif.textes) {
        ASSERT_GE(encombrement_texte(t).x, x0) << t.texte;
        if (t.texte == "PLI") plis.push_back(t.position.y - g.origine.y);
    }
    const trait& pli = *std::find_if(g.motif.traits.begin(), g.motif.traits.end(),
                                     [](const trait& t) { return t.id == "mediane"; });
    ASSERT_EQ(pli.points.size(), 2u);
    EXPECT_EQ(pli.points[0].x, g.origine.x);
    EXPECT_EQ(pli.points[1].x, g.origine.x);
    EXPECT_NEAR(pli.points[0].y, g.origine.y - 10, 1e-6);
    EXPECT_NEAR(pli.points[1].y, g.origine.y + 2010, 1e-6);
    ASSERT_GE(plis.size(), 2u);
    std::sort(plis.begin(), plis.end());
    EXPECT_GE(plis.front(), -10);
    EXPECT_LE(plis.front() + 10, 350);
    EXPECT_LE(plis.back(), 2010);
    EXPECT_LE(2010 - plis.back(), 350);
    for (std::size_t i = 1; i < plis.size(); ++i) EXPECT_LE(plis[i] - plis[i - 1], 350);
}

// Demi-fuseau, pointe ou sommet plat : on ne coupe ni ne coud le long du pli.
// La coupe et la couture dessinées sont ouvertes, partent du pli et y
// reviennent, et aucun de leurs côtés n'est posé sur le pli.
TEST(gabarit, demi_fuseau_coupe_et_couture_ouvertes_sur_le_pli) {
    fuseau_a_couper plat = fuseau_cone();
    plat.profil.erase(plat.profil.begin(), plat.profil.begin() + 5);  // rayon 31 cm en haut
    options_gabarit o;
    o.demi_fuseau = true;
    for (const fuseau_a_couper& f : {fuseau_cone(), plat}) {
        const gabarit g = construire_gabarit(f, o);
        const geometrie_fuseau& c = g.geometrie;
        SCOPED_TRACE("demi-largeur en haut : " + std::to_string(c.bord.front().x));
        const struct {
            const char* id;
            point_mm haut, bas;
        } lignes[] = {{"coupe", c.pli_haut, c.pli_bas}, {"couture", {0, 0}, {0, c.longueur}}};
        for (const auto& l : lignes) {
            const auto t = std::find_if(g.motif.traits.begin(), g.motif.traits.end(),
                                        [&](const trait& u) { return u.id == l.id; });
            ASSERT_NE(t, g.motif.traits.end()) << l.id;
            EXPECT_FALSE(t->ferme) << l.id;
            const point_mm a = t->points.front(), b = t->points.back();
            EXPECT_EQ(a.x, g.origine.x) << l.id;
            EXPECT_EQ(b.x, g.origine.x) << l.id;
            EXPECT_NEAR(std::min(a.y, b.y), g.origine.y + l.haut.y, 1e-9) << l.id;
            EXPECT_NEAR(std::max(a.y, b.y), g.origine.y + l.bas.y, 1e-9) << l.id;
            for (std::size_t i = 1; i < t->points.size(); ++i)
                EXPECT_FALSE(t->points[i].x == g.origine.x && t->points[i - 1].x == g.origine.x)
                    << l.id << " : côté " << i << " sur le pli";
        }
    }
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
    f.nombre_fuseaux = "1";
    for (std::size_t i = 1; i < f.profil.size(); ++i) f.profil[i].rayon = 4000;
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
    EXPECT_EQ(droite_b1.size(), 2u);
    EXPECT_EQ(droite_b1, gauche_b2);
}

// Deux colonnes et deux rangées de feuilles A4 en portrait (cadres de 190 ×
// 277 mm avançant de 180 et 267 mm) : une feuille porte entier ce qui tient
// dans son cadre, hors des bandes qu'une voisine de droite ou du dessous
// recouvre ; une feuille sans voisine de ce côté garde son cadre entier.
TEST(gabarit, feuille_entiere_hors_des_bandes_des_voisines) {
    plan_pavage plan;
    plan.largeur_page = 210;
    plan.hauteur_page = 297;
    plan.g = {2, 2};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k)
            plan.feuilles.push_back(
                {r, k, etiquette_feuille(r, k), {180.0 * k, 267.0 * r, 190, 277}});
    const struct {
        rectangle_mm r;
        const char* feuille;  // vide : aucune
    } cas[] = {
        {{10, 10, 50, 50}, "A1"},
        {{175, 10, 10, 10}, ""},    // déborde dans la bande de A2, avant le cadre de A2
        {{181, 10, 10, 10}, "A2"},  // la bande de gauche de A2 est à A2
        {{10, 262, 10, 10}, ""},    // déborde dans la bande de B1
        {{300, 10, 65, 10}, "A2"},  // pas de voisine à droite : jusqu'au bord du cadre
        {{200, 300, 100, 100}, "B2"},
        {{300, 530, 65, 14}, "B2"},  // coin bas droit, sans voisine
        {{365, 10, 10, 10}, ""},     // hors de toute feuille
    };
    for (const auto& c : cas) {
        const feuille* f = feuille_entiere(plan, c.r);
        EXPECT_EQ(f == nullptr ? std::string() : f->etiquette, c.feuille)
            << c.r.x << ", " << c.r.y << ", " << c.r.largeur << " × " << c.r.hauteur;
    }
}

// Chaque feuille porte sous son cadre une barre de 5 cm : un trait de 50 mm
// borné par deux taquets verticaux.
TEST(gabarit, barre_de_5_cm_sur_chaque_feuille) {
    const gabarit g = construire_gabarit(fuseau_cone(), {});
    const plan_pavage plan = planifier_pavage(g, format_papier::a4);
    const dessin h = habillage_feuille(plan, plan.feuilles.front(), 2, 17, "cone.nx");
    const auto vertical_en = [&](point_mm p) {
        return std::any_of(h.traits.begin(), h.traits.end(), [&](const trait& t) {
            return t.points.size() == 2 && t.points[0].x == p.x && t.points[1].x == p.x &&
                   std::min(t.points[0].y, t.points[1].y) < p.y &&
                   std::max(t.points[0].y, t.points[1].y) > p.y;
        });
    };
    int barres = 0;
    for (const trait& t : h.traits) {
        if (t.points.size() != 2 || t.points[0].y != t.points[1].y) continue;
        if (std::abs(std::abs(t.points[1].x - t.points[0].x) - 50) > 1e-9) continue;
        if (t.points[0].y < plan.cadre().bas()) continue;
        EXPECT_TRUE(vertical_en(t.points[0]) && vertical_en(t.points[1]));
        ++barres;
    }
    EXPECT_EQ(barres, 1);
    const std::string t = textes(h);
    EXPECT_NE(t.find("5 cm\n"), std::string::npos);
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

// Le carré de contrôle et sa légende ne sont jamais coupés : ils tiennent
// entiers sur une feuille, hors des bandes couvertes par ses voisines ; le
// titre aussi quand il tient dans une feuille.
struct cas_carre {
    const char* nom;
    std::int16_t forme;
    const char* fuseaux;
    const char* hauteur;
    format_papier papier;
    bool demi;
};
void PrintTo(const cas_carre& c, std::ostream* o) {
    *o << c.nom;
}

class carre_entier : public ::testing::TestWithParam<cas_carre> {};

TEST_P(carre_entier, sur_une_seule_feuille) {
    const cas_carre& c = GetParam();
    tests::conception_ouverte o{tests::numero_forme{c.forme}};
    ASSERT_TRUE(o.issue.ouverte);
    o.g.nbr_fuseaux.ecrire(c.fuseaux);
    if (*c.hauteur) o.g.hauteur.ecrire(c.hauteur);
    options_gabarit options;
    options.demi_fuseau = c.demi;
    const gabarit g = construire_gabarit(fuseau_de(instantane(o.g), "forme.nx", ""), options);
    const plan_pavage plan = planifier_pavage(g, c.papier);
    ASSERT_FALSE(plan.feuilles.empty());
    EXPECT_NE(feuille_entiere(plan, g.carre_controle), nullptr);
    if (g.annexe.largeur < plan.cadre().largeur - recouvrement - 2 &&
        g.annexe.hauteur < plan.cadre().hauteur - recouvrement - 2) {
        EXPECT_NE(feuille_entiere(plan, g.annexe), nullptr);
    }
    // Les feuilles couvrent tout le motif.
    const index_dessin index(g.motif);
    for (double x = 0; x <= g.motif.largeur; x += 5)
        for (double y = 0; y <= g.motif.hauteur; y += 50)
            ASSERT_TRUE(!index.occupe({x, y, 0, 0}) ||
                        std::any_of(plan.feuilles.begin(), plan.feuilles.end(),
                                    [&](const feuille& f) {
                                        return x >= f.zone.x && x <= f.zone.droite() &&
                                               y >= f.zone.y && y <= f.zone.bas();
                                    }))
                << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    gabarit, carre_entier,
    ::testing::Values(cas_carre{"forme2_12_a4", 2, "12", "", format_papier::a4, false},
                      cas_carre{"forme2_12_a4_demi", 2, "12", "", format_papier::a4, true},
                      cas_carre{"forme1_6_a3", 1, "6", "", format_papier::a3, false},
                      cas_carre{"forme3_32_a4", 3, "32", "1", format_papier::a4, false},
                      cas_carre{"forme4_4_a4", 4, "4", "", format_papier::a4, false},
                      cas_carre{"forme5_12_a3_demi", 5, "12", "", format_papier::a3, true}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix
