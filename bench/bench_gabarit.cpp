// Le gabarit du fuseau en PDF, mesuré en un seul passage (la machine est
// partagée : on compare à une référence mesurée au même moment) :
// - le PDF d'une enveloppe de 10 m à 12 fuseaux, écrit par le noyau,
//   rapporté au temps que met QPdfWriter à écrire le même nombre de pages vides ;
// - la planification des feuilles de ce gabarit ;
// - la mémoire maximale du programme qui écrit le plus gros gabarit qu'il
//   accepte (près de 2000 feuilles), lancé à part.
// Imprime des lignes « nom=valeur » que bench/mesurer.sh met en tableau.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "graphisme/graphisme.h"
#include "graphisme/instantane.h"

namespace {

using namespace nacelix;
namespace fs = std::filesystem;

double secondes(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Médiane de `n` mesures, alternées avec celles de la référence par l'appelant.
double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

gabarit gabarit_10_m(const fs::path& donnees) {
    graphisme g;
    g.choix_formes_Form_Load();
    g.Form_Load();
    g.ouvrir_fichier((donnees / "FICHIERS/forme2.nx").string());
    g.hauteur.ecrire("10");
    g.nbr_fuseaux.ecrire("12");
    return construire_gabarit(fuseau_de(instantane(g), "forme2.nx", "01/01/2026"), {});
}

// Les pages vides de même format et même orientation que le gabarit.
void pages_vides(const plan_pavage& plan, const fs::path& chemin) {
    QPdfWriter pdf(QString::fromStdString(chemin.string()));
    pdf.setResolution(1200);
    const QPageSize taille(plan.papier == format_papier::a3 ? QPageSize::A3 : QPageSize::A4);
    pdf.setPageLayout(QPageLayout(taille, QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    for (std::size_t i = 0; i < plan.feuilles.size(); ++i) {
        pdf.setPageLayout(QPageLayout(
            taille, plan.paysage ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        pdf.newPage();
    }
}

// Mémoire résidente maximale (kio) d'un programme lancé à part.
long memoire_max_kio(const std::vector<std::string>& arguments, const fs::path& dossier) {
    const pid_t pid = fork();
    if (pid == 0) {
        fs::current_path(dossier);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int statut = 0;
    rusage usage{};
    wait4(pid, &statut, 0, &usage);
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const fs::path donnees = NACELIX_DOSSIER_DONNEES;
    const fs::path travail =
        fs::temp_directory_path() / ("nacelix_bench_" + std::to_string(getpid()));
    fs::create_directories(travail);

    const gabarit g = gabarit_10_m(donnees);
    const plan_pavage plan = planifier_pavage(g, format_papier::a4);
    std::vector<double> gabarit_s, vides_s, planification_s;
    for (int i = 0; i < 5; ++i) {
        vides_s.push_back(secondes([&] { pages_vides(plan, travail / "vides.pdf"); }));
        gabarit_s.push_back(
            secondes([&] { ecrire_gabarit_pdf(g, plan, travail / "gabarit.pdf"); }));
    }
    for (int i = 0; i < 15; ++i)
        planification_s.push_back(secondes([&] { planifier_pavage(g, format_papier::a4); }));
    std::printf("pages_10m=%zu\n", plan.feuilles.size() + 1);
    std::printf("pdf_10m_ms=%.1f\n", 1000 * mediane(gabarit_s));
    std::printf("pages_vides_ms=%.1f\n", 1000 * mediane(vides_s));
    std::printf("rapport_pdf=%.2f\n", mediane(gabarit_s) / mediane(vides_s));
    std::printf("taille_pdf_10m_kio=%.0f\n",
                static_cast<double>(fs::file_size(travail / "gabarit.pdf")) / 1024);
    std::printf("planification_ms=%.2f\n", 1000 * mediane(planification_s));

    // Le plus gros gabarit accepté : un cylindre de 10 m de haut et 1,45 m de
    // rayon en un seul fuseau, 9,1 m × 10 m, près des 2000 cases permises.
    std::string forme = "1000\r\n";
    for (int i = 0; i < 30; ++i)
        forme += std::to_string(1000 - (1000 * i + 14) / 29) + "\r\n145\r\n";
    std::ofstream(travail / "cylindre.nx", std::ios::binary) << forme;
    const long kio = memoire_max_kio(
        {NACELIX_PROGRAMME, "--gabarit", "cylindre.nx", "--fuseaux", "1", "-o", "cylindre.pdf"},
        travail);
    std::printf("memoire_max_gros_gabarit_kio=%ld\n", kio);
    std::string info;
    if (FILE* f = popen(("pdfinfo " + (travail / "cylindre.pdf").string() + " 2>/dev/null").c_str(),
                        "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f)) info += ligne;
        pclose(f);
    }
    const std::size_t pages = info.find("Pages:");
    std::printf("pages_gros_gabarit=%s\n",
                pages == std::string::npos
                    ? "?"
                    : std::to_string(std::stol(info.substr(pages + 6))).c_str());
    std::error_code ec;
    std::printf("taille_gros_gabarit_kio=%.0f\n",
                static_cast<double>(fs::file_size(travail / "cylindre.pdf", ec)) / 1024);
    fs::remove_all(travail);
    return 0;
}
