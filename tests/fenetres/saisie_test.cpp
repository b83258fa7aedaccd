// Saisie dans les champs de la fenêtre : chaque frappe passe par le modèle,
// et le champ montre aussitôt le texte nettoyé et borné, sa couleur de fond
// et le curseur là où le gestionnaire l'a laissé.

#include "fenetres/fenetre_ouverte.h"

namespace nacelix::tests {
namespace {

const QColor blanc(255, 255, 255), rouge(255, 0, 0), cyan_clair(192, 255, 255);

struct cas_saisie {
    const char* nom;
    const char* champ;
    const char* verrou_a_ouvrir;  // nullptr : champ déjà modifiable
    const char* touches;
    bool collage;  // le texte est collé d'un coup au lieu d'être tapé
    const char* texte_attendu;
    int curseur_attendu;
    QColor fond_attendu;                // invalide : pas vérifié
    const char* autre_champ = nullptr;  // champ qui suit celui-ci
    const char* autre_texte = nullptr;
};

std::ostream& operator<<(std::ostream& o, const cas_saisie& c) {
    return o << c.nom;
}

class Saisie : public FenetreOuverte, public ::testing::WithParamInterface<cas_saisie> {};

TEST_P(Saisie, LeChampMontreLeTexteDuModele) {
    const cas_saisie& c = GetParam();
    if (c.verrou_a_ouvrir) cliquer(controle<QCheckBox>(c.verrou_a_ouvrir));
    QLineEdit* w = champ(c.champ);
    ASSERT_TRUE(w->isEnabled());
    if (c.collage) {
        coller(w, c.touches);
    } else {
        taper(w, c.touches);
    }
    EXPECT_EQ(w->text(), c.texte_attendu);
    EXPECT_EQ(w->cursorPosition(), c.curseur_attendu);
    if (c.fond_attendu.isValid()) {
        EXPECT_EQ(w->palette().color(QPalette::Base), c.fond_attendu);
    }
    if (c.autre_champ) {
        EXPECT_EQ(champ(c.autre_champ)->text(), c.autre_texte);
    }
    // La vue et le modèle disent la même chose, partout.
    verifier_accord();
}

// Positions du curseur : là où l'on tapait, en fin de texte ici, même quand
// le gestionnaire retire un caractère, réécrit ou borne le texte.
const cas_saisie cas[] = {
    {"hauteur_lettre", "hauteur", nullptr, "4x", false, "4", 1, {}},
    {"hauteur_point", "hauteur", nullptr, "2.5", false, "2,5", 3, {}},
    {"hauteur_moins", "hauteur", nullptr, "-4", false, "4", 1, {}},
    {"hauteur_limite", "hauteur", nullptr, "12", false, "10", 2, {}},
    {"toile_point", "densite_surf", "verrou_densite_toile", "12.5", false, "12,5", 4, blanc},
    {"toile_lettre", "densite_surf", "verrou_densite_toile", "7z", false, "7", 1, blanc},
    {"toile_moins", "densite_surf", "verrou_densite_toile", "-3", false, "0", 1, blanc},
    {"toile_limite", "densite_surf", "verrou_densite_toile", "20000", false, "10000", 5, blanc},
    {"toile_collage", "densite_surf", "verrou_densite_toile", "12.5 g", true, "12,5", 4, blanc},
    {"air_int_moins_seul", "temp_int", "verrou_int", "-", false, "-", 1, blanc},
    // Densité de l'air à -5 °C, au millième.
    {"air_int_moins", "temp_int", "verrou_int", "-5", false, "-5", 2, cyan_clair, "densite_int_vol",
     "1,316"},
    {"air_int_limite_basse", "temp_int", "verrou_int", "-80", false, "-60", 3, cyan_clair},
    {"air_ext_limite_haute", "temp_ext", "verrou_ext", "250", false, "200", 3, blanc},
    {"air_ext_lettre", "temp_ext", "verrou_ext", "1e5", false, "15", 2, blanc},
    {"charge_moins", "charge_utile", nullptr, "-3", false, "-3", 2, rouge},
    {"charge_lettre", "charge_utile", nullptr, "7a", false, "7", 1, blanc},
    {"fuseaux_limite", "nbr_fuseaux", nullptr, "40", false, "32", 2, {}},
    {"fuseaux_moins", "nbr_fuseaux", nullptr, "-5", false, "5", 1, {}},
    {"fuseaux_zero", "nbr_fuseaux", nullptr, "0", false, "1", 1, {}},
    {"fuseaux_lettre", "nbr_fuseaux", nullptr, "9k", false, "9", 1, {}},
    // Une lettre refusée entre deux chiffres : la frappe suivante va après le 1.
    {"fuseaux_lettre_entre_deux_chiffres", "nbr_fuseaux", nullptr, "1a2", false, "12", 2, {}},
    // La virgule tapée disparaît aussitôt : « 2,5 » tapé donne 25.
    {"fuseaux_virgule_tapee", "nbr_fuseaux", nullptr, "2,5", false, "25", 2, {}},
    {"fuseaux_collage_moitie_paire", "nbr_fuseaux", nullptr, "2.5", true, "2", 1, {}},
    {"fuseaux_collage_moitie_impaire", "nbr_fuseaux", nullptr, "3.5", true, "4", 1, {}},
};

INSTANTIATE_TEST_SUITE_P(Champs, Saisie, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix::tests
