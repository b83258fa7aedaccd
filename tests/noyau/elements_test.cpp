// Éléments de dessin de la fenêtre de conception : créés à l'exécution depuis
// un modèle caché, une fois par vie de la fenêtre, puis seulement déplacés.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "commun/dossier_travail.h"
#include "graphisme/graphisme.h"

namespace {

using nacelix::graphisme;

// creer copies the model into an index. Index 0 and negative indices are refused, an index can't
// be created twice, and reading an index that was never created throws std::logic_error.
TEST(TableauElements, CreeDepuisLeModeleEtRefuseLesFautesDOrdre) {
    nacelix::forme_pleine modele;
    modele.largeur = 105;
    modele.remplissage = nacelix::couleurs::noir;
    nacelix::tableau_elements<nacelix::forme_pleine> t(modele);

    t.creer(3);
    // A new element is equal to the model in every field.
    EXPECT_EQ(t(3), modele);
    EXPECT_EQ(t.nombre(), 1);
    // nombre counts the created elements, not the highest index, so creating only 3 gives 1 and
    // index 2 stays absent.
    EXPECT_FALSE(t.existe(2));
    EXPECT_THROW(t.creer(3), std::logic_error);  // déjà créé
    EXPECT_THROW(t.creer(0), std::logic_error);  // le modèle n'est pas un élément
    EXPECT_THROW(t(2), std::logic_error);        // jamais créé
    EXPECT_THROW(t(-1), std::logic_error);

    // Un élément modifié n'altère pas le modèle des suivants.
    t(3).remplissage = nacelix::couleurs::jaune;
    t.creer(1);
    EXPECT_EQ(t(1).remplissage, nacelix::couleurs::noir);

    // detruire empties the table, which frees index 3 to be created again.
    t.detruire();
    EXPECT_EQ(t.nombre(), 0);
    EXPECT_FALSE(t.existe(3));
    EXPECT_NO_THROW(t.creer(3));
}

// Vérifie un dessin complet contre l'état : axes, échelle, 30 cercles,
// 58 segments du profil et 98 du fuseau, aux coordonnées que donnent les
// règles de dessin (axe ± distance × échelle, base − hauteur × échelle, arrondis au pair).
nacelix::ligne trait_visible(int x1, int y1, int x2, int y2) {
    // Every field except the endpoints and visibility keeps its default. Comparing whole lines
    // therefore also checks that the drawn segments keep default thickness and style.
    nacelix::ligne l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.visible = true;
    return l;
}

// Both axes are dotted vertical lines from y 250 to 6500, the profile axis at x 4800 and the gore
// axis at x 12480.
void verifier_dessin_complet(const graphisme& g) {
    const nacelix::etat_conception& e = g.etat;
    for (const auto& [axe, x] : {std::pair{&g.axe_profil, 4800}, std::pair{&g.axe_fuseau, 12480}}) {
        EXPECT_TRUE(axe->visible);
        EXPECT_TRUE(axe->pointillee);
        EXPECT_EQ(axe->x1, x);
        EXPECT_EQ(axe->x2, x);
        EXPECT_EQ(axe->y1, 250);
        EXPECT_EQ(axe->y2, 6500);
    }

    // Échelle d'un mètre : blocs de 50 cm (à une demi-unité près), posés sur la base.
    EXPECT_NEAR(e.echelle_profil * e.hauteur_ballon, 5830, 1e-9);
    // m is read from the drawn block rather than recomputed, because the level lines are spaced by
    // the rounded height. For example, a 100 cm balloon gives a scale of 58.3 and m = 2915.
    const double m = g.echelle_profil_4.hauteur;
    EXPECT_NEAR(m, 50 * e.echelle_profil, 0.5);
    EXPECT_EQ(g.echelle_niveau_0.y1, 6350);
    EXPECT_EQ(g.echelle_niveau_50.y1, 6350 - m);
    EXPECT_EQ(g.echelle_niveau_100.y1, 6350 - 2 * m);
    EXPECT_TRUE(g.echelle_profil_1.visible && g.echelle_profil_2.visible &&
                g.echelle_profil_3.visible && g.echelle_profil_4.visible);

    // 30 profile points give 29 segments per side, and 50 gore points give 49. dernier() equal to
    // 30 shows indices run from 1 to 30.
    ASSERT_EQ(g.cercle_profil.nombre(), 30);
    ASSERT_EQ(g.cercle_profil.dernier(), 30);
    ASSERT_EQ(g.ligne_profil.nombre(), 29);
    ASSERT_EQ(g.ligne_profil_symetrique.nombre(), 29);
    ASSERT_EQ(g.ligne_fuseau.nombre(), 49);
    ASSERT_EQ(g.ligne_fuseau_symetrique.nombre(), 49);

    // The point's radius is scaled out from axis 4800, and signe −1 gives the mirrored half.
    auto x_profil = [&](int i, int signe) {
        return nacelix::arrondi_16(4800 + signe * e.points_profil[i].rayon * e.echelle_profil);
    };
    auto y_profil = [&](int i) {
        return nacelix::arrondi_16(6350 - e.points_profil[i].hauteur * e.echelle_profil);
    };
    // Circles are checked by their centre, left edge plus half the width and top plus half the
    // height, so the size of the circle does not matter.
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const nacelix::forme_pleine& c = g.cercle_profil(i);
        EXPECT_TRUE(c.visible);
        EXPECT_EQ(c.gauche + c.largeur / 2, x_profil(i, 1));
        EXPECT_EQ(c.haut + c.hauteur / 2, y_profil(i));
    }
    // y 520 means 6350 − height × scale = 520, i.e. height × scale = 5830, so point 1 sits at the
    // full balloon height. Point 30, at height 0, lies on the baseline.
    EXPECT_EQ(y_profil(1), 520);
    EXPECT_EQ(y_profil(30), 6350);
    for (int j = 1; j <= 29; ++j) {
        SCOPED_TRACE("segment " + std::to_string(j));
        const nacelix::ligne droite =
            trait_visible(x_profil(j, 1), y_profil(j), x_profil(j + 1, 1), y_profil(j + 1));
        const nacelix::ligne miroir =
            trait_visible(x_profil(j, -1), y_profil(j), x_profil(j + 1, -1), y_profil(j + 1));
        EXPECT_EQ(g.ligne_profil(j), droite);
        EXPECT_EQ(g.ligne_profil_symetrique(j), miroir);
        // L'axe est pair : l'arrondi au pair garde les deux moitiés symétriques.
        EXPECT_EQ(g.ligne_profil(j).x1 + g.ligne_profil_symetrique(j).x1, 9600);
    }

