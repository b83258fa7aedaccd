// Référence du démarrage : une fenêtre Qt Widgets nue, de la taille de
// l'accueil (zone cliente de 816 × 671 pixels et sa barre de menus), qui se
// termine à sa première peinture, comme nacelix avec NACELIX_MESURER_DEMARRAGE.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class fenetre_nue : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        if (vue_) return;
        vue_ = true;
        // Un minuteur nul part après la fin de cette peinture.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }

  private:
    bool vue_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    fenetre_nue fenetre;
    fenetre.resize(816, 671 + 21);
    fenetre.show();
    return application.exec();
}
