// Aide courte intégrée : F1 ouvre le guide de l'utilisateur (fenetres/guide.h) ;
// sans guide installé, le fichier d'aide .\AIDE\AideNacelix.chm avec le
// lecteur du bureau quand il existe (fenêtre de conception), sinon cette courte
// aide en français, dans une petite fenêtre.
#pragma once

#include <QWidget>

namespace nacelix::fenetres {

inline constexpr const char* chemin_fichier_aide = ".\\AIDE\\AideNacelix.chm";

class fenetre_aide : public QWidget {
    Q_OBJECT
  public:
    explicit fenetre_aide(QWidget* parent = nullptr);
};

// Texte de l'aide courte (HTML simple).
QString texte_aide();

}  // namespace nacelix::fenetres
