// Édition du profil à la souris : un clic gauche près d'un cercle saisit le
// point, qui suit le pointeur dans ses bornes ; le clic suivant le lâche.
// Appuyer, glisser et relâcher le déplace aussi ; les flèches le poussent.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "commun/dossier_travail.h"
#include "graphisme/graphisme.h"

namespace {

using nacelix::graphisme;
using nacelix::point_profil;

constexpr int gauche = 1, droite = 2, milieu = 4;

// Conception ouverte sur la forme n° 2 : 300 cm, échelle 5830 / 300 = 19,433…
// unités par cm. Points utiles (rayon, hauteur) : 1 (0, 300), 9 (91, 253),
// 10 (98, 242), 11 (104, 230), 15 (112, 178), 16 (111, 165), 17 (108, 152),
// 18 (104, 140), 30 (30, 0).
class EditionSouris : public testing::Test {
  protected:
    EditionSouris() {
        g.choix_formes_Form_Load();
        ouvrir(2);
        // Les valeurs attendues des tests supposent la forme n° 2 fournie.
        EXPECT_EQ(g.etat.hauteur_ballon, 300);
        for (auto [i, p] : {std::pair{9, point_profil{91, 253}},
                            {10, {98, 242}},
                            {11, {104, 230}},
                            {15, {112, 178}},
                            {16, {111, 165}},
                            {17, {108, 152}},
                            {18, {104, 140}},
                            {30, {30, 0}}})
            EXPECT_EQ(g.etat.points_profil[i], p) << "forme n° 2 modifiée, point " << i;
    }
    // Choix d'une forme : la fenêtre de conception est chargée puis ouverte.
    void ouvrir(std::int16_t numero) {
        g.Form_Load();
        const nacelix::ouverture o = g.Graphisme_Affich(numero);
        EXPECT_TRUE(o.ouverte) << o.message;
    }
    std::pair<double, double> centre(int i) const {
        const nacelix::forme_pleine& c = g.cercle_profil(i);
        return {c.gauche + c.largeur / 2, c.haut + c.hauteur / 2};
    }
    void cliquer(int bouton, double x, double y) {
        g.Form_MouseDown(bouton, 0, x, y);
        g.Form_Click();
    }
    void prendre(int i) {
        const auto [x, y] = centre(i);
        cliquer(gauche, x, y);
        ASSERT_EQ(g.etat.point_selectionne, i);
    }
    void bouger(double x, double y) { g.Form_MouseMove(0, 0, x, y); }

