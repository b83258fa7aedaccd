// Plan de coupe : pièces posées sans contact dans la laize, demi-tours,
// fuseau trop large, bornes de référence, coutures et masses. Longueurs en mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "commun/dossier_travail.h"
#include "commun/fuseau_plan.h"
#include "plan_coupe/plan_coupe.h"

namespace nacelix::plan_coupe {
namespace {

using tests::entree_plan;

polygone rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Fuseau rectangulaire de 100 mm × 1000 mm (ligne de couture), coupé à
// 10 mm autour (coins carrés : le plan prend le contour tel qu'il vient).
entree fuseau_rectangle(int n, double laize) {
    entree e;
    e.couture = rectangle(-50, 0, 50, 1000);
    e.coupe = rectangle(-60, -10, 60, 1010);
    e.nombre_fuseaux = n;
    e.laize = laize;
    return e;
}

std::filesystem::path forme_fournie(int numero) {
    return tests::dossier_donnees_fournies() / "FICHIERS" /
           ("forme" + std::to_string(numero) + ".nx");
}

// Contrôle indépendant du module, sans index : deux contours qui se croisent
// ou se touchent, ou l'un dans l'autre.
bool se_coupent(point a, point b, point c, point d) {
    const auto cote = [](point o, point u, point v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const double c1 = cote(a, b, c), c2 = cote(a, b, d), c3 = cote(c, d, a), c4 = cote(c, d, b);
    return c1 * c2 <= 0 && c3 * c4 <= 0;
}
bool empietent_par_force(const polygone& p, const polygone& q) {
    const boite bp = boite_de(p), bq = boite_de(q);
    if (bp.x1 < bq.x0 || bq.x1 < bp.x0 || bp.y1 < bq.y0 || bq.y1 < bp.y0) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const point a = p[i], b = p[(i + 1) % p.size()];
        if (std::max(a.x, b.x) < bq.x0 || std::min(a.x, b.x) > bq.x1 ||
            std::max(a.y, b.y) < bq.y0 || std::min(a.y, b.y) > bq.y1)
            continue;
        for (std::size_t j = 0; j < q.size(); ++j)
            if (se_coupent(a, b, q[j], q[(j + 1) % q.size()])) return true;
    }
    return dedans(p.front(), q) || dedans(q.front(), p);
}

// Chaque pièce est une copie rigide du contour donné (droite ou tournée de
// 180°), numérotée dans l'ordre du rouleau, et tient dans le rouleau.
void verifier_pieces(const plan& p) {
    const disposition& d = *p.pose;
    ASSERT_EQ(static_cast<int>(d.pieces.size()), p.nombre_pieces);
    double haut_precedent = -1;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        const piece_posee& piece = d.pieces[i];
        EXPECT_EQ(piece.numero, static_cast<int>(i) + 1);
        ASSERT_EQ(piece.contour.size(), p.piece.size());
        const double s = piece.retournee ? -1 : 1;
        for (std::size_t k = 0; k < p.piece.size(); ++k) {
            EXPECT_NEAR(piece.contour[k].x, piece.origine.x + s * p.piece[k].x, 1e-9);
            EXPECT_NEAR(piece.contour[k].y, piece.origine.y + s * p.piece[k].y, 1e-9);
        }
        for (const point a : piece.contour) {
            EXPECT_GE(a.x, 0);
            EXPECT_LE(a.x, d.rouleau.x1);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.y, d.longueur);
        }
        const double haut = boite_de(piece.contour).y0;
        EXPECT_GE(haut, haut_precedent);
        haut_precedent = haut;
    }
}

// --- Le contrôle exact lui-même : des carrés de 100 mm sur un rouleau de 1000 mm.

struct cas_controle {
    const char* nom;
    polygone a, b;
    double ecart;
    bool bon;
};

disposition deux_pieces(const polygone& a, const polygone& b) {
    disposition d;
    d.rouleau = {0, 0, 1000, 1000};
    d.longueur = 1000;
    d.pieces = {{1, false, {}, a}, {2, false, {}, b}};
    return d;
}

