/*
 * Specialises the shared file dialog for loading *.nx shapes. executer passes the chosen path to
 * the model, compte_rendu builds the status message, and apres_execution, from the header, emits
 * forme_chargee. The rectangles passed to dialogue_fichier place the dialog's parts.
 */
#include "fenetres/charger_forme.h"

#include <QFileInfo>

#include "graphisme/graphisme.h"

namespace nacelix::fenetres {

charger_forme::charger_forme(nacelix::graphisme& modele)
    : dialogue_fichier(
          "Charger une forme", "*.nx", QString(),
          {5280, 3495, QRect(120, 120, 3015, 2565), QRect(3240, 120, 1935, 2625), QRect(), QRect(),
           QRect(240, 2880, 2175, 495), QRect(2640, 2880, 2295, 495)}),
      modele_(modele) {
    setObjectName("charger_forme");
    // The tab order runs through the four controls the base dialog provides.
    ordre_tabulation({directory_, file_, ok_, cancel_});
}

nacelix::resultat charger_forme::executer(const QString& chemin) {
    // Le fichier est vérifié en entier avant que la conception ne change.
    return modele_.charger_forme(chemin.toStdString());
}

QString charger_forme::compte_rendu(const QString& chemin) const {
    // Only the file name, without its folder, appears in the message.
    return QString("Forme chargée : « %1 ».").arg(QFileInfo(chemin).fileName());
}

}  // namespace nacelix::fenetres
