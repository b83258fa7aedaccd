/*
 * Smoke test: a freshly built graphisme starts with hauteur showing "1".
 */
#include <gtest/gtest.h>

#include "graphisme/graphisme.h"

TEST(Fumee, FenetreNeuve) {
    nacelix::graphisme g;
    EXPECT_EQ(g.hauteur.texte(), "1");
}