TEST(plan_coupe, le_controle_exact_trouve_chaque_faute) {
    const polygone carre = rectangle(100, 100, 200, 200);
    const std::vector<cas_controle> cas{
        {"separes de 5 mm, écart 4", carre, rectangle(205, 100, 305, 200), 4, true},
        {"separes de 5 mm, écart 5", carre, rectangle(205, 100, 305, 200), 5, true},
        {"separes de 5 mm, écart 6", carre, rectangle(205, 100, 305, 200), 6, false},
        {"en diagonale, à 5·√2 mm", carre, rectangle(205, 205, 305, 305), 7, true},
        {"en diagonale, écart 7,1", carre, rectangle(205, 205, 305, 305), 7.1, false},
        {"bord contre bord", carre, rectangle(200, 100, 300, 200), 0, false},
        {"qui se croisent", carre, rectangle(150, 150, 250, 250), 0, false},
        {"l'un dans l'autre", carre, rectangle(120, 120, 180, 180), 0, false},
        {"sorti à gauche du rouleau", rectangle(-1, 0, 99, 100), rectangle(500, 0, 600, 100), 0,
         false},
        {"sorti au bout du rouleau", carre, rectangle(500, 950, 600, 1001), 0, false},
    };
    for (const cas_controle& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(!verifier(deux_pieces(c.a, c.b), c.ecart).has_value(), c.bon);
    }
}

// --- Les formes fournies, à 8, 12 et 16 fuseaux, laize de 150 cm, couture 10 mm.

struct cas_forme {
    int forme;
    int fuseaux;
};

class plan_formes_fournies : public ::testing::TestWithParam<cas_forme> {};

TEST_P(plan_formes_fournies, pieces_dans_le_rouleau_sans_contact_entre_les_bornes) {
    tests::dossier_travail dossier;
    const entree e = entree_plan(forme_fournie(GetParam().forme), GetParam().fuseaux);
    const resultat r = calculer_plan(e);
    ASSERT_FALSE(r.trop_large);
    ASSERT_TRUE(r.demande.pose);
    const disposition& d = *r.demande.pose;
    verifier_pieces(r.demande);
    EXPECT_EQ(verifier(d, 0), std::nullopt);
    // Aucun plan ne bat la borne d'aire ; sur ces formes, l'emboîtement fait
    // toujours mieux que les couloirs (de 5 % au moins).
    EXPECT_GE(d.longueur, d.borne_aire);
    EXPECT_LT(d.longueur, d.longueur_couloirs);
    EXPECT_NEAR(d.utilisation, d.borne_aire / d.longueur, 1e-12);
    EXPECT_EQ(d.rouleau.x1, 1500);
    // Les demi-tours servent : des pièces se logent tête-bêche.
    EXPECT_TRUE(std::any_of(d.pieces.begin(), d.pieces.end(),
                            [](const piece_posee& p) { return p.retournee; }));
}

INSTANTIATE_TEST_SUITE_P(plan_coupe, plan_formes_fournies,
                         ::testing::Values(cas_forme{1, 8}, cas_forme{1, 12}, cas_forme{1, 16},
                                           cas_forme{2, 8}, cas_forme{2, 12}, cas_forme{2, 16},
                                           cas_forme{3, 8}, cas_forme{3, 12}, cas_forme{3, 16},
                                           cas_forme{4, 8}, cas_forme{4, 12}, cas_forme{4, 16},
                                           cas_forme{5, 8}, cas_forme{5, 12}, cas_forme{5, 16}),
                         [](const ::testing::TestParamInfo<cas_forme>& i) {
                             return "forme" + std::to_string(i.param.forme) + "_" +
                                    std::to_string(i.param.fuseaux) + "_fuseaux";
                         });

TEST(plan_coupe, le_controle_complet_confirme_le_controle_indexe) {
    const resultat r = calculer_plan(entree_plan(forme_fournie(4), 8));
    const disposition& d = *r.demande.pose;
    for (std::size_t i = 0; i < d.pieces.size(); ++i)
        for (std::size_t j = i + 1; j < d.pieces.size(); ++j)
            EXPECT_FALSE(empietent_par_force(d.pieces[i].contour, d.pieces[j].contour))
                << i + 1 << " et " << j + 1;
}

