// Propriétés : quelle que soit la suite d'événements ou de saisies, une
// conception ouverte garde ses règles (hauteur et champs dans leurs limites,
// profil valide, verrous fidèles aux cases, dessins conformes). Les suites
// sont tirées d'un générateur à graine fixe : un échec se rejoue à l'identique.
#include <gtest/gtest.h>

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
        for (int pas = 0; !l.vide(); ++pas) {
            const char* evenement = GetParam().appliquer(c.g, l);
            const std::string faute = verifier_conception(c.g);
            ASSERT_EQ(faute, "") << "suite " << suite << ", pas " << pas << " : " << evenement;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Suites, Proprietes,
                         ::testing::Values(cas_propriete{"evenements", appliquer_evenement, 2026},
                                           cas_propriete{"saisies", appliquer_saisie, 1783}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix::tests