    nacelix::tests::dossier_travail dossier;
    graphisme g;
};

struct cas_prise {
    const char* nom;
    int bouton;
    double dx, dy;  // décalage du pointeur depuis le centre du cercle 15
    bool pris;
};

// Portée : distance au carré arrondie strictement sous 10000 (100 unités).
const cas_prise cas_prises[] = {
    {"centre", gauche, 0, 0, true},
    {"a_99_a_droite", gauche, 99, 0, true},
    {"a_100_a_droite", gauche, 100, 0, false},
    {"a_99_au_dessus", gauche, 0, -99, true},
    {"a_100_a_gauche", gauche, -100, 0, false},
    {"diagonale_60_79", gauche, 60, 79, true},   // 3600 + 6241 = 9841
    {"diagonale_60_80", gauche, 60, 80, false},  // 3600 + 6400 = 10000
    {"pointeur_arrondi_a_99", gauche, 99.4, 0, true},
    {"pointeur_arrondi_a_100", gauche, 99.6, 0, false},
    // Centre du cercle 15 en x 6977 : 7076,5 va au pair, 7076, à 99 unités.
    {"pointeur_a_99_et_demi_arrondi_au_pair", gauche, 99.5, 0, true},
    {"clic_droit_au_centre", droite, 0, 0, false},
    {"clic_du_milieu_au_centre", milieu, 0, 0, false},
};

class EditionSourisPrise : public EditionSouris, public testing::WithParamInterface<cas_prise> {};

TEST_P(EditionSourisPrise, ClicPresDuCercle) {
    const cas_prise& c = GetParam();
    const auto [x, y] = centre(15);
    const int chargements = g.chargements_verdict;
    cliquer(c.bouton, x + c.dx, y + c.dy);
    EXPECT_EQ(g.etat.point_selectionne, c.pris ? 15 : 0);
    EXPECT_EQ(g.cercle_profil(15).remplissage,
              c.pris ? nacelix::couleurs::jaune : nacelix::couleurs::noir);
    EXPECT_EQ(g.chargements_verdict, chargements);  // prendre ne recalcule rien
}

INSTANTIATE_TEST_SUITE_P(Portee, EditionSourisPrise, testing::ValuesIn(cas_prises),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(EditionSouris, CerclesSuperposesDonnentLePointLePlusHaut) {
    // Point 2 à 3 cm du sommet : son cercle (4858, 539) chevauche celui du point 1 (4800, 520).
    std::string forme = dossier.lire("FICHIERS/forme2.nx");
    const std::string point_2 = "\r\n299\r\n13\r\n";
    forme.replace(forme.find(point_2), point_2.size(), "\r\n299\r\n3\r\n");
    ASSERT_TRUE(g.Form_Unload().reussi());
    dossier.ecrire("FICHIERS/tmp.nx", forme);
    ouvrir(0);
    ASSERT_EQ(g.etat.points_profil[2], (point_profil{3, 299}));

    // Même au centre du cercle 2, à 61 unités de celui du point 1, c'est le point 1 qui est pris.
    const auto [x, y] = centre(2);
    cliquer(gauche, x, y);
    EXPECT_EQ(g.etat.point_selectionne, 1);
    EXPECT_EQ(g.cercle_profil(1).remplissage, nacelix::couleurs::jaune);
    EXPECT_EQ(g.cercle_profil(2).remplissage, nacelix::couleurs::noir);
}

TEST_F(EditionSouris, TenirPuisCliquerLacheSansPrendreUnAutre) {
    prendre(10);
    const int chargements = g.chargements_verdict;
    // Clic droit sur le cercle 20 : le point 10 est lâché, le 20 n'est pas pris.
    const auto [x, y] = centre(20);
    cliquer(droite, x, y);
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_EQ(g.cercle_profil(10).remplissage, nacelix::couleurs::noir);
    EXPECT_EQ(g.cercle_profil(20).remplissage, nacelix::couleurs::noir);

    // De même avec le bouton gauche.
    prendre(10);
    cliquer(gauche, x, y);
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_EQ(g.cercle_profil(20).remplissage, nacelix::couleurs::noir);
    EXPECT_EQ(g.chargements_verdict, chargements);  // lâcher ne recalcule rien
}

TEST_F(EditionSouris, MouvementSansPointNeFaitRien) {
    const auto points = g.etat.points_profil;
    const auto cercle = g.cercle_profil(17);
    const int chargements = g.chargements_verdict;
    g.Form_MouseMove(gauche, 0, 5772, 3435);  // même bouton tenu
    EXPECT_EQ(g.etat.souris_x, 5772);
    EXPECT_EQ(g.etat.souris_y, 3435);
    EXPECT_EQ(g.etat.points_profil, points);
    EXPECT_EQ(g.cercle_profil(17), cercle);
    EXPECT_EQ(g.chargements_verdict, chargements);
}

TEST_F(EditionSouris, PointeurEnregistreLesValeursDuPointAChaqueMouvement) {
    prendre(17);
    g.volume.ecrire("témoin");
    const int chargements = g.chargements_verdict;
    bouger(5772, 3435);

    // 972 / 19,433… = 50,02 et 2915 / 19,433… = 150,0, arrondis ; avant tout lâcher.
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{50, 150}));
    EXPECT_DOUBLE_EQ(g.cercle_profil(17).gauche, 5719.5);
    EXPECT_DOUBLE_EQ(g.cercle_profil(17).haut, 3382.5);
    // Les quatre segments voisins suivent, le miroir en 9600 − 5772 = 3828.
    EXPECT_EQ(g.ligne_profil(16).x2, 5772);
    EXPECT_EQ(g.ligne_profil(16).y2, 3435);
    EXPECT_EQ(g.ligne_profil(17).x1, 5772);
    EXPECT_EQ(g.ligne_profil(17).y1, 3435);
    EXPECT_EQ(g.ligne_profil_symetrique(16).x2, 3828);
    EXPECT_EQ(g.ligne_profil_symetrique(16).y2, 3435);
    EXPECT_EQ(g.ligne_profil_symetrique(17).x1, 3828);
    EXPECT_EQ(g.ligne_profil_symetrique(17).y1, 3435);
    // Tout est recalculé à ce seul mouvement.
    EXPECT_EQ(g.chargements_verdict, chargements + 1);
    EXPECT_NE(g.volume.texte(), "témoin");
    EXPECT_EQ(g.etat.point_selectionne, 17);
}

