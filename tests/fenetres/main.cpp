// Les tests des fenêtres tournent sans écran : plate-forme Qt hors écran,
// sauf si QT_QPA_PLATFORM en désigne une autre (pour regarder les tests).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "fenetres/garde_boites.h"
#include "fenetres/polices.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    nacelix::fenetres::installer_polices_de_substitution();
    // Les réglages retenus par les fenêtres restent dans un dossier jetable :
    // ni ceux de l'utilisateur, ni ceux d'un lancement précédent des tests.
    QTemporaryDir reglages;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, reglages.path());
    // Une boîte modale oubliée fait échouer le test au lieu de le bloquer.
    nacelix::tests::garde_boites garde;
    return RUN_ALL_TESTS();
}
