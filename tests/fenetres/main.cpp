// Les tests des fenêtres tournent sans écran : plate-forme Qt hors écran,
// sauf si QT_QPA_PLATFORM en désigne une autre (pour regarder les tests).
#include <gtest/gtest.h>

#include <QApplication>

#include "fenetres/polices.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    nacelix::fenetres::installer_polices_de_substitution();
    return RUN_ALL_TESTS();
}
