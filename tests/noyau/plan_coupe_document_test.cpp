// Plan de coupe d'une conception : longueur à acheter, chiffres écrits selon
// ce qui est connu, page d'ensemble à l'échelle annoncée.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "commun/dossier_travail.h"
#include "plan_coupe/document.h"
#include "profil/forme.h"

namespace nacelix::plan_coupe {
namespace {

fuseau_a_couper fuseau_forme(int numero, std::string fuseaux, std::string densite) {
    etat_conception etat;
    const auto chemin =
        tests::dossier_donnees_fournies() / "FICHIERS" / ("forme" + std::to_string(numero) + ".nx");
    if (!lire_forme(etat, chemin.string())) throw std::runtime_error("forme illisible");
    fuseau_a_couper f;
    for (const point_profil& p : etat.points_profil)
        f.profil.push_back({double(p.hauteur), double(p.rayon)});
    f.nombre_fuseaux = std::move(fuseaux);
    f.hauteur = "3";
    f.densite_toile = std::move(densite);
    f.nom_forme = "forme" + std::to_string(numero) + ".nx";
    return f;
}

bool contient(const std::vector<std::string>& lignes, const std::string& debut) {
    return std::any_of(lignes.begin(), lignes.end(),
                       [&](const std::string& l) { return l.starts_with(debut); });
}

// Au centimètre supérieur, sans faire payer un reste d'arrondi du calcul.
TEST(plan_coupe_document, longueur_a_acheter_au_centimetre_superieur) {
    const struct {
        double mm, m;
    } cas[] = {{1230, 1.23}, {1230.4, 1.24}, {1239.99, 1.24}, {1230.000001, 1.23}, {1, 0.01}};
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(longueur_a_acheter(c.mm), c.m) << c.mm;
    EXPECT_EQ(texte_metres(7.4), "7,40 m");
}

// Chaque chiffre n'est écrit que s'il est connu : les masses avec une
// densité, les coutures avec une masse linéique, le coût avec un prix.
TEST(plan_coupe_document, les_chiffres_suivent_ce_qui_est_connu) {
    reglages r;
    const document sans = construire_document(fuseau_forme(2, "12", ""), r);
    ASSERT_TRUE(sans.pose());
    EXPECT_EQ(sans.chiffres.front(), "Longueur de tissu : " + texte_metres(sans.longueur_achat));
    EXPECT_TRUE(contient(sans.chiffres, "Masses : densité de la toile inconnue"));
    EXPECT_FALSE(contient(sans.chiffres, "Coût"));
    EXPECT_FALSE(contient(sans.chiffres, "Masse des coutures"));
    // Une densité négative (champ rouge) ne donne pas de masse non plus.
    EXPECT_FALSE(construire_document(fuseau_forme(2, "12", "-5"), r).masse);

    r.ruban = 2;
    r.prix = 10;
    const document avec = construire_document(fuseau_forme(2, "12", "40"), r);
    ASSERT_TRUE(avec.masse);
    // 12 coutures de la longueur du fuseau, à 2 g/m.
    EXPECT_NEAR(avec.masse->coutures, 12 * avec.calcul.demande.longueur_fuseau / 1000 * 2, 1e-9);
    EXPECT_NEAR(avec.masse->enveloppe, avec.masse->tissu_pieces + avec.masse->coutures, 1e-9);
    EXPECT_GT(avec.masse->tissu_pieces, avec.masse->tissu_conception);
    EXPECT_TRUE(contient(avec.chiffres, "Masse des coutures : "));
    // Le coût : la longueur achetée, pas celle utilisée, au prix du mètre.
    char cout[64];
    std::snprintf(cout, sizeof cout, "%.2f", avec.longueur_achat * 10);
    std::string attendu = cout;
    std::replace(attendu.begin(), attendu.end(), '.', ',');
    EXPECT_TRUE(contient(avec.chiffres, "Coût du tissu : " + attendu + " € ("))
        << avec.chiffres.back();
}

// Trop large : pas de pose, rien à dessiner ni à écrire, le message du plan.
TEST(plan_coupe_document, trop_large_rien_a_ecrire) {
    tests::dossier_travail dossier;
    reglages r;
    r.laize = 60;
    const document d = construire_document(fuseau_forme(2, "12", "40"), r);
    ASSERT_FALSE(d.pose());
    EXPECT_TRUE(d.calcul.trop_large);
    EXPECT_FALSE(contient(d.chiffres, "Longueur de tissu"));
    EXPECT_THROW(svg_plan(d), std::invalid_argument);
    const nacelix::resultat e = ecrire_plan_pdf(d, "p.pdf");
    EXPECT_FALSE(e);
    EXPECT_NE(e.erreur.find("Il faut au moins"), std::string::npos) << e.erreur;
    EXPECT_FALSE(std::filesystem::exists("p.pdf"));
    r.demi_fuseaux = true;
    const document demi = construire_document(fuseau_forme(2, "12", "40"), r);
    ASSERT_TRUE(demi.pose());
    EXPECT_EQ(demi.disposee().pieces.size(), 24u);
}

// La page : A4 quand la laize y reste lisible, A3 sinon ; les bandes du
// rouleau mesurent ensemble sa longueur divisée par l'échelle annoncée, ne se
// chevauchent pas, et tout tient dans la page.
TEST(plan_coupe_document, la_page_annonce_son_echelle_et_tient_tout) {
    const struct {
        const char* nom;
        double laize;
        std::string fuseaux;
        bool demi;
        const char* papier;
    } cas[] = {
        {"laize large, rouleau court", 1000, "8", false, "A4"},
        {"laize de 150 cm, rouleau long", 150, "16", false, "A3"},
        {"laize étroite, très long rouleau", 30, "32", true, "A3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        reglages r;
        r.laize = c.laize;
        r.demi_fuseaux = c.demi;
        const document d = construire_document(fuseau_forme(3, c.fuseaux, "40"), r);
        ASSERT_TRUE(d.pose()) << d.calcul.message;
        const page_ensemble p = page_plan(d);
        EXPECT_EQ(p.papier, c.papier);
        EXPECT_GT(p.largeur, p.hauteur);  // à l'italienne
        ASSERT_FALSE(p.bandes.empty());
        double longueur = 0;
        for (std::size_t i = 0; i < p.bandes.size(); ++i) {
            const rectangle_mm& b = p.bandes[i];
            longueur += b.largeur;
            EXPECT_NEAR(b.hauteur, c.laize * 10 / p.echelle, 1e-9);
            if (i > 0) {
                EXPECT_GE(b.y, p.bandes[i - 1].bas());
            }
        }
        EXPECT_NEAR(longueur, d.disposee().longueur / p.echelle, 1e-9);
        const rectangle_mm tout = encombrement(p.d);
        EXPECT_GE(tout.x, 0);
        EXPECT_GE(tout.y, 0);
        EXPECT_LE(tout.droite(), p.largeur);
        EXPECT_LE(tout.bas(), p.hauteur);
        const std::string echelle = "Échelle 1:" + std::to_string(p.echelle);
        EXPECT_TRUE(std::any_of(p.d.textes.begin(), p.d.textes.end(),
                                [&](const texte_pose& t) { return t.texte == echelle; }));
    }
}

}  // namespace
}  // namespace nacelix::plan_coupe
