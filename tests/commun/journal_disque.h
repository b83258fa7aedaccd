// Vidages sur le disque et renommages du processus des tests, notés dans
// l'ordre où le système les reçoit : fsync, fdatasync et rename de la libc
// sont remplacés dans le programme de test (comme par un LD_PRELOAD) par des
// versions qui notent le fichier puis appellent les vraies. Ce que le code
// appelle vraiment, et non ce qu'il croit faire : un vidage oublié avant un
// renommage laisse, après une coupure de courant, un fichier vide.
#pragma once

#include <filesystem>
#include <vector>

namespace nacelix::tests {

struct appel_disque {
    enum sorte_appel { vidage, renommage } sorte;
    std::filesystem::path chemin;  // le fichier ou dossier vidé, l'ancien nom renommé (absolus)
    std::filesystem::path cible;   // le nouveau nom d'un renommage
};

// Note les appels le temps de sa portée (un seul journal à la fois).
class journal_disque {
  public:
    journal_disque();
    ~journal_disque();
    journal_disque(const journal_disque&) = delete;
    journal_disque& operator=(const journal_disque&) = delete;

    std::vector<appel_disque> appels() const;
};

}  // namespace nacelix::tests