struct cas_bornes {
    const char* nom;
    double x, y;             // pointeur
    int souris_x, souris_y;  // pointeur borné, réécrit dans l'état
    point_profil attendu;    // point 10 relu de son cercle
};

// Le point 10 reste entre les cercles 9 (y 1433) et 11 (y 1880), entre l'axe
// (4800) et 8900. Hauteur = (6350 − y) / 19,433…, rayon = (x − 4800) / 19,433….
const cas_bornes cas_bornes_point_10[] = {
    {"dans_ses_bornes", 6000, 1700, 6000, 1700, {62, 239}},
    {"au_dessus_du_point_9", 6700, 100, 6700, 1433, {98, 253}},
    {"sous_le_point_11", 6700, 5000, 6700, 1880, {98, 230}},
    {"a_gauche_de_l_axe", 3000, 1600, 4800, 1600, {0, 244}},
    {"a_droite_de_8900", 9500, 1600, 8900, 1600, {211, 244}},
    {"une_unite_a_droite_de_8900", 8901, 1600, 8900, 1600, {211, 244}},
    {"une_unite_a_gauche_de_l_axe", 4799, 1600, 4800, 1600, {0, 244}},
    {"coin_haut_droit", 12000, -400, 8900, 1433, {211, 253}},
};

class EditionSourisBornes : public EditionSouris, public testing::WithParamInterface<cas_bornes> {};

TEST_P(EditionSourisBornes, Point10ArreteAuxBornes) {
    const cas_bornes& c = GetParam();
    prendre(10);
    bouger(c.x, c.y);
    EXPECT_EQ(g.etat.souris_x, c.souris_x);
    EXPECT_EQ(g.etat.souris_y, c.souris_y);
    const auto [x, y] = centre(10);
    EXPECT_DOUBLE_EQ(x, c.souris_x);
    EXPECT_DOUBLE_EQ(y, c.souris_y);
    EXPECT_EQ(g.ligne_profil(9).x2, c.souris_x);
    EXPECT_EQ(g.ligne_profil(10).y1, c.souris_y);
    EXPECT_EQ(g.ligne_profil_symetrique(9).x2, 9600 - c.souris_x);
    EXPECT_EQ(g.ligne_profil_symetrique(10).x1, 9600 - c.souris_x);
    EXPECT_EQ(g.etat.points_profil[10], c.attendu);
    // Les voisins ne bougent pas.
    EXPECT_EQ(g.etat.points_profil[9], (point_profil{91, 253}));
    EXPECT_EQ(g.etat.points_profil[11], (point_profil{104, 230}));
}

