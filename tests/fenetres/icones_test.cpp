// Icônes du verdict fournies : chacune tient un ballon en 32 × 32 et en
// 16 × 16, avec de la transparence, et les deux se distinguent.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QSet>

#include "commun/dossier_travail.h"

namespace nacelix::tests {
namespace {

std::vector<QImage> images(const char* nom) {
    const QString chemin = QString::fromStdString(
        (dossier_donnees_fournies() / "IMAGES" / "CURSEURS&ICONES" / nom).string());
    // The format check is non-fatal, so a file read under another format still has its frames
    // collected and checked below.
    QImageReader lecteur(chemin);
    EXPECT_EQ(lecteur.format(), "ico") << nom;
    std::vector<QImage> resultat;
    for (int i = 0; i < lecteur.imageCount(); ++i) {
        // jumpToImage is called before each read to select frame i of the .ico file.
        lecteur.jumpToImage(i);
        resultat.push_back(lecteur.read());
    }
    return resultat;
}

TEST(IconesDuVerdict, DeuxTaillesDansChaqueFichier) {
    for (const char* nom : {"oui.ico", "non.ico"}) {
        const std::vector<QImage> v = images(nom);
        // Frame 0 must be 32 × 32 and frame 1 must be 16 × 16, in that order.
        ASSERT_EQ(v.size(), 2u) << nom;
        EXPECT_EQ(v[0].size(), QSize(32, 32)) << nom;
        EXPECT_EQ(v[1].size(), QSize(16, 16)) << nom;
        for (const QImage& i : v) {
            EXPECT_TRUE(i.hasAlphaChannel()) << nom;
            // The top-left pixel must be fully transparent (alpha 0), which shows the icon is not
            // a filled square.
            EXPECT_EQ(qAlpha(i.pixel(0, 0)), 0) << nom << " : coin transparent";
        }
    }
    // Only the 32 × 32 frames are compared; differing pixels show that the two verdict icons can
    // be told apart.
    EXPECT_NE(images("oui.ico")[0], images("non.ico")[0]);
}

}  // namespace
}  // namespace nacelix::tests