    // The gore uses its own scale, each point's position along the gore and its half-width, around
    // axis 12480.
    auto x_fuseau = [&](int k, int signe) {
        return nacelix::arrondi_16(12480 +
                                   signe * e.points_fuseau[k].demi_largeur * e.echelle_fuseau);
    };
    auto y_fuseau = [&](int k) {
        return nacelix::arrondi_16(6350 - e.points_fuseau[k].position * e.echelle_fuseau);
    };
    for (int i = 1; i <= 49; ++i) {
        SCOPED_TRACE("segment du fuseau " + std::to_string(i));
        const nacelix::ligne droite =
            trait_visible(x_fuseau(i, 1), y_fuseau(i), x_fuseau(i + 1, 1), y_fuseau(i + 1));
        const nacelix::ligne miroir =
            trait_visible(x_fuseau(i, -1), y_fuseau(i), x_fuseau(i + 1, -1), y_fuseau(i + 1));
        EXPECT_EQ(g.ligne_fuseau(i), droite);
        EXPECT_EQ(g.ligne_fuseau_symetrique(i), miroir);
    }
    // The last gore segment ends on the baseline, so point 50 has position 0.
    EXPECT_EQ(g.ligne_fuseau(49).y2, 6350);
}

// dossier is declared before g, so the working folder is built before the graphisme and destroyed
// after it.
class OuvertureDessin : public testing::TestWithParam<int> {
  protected:
    nacelix::tests::dossier_travail dossier;
    graphisme g;
};