INSTANTIATE_TEST_SUITE_P(Pointeurs, EditionSourisBornes, testing::ValuesIn(cas_bornes_point_10),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(EditionSouris, SommetFixeMaisReluEtToutRecalcule) {
    prendre(1);
    const auto cercle = g.cercle_profil(1);
    const auto segment = g.ligne_profil(1);
    const auto miroir = g.ligne_profil_symetrique(1);
    const std::string volume = g.volume.texte();
    // Une valeur enregistrée qui ne correspond plus au cercle est relue de lui.
    g.etat.points_profil[1] = {7, 300};
    g.volume.ecrire("témoin");
    const int chargements = g.chargements_verdict;

    bouger(3000, 2000);
    EXPECT_EQ(g.cercle_profil(1), cercle);
    EXPECT_EQ(g.ligne_profil(1), segment);
    EXPECT_EQ(g.ligne_profil_symetrique(1), miroir);
    EXPECT_EQ(g.etat.points_profil[1], (point_profil{0, 300}));
    EXPECT_EQ(g.etat.souris_x, 4800);  // le pointeur est tout de même borné à l'axe
    EXPECT_EQ(g.etat.souris_y, 2000);
    EXPECT_EQ(g.volume.texte(), volume);
    EXPECT_EQ(g.chargements_verdict, chargements + 1);

    bouger(6000, 600);
    EXPECT_EQ(g.chargements_verdict, chargements + 2);  // chaque mouvement recalcule
    EXPECT_EQ(g.cercle_profil(1), cercle);
}

TEST_F(EditionSouris, BaseNeBougeQuHorizontalement) {
    prendre(30);
    const int y_base = g.ligne_profil(29).y2;
    ASSERT_EQ(y_base, 6350);
    bouger(5600, 3000);

    const auto [x, y] = centre(30);
    EXPECT_DOUBLE_EQ(x, 5600);
    EXPECT_DOUBLE_EQ(y, 6350);
    EXPECT_EQ(g.ligne_profil(29).x2, 5600);
    EXPECT_EQ(g.ligne_profil(29).y2, 6350);
    EXPECT_EQ(g.ligne_profil_symetrique(29).x2, 4000);
    EXPECT_EQ(g.ligne_profil_symetrique(29).y2, 6350);
    EXPECT_EQ(g.etat.souris_y, 3000);  // seul x est borné
    // 800 / 19,433… = 41,17 → 41 ; la hauteur reste 0.
    EXPECT_EQ(g.etat.points_profil[30], (point_profil{41, 0}));

    bouger(4000, 7000);
    EXPECT_EQ(g.etat.points_profil[30], (point_profil{0, 0}));
    EXPECT_EQ(g.ligne_profil_symetrique(29).x2, 4800);
}

// La fermeture de la fenêtre ne lâche pas le point tenu : les cercles sont
// détruits, puis recréés noirs à l'ouverture suivante, et le point suit de
// nouveau le pointeur jusqu'au clic suivant.
TEST_F(EditionSouris, PointTenuALaFermetureDeLaFenetre) {
    prendre(17);
    ASSERT_TRUE(g.Form_Unload().reussi());
    const auto points = g.etat.points_profil;
    const int chargements = g.chargements_verdict;
    EXPECT_NO_THROW(bouger(5772, 3435));
    EXPECT_EQ(g.etat.points_profil, points);
    EXPECT_EQ(g.chargements_verdict, chargements);

    ouvrir(0);
    EXPECT_EQ(g.etat.point_selectionne, 17);
    EXPECT_EQ(g.cercle_profil(17).remplissage, nacelix::couleurs::noir);
    bouger(5772, 3435);
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{50, 150}));
    cliquer(gauche, 5772, 3435);
    EXPECT_EQ(g.etat.point_selectionne, 0);
}

