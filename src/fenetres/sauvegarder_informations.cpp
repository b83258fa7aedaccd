/*
 * Dialog that saves the report. It uses the same layout as the shape dialog except for a height of
 * 3750 units and a reversed tab order. On confirmation it writes the text of the report window
 * that owns it.
 */
#include "fenetres/sauvegarder_informations.h"

#include "fenetres/informations.h"

namespace nacelix::fenetres {

sauvegarder_informations::sauvegarder_informations()
    : dialogue_fichier("Sauvegarde des informations", "*.infnx", ".infnx",
                       {5175, 3750, QRect(0, 0, 3015, 2565), QRect(3120, 0, 1935, 2625),
                        QRect(120, 2640, 495, 255), QRect(600, 2640, 4095, 285),
                        QRect(120, 3120, 2175, 495), QRect(2520, 3120, 2295, 495)}) {
    setObjectName("sauvegarder_informations");
    // Tab focus starts on the name field and ends on Cancel.
    ordre_tabulation({nom_, directory_, file_, ok_, cancel_});
}

nacelix::resultat sauvegarder_informations::executer(const QString& chemin) {
    // Le propriétaire est la fenêtre du rapport : c'est son texte qui s'enregistre.
    const auto* rapport = qobject_cast<const informations*>(proprietaire());
    // When the owner is not an informations window, an error resultat is returned with that
    // message and no file is written.
    if (!rapport) return {"La fenêtre du rapport est fermée : rien à enregistrer."};
    return rapport->SaveToFile(chemin);
}

}  // namespace nacelix::fenetres
