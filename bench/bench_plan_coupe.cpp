// Plan de coupe des formes fournies à 8, 12 et 16 fuseaux sur une laize de
// 150 cm, couture de 10 mm : longueur de tissu rapportée à la borne d'aire
// (aucun plan ne fait mieux) et au plan en couloirs, et temps de calcul
// (temps processeur, médiane de 5 calculs). Imprime un tableau, puis une ligne
// « synthese moyenne=… pire=… couloirs=… temps_ms=… » lue par mesurer.sh.
//
// Quand le fuseau est plus large que la moitié de la laize, une seconde borne
// est plus forte : deux fuseaux côte à côte ont leurs axes à au plus
// laize − largeur l'un de l'autre, donc là où un fuseau est plus large que
// laize − largeur, aucun autre ne peut être à sa hauteur. Ces parties larges
// se suivent sur le rouleau sans se chevaucher, et chaque bout du rouleau
// porte au moins la plus courte des deux extrémités étroites d'un fuseau.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "commun/fuseau_plan.h"

namespace {

namespace pc = nacelix::plan_coupe;

// Temps processeur du fil courant, en ms : la machine de mesure est partagée,
// le temps écoulé compterait aussi l'attente des autres programmes.
double temps_processeur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Largeur du polygone à l'ordonnée y (0 si la ligne ne le coupe pas).
double largeur_a(const pc::polygone& p, double y) {
    double x0 = 1e300, x1 = -1e300;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const pc::point a = p[j], b = p[i];
        if ((a.y > y) == (b.y > y)) continue;
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        x0 = std::min(x0, x), x1 = std::max(x1, x);
    }
    return x1 > x0 ? x1 - x0 : 0;
}

// Borne des parties larges (mm), ou 0 si le fuseau tient deux fois dans la laize.
double borne_largeurs(const pc::plan& p, double laize) {
    const pc::boite b = pc::boite_de(p.piece);
    const double limite = laize - b.largeur();
    if (b.largeur() <= laize / 2) return 0;
    constexpr double pas = 0.1;  // mm
    double large = 0, premier = -1, dernier = -1;
    for (double y = b.y0 + pas / 2; y < b.y1; y += pas)
        if (largeur_a(p.piece, y) > limite) {
            large += pas;
            if (premier < 0) premier = y - pas / 2;
            dernier = y + pas / 2;
        }
    const double bout = std::min(premier - b.y0, b.y1 - dernier);
    return p.nombre_pieces * large + 2 * bout;
}

}  // namespace

int main() {
    const std::filesystem::path dossier =
        std::filesystem::path(NACELIX_DOSSIER_DONNEES) / "FICHIERS";
    double somme = 0, pire = 0, pire_couloirs = 0, pire_temps = 0;
    int cas = 0;
    std::printf(
        "| Forme | Fuseaux | Tissu (m) | ÷ borne d'aire | ÷ borne des largeurs | ÷ couloirs | "
        "Retournés "
        "| Temps (ms) |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    for (int forme = 1; forme <= 5; ++forme)
        for (const int n : {8, 12, 16}) {
            const pc::entree e = nacelix::tests::entree_plan(
                dossier / ("forme" + std::to_string(forme) + ".nx"), n, 10, 150);
            std::vector<double> temps;
            pc::resultat r;
            for (int essai = 0; essai < 5; ++essai) {
                const double t0 = temps_processeur();
                r = pc::calculer_plan(e);
                temps.push_back(temps_processeur() - t0);
            }
            std::sort(temps.begin(), temps.end());
            const double t = temps[2];
            const pc::disposition& d = *r.demande.pose;
            const double rb = d.longueur / d.borne_aire, rc = d.longueur / d.longueur_couloirs;
            const double bl = borne_largeurs(r.demande, e.laize * 10);
            char largeurs[32] = "—";
            if (bl > 0) std::snprintf(largeurs, sizeof largeurs, "%.3f", d.longueur / bl);
            int retournes = 0;
            for (const pc::piece_posee& p : d.pieces) retournes += p.retournee;
            std::printf("| forme%d | %d | %.2f | %.3f | %s | %.3f | %d | %.1f |\n", forme, n,
                        d.longueur / 1000, rb, largeurs, rc, retournes, t);
            somme += rb, ++cas;
            pire = std::max(pire, rb);
            pire_couloirs = std::max(pire_couloirs, rc);
            pire_temps = std::max(pire_temps, t);
        }
    std::printf("synthese moyenne=%.3f pire=%.3f couloirs=%.3f temps_ms=%.1f\n", somme / cas, pire,
                pire_couloirs, pire_temps);
}