// Un point déplacé après un changement de hauteur sert de référence au
// changement suivant : il ne revient pas à sa valeur d'avant le déplacement.
TEST_F(EditionSouris, DeplacementPuisChangementDeHauteur) {
    g.hauteur.saisir("2,5", 3);
    ASSERT_EQ(g.etat.hauteur_ballon, 250);
    // Le profil n'est pas redessiné : le cercle 17 est toujours en (6899, 3396).
    prendre(17);
    bouger(5772, 3435);
    // À 23,32 unités par cm : 972 / 23,32 = 41,68 → 42 ; 2915 / 23,32 = 125.
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{42, 125}));
    cliquer(droite, 5772, 3435);

    g.hauteur.saisir("3", 1);
    ASSERT_EQ(g.etat.hauteur_ballon, 300);
    // 42 × 1,2 = 50,4 → 50 ; 125 × 1,2 = 150. Les autres points repartent
    // eux aussi de leurs valeurs à 2,5 m : (92, 138) × 1,2 → (110, 166).
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{50, 150}));
    EXPECT_EQ(g.etat.points_profil[16], (point_profil{110, 166}));
}

// Après un changement de hauteur les points sont arrondis au centimètre mais
// le profil n'est pas redessiné : un cercle voisin peut être à un
// demi-centimètre de son point. Le point tenu reste tout de même entre les
// hauteurs enregistrées de ses voisins, pour que le profil garde ses règles.
TEST_F(EditionSouris, HauteurBorneeParLesPointsVoisinsApresChangementDeHauteur) {
    g.hauteur.saisir("1,5", 3);
    ASSERT_EQ(g.etat.hauteur_ballon, 150);
    // 253 / 2 = 126,5 → 126 ; 127 / 2 = 63,5 → 64 (moitiés au pair).
    ASSERT_EQ(g.etat.points_profil[9].hauteur, 126);
    ASSERT_EQ(g.etat.points_profil[19].hauteur, 64);

    // Cercle 9 resté en y 1433 : (6350 − 1433) / 38,866… = 126,5 → 127, ramené à 126.
    prendre(10);
    bouger(6000, -1000);
    EXPECT_EQ(g.etat.souris_y, 1433);
    EXPECT_EQ(g.etat.points_profil[10].hauteur, 126);
    cliquer(droite, 6000, -1000);

    // Cercle 19 resté en y 3882 : 2468 / 38,866… = 63,5 → 63, ramené à 64.
    prendre(18);
    bouger(6000, 9000);
    EXPECT_EQ(g.etat.souris_y, 3882);
    EXPECT_EQ(g.etat.points_profil[18].hauteur, 64);

    for (int i = 1; i < 30; ++i)
        EXPECT_GE(g.etat.points_profil[i].hauteur, g.etat.points_profil[i + 1].hauteur) << i;
}

