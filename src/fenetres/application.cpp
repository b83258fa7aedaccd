#include "fenetres/application.h"

#include <QApplication>

#include "fenetres/accueil.h"
#include "fenetres/images.h"
#include "fenetres/mesure_demarrage.h"
#include "fenetres/navigation.h"
#include "fenetres/polices.h"

namespace nacelix::fenetres {

int lancer_application(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Nacelix");
    QApplication::setWindowIcon(icone_fenetre());
    installer_polices_de_substitution();

    // Le programme démarre sur l'accueil ; « Quitter », ou plus aucune fenêtre
    // visible, le termine.
    navigation fenetres;
    QObject::connect(&fenetres, &navigation::fin_demandee, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    fenetres.demarrer();
    if (mesure_demarrage_demandee()) mesurer_demarrage(fenetres.fenetre_accueil());
    return application.exec();
}

}  // namespace nacelix::fenetres