TEST(plan_coupe, l_ecart_demande_separe_toutes_les_pieces) {
    entree e = entree_plan(forme_fournie(3), 12);
    e.ecart = 15;
    const resultat r = calculer_plan(e);
    const disposition& d = *r.demande.pose;
    EXPECT_EQ(verifier(d, 15), std::nullopt);
    double plus_courte = 1e9;
    for (std::size_t i = 0; i < d.pieces.size(); ++i)
        for (std::size_t j = i + 1; j < d.pieces.size(); ++j)
            plus_courte = std::min(plus_courte,
                                   separer(d.pieces[i].contour, d.pieces[j].contour, 100).distance);
    EXPECT_GE(plus_courte, 15 - 1e-6);
    EXPECT_LT(plus_courte, 15.5);  // des pièces se serrent jusqu'à l'écart
    EXPECT_LE(d.longueur, d.longueur_couloirs);
}

TEST(plan_coupe, le_meme_appel_donne_le_meme_plan) {
    const entree a = entree_plan(forme_fournie(2), 12);
    const resultat premier = calculer_plan(a);
    calculer_plan(entree_plan(forme_fournie(5), 16));
    const resultat second = calculer_plan(a);
    const disposition &p = *premier.demande.pose, &s = *second.demande.pose;
    EXPECT_EQ(p.longueur, s.longueur);
    ASSERT_EQ(p.pieces.size(), s.pieces.size());
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
        EXPECT_EQ(p.pieces[i].retournee, s.pieces[i].retournee);
        EXPECT_EQ(p.pieces[i].contour, s.pieces[i].contour);
    }
}

// --- Cas que l'on compte à la main.

// Deux triangles de 600 mm de base et 2000 mm de long, pointe en haut, sur une
// laize de 100 cm : côte à côte ils demandent 1200 mm ; l'un retourné, ils
// forment un parallélogramme de 900 mm de large et 2000 mm de long.
TEST(plan_coupe, un_demi_tour_loge_deux_triangles_de_front) {
    entree e;
    e.coupe = {{0, 0}, {300, 2000}, {-300, 2000}};
    e.couture = {{0, 10}, {290, 1990}, {-290, 1990}};
    e.nombre_fuseaux = 2;
    e.laize = 100;
    const resultat r = calculer_plan(e);
    const disposition& d = *r.demande.pose;
    EXPECT_DOUBLE_EQ(d.longueur_couloirs, 4000.01);  // un seul couloir : bout à bout, au jeu près
    EXPECT_DOUBLE_EQ(d.borne_aire, 1200);            // 2 × 600 000 mm² ÷ 1000 mm
    EXPECT_DOUBLE_EQ(d.longueur, 2000);
    EXPECT_NE(d.pieces[0].retournee, d.pieces[1].retournee);
    EXPECT_EQ(verifier(d, 0), std::nullopt);
}

// Fuseaux rectangulaires de 120 mm (coupe) sur 100 cm : 8 couloirs de 120 mm
// (9 × 120 > 1000) ; sans demi-tour ni emboîtement possible, les couloirs
// sont le meilleur plan : deux rangées de 1020 mm, séparées du jeu ou de l'écart.
TEST(plan_coupe, des_rectangles_se_rangent_en_couloirs) {
    for (const double ecart : {0.0, 5.0}) {
        entree e = fuseau_rectangle(16, 100);
        e.ecart = ecart;
        const resultat r = calculer_plan(e);
        const disposition& d = *r.demande.pose;
        const double jeu = std::max(ecart, jeu_minimal);
        EXPECT_EQ(d.couloirs, 8);
        EXPECT_DOUBLE_EQ(d.longueur_couloirs, 2 * 1020 + jeu);
        EXPECT_NEAR(d.longueur, d.longueur_couloirs, 1e-9);
        EXPECT_DOUBLE_EQ(d.borne_aire, 16 * 120 * 1020 / 1000.0);
        EXPECT_EQ(verifier(d, ecart), std::nullopt);
    }
}

// --- Fuseau plus large que la laize.