// Une séquence d'événements comme la fenêtre les transmet, et l'état après chacun.
TEST_F(EditionSouris, SequenceScripteeEditeLeProfil) {
    enum class quoi { appui, clic, mouvement };
    struct evenement {
        const char* nom;
        quoi type;
        int bouton;
        double x, y;
        int point_tenu;      // après l'événement
        point_profil pt_17;  // point 17 après l'événement
    };
    const point_profil initial{108, 152};
    // Le cercle 17 est d'abord en (6899, 3396), puis en (5772, 3435).
    const evenement sequence[] = {
        {"mouvement_a_vide", quoi::mouvement, 0, 6000, 3000, 0, initial},
        // L'appui gauche sur un point le prend déjà (il pourrait glisser) ; son clic le garde.
        {"appui_gauche_sur_17", quoi::appui, gauche, 6899, 3396, 17, initial},
        {"clic_garde_17", quoi::clic, gauche, 0, 0, 17, initial},
        {"vers_5772_3435", quoi::mouvement, gauche, 5772, 3435, 17, {50, 150}},
        {"bloque_a_la_hauteur_du_16", quoi::mouvement, 0, 5772, 100, 17, {50, 165}},
        {"retour", quoi::mouvement, 0, 5772, 3435, 17, {50, 150}},
        {"appui_droit", quoi::appui, droite, 5772, 3435, 17, {50, 150}},
        {"clic_lache", quoi::clic, droite, 0, 0, 0, {50, 150}},
        {"mouvement_apres_lacher", quoi::mouvement, 0, 7000, 3000, 0, {50, 150}},
        {"appui_gauche_sur_17_deplace", quoi::appui, gauche, 5780, 3440, 17, {50, 150}},
        {"clic_garde_17_encore", quoi::clic, gauche, 0, 0, 17, {50, 150}},
        {"au_dela_de_8900", quoi::mouvement, 0, 9999, 3500, 17, {211, 147}},
        {"appui_gauche", quoi::appui, gauche, 9999, 3500, 17, {211, 147}},
        {"clic_lache_encore", quoi::clic, gauche, 0, 0, 0, {211, 147}},
    };
    const auto profil_initial = g.etat.points_profil;
    const std::string volume_initial = g.volume.texte();
    for (const evenement& e : sequence) {
        SCOPED_TRACE(e.nom);
        switch (e.type) {
            case quoi::appui:
                g.Form_MouseDown(e.bouton, 0, e.x, e.y);
                break;
            case quoi::clic:
                g.Form_Click();
                break;
            case quoi::mouvement:
                g.Form_MouseMove(e.bouton, 0, e.x, e.y);
                break;
        }
        EXPECT_EQ(g.etat.point_selectionne, e.point_tenu);
        EXPECT_EQ(g.etat.points_profil[17], e.pt_17);
        EXPECT_EQ(g.cercle_profil(17).remplissage,
                  e.point_tenu == 17 ? nacelix::couleurs::jaune : nacelix::couleurs::noir);
    }

    // Seul le point 17 a changé, et le profil garde ses règles.
    for (int i = 1; i <= 30; ++i)
        if (i != 17) {
            EXPECT_EQ(g.etat.points_profil[i], profil_initial[i]) << "point " << i;
        }
    for (int i = 1; i < 30; ++i) {
        EXPECT_GE(g.etat.points_profil[i].hauteur, g.etat.points_profil[i + 1].hauteur);
        EXPECT_GE(g.etat.points_profil[i].rayon, 0);
    }
    EXPECT_NE(g.volume.texte(), volume_initial);

    // Fermer puis rouvrir la dernière forme redessine le profil édité.
    ASSERT_TRUE(g.Form_Unload().reussi());
    ouvrir(0);
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{211, 147}));
    const auto [x, y] = centre(17);
    EXPECT_DOUBLE_EQ(x, 8900);  // 4800 + 211 × 19,433… = 8900,43
    EXPECT_DOUBLE_EQ(y, 3493);  // 6350 − 147 × 19,433… = 3493,3
    EXPECT_EQ(g.cercle_profil.nombre(), 30);
}

// ---------------------------------------------------------------------------
// Glisser : l'appui gauche sur un point le prend ; relâché après s'être écarté
// de plus de distance_glisser (150 unités par défaut) de l'appui, le point est
// lâché là ; relâché sans avoir glissé, il reste porté comme après un clic.

struct cas_glisser {
    const char* nom;
    std::vector<std::pair<double, double>> mouvements;  // pointeur, depuis le centre du cercle 17
    bool clic;                                          // relâché au-dessus de la surface
    bool porte;                                         // le point 17 encore porté à la fin
};

const cas_glisser cas_glissements[] = {
    {"sans_bouger", {}, true, true},
    {"tremblement_sous_le_seuil", {{100, 0}, {0, 110}, {-150, 0}}, true, true},
    {"au_dela_du_seuil", {{151, 0}}, true, false},
    {"loin_puis_revenu_au_depart", {{-800, 40}, {0, 0}}, true, false},
    {"relache_hors_de_la_surface", {{-1127, 39}}, false, false},
};

void PrintTo(const cas_glisser& c, std::ostream* o) {
    *o << c.nom;
}

class Glisser : public EditionSouris, public testing::WithParamInterface<cas_glisser> {};

