/*
 * Gives the fuzz targets a throwaway working directory and the same starting state for every
 * input. preparer_dossier_travail runs once: it rewrites fuzzer paths to absolute ones, creates a
 * temporary directory, copies the data folder into it, moves there and keeps a copy of
 * FICHIERS/tmp.nx. executer_suite then restores that copy, opens a design, and applies one action
 * per step until the bytes run out, aborting when the design or its undo history breaks a rule.
 */
#include "commun_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "commun/invariants.h"

namespace nacelix::fuzz {
namespace {

namespace fs = std::filesystem;

fs::path dossier_travail;
std::string tmp_initial;  // octets de FICHIERS/tmp.nx, lus une fois

void effacer_dossier_travail() {
    std::error_code ec;
    // Leave the directory before deleting it, since it is the current one; errors are ignored
    // through ec.
    fs::current_path(fs::temp_directory_path(ec), ec);
    fs::remove_all(dossier_travail, ec);
}

// Options de libFuzzer dont la valeur est un chemin.
constexpr std::string_view options_chemin[] = {"-artifact_prefix=", "-exact_artifact_path=",
                                               "-dict=", "-merge_control_file=", "-features_dir="};

std::string absolu(std::string_view chemin) {
    return chemin.empty() ? std::string() : fs::absolute(fs::path(chemin)).string();
}

// Les corpus et artefacts nommés relativement au dossier de lancement restent
// valables après le changement de dossier.
void rendre_chemins_absolus(int* argc, char*** argv) {
    // Static so the char pointers handed back through argv stay valid after return.
    static std::vector<std::string> textes;
    static std::vector<char*> pointeurs;
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        // Index 0, the program name, is left as is; other arguments not starting with '-' are
        // corpus paths, so "corpus" becomes an absolute path.
        if (i > 0 && !a.empty() && a.front() != '-') {
            a = absolu(a);
        } else {
            for (std::string_view option : options_chemin)
                if (a.rfind(option, 0) == 0)
                    a = std::string(option) + absolu(std::string_view(a).substr(option.size()));
        }
        textes.push_back(std::move(a));
    }
    // Pointers are taken only after every push_back, because a reallocation of textes could move
    // short strings' storage.
    for (std::string& t : textes) pointeurs.push_back(t.data());
    pointeurs.push_back(nullptr);
    *argv = pointeurs.data();
}

}  // namespace

void preparer_dossier_travail(int* argc, char*** argv) {
    rendre_chemins_absolus(argc, argv);
    std::string modele = (fs::temp_directory_path() / "nacelix-fuzz-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX part in place, so it needs a writable buffer ending in a NUL.
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    if (::mkdtemp(tampon.data()) == nullptr) std::abort();
    dossier_travail = tampon.data();
    std::atexit(effacer_dossier_travail);
    fs::copy(NACELIX_DOSSIER_DONNEES, dossier_travail, fs::copy_options::recursive);
    fs::current_path(dossier_travail);
    // Read after the directory change, so the relative path points into the copied data.
    std::ifstream f("FICHIERS/tmp.nx", std::ios::binary);
    tmp_initial.assign(std::istreambuf_iterator<char>(f), {});
}

void remettre_fichiers() {
    std::ofstream("FICHIERS/tmp.nx", std::ios::binary | std::ios::trunc) << tmp_initial;
    std::error_code ec;
    fs::remove(tests::chemin_essai, ec);
}

void ouvrir_conception(graphisme& g) {
    g.message = [](const std::string&) {};
    g.choix_formes_Form_Load();
    g.Form_Load();
    if (!g.Graphisme_Affich(-1).ouverte) std::abort();
}

void exiger(graphisme& g, const char* apres) {
    std::string faute = tests::verifier_conception(g);
    // The history is checked only when the design itself passes.
    if (faute.empty()) faute = tests::verifier_historique(g);
    if (faute.empty()) return;
    std::fprintf(stderr, "Règle enfreinte après %s : %s\n", apres, faute.c_str());
    std::abort();
}

int executer_suite(const std::uint8_t* donnees, std::size_t taille, action appliquer) {
    remettre_fichiers();
    graphisme g;
    ouvrir_conception(g);
    tests::lecteur_octets l(donnees, taille);
    while (!l.vide()) exiger(g, appliquer(g, l));
    return 0;
}

void faute(const std::string& regle) {
    std::fprintf(stderr, "règle enfreinte : %s\n", regle.c_str());
    std::abort();
}

double double_brut(tests::lecteur_octets& l) {
    std::uint64_t bits = 0;
    // The first byte read becomes the most significant byte of the double's bit pattern.
    for (int i = 0; i < 8; ++i) bits = bits << 8 | l.octet();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace nacelix::fuzz
