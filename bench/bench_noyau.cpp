// Coût des chemins interactifs du noyau : un recalcul complet (ce que coûte
// chaque mouvement de souris pendant qu'un point est porté), l'ouverture
// d'une conception, la construction du rapport.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "graphisme/graphisme.h"

namespace {

using nacelix::graphisme;

// Les chemins du programme sont relatifs au dossier de travail.
void se_placer_dans_les_donnees() {
    static const bool fait = [] {
        std::filesystem::current_path(NACELIX_DOSSIER_DONNEES);
        return true;
    }();
    (void)fait;
}

void ouvrir(graphisme& g, std::int16_t forme) {
    g.choix_formes_Form_Load();
    g.Form_Load();
    g.Graphisme_Affich(forme);
}

// Recalcul complet : volume, surface, masse, verdict, longueur, contour du
// fuseau, ses 98 segments et ses deux champs.
void recalcul_complet(benchmark::State& etat) {
    se_placer_dans_les_donnees();
    graphisme g;
    ouvrir(g, 2);
    for (auto _ : etat) {
        g.calculer_tout();
        benchmark::DoNotOptimize(g.etat.points_fuseau);
    }
}
BENCHMARK(recalcul_complet);

// Un mouvement de souris pendant qu'un point est porté : déplacement du point
// et de ses segments, puis recalcul complet.
void mouvement_point_porte(benchmark::State& etat) {
    se_placer_dans_les_donnees();
    graphisme g;
    ouvrir(g, 2);
    const auto& c = g.cercle_profil(12);
    const double x = c.gauche + c.largeur / 2, y = c.haut + c.hauteur / 2;
    g.Form_MouseDown(1, 0, x, y);
    g.Form_Click();
    int pas = 0;
    for (auto _ : etat) {
        g.Form_MouseMove(0, 0, x + (pas++ % 40), y);
        benchmark::DoNotOptimize(g.etat.volume_enveloppe);
    }
}
BENCHMARK(mouvement_point_porte);

// Ouverture d'une conception : lecture du fichier, dessins, valeurs par
// défaut, affichage de la hauteur, recalculs.
void ouverture_conception(benchmark::State& etat) {
    se_placer_dans_les_donnees();
    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    for (auto _ : etat) {
        g.Graphisme_Affich(3);
        benchmark::DoNotOptimize(g.etat.volume_enveloppe);
    }
}
BENCHMARK(ouverture_conception)->Unit(benchmark::kMicrosecond);

void construction_rapport(benchmark::State& etat) {
    se_placer_dans_les_donnees();
    graphisme g;
    ouvrir(g, 4);
    for (auto _ : etat) benchmark::DoNotOptimize(g.rapport());
}
BENCHMARK(construction_rapport)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
