// Un mouvement de souris complet dans la vraie fenêtre de conception, sur la
// plate-forme hors écran : événement → modèle → widgets remis en accord →
// fenêtre repeinte (fond, zone de dessin, contrôles touchés) dans sa mémoire
// d'affichage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "fenetres/fenetre_graphisme.h"
#include "fenetres/polices.h"
#include "fenetres/zone_dessin.h"
#include "graphisme/graphisme.h"

namespace {

using namespace nacelix;

// Compte les peintures de la zone : un banc qui ne peindrait rien ne mesure rien.
struct compteur_peintures : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

void envoyer(QWidget* cible, QEvent::Type type, QPointF position, Qt::MouseButton bouton) {
    const Qt::MouseButtons boutons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
    QMouseEvent e(type, position, cible->mapToGlobal(position), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(cible, &e);
}

void mouvement_souris_fenetre(benchmark::State& etat) {
    graphisme modele;
    modele.choix_formes_Form_Load();
    fenetres::fenetre_graphisme fenetre(modele);
    fenetre.ouvrir_conception(2);
    auto* zone = fenetre.findChild<fenetres::zone_dessin*>();
    // Prendre le point 12 par un clic sur son cercle.
    const auto& c = modele.cercle_profil(12);
    const QPointF centre((c.gauche + c.largeur / 2) / fenetres::unites_par_pixel,
                         (c.haut + c.hauteur / 2) / fenetres::unites_par_pixel);
    envoyer(zone, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    envoyer(zone, QEvent::MouseButtonRelease, centre, Qt::LeftButton);
    if (modele.etat.point_selectionne != 12) etat.SkipWithError("point non pris");
    // Une fenêtre exposée : ses mises à jour se peignent dans sa mémoire d'affichage.
    for (int i = 0; i < 100 && !(fenetre.windowHandle() && fenetre.windowHandle()->isExposed());
         ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    compteur_peintures cp;
    zone->installEventFilter(&cp);
    int pas = 0;
    for (auto _ : etat) {
        envoyer(zone, QEvent::MouseMove, centre + QPointF(1 + pas++ % 30, 0), Qt::NoButton);
        // La demande de mise à jour que le mouvement a postée : la fenêtre
        // repeint alors la bande changée dans sa mémoire d'affichage, comme à l'écran.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    // Chaque mouvement déplace le point d'un pixel : chacun a dû repeindre.
    if (cp.n < static_cast<int>(etat.iterations()))
        etat.SkipWithError("la fenêtre n'a pas été repeinte");
}
BENCHMARK(mouvement_souris_fenetre)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Une copie des données fournies : la fenêtre écrit dans son dossier de
    // travail (liste des matériaux, dernière forme).
    namespace fs = std::filesystem;
    const fs::path travail =
        fs::temp_directory_path() / ("nacelix-banc-" + std::to_string(getpid()));
    fs::copy(NACELIX_DOSSIER_DONNEES, travail, fs::copy_options::recursive);
    fs::current_path(travail);
    QApplication application(argc, argv);
    fenetres::installer_polices_de_substitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Mémoire résidente maximale, fenêtre de conception ouverte et peinte.
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);)
        if (ligne.rfind("VmHWM:", 0) == 0)
            std::cerr << "memoire_max_kio=" << std::stol(ligne.substr(6)) << "\n";
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(travail);
    return 0;
}
