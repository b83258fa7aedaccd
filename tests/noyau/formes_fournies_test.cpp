// Formes livrées avec le programme : elles se lisent et ressemblent aux
// vignettes de la fenêtre de choix des formes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "commun/dossier_travail.h"
#include "profil/forme.h"
#include "profils_types.h"

namespace nacelix {
namespace {

struct forme_fournie {
    std::string nom;
    double largeur_sur_hauteur;  // largeur totale / hauteur ; 0 : non imposé
};
void PrintTo(const forme_fournie& c, std::ostream* os) {
    *os << c.nom;
}

class FormeFournie : public testing::TestWithParam<forme_fournie> {
  protected:
    tests::dossier_travail dossier;
};

TEST_P(FormeFournie, SeLitEtARaisonnableAllure) {
    const forme_fournie& f = GetParam();
    etat_conception e = tests::etat_ouvert();
    const resultat r = lire_forme(e, ".\\FICHIERS\\" + f.nom + ".nx");
    ASSERT_TRUE(r) << r.erreur;

    EXPECT_GE(e.hauteur_ballon, 150);
    EXPECT_LE(e.hauteur_ballon, 400);
    // Calotte fermée sur l'axe au sommet, bouche ouverte à la base.
    EXPECT_EQ(e.points_profil[1].rayon, 0);
    EXPECT_GT(e.points_profil[30].rayon, 0);

    if (f.largeur_sur_hauteur > 0) {
        int rayon_max = 0;
        for (const point_profil& p : e.points_profil) rayon_max = std::max<int>(rayon_max, p.rayon);
        EXPECT_NEAR(2.0 * rayon_max / e.hauteur_ballon, f.largeur_sur_hauteur, 0.03);
    }
}

INSTANTIATE_TEST_SUITE_P(Livrees, FormeFournie,
                         testing::Values(forme_fournie{"forme1", 0.74},
                                         forme_fournie{"forme2", 0.75},
                                         forme_fournie{"forme3", 0.87},
                                         forme_fournie{"forme4", 1.14},
                                         forme_fournie{"forme5", 0.53},
                                         forme_fournie{"formedefaut", 0}, forme_fournie{"tmp", 0}),
                         [](const auto& info) { return info.param.nom; });

}  // namespace
}  // namespace nacelix
