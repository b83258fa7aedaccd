// Style des fenêtres : celui de Qt, l'icône du bouton d'extension des barres
// de menus n'étant lue qu'à sa première utilisation.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nacelix::tests
