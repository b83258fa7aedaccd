// Fenêtre « A propos de Nacelix » : un paragraphe sur le programme et le logo.
#pragma once

#include <QWidget>

namespace nacelix::fenetres {

class apropos : public QWidget {
    Q_OBJECT
  public:
    explicit apropos(QWidget* parent = nullptr);
};

}  // namespace nacelix::fenetres