// The choice window is loaded first, then the design window, then the shape is opened.
// OuvrirSansFenetreDeChoixChargeeEchoue shows that skipping the first step throws.
TEST_P(OuvertureDessin, ChaqueFormeFournieEstDessineeEntiere) {
    g.choix_formes_Form_Load();
    g.Form_Load();
    const nacelix::ouverture o = g.Graphisme_Affich(static_cast<std::int16_t>(GetParam()));
    ASSERT_TRUE(o.ouverte) << o.message;
    EXPECT_EQ(o.message, "");
    verifier_dessin_complet(g);
}

// Range(0, 7) gives 0 to 6. 0 is named derniere_forme, 6 forme_par_defaut and 1 to 5 forme1 to
// forme5.
INSTANTIATE_TEST_SUITE_P(FormesFournies, OuvertureDessin, testing::Range(0, 7),
                         [](const auto& info) {
                             return info.param == 0   ? std::string("derniere_forme")
                                    : info.param == 6 ? std::string("forme_par_defaut")
                                                      : "forme" + std::to_string(info.param);
                         });

// Circle 12 is turned yellow before closing. Seeing it black after reopening shows the elements
// were destroyed and rebuilt, not reused.
TEST(CycleFenetreConception, FermerPuisRouvrirRecreeLesElements) {
    nacelix::tests::dossier_travail dossier;
    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(1).ouverte);
    g.cercle_profil(12).remplissage = nacelix::couleurs::jaune;

    ASSERT_TRUE(g.Form_Unload().reussi());
    // Closing sets both creation flags back to vrai, which is what makes the next opening recreate
    // the profile and gore elements.
    EXPECT_EQ(g.etat.creer_elements_profil, nacelix::vrai);
    EXPECT_EQ(g.etat.creer_elements_fuseau, nacelix::vrai);
    EXPECT_EQ(g.cercle_profil.nombre(), 0);
    EXPECT_EQ(g.ligne_fuseau.nombre(), 0);

    // La fenêtre de choix, seulement cachée, ne se recharge pas.
    g.Form_Load();
    ASSERT_NO_THROW(g.Graphisme_Affich(3));
    EXPECT_TRUE(g.conception_ouverte());
    verifier_dessin_complet(g);
    // Les cercles recréés viennent du modèle : noirs.
    EXPECT_EQ(g.cercle_profil(12).remplissage, nacelix::couleurs::noir);
}

// Reloading the choice window after the design window closed must not disturb the recreation, and
// opening with 0 still draws every element.
TEST(CycleFenetreConception, FenetreDeChoixRechargeeApresFermeture) {
    nacelix::tests::dossier_travail dossier;
    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(2).ouverte);
    ASSERT_TRUE(g.Form_Unload().reussi());
    // La fenêtre de choix fermée puis recréée repose les drapeaux : sans effet de plus.
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_NO_THROW(g.Graphisme_Affich(0));
    verifier_dessin_complet(g);
}

// With the window already open, loading forme5 redraws onto the existing elements. The height of
// 400 confirms that the file's values reached the state.
TEST(CycleFenetreConception, ChargerUneFormeFenetreOuverteNeCreeRien) {
    nacelix::tests::dossier_travail dossier;
    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(2).ouverte);
    nacelix::resultat r;
    ASSERT_NO_THROW(r = g.charger_forme(".\\FICHIERS\\forme5.nx"));
    ASSERT_TRUE(r) << r.erreur;
    verifier_dessin_complet(g);
    EXPECT_EQ(g.etat.hauteur_ballon, 400);
}

// Only Form_Load is called here, without choix_formes_Form_Load, and opening must throw
// std::logic_error.
TEST(CycleFenetreConception, OuvrirSansFenetreDeChoixChargeeEchoue) {
    nacelix::tests::dossier_travail dossier;
    graphisme g;
    g.Form_Load();
    EXPECT_THROW(g.Graphisme_Affich(1), std::logic_error);
}

}  // namespace
