/*
 * Runs the Qt program. It creates the application, installs the style, icon, substitute fonts and
 * Qt's French translations, and then either shows the fatal error and returns 1, or starts
 * navigation and enters the event loop. Warnings are joined and shown in a non-blocking box over
 * the welcome window once the loop is running.
 */
#include "fenetres/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include "fenetres/accueil.h"
#include "fenetres/images.h"
#include "fenetres/mesure_demarrage.h"
#include "fenetres/navigation.h"
#include "fenetres/polices.h"
#include "fenetres/style.h"

namespace nacelix::fenetres {

int lancer_application(int argc, char** argv, const std::string& erreur_fatale,
                       const std::vector<std::string>& avertissements) {
    // The application is declared first, so the translator and the navigation declared after it
    // are destroyed before it.
    QApplication application(argc, argv);
    QApplication::setApplicationName("Nacelix");
    installer_style_fenetres();
    QApplication::setWindowIcon(icone_fenetre());
    installer_polices_de_substitution();
    // Les textes de Qt lui-même (menus des champs, raccourcis « Ctrl+Maj+Z ») en
    // français, quand les traductions de Qt sont installées.
    QTranslator traduction_qt;
    // QTranslator looks for qtbase_fr_FR and its shorter French variants in Qt's translation
    // folder. If none is found, load returns false and Qt's texts stay in English.
    if (traduction_qt.load(QLocale(QLocale::French, QLocale::France), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction_qt);
    // The fatal error is checked after the translations are installed, so the box's buttons are
    // already in French. The return comes before navigation starts, so no window is created.
    if (!erreur_fatale.empty()) {
        QMessageBox::critical(nullptr, "Nacelix", QString::fromStdString(erreur_fatale));
        return 1;
    }

    // Le programme démarre sur l'accueil ; « Quitter », ou plus aucune fenêtre
    // visible, le termine.
    navigation fenetres;
    // The connection is queued: quit runs only once control is back in the event loop, after the
    // slot that asked for the end has returned.
    QObject::connect(&fenetres, &navigation::fin_demandee, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    fenetres.demarrer();
    if (!avertissements.empty()) {
        QString texte;
        for (const std::string& a : avertissements)
            texte += (texte.isEmpty() ? "" : "\n") + QString::fromStdString(a);
        auto* boite = new QMessageBox(QMessageBox::Warning, "Nacelix", texte, QMessageBox::Ok,
                                      fenetres.fenetre_accueil());
        boite->setAttribute(Qt::WA_DeleteOnClose);
        // open() is window-modal and does not block. Deferring it to the first loop turn lets the
        // welcome window show first, and WA_DeleteOnClose frees the box once it is closed.
        QTimer::singleShot(0, boite, [boite] { boite->open(); });
    }
    if (mesure_demarrage_demandee()) mesurer_demarrage(fenetres.fenetre_accueil());
    return application.exec();
}

}  // namespace nacelix::fenetres
