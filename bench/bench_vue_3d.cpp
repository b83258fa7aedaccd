// Une image de la vue 3D du ballon (projection, tri, peinture QPainter) à
// 32 fuseaux × 40 panneaux, 800 × 800 pixels, le ballon tournant d'une image
// à l'autre : temps processeur médian d'une image face au budget de 16 ms
// (une image par rafraîchissement à 60 Hz). Un seul passage, rapport imprimé.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <ctime>
#include <iostream>
#include <vector>

#include "couleurs/ballon_3d.h"
#include "couleurs/coutures.h"
#include "fenetres/vue_ballon_3d.h"
#include "profil/forme.h"

namespace {

double temps_processeur_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    using namespace nacelix;
    etat_conception etat;
    etat.cadre_profil = {6350, 520, 5830};
    const std::string forme = std::string(NACELIX_DOSSIER_DONNEES) + "/FICHIERS/forme3.nx";
    if (!lire_forme(etat, forme)) {
        std::cerr << "forme3.nx illisible\n";
        return 1;
    }
    constexpr int fuseaux = 32, panneaux = 40;
    habillage h = habillage_par_defaut(fuseaux);
    h.coutures = coutures_panneaux_egaux(panneaux, longueur_meridien(etat.points_profil)).coutures;
    adapter_pieces(h, fuseaux);
    appliquer_motif(h, motif::spirale, {1, 0, 3});
    ballon_3d ballon;
    ballon.construire(etat.points_profil, fuseaux, h);

    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    std::vector<facette> facettes;
    std::vector<double> temps;
    for (int i = 0; i < 60; ++i) {
        const double t0 = temps_processeur_ms();
        ballon.projeter({20.0 + 6 * i, 12, 1}, 800, 800, facettes);
        image.fill(QColor(236, 240, 245));
        QPainter p(&image);
        fenetres::peindre_facettes(p, facettes);
        p.end();
        temps.push_back(temps_processeur_ms() - t0);
    }
    std::ranges::sort(temps);
    const double mediane = temps[temps.size() / 2];
    std::cout << "facettes=" << ballon.nombre_facettes() << "\n"
              << "facettes_peintes=" << facettes.size() << "\n"
              << "image_3d_ms=" << mediane << "\n"
              << "rapport_image_3d=" << mediane / 16 << "\n";
    return 0;
}
