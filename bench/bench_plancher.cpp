// Recalcul et rapport mesurés en un seul passage (la machine est partagée) :
// - le recalcul complet (calculer_tout) rapporté à son plancher arithmétique,
//   mesurés en alternance dans ce même processus ;
// - la construction du rapport, en temps et en allocations sur le tas (malloc
//   et operator new sont comptés ici, dans l'exécutable du banc).
// Vérifie d'abord que le plancher donne les mêmes nombres et les mêmes textes
// que le programme. Imprime des lignes « nom=valeur » que bench/mesurer.sh met
// en tableau.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "chaines/chaines.h"
#include "graphisme/graphisme.h"
#include "plancher_recalcul.h"

// Allocations comptées : malloc de la glibc, et operator new qui y passe.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace {
std::uint64_t allocations = 0;
}

extern "C" void* malloc(std::size_t n) {
    ++allocations;
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t t) {
    ++allocations;
    return __libc_calloc(n, t);
}
extern "C" void* realloc(void* p, std::size_t n) {
    ++allocations;
    return __libc_realloc(p, n);
}
extern "C" void free(void* p) {
    __libc_free(p);
}
void* operator new(std::size_t n) {
    if (void* p = malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    free(p);
}
void operator delete[](void* p) noexcept {
    free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    free(p);
}

namespace {

using namespace nacelix;

template <typename T>
void garder(const T& valeur) {
    asm volatile("" : : "g"(&valeur) : "memory");
}

banc::entrees_plancher entrees_de(const graphisme& g) {
    banc::entrees_plancher e;
    for (int i = 1; i <= 30; ++i) {
        e.rayon[i] = g.etat.points_profil[i].rayon;
        e.hauteur[i] = g.etat.points_profil[i].hauteur;
    }
    e.densite_surf = *lire_reel(g.densite_surf.texte());
    e.rho_int = *lire_reel(g.densite_int_vol.texte());
    e.rho_ext = *lire_reel(g.densite_ext_vol.texte());
    e.charge = *lire_reel(g.charge_utile.texte());
    e.nombre_fuseaux = *lire_reel(g.nbr_fuseaux.texte());
    return e;
}

// Le plancher et le programme donnent-ils les mêmes nombres et les mêmes textes ?
bool memes_resultats(graphisme& g, const char* cas) {
    g.calculer_tout();
    banc::sorties_plancher s;
    banc::calculer_plancher(entrees_de(g), s);
    bool egaux =
        s.volume == g.etat.volume_enveloppe && s.surface == g.etat.surface_enveloppe &&
        s.longueur_fuseau == g.etat.longueur_fuseau && s.volume_texte == g.volume.texte() &&
        s.surface_texte == g.surface.texte() && s.masse_texte == g.masse_toile.texte() &&
        s.hauteur_fuseau_texte == g.hauteur_fuseau.texte() &&
        s.largeur_max_texte == g.largeur_max_fuseau.texte() && s.marge_texte == g.marge_vol &&
        (s.vole ? icone_oui : icone_non) == g.image_test_vol;
    for (int k = 1; k <= 50; ++k)
        egaux = egaux && s.demi_largeur[k] == g.etat.points_fuseau[k].demi_largeur &&
                s.position[k] == g.etat.points_fuseau[k].position;
    if (!egaux)
        std::fprintf(stderr, "plancher différent du programme (%s) : %s / %s, %s / %s\n", cas,
                     s.volume_texte.c_str(), g.volume.texte().c_str(), s.surface_texte.c_str(),
                     g.surface.texte().c_str());
    return egaux;
}

void ouvrir(graphisme& g, std::int16_t forme) {
    g.choix_formes_Form_Load();
    g.Form_Load();
    g.Graphisme_Affich(forme);
}

bool verifier_plancher() {
    bool bon = true;
    for (std::int16_t forme = 1; forme <= 5; ++forme) {
        graphisme g;
        ouvrir(g, forme);
        bon = memes_resultats(g, ("forme" + std::to_string(forme)).c_str()) && bon;
    }
    // Profils tirés au hasard, hauteurs décroissantes du sommet au bas.
    std::mt19937 alea(12345);
    graphisme g;
    ouvrir(g, 2);
    for (int n = 0; n < 200 && bon; ++n) {
        int h = 1000;
        for (int i = 1; i <= 30; ++i) {
            g.etat.points_profil[i] = {static_cast<std::int16_t>(alea() % 400),
                                       static_cast<std::int16_t>(h)};
            h = std::max(0, h - static_cast<int>(alea() % 70));
        }
        bon = memes_resultats(g, "profil au hasard") && bon;
    }
    return bon;
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Temps processeur du fil, en ns : la machine partagée interrompt souvent le
// banc, et le temps écoulé compterait l'attente des autres.
double ns_processeur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Nanosecondes (processeur) par appel de f, sur n appels.
template <typename F>
double ns_par_appel(int n, F&& f) {
    const double t0 = ns_processeur();
    for (int i = 0; i < n; ++i) f();
    return (ns_processeur() - t0) / n;
}

}  // namespace

int main() {
    std::filesystem::current_path(NACELIX_DOSSIER_DONNEES);
    if (!verifier_plancher()) return 1;

    graphisme g;
    ouvrir(g, 2);
    const banc::entrees_plancher e = entrees_de(g);
    banc::sorties_plancher s;
    // Mesures courtes et alternées : plancher, programme, plancher…
    constexpr int tours = 101, appels = 200;
    std::vector<double> plancher, recalcul;
    for (int t = 0; t < tours; ++t) {
        plancher.push_back(ns_par_appel(appels, [&] {
            banc::calculer_plancher(e, s);
            garder(s);
        }));
        recalcul.push_back(ns_par_appel(appels, [&] {
            g.calculer_tout();
            garder(g.etat);
        }));
    }
    const double p = mediane(plancher), r = mediane(recalcul);
    std::printf("recalcul_plancher_ns=%.0f\nrecalcul_ns=%.0f\nrapport_recalcul=%.2f\n", p, r,
                r / p);

    // Rapport de la forme 4, comme le banc Google Benchmark.
    graphisme h;
    ouvrir(h, 4);
    const std::uint64_t avant = allocations;
    {
        const std::string texte = h.rapport();
        garder(texte);
    }
    const std::uint64_t allocations_rapport = allocations - avant;
    std::vector<double> rapport;
    for (int t = 0; t < tours; ++t)
        rapport.push_back(ns_par_appel(appels, [&] {
            const std::string texte = h.rapport();
            garder(texte);
        }));
    std::printf("rapport_ns=%.0f\nrapport_allocations=%llu\n", mediane(rapport),
                static_cast<unsigned long long>(allocations_rapport));
    return 0;
}
