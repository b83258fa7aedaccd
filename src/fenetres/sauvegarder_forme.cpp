/*
 * Dialog that saves a shape. It sets up the shared file dialog with its filter, its default
 * extension and its layout in drawing units. On confirmation it asks the model to write the
 * current shape to the chosen path.
 */
#include "fenetres/sauvegarder_forme.h"

#include "graphisme/graphisme.h"

namespace nacelix::fenetres {

sauvegarder_forme::sauvegarder_forme(const nacelix::graphisme& modele)
    : dialogue_fichier("Sauvegarder une forme", "*.nx", ".nx",
                       {5175, 3795, QRect(0, 0, 3015, 2565), QRect(3120, 0, 1935, 2625),
                        QRect(120, 2640, 495, 255), QRect(600, 2640, 4095, 285),
                        QRect(120, 3120, 2175, 495), QRect(2520, 3120, 2295, 495)}),
      modele_(modele) {
    setObjectName("sauvegarder_forme");
    // Tab focus starts on Cancel, then goes to OK and the lists, and ends on the name field.
    ordre_tabulation({cancel_, ok_, file_, directory_, nom_});
}

nacelix::resultat sauvegarder_forme::executer(const QString& chemin) {
    // The path is passed to the model as a UTF-8 std::string.
    return modele_.sauvegarder_forme(chemin.toStdString());
}

}  // namespace nacelix::fenetres
