// Panne du système simulée le temps d'une portée : le lecteur et l'écrivain
// de fichiers voient l'étape choisie échouer comme si le système la refusait,
// quel que soit l'utilisateur (root compris).
#pragma once

#include "profil/fichiers.h"

namespace nacelix::tests {

class panne_simulee {
  public:
    panne_simulee(etape_fichier etape, int code) : etape_(etape) { simuler_panne(etape, code); }
    ~panne_simulee() { simuler_panne(etape_, 0); }
    panne_simulee(const panne_simulee&) = delete;
    panne_simulee& operator=(const panne_simulee&) = delete;

  private:
    etape_fichier etape_;
};

}  // namespace nacelix::tests
