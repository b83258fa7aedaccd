#include "commun_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commun/invariants.h"

namespace nacelix::fuzz {

void preparer_dossier_travail() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    namespace fs = std::filesystem;
    std::string modele = (fs::temp_directory_path() / "nacelix-fuzz-XXXXXX").string();
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    if (::mkdtemp(tampon.data()) == nullptr) std::abort();
    fs::copy(NACELIX_DOSSIER_DONNEES, tampon.data(), fs::copy_options::recursive);
    fs::current_path(tampon.data());
}

void ouvrir_conception(graphisme& g) {
    g.message = [](const std::string&) {};
    g.choix_formes_Form_Load();
    g.Form_Load();
    if (!g.Graphisme_Affich(-1).ouverte) std::abort();
}

void exiger(const graphisme& g, const char* apres) {
    const std::string faute = tests::verifier_conception(g);
    if (faute.empty()) return;
    std::fprintf(stderr, "Règle enfreinte après %s : %s\n", apres, faute.c_str());
    std::abort();
}

int executer_suite(const std::uint8_t* donnees, std::size_t taille, action appliquer) {
    preparer_dossier_travail();
    graphisme g;
    ouvrir_conception(g);
    tests::lecteur_octets l(donnees, taille);
    while (!l.vide()) exiger(g, appliquer(g, l));
    return 0;
}

}  // namespace nacelix::fuzz
