// Une boîte modale que personne n'attend (un test qui ne la prévoit pas, un
// exec() qui bloquerait la suite) est fermée au bout de quelques secondes de
// boucle d'événements, et le test en cours échoue en la nommant : la suite
// échoue, elle ne reste pas bloquée. Les tests qui attendent une boîte y
// répondent eux-mêmes avant (capteur_boites, repondeur, boite_de).
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace nacelix::tests {

class garde_boites {
  public:
    // La boîte est fermée après `tours` coups de 100 ms où elle reste ouverte.
    explicit garde_boites(int tours = 20);

  private:
    void surveiller();

    QTimer minuterie_;
    QPointer<QWidget> vue_;
    int tours_vus_ = 0;
    int tours_max_;
};

}  // namespace nacelix::tests
