#include "fenetres/application.h"

#include <QApplication>
#include <QMessageBox>

namespace nacelix::fenetres {

int lancer_application(int argc, char** argv) {
    QApplication application(argc, argv);
    QMessageBox::information(nullptr, "Nacelix",
                             "Les fenêtres de Nacelix arrivent bientôt.\n"
                             "En attendant : nacelix --rapport FICHIERS/forme1.nx");
    return 0;
}

}  // namespace nacelix::fenetres