// Le rectangle de 100 mm à 8 fuseaux : 100 × 8 / n + 20 mm de large à n
// fuseaux. Sur 10 cm, il faut 10 fuseaux (80 + 20) ; le demi-fuseau mesure
// 50 + 2 × 10 = 70 mm et se pose.
TEST(plan_coupe, un_fuseau_trop_large_donne_le_nombre_qui_tient_et_les_demi_fuseaux) {
    const resultat r = calculer_plan(fuseau_rectangle(8, 10));
    EXPECT_TRUE(r.trop_large);
    EXPECT_FALSE(r.demande.pose);
    EXPECT_EQ(r.fuseaux_minimum, 10);
    EXPECT_EQ(r.message,
              "Le fuseau, couture comprise, mesure 12,0 cm de large : plus que la laize de 10 cm. "
              "Il faut au moins "
              "10 fuseaux pour qu'il tienne, ou des demi-fuseaux (7,0 cm de large) cousus le long "
              "de la ligne "
              "médiane.");
    ASSERT_TRUE(r.demi_fuseaux);
    const plan& demi = *r.demi_fuseaux;
    EXPECT_TRUE(demi.demi_fuseaux);
    EXPECT_EQ(demi.nombre_pieces, 16);
    EXPECT_DOUBLE_EQ(demi.largeur_piece, 70);
    ASSERT_TRUE(demi.pose);
    verifier_pieces(demi);
    EXPECT_EQ(verifier(*demi.pose, 0), std::nullopt);
    EXPECT_LE(demi.pose->longueur, demi.pose->longueur_couloirs);
}

struct cas_trop_large {
    const char* nom;
    entree e;
    int fuseaux_minimum;
    bool demi_propose;
    const char* message;
};

TEST(plan_coupe, ce_qui_est_dit_quand_le_fuseau_ne_tient_pas) {
    entree large = fuseau_rectangle(8, 10);
    large.couture = rectangle(-400, 0, 400, 1000);  // 800 mm : 200 mm encore à 32 fuseaux
    large.coupe = rectangle(-410, -10, 410, 1010);
    entree demi_demande = fuseau_rectangle(8, 10);
    demi_demande.coupe = rectangle(-120, -10, 120, 1010);  // couture ajoutée de 70 mm
    demi_demande.demi_fuseaux = true;
    // Deux losanges qui se touchent sur l'axe, sans couture ajoutée : un
    // profil pincé (rayon nul à mi-hauteur) ne se coupe pas en demi-fuseaux.
    entree pince = fuseau_rectangle(8, 10);
    pince.couture = {{0, 0},    {100, 250},  {0, 500}, {100, 750},
                     {0, 1000}, {-100, 750}, {0, 500}, {-100, 250}};
    pince.coupe = pince.couture;
    const std::vector<cas_trop_large> cas{
        {"pincé sur l'axe", pince, 16, false,
         "Le fuseau, couture comprise, mesure 20,0 cm de large : plus que la laize de 10 cm. Il "
         "faut au moins 16 fuseaux pour qu'il tienne."},
        // 100 × 8 / 9 + 20 = 108,9 mm : un fuseau de plus suffit sur 11 cm.
        {"un fuseau de plus", fuseau_rectangle(8, 11), 9, true,
         "Le fuseau, couture comprise, mesure 12,0 cm de large : plus que la laize de 11 cm. Il "
         "faut au moins 9 "
         "fuseaux pour qu'il tienne, ou des demi-fuseaux (7,0 cm de large) cousus le long de la "
         "ligne médiane."},
        {"ni fuseau ni demi-fuseau", large, 0, false,
         "Le fuseau, couture comprise, mesure 82,0 cm de large : plus que la laize de 10 cm. Même "
         "avec 32 "
         "fuseaux, il ne tiendrait pas ; des demi-fuseaux (42,0 cm de large) ne tiendraient pas "
         "non plus."},
        // Demi-fuseau de 50 + 140 = 190 mm ; à n fuseaux 400 / n + 140 : n = 10 le ramène à 180,
        // jamais à 100.
        {"demi-fuseaux demandés", demi_demande, 0, false,
         "Le demi-fuseau, couture comprise, mesure 19,0 cm de large : plus que la laize de 10 cm. "
         "Même avec 32 "
         "fuseaux, il ne tiendrait pas."},
    };
    for (const cas_trop_large& c : cas) {
        SCOPED_TRACE(c.nom);
        const resultat r = calculer_plan(c.e);
        EXPECT_TRUE(r.trop_large);
        EXPECT_FALSE(r.demande.pose);
        EXPECT_EQ(r.fuseaux_minimum, c.fuseaux_minimum);
        EXPECT_EQ(r.demi_fuseaux.has_value() && r.demi_fuseaux->pose.has_value(), c.demi_propose);
        EXPECT_EQ(r.message, c.message);
    }
}

