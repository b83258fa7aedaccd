// Un mouvement de souris complet dans la vraie fenêtre de conception, sur la
// plate-forme hors écran : événement → modèle → widgets remis en accord →
// zone de dessin peinte dans une image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <memory>

#include "fenetres/fenetre_graphisme.h"
#include "fenetres/polices.h"
#include "fenetres/zone_dessin.h"
#include "graphisme/graphisme.h"

namespace {

using namespace nacelix;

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
    QImage image(zone->size(), QImage::Format_ARGB32_Premultiplied);
    int pas = 0;
    for (auto _ : etat) {
        envoyer(zone, QEvent::MouseMove, centre + QPointF(pas++ % 30, 0), Qt::NoButton);
        zone->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(mouvement_souris_fenetre)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::filesystem::current_path(NACELIX_DOSSIER_DONNEES);
    QApplication application(argc, argv);
    fenetres::installer_polices_de_substitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Mémoire résidente maximale, fenêtre de conception ouverte et peinte.
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);)
        if (ligne.rfind("VmHWM:", 0) == 0) std::cerr << "memoire_max_kio=" << std::stol(ligne.substr(6)) << "\n";
    return 0;
}