TEST_P(Glisser, LacheAuRelachementSeulementApresAvoirGlisse) {
    const cas_glisser& c = GetParam();
    const auto [x, y] = centre(17);
    g.Form_MouseDown(gauche, 0, x, y);
    EXPECT_EQ(g.etat.point_selectionne, 17);
    double px = x, py = y;
    for (const auto& [dx, dy] : c.mouvements) {
        px = x + dx;
        py = y + dy;
        g.Form_MouseMove(gauche, 0, px, py);
    }
    g.Form_MouseUp(gauche, 0, px, py);
    if (c.clic) g.Form_Click();
    EXPECT_EQ(g.etat.point_selectionne, c.porte ? 17 : 0);
    EXPECT_EQ(g.cercle_profil(17).remplissage,
              c.porte ? nacelix::couleurs::jaune : nacelix::couleurs::noir);
    // Le point lâché ne suit plus le pointeur ; le point porté, si.
    const auto pose = g.etat.points_profil[17];
    bouger(x + 300, y);
    EXPECT_EQ(g.etat.points_profil[17] == pose, !c.porte);
}

INSTANTIATE_TEST_SUITE_P(Relachements, Glisser, testing::ValuesIn(cas_glissements),
                         [](const auto& info) { return std::string(info.param.nom); });

// Glissé de son centre (6899, 3396) à (5772, 3435) : les valeurs du point sont
// celles du pointeur, comme à la souris sans bouton, et c'est une étape.
TEST_F(EditionSouris, GlisserDeplaceLePointEnUneEtape) {
    const auto [x, y] = centre(17);
    g.Form_MouseDown(gauche, 0, x, y);
    bouger(6300, 3420);
    bouger(5772, 3435);
    g.Form_MouseUp(gauche, 0, 5772, 3435);
    g.Form_Click();
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{50, 150}));
    EXPECT_EQ(g.historique_conception().nombre_annulations(), 1u);
    EXPECT_EQ(g.historique_conception().libelle_annulation(), "déplacement du point 17");
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{108, 152}));
}

// Échap pendant le glissement repose le point ; le relâchement qui suit ne le reprend pas.
TEST_F(EditionSouris, EchapPendantLeGlissement) {
    const auto [x, y] = centre(17);
    g.Form_MouseDown(gauche, 0, x, y);
    bouger(5772, 3435);
    g.echapper();
    EXPECT_EQ(g.etat.point_selectionne, 0);
    g.Form_MouseUp(gauche, 0, x, y);
    g.Form_Click();
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{108, 152}));
}

// Un point porté (pris d'un clic) que l'on glisse bouton enfoncé est lâché par
// le clic de ce glissement, comme par tout clic.
TEST_F(EditionSouris, PointPorteGlissePuisLacheParLeClic) {
    prendre(17);
    g.Form_MouseDown(gauche, 0, 6899, 3396);
    EXPECT_EQ(g.etat.point_selectionne, 17);
    bouger(5772, 3435);
    g.Form_MouseUp(gauche, 0, 5772, 3435);
    EXPECT_EQ(g.etat.point_selectionne, 17);
    g.Form_Click();
    EXPECT_EQ(g.etat.point_selectionne, 0);
    EXPECT_EQ(g.etat.points_profil[17], (point_profil{50, 150}));
}

// ---------------------------------------------------------------------------
// Flèches : le point porté bouge d'un nombre entier de centimètres, dans les
// mêmes bornes qu'à la souris. Forme n° 2 : 1 (0, 300), 9 (91, 253),
// 10 (98, 242), 15 (112, 178), 16 (111, 165), 17 (108, 152), 30 (30, 0).
// Rayon le plus grand : (8900 − 4800) / 19,433… = 210,98 → 211.

struct cas_fleche {
    const char* nom;
    int point;
    int droite, haut;  // cm
    point_profil attendu;
};