// Un fuseau de 120 mm sur une laize de 12 cm tient tout juste : il se pose,
// un par couloir, sans message.
TEST(plan_coupe, un_fuseau_aussi_large_que_la_laize_se_pose) {
    const resultat r = calculer_plan(fuseau_rectangle(8, 12));
    EXPECT_FALSE(r.trop_large);
    EXPECT_TRUE(r.message.empty()) << r.message;
    ASSERT_TRUE(r.demande.pose);
    verifier_pieces(r.demande);
    EXPECT_EQ(verifier(*r.demande.pose, 0), std::nullopt);
}

TEST(plan_coupe, un_fuseau_qui_tient_ne_propose_rien) {
    const resultat r = calculer_plan(fuseau_rectangle(8, 100));
    EXPECT_FALSE(r.trop_large);
    EXPECT_EQ(r.fuseaux_minimum, 8);
    EXPECT_FALSE(r.demi_fuseaux);
    EXPECT_TRUE(r.message.empty());
}

// --- Demi-fuseau.

// La moitié droite de la coupe (60 × 1020 mm) et une bande de 10 mm le long
// de l'axe, arrondie à ses deux bouts : 61 200 + 10 000 + 2 quarts de disque
// de 10 mm (78,54 mm² chacun, 78,44 pour 18 cordes de 5°).
TEST(plan_coupe, le_demi_fuseau_a_sa_propre_couture_le_long_de_l_axe) {
    const polygone demi = contour_demi_fuseau(rectangle(-60, -10, 60, 1010), 10);
    const boite b = boite_de(demi);
    EXPECT_DOUBLE_EQ(b.x0, -10);
    EXPECT_DOUBLE_EQ(b.x1, 60);
    EXPECT_DOUBLE_EQ(b.y0, -10);
    EXPECT_DOUBLE_EQ(b.y1, 1010);
    EXPECT_NEAR(aire(demi), 61200 + 10000 + 2 * 78.44, 0.01);
    // Les deux coins de l'axe sont arrondis autour des bouts de la ligne médiane.
    for (const point a : demi)
        if (a.x < 0) {
            const double y = std::clamp(a.y, 0.0, 1000.0);
            EXPECT_NEAR(std::hypot(a.x, a.y - y), 10, 1e-9);
        }
}

TEST(plan_coupe, le_demi_fuseau_d_une_forme_fournie) {
    entree e = entree_plan(forme_fournie(2), 8);
    e.demi_fuseaux = true;
    const resultat r = calculer_plan(e);
    const double coupe = boite_de(e.coupe).largeur(), couture = boite_de(e.couture).largeur();
    // Moitié de la couture, plus la couture ajoutée des deux côtés.
    EXPECT_NEAR(r.demande.largeur_piece, couture / 2 + (coupe - couture), 1e-9);
    EXPECT_EQ(r.demande.nombre_pieces, 16);
    ASSERT_TRUE(r.demande.pose);
    verifier_pieces(r.demande);
    EXPECT_EQ(verifier(*r.demande.pose, 0), std::nullopt);
    EXPECT_LE(r.demande.pose->longueur, r.demande.pose->longueur_couloirs);
}

// --- Coutures et masses.

