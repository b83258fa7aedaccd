/*
 * Gives each test a fresh temporary directory, optionally seeded with the supplied data, and makes
 * it the current directory for the object's lifetime so the program's relative paths resolve
 * inside it; the destructor returns to the previous directory and deletes everything.
 */
#include "commun/dossier_travail.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace nacelix::tests {

namespace fs = std::filesystem;

fs::path dossier_fixtures() {
    return NACELIX_DOSSIER_FIXTURES;
}
fs::path dossier_donnees_fournies() {
    return NACELIX_DOSSIER_DONNEES;
}

dossier_travail::dossier_travail(bool avec_donnees_fournies) {
    std::string modele = (fs::temp_directory_path() / "nacelix-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // template.
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    if (::mkdtemp(tampon.data()) == nullptr)
        throw std::runtime_error("impossible de créer le dossier de travail du test " + modele +
                                 " : " + std::strerror(errno));
    chemin_ = tampon.data();
    if (avec_donnees_fournies)
        fs::copy(dossier_donnees_fournies(), chemin_, fs::copy_options::recursive);
    // The previous directory is saved only after creation and copy succeed, so a throw leaves the
    // current directory untouched.
    precedent_ = fs::current_path();
    fs::current_path(chemin_);
}

dossier_travail::~dossier_travail() {
    std::error_code ec;
    // Errors land in ec instead of being thrown, since an exception escaping a destructor would
    // terminate the test.
    fs::current_path(precedent_, ec);
    // Rendre les droits retirés par un test avant d'effacer.
    for (auto it = fs::recursive_directory_iterator(chemin_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(chemin_, ec);
}

void dossier_travail::ecrire(const fs::path& relatif, std::string_view contenu) const {
    const fs::path p = chemin_ / relatif;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << contenu;
    f.close();
    // Un fichier de départ manquant fausserait tout ce que le test vérifie ensuite.
    if (!f) ADD_FAILURE() << "impossible d'écrire le fichier de test " << p;
}

std::string dossier_travail::lire(const fs::path& relatif) const {
    // A missing file yields an empty string, because the stream copy then reads nothing.
    std::ifstream f(chemin_ / relatif, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace nacelix::tests
