// Style des fenêtres : celui de Qt, l'icône du bouton d'extension des barres
// de menus n'étant lue qu'à sa première utilisation.
#include <gtest/gtest.h>

#include <QCommonStyle>
#include <QImage>
#include <QStyleFactory>
#include <memory>

#include "fenetres/style.h"

namespace nacelix::tests {
namespace {

TEST(Style, LesIconesDExtensionSontCellesDuStyleDeBase) {
    const fenetres::style_fenetres style(QStyleFactory::create("Fusion"));
    const std::unique_ptr<QStyle> base(QStyleFactory::create("Fusion"));
    for (const auto icone :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogOkButton}) {
        const QIcon differee = style.standardIcon(icone);
        const QIcon attendue = base->standardIcon(icone);
        EXPECT_FALSE(differee.isNull()) << icone;
        EXPECT_EQ(differee.availableSizes(), attendue.availableSizes()) << icone;
        for (const int cote : {8, 16, 32})
            EXPECT_EQ(differee.pixmap(cote, cote).toImage(), attendue.pixmap(cote, cote).toImage())
                << icone << " " << cote;
    }
}

// L'icône des textes de menus pré-mesurés ne va qu'au style des fenêtres posé
// sur un style de Qt qui écrit alors le texte ; sur tout autre, la barre de
// menus mesure et montre ses textes comme d'habitude.
TEST(Style, LIconeDesTextesDeMenusNeVaQuAuxStylesQuiEcriventLeTexte) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    EXPECT_FALSE(fenetres::accepte_icone_texte_de_menu(fusion.get()));
    EXPECT_FALSE(fenetres::accepte_icone_texte_de_menu(nullptr));
    for (const char* base : {"Fusion", "Windows"}) {
        const fenetres::style_fenetres style(QStyleFactory::create(base));
        EXPECT_TRUE(fenetres::accepte_icone_texte_de_menu(&style)) << base;
    }
    const fenetres::style_fenetres commun(new QCommonStyle);
    EXPECT_FALSE(fenetres::accepte_icone_texte_de_menu(&commun));
}

}  // namespace
}  // namespace nacelix::tests