// Fuseau rectangle de 100 × 1000 mm (coupe 120 × 1020), 8 fuseaux, toile de
// 40 g/m², ruban de 2 g/m. Fuseaux entiers : 8 coutures de 1 m ; tissu de la
// conception 8 × 0,1 m² × 40 = 32 g ; tissu coupé 8 × 0,1224 m² × 40 =
// 39,168 g. Demi-fuseaux : 16 coutures de 1 m (8 entre fuseaux, 8 au
// milieu) ; 16 pièces de 71 356,88 mm² (voir plus haut).
struct cas_masses {
    const char* nom;
    bool demi;
    double densite, ruban;
    int coutures;
    double longueur_coutures, tissu_conception, tissu_pieces, masse_coutures, enveloppe;
};

TEST(plan_coupe, coutures_et_masses) {
    const double demi_piece = 16 * 71356.88 * 40e-6;
    const std::vector<cas_masses> cas{
        {"fuseaux entiers", false, 40, 2, 8, 8000, 32, 39.168, 16, 55.168},
        {"sans ruban connu", false, 40, 0, 8, 8000, 32, 39.168, 0, 39.168},
        {"demi-fuseaux", true, 40, 2, 16, 16000, 32, demi_piece, 32, demi_piece + 32},
    };
    for (const cas_masses& c : cas) {
        SCOPED_TRACE(c.nom);
        entree e = fuseau_rectangle(8, 100);
        e.demi_fuseaux = c.demi;
        const plan p = calculer_plan(e).demande;
        EXPECT_EQ(p.nombre_coutures, c.coutures);
        EXPECT_DOUBLE_EQ(p.longueur_fuseau, 1000);
        EXPECT_DOUBLE_EQ(p.longueur_coutures, c.longueur_coutures);
        const masses m = calculer_masses(p, c.densite, c.ruban);
        EXPECT_NEAR(m.tissu_conception, c.tissu_conception, 1e-9);
        EXPECT_NEAR(m.tissu_pieces, c.tissu_pieces, 1e-3);
        EXPECT_NEAR(m.coutures, c.masse_coutures, 1e-9);
        EXPECT_NEAR(m.enveloppe, c.enveloppe, 1e-3);
    }
    EXPECT_THROW(calculer_masses(calculer_plan(fuseau_rectangle(8, 100)).demande, -1, 0),
                 std::invalid_argument);
}

// --- Entrées refusées.

struct cas_refus {
    const char* nom;
    entree e;
};

TEST(plan_coupe, une_entree_hors_limites_est_refusee) {
    const auto avec = [](auto changer) {
        entree e = fuseau_rectangle(8, 100);
        changer(e);
        return e;
    };
    const std::vector<cas_refus> cas{
        {"aucun fuseau", avec([](entree& e) { e.nombre_fuseaux = 0; })},
        {"33 fuseaux", avec([](entree& e) { e.nombre_fuseaux = 33; })},
        {"laize sous 10 cm", avec([](entree& e) { e.laize = 9.99; })},
        {"laize au-delà de 1000 cm", avec([](entree& e) { e.laize = 1000.01; })},
        {"laize non numérique", avec([](entree& e) { e.laize = std::nan(""); })},
        {"écart négatif", avec([](entree& e) { e.ecart = -0.1; })},
        {"écart au-delà de 100 mm", avec([](entree& e) { e.ecart = 100.1; })},
        {"coupe de deux points", avec([](entree& e) { e.coupe.resize(2); })},
        {"couture plate", avec([](entree& e) {
             e.couture = {{0, 0}, {0, 500}, {0, 1000}};
         })},
        {"sommet non numérique", avec([](entree& e) { e.coupe[1].x = std::nan(""); })},
    };
    for (const cas_refus& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_THROW(calculer_plan(c.e), std::invalid_argument);
    }
    // Les bornes elles-mêmes sont admises ; un contour fermé par son premier point aussi.
    EXPECT_NO_THROW(calculer_plan(avec([](entree& e) {
        e.laize = 10;
        e.nombre_fuseaux = 1;
    })));
    EXPECT_NO_THROW(calculer_plan(avec([](entree& e) {
        e.laize = 1000;
        e.ecart = 100;
        e.nombre_fuseaux = 32;
        e.coupe.push_back(e.coupe.front());
    })));
}

}  // namespace
}  // namespace nacelix::plan_coupe
