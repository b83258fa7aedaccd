// Propriétés : quelle que soit la suite d'événements ou de saisies, une
// conception ouverte garde ses règles (hauteur et champs dans leurs limites,
// profil valide, verrous fidèles aux cases, dessins conformes), annuler puis
// rétablir la rend exactement, et annuler ou rétablir ne mène qu'à une
// conception déjà vue. Les suites sont tirées d'un générateur à graine fixe :
// un échec se rejoue à l'identique.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "commun/evenements.h"
#include "commun/invariants.h"
#include "conception_ouverte.h"

namespace nacelix::tests {
namespace {

std::vector<std::uint8_t> octets_au_hasard(std::mt19937& tirage, std::size_t n) {
    std::vector<std::uint8_t> octets(n);
    std::uniform_int_distribution<int> loi(0, 255);
    for (auto& o : octets) o = static_cast<std::uint8_t>(loi(tirage));
    return octets;
}

using applicateur = const char* (*)(graphisme&, lecteur_octets&);

struct cas_propriete {
    const char* nom;
    applicateur appliquer;
    std::uint32_t graine;
};

class Proprietes : public ::testing::TestWithParam<cas_propriete> {};

TEST_P(Proprietes, LesReglesTiennentApresChaqueEvenement) {
    std::mt19937 tirage(GetParam().graine);
    for (int suite = 0; suite < 40; ++suite) {
        conception_ouverte c{numero_forme{static_cast<std::int16_t>(1 + suite % 5)}};
        ASSERT_TRUE(c.issue.ouverte);
        const auto octets = octets_au_hasard(tirage, 400);
        lecteur_octets l(octets.data(), octets.size());
        // Chaque conception vue : annuler ou rétablir n'en invente jamais d'autre.
        std::vector<instantane_edition> vues = {c.g.capturer()};
        for (int pas = 0; !l.vide(); ++pas) {
            const char* evenement = GetParam().appliquer(c.g, l);
            ASSERT_EQ(verifier_conception(c.g), "")
                << "suite " << suite << ", pas " << pas << " : " << evenement;
            ASSERT_EQ(verifier_historique(c.g), "")
                << "suite " << suite << ", pas " << pas << " : " << evenement;
            const instantane_edition presente = c.g.capturer();
            if (evenement == evenement_annuler || evenement == evenement_retablir) {
                ASSERT_TRUE(std::find(vues.begin(), vues.end(), presente) != vues.end())
                    << "suite " << suite << ", pas " << pas << " : " << evenement
                    << " donne une conception jamais vue";
            }
            vues.push_back(presente);
            // Une action pendant qu'un point est porté le lâche d'abord : la
            // conception au point lâché est vue aussi, le temps de l'action.
            if (const int s = presente.etat.point_selectionne; s != 0) {
                instantane_edition lache = presente;
                lache.etat.point_selectionne = 0;
                lache.cercle_profil(s).remplissage = couleurs::noir;
                vues.push_back(std::move(lache));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Suites, Proprietes,
                         ::testing::Values(cas_propriete{"evenements", appliquer_evenement, 2026},
                                           cas_propriete{"saisies", appliquer_saisie, 1783}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix::tests
