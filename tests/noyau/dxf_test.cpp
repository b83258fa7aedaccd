// Le gabarit en DXF, relu par le lecteur de dxflib : unités, calques, contour
// de coupe fermé sur le calque « coupe », textes ; puis par la ligne de commande.
#include <gtest/gtest.h>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "commun/dossier_travail.h"
#include "commun/fuseaux_types.h"
#include "dxf/dxf.h"
#include "ligne_commande/ligne_commande.h"

namespace nacelix {
namespace {

struct polyligne_lue {
    std::string calque;
    bool fermee = false;
    std::vector<point_mm> points;
};

struct texte_lu {
    std::string calque, texte;
    double x = 0, y = 0;
    double angle = 0;  // radians, sens trigonométrique (y vers le haut)
};

// Ce que dxflib lit d'un fichier.
class lecture : public DL_CreationAdapter {
  public:
    std::map<std::string, int> calques;  // nom → couleur
    std::vector<polyligne_lue> polylignes;
    std::vector<texte_lu> textes;
    int unites = -1;

    void addLayer(const DL_LayerData& d) override { calques[d.name] = attributes.getColor(); }
    void addPolyline(const DL_PolylineData& d) override {
        polylignes.push_back({attributes.getLayer(), (d.flags & 1) != 0, {}});
    }
    void addVertex(const DL_VertexData& d) override {
        polylignes.back().points.push_back({d.x, d.y});
    }
    void addText(const DL_TextData& d) override {
        textes.push_back({attributes.getLayer(), d.text, d.ipx, d.ipy, d.angle});
    }
    void setVariableInt(const std::string& cle, int valeur, int) override {
        if (cle == "$INSUNITS") unites = valeur;
    }
};

lecture lire(const std::string& dxf) {
    lecture l;
    std::istringstream flux(dxf);
    DL_Dxf lecteur;
    EXPECT_TRUE(lecteur.in(flux, &l));
    return l;
}

const polyligne_lue* sur_calque(const lecture& l, const std::string& calque) {
    const polyligne_lue* trouvee = nullptr;
    for (const polyligne_lue& p : l.polylignes)
        if (p.calque == calque) {
            EXPECT_EQ(trouvee, nullptr) << "plusieurs polylignes sur " << calque;
            trouvee = &p;
        }
    return trouvee;
}

TEST(dxf, gabarit_relu_par_dxflib) {
    const gabarit g = construire_gabarit(tests::fuseau_cone(), {});
    const lecture l = lire(dxf_gabarit(g));
    EXPECT_EQ(l.unites, 4);  // millimètres
    for (const char* calque : {"coupe", "couture", "mediane", "reperes", "textes"})
        EXPECT_EQ(l.calques.count(calque), 1u) << calque;

    // Le contour de coupe, fermé, seul sur « coupe » : les points de la
    // géométrie, retournés (y vers le haut), la pointe en haut.
    const polyligne_lue* coupe = sur_calque(l, "coupe");
    ASSERT_NE(coupe, nullptr);
    EXPECT_TRUE(coupe->fermee);
    ASSERT_EQ(coupe->points.size(), g.geometrie.coupe.size());
    for (std::size_t i = 0; i < coupe->points.size(); ++i) {
        const point_mm attendu = g.geometrie.coupe[i];
        EXPECT_NEAR(coupe->points[i].x, attendu.x + g.origine.x, 1e-6);
        EXPECT_NEAR(coupe->points[i].y, g.motif.hauteur - (attendu.y + g.origine.y), 1e-6);
    }
    const polyligne_lue* couture = sur_calque(l, "couture");
    ASSERT_NE(couture, nullptr);
    EXPECT_TRUE(couture->fermee);
    EXPECT_EQ(couture->points.size(), g.geometrie.couture.size());
    ASSERT_NE(sur_calque(l, "mediane"), nullptr);

    // Textes : tous sur « textes », accents en \U+XXXX, repères compris.
    std::vector<std::string> lus;
    for (const texte_lu& t : l.textes) {
        EXPECT_EQ(t.calque, "textes");
        lus.push_back(t.texte);
    }
    for (const std::string& attendu :
         {std::string("Nombre de fuseaux : 12"), std::string("Toile : 40 g/m\\U+00B2"),
          std::string("25 \\U+00B7 100 cm"), std::string("Longueur du fuseau : 200,0 cm")})
        EXPECT_NE(std::find(lus.begin(), lus.end(), attendu), lus.end()) << attendu;
    EXPECT_EQ(l.textes.size(), g.motif.textes.size());
}

// Les caractères de contrôle, DEL compris, deviennent des blancs : le DXF
// reste de l'ASCII imprimable, ligne par ligne.
TEST(dxf, textes_sans_caractere_de_controle) {
    dessin d;
    d.largeur = d.hauteur = 10;
    d.textes.push_back(texte({1, 1},
                             "a\x7f"
                             "b\tc\nd\xc3\xa9",
                             3));
    const std::string dxf = texte_dxf(d, {{"textes", 7}}, "textes");
    EXPECT_NE(dxf.find("\na b c d\\U+00E9\n"), std::string::npos);
    for (const char c : dxf)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << static_cast<int>(c);
}

// Le dessin a y vers le bas, le DXF y vers le haut : un texte tourné de −90°
// (qui monte sur la page) monte aussi dans le DXF, à +90°.
TEST(dxf, textes_tournes_dans_le_sens_du_dessin) {
    struct cas {
        double rotation, angle_dxf;  // degrés
    };
    const cas table[] = {{0, 0}, {-90, 90}, {90, -90}, {30, -30}};
    dessin d;
    d.largeur = d.hauteur = 100;
    for (const cas& c : table) d.textes.push_back(texte({50, 50}, "a", 3, {}, false, c.rotation));
    const lecture l = lire(texte_dxf(d, {{"textes", 7}}, "textes"));
    ASSERT_EQ(l.textes.size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const double lu = l.textes[i].angle * 180 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(lu - table[i].angle_dxf, 360), 0, 1e-9)
            << "rotation " << table[i].rotation << " : " << lu << "° lus";
    }
}

// Demi-fuseau : on ne coupe pas le long du pli ; la coupe est ouverte, le pli sur « mediane ».
TEST(dxf, demi_fuseau_coupe_ouverte_sur_le_pli) {
    options_gabarit o;
    o.demi_fuseau = true;
    const gabarit g = construire_gabarit(tests::fuseau_cone(), o);
    const lecture l = lire(dxf_gabarit(g));
    const polyligne_lue* coupe = sur_calque(l, "coupe");
    ASSERT_NE(coupe, nullptr);
    EXPECT_FALSE(coupe->fermee);
    EXPECT_NEAR(coupe->points.front().x, g.origine.x, 1e-6);
    EXPECT_NEAR(coupe->points.back().x, g.origine.x, 1e-6);
    const polyligne_lue* pli = sur_calque(l, "mediane");
    ASSERT_NE(pli, nullptr);
    EXPECT_NEAR(std::abs(pli->points.front().y - pli->points.back().y),
                g.geometrie.longueur + 2 * o.couture, 1e-6);
}

TEST(dxf, ligne_commande_ecrit_le_dxf) {
    tests::dossier_travail dossier;
    std::ostringstream sortie, erreurs;
    const int code = executer_ligne_commande(
        {"--gabarit", "FICHIERS/forme2.nx", "--fuseaux", "12", "-o", "FICHIERS/f2.DXF"}, sortie,
        erreurs, {ecrire_gabarit_dxf});
    ASSERT_EQ(code, sortie_ok) << erreurs.str();
    const lecture l = lire(dossier.lire("FICHIERS/f2.DXF"));
    const polyligne_lue* coupe = sur_calque(l, "coupe");
    ASSERT_NE(coupe, nullptr);
    EXPECT_TRUE(coupe->fermee);
    EXPECT_GT(coupe->points.size(), 60u);
}

}  // namespace
}  // namespace nacelix
