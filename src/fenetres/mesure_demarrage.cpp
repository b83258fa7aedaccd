/*
 * Measures startup time. An event filter is set on the home window, and at that window's first
 * paint it schedules a zero-delay timer. That timer writes to stderr the real-time clock in
 * nanoseconds and the process's peak resident memory, then ends the event loop with code 0. The
 * filter is parented to the window, so the window deletes it.
 */
#include "fenetres/mesure_demarrage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace nacelix::fenetres {
namespace {

// Mémoire résidente maximale du processus, en Kio.
long memoire_maximale_kio() {
    // Reads the VmHWM line of /proc/self/status and returns -1 when the file can't be read or has
    // no such line. std::stol skips the leading spaces and stops before " kB".
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0) return std::stol(ligne.substr(6));
    return -1;
}

class guetteur : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // vu_ lets only the first paint start the measurement, even though the filter stays
        // installed.
        if (e->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            // Un minuteur nul part après la fin de cette peinture.
            QTimer::singleShot(0, [] {
                timespec t{};
                clock_gettime(CLOCK_REALTIME, &t);
                std::fprintf(stderr, "accueil_peint_ns=%lld memoire_max_kio=%ld\n",
                             static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec,
                             memoire_maximale_kio());
                QCoreApplication::exit(0);
            });
        }
        // Returns false so the paint event still reaches the window.
        return false;
    }

  private:
    bool vu_ = false;
};

}  // namespace

bool mesure_demarrage_demandee() {
    return qEnvironmentVariableIsSet("NACELIX_MESURER_DEMARRAGE");
}

void mesurer_demarrage(QWidget* fenetre_accueil) {
    fenetre_accueil->installEventFilter(new guetteur(fenetre_accueil));
}

}  // namespace nacelix::fenetres
