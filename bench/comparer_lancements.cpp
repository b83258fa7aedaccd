// Compare deux programmes lancés tour à tour, `n` fois chacun, dans un même
// passage (la machine est partagée : la référence est mesurée au même moment) :
// temps réel de chaque lancement, du fork à la fin du processus, puis médianes.
// Usage : comparer_lancements N PROGRAMME [ARGS…] -- REFERENCE [ARGS…]
// Imprime « mediane_us=… reference_us=… rapport=… » ; la sortie standard des
// programmes va à /dev/null, leur sortie d'erreur reste visible.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double lancer_us(std::vector<char*> commande) {
    commande.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, commande[0], &actions, nullptr, commande.data(), environ) != 0) {
        std::fprintf(stderr, "comparer_lancements : %s ne se lance pas\n", commande[0]);
        std::exit(1);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        std::fprintf(stderr, "comparer_lancements : %s a échoué (%d)\n", commande[0], statut);
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "Usage : comparer_lancements N PROGRAMME [ARGS…] -- REFERENCE [ARGS…]\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    std::vector<char*> programme, reference;
    std::vector<char*>* courant = &programme;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--" && courant == &programme)
            courant = &reference;
        else
            courant->push_back(argv[i]);
    }
    if (n < 1 || programme.empty() || reference.empty()) return 2;
    // Un premier lancement de chacun, non compté, met les fichiers en cache.
    lancer_us(programme);
    lancer_us(reference);
    std::vector<double> t_programme, t_reference;
    for (int i = 0; i < n; ++i) {
        t_programme.push_back(lancer_us(programme));
        t_reference.push_back(lancer_us(reference));
    }
    const double m = mediane(t_programme), r = mediane(t_reference);
    std::printf("mediane_us=%.0f reference_us=%.0f rapport=%.2f\n", m, r, m / r);
    return 0;
}