const cas_fleche cas_fleches[] = {
    {"droite_1_cm", 15, 1, 0, {113, 178}},
    {"gauche_10_cm", 15, -10, 0, {102, 178}},
    {"haut_1_cm", 15, 0, 1, {112, 179}},
    {"bas_10_cm", 15, 0, -10, {112, 168}},
    {"haut_jusqu_au_point_9", 10, 0, 20, {98, 253}},
    {"bas_jusqu_au_point_17", 16, 0, -20, {111, 152}},
    {"gauche_jusqu_a_l_axe", 30, -40, 0, {0, 0}},
    {"droite_jusqu_a_8900", 15, 200, 0, {211, 178}},
    {"bouche_ne_monte_pas", 30, 0, 10, {30, 0}},
    {"sommet_fixe", 1, 10, -10, {0, 300}},
};

void PrintTo(const cas_fleche& c, std::ostream* o) {
    *o << c.nom;
}

class Fleches : public EditionSouris, public testing::WithParamInterface<cas_fleche> {};

TEST_P(Fleches, PoussentLePointDansSesBornes) {
    const cas_fleche& c = GetParam();
    prendre(c.point);
    const auto avant = g.etat.points_profil;
    const int chargements = g.chargements_verdict;
    EXPECT_TRUE(g.pousser_point(c.droite, c.haut));
    EXPECT_EQ(g.etat.points_profil[c.point], c.attendu);
    for (int i = 1; i <= 30; ++i)
        if (i != c.point) {
            EXPECT_EQ(g.etat.points_profil[i], avant[i]) << "point " << i;
        }
    EXPECT_EQ(g.chargements_verdict, chargements + 1);  // tout est recalculé
    EXPECT_EQ(g.etat.point_selectionne, c.point);       // toujours porté
}

INSTANTIATE_TEST_SUITE_P(Pas, Fleches, testing::ValuesIn(cas_fleches),
                         [](const auto& info) { return std::string(info.param.nom); });

// Trente pas d'un centimètre font trente centimètres, sans dérive d'arrondi,
// même à 10 m où un centimètre ne fait que 5,83 unités.
TEST_F(EditionSouris, ChaquePasFaitUnCentimetre) {
    for (const char* hauteur : {"3", "10"}) {
        SCOPED_TRACE(hauteur);
        g.hauteur.saisir(hauteur, 1);
        prendre(20);
        const point_profil depart = g.etat.points_profil[20];
        for (int k = 1; k <= 30; ++k) {
            g.pousser_point(-1, 0);
            ASSERT_EQ(g.etat.points_profil[20].rayon, depart.rayon - k) << k;
        }
        g.lacher_point();
    }
}

// Après les flèches, la souris reprend le point là où il est : un mouvement
// sur place ne le ramène pas sous le pointeur, 97 unités (5 cm) l'écartent de 5 cm.
TEST_F(EditionSouris, LaSourisReprendLePointPousse) {
    const auto [x, y] = centre(15);
    prendre(15);
    g.pousser_point(10, 0);
    ASSERT_EQ(g.etat.points_profil[15], (point_profil{122, 178}));
    bouger(x, y);
    EXPECT_EQ(g.etat.points_profil[15], (point_profil{122, 178}));
    bouger(x + 97, y);
    EXPECT_EQ(g.etat.points_profil[15], (point_profil{127, 178}));
    // Lâché puis repris, le point suit de nouveau le pointeur lui-même.
    g.lacher_point();
    const auto [x2, y2] = centre(15);
    cliquer(gauche, x2, y2);
    bouger(x, y);
    EXPECT_EQ(g.etat.points_profil[15], (point_profil{112, 178}));
}

TEST_F(EditionSouris, FlechesSansPointPorteNeFontRien) {
    const auto points = g.etat.points_profil;
    const int chargements = g.chargements_verdict;
    EXPECT_FALSE(g.pousser_point(1, 0));
    EXPECT_EQ(g.etat.points_profil, points);
    EXPECT_EQ(g.chargements_verdict, chargements);
}

}  // namespace
