/*
 * Finds the working folder, creates it, and fills it from the first supplied-data folder that
 * exists. preparer_dossier_de_travail chains the steps: dossier_de_travail picks the target
 * through the given environment reader, and sources_des_donnees lists candidate data folders in
 * search order. garnir then copies, recursively, each file missing from the target. A failure that
 * prevents work goes to erreur, while anything else is collected as a warning and the copying goes
 * on. The same reader function is passed to every step, so the environment can be replaced. Two
 * helpers derive the command-line and window program paths from each other.
 */
#include "dossier_travail/dossier_travail.h"

#include <cstdlib>
#include <system_error>

#include "profil/fichiers.h"

namespace nacelix {
namespace fs = std::filesystem;
namespace {

std::string raison(const std::error_code& ec) {
    // Operating-system errors go through raison_systeme with their raw number; other categories
    // use the library's own message.
    return ec.category() == std::system_category() || ec.category() == std::generic_category()
               ? raison_systeme(ec.value())
               : ec.message();
}

// Dossiers d'une liste « a:b:c » ; les entrées vides ou relatives ne comptent pas.
std::vector<fs::path> dossiers_de_liste(const std::string& liste) {
    std::vector<fs::path> dossiers;
    std::size_t debut = 0;
    // `<=` makes the text after the last ':' count, even when empty: "a:" yields "a" and "". An
    // empty list yields one empty entry, which is_absolute rejects.
    while (debut <= liste.size()) {
        // find gives npos once no ':' remains; min turns that into the end of the string.
        const std::size_t fin = std::min(liste.find(':', debut), liste.size());
        const fs::path p = liste.substr(debut, fin - debut);
        if (p.is_absolute()) dossiers.push_back(p);
        debut = fin + 1;
    }
    return dossiers;
}

// Copie dans `dossier` chaque fichier de `source` qui n'y est pas encore.
void garnir(const fs::path& source, const fs::path& dossier, preparation_dossier& p) {
    std::error_code ec;
    // The default-constructed iterator is the end marker that the loop compares against.
    fs::recursive_directory_iterator it(source, ec), fin;
    if (ec) {
        p.avertissements.push_back("Impossible de lire les données fournies « " + source.string() +
                                   " » : " + raison(ec) + ".");
        return;
    }
    // increment with an error code is used instead of ++, so an unreadable entry ends the walk
    // with a warning instead of an exception.
    for (; it != fin; it.increment(ec)) {
        if (ec) {
            p.avertissements.push_back("Lecture des données fournies interrompue : " + raison(ec) +
                                       ".");
            return;
        }
        // The path relative to the source is replayed under the working folder:
        // source/IMAGES/a.png lands at dossier/IMAGES/a.png.
        const fs::path relatif = it->path().lexically_relative(source);
        const fs::path cible = dossier / relatif;
        std::error_code e;
        // symlink_status does not follow links, so a dangling link at the target still counts as
        // existing.
        const fs::file_status deja = fs::symlink_status(cible, e);
        if (it->is_directory(e)) {
            if (fs::exists(deja)) {
                // Un fichier de l'utilisateur porte le nom du dossier : on le laisse.
                if (!fs::is_directory(fs::status(cible, e))) it.disable_recursion_pending();
                continue;
            }
            if (!fs::create_directory(cible, e)) {
                p.avertissements.push_back("Impossible de créer « " + cible.string() +
                                           " » : " + raison(e) + ".");
                // Without the folder none of its files could be copied, so its contents are
                // skipped.
                it.disable_recursion_pending();
            }
            continue;
        }
        // Jamais d'écrasement : tout ce qui existe déjà est à l'utilisateur.
        if (!it->is_regular_file(e) || fs::exists(deja) || fs::is_symlink(deja)) continue;
        // copy_options::none makes copy_file fail rather than overwrite if the target has appeared
        // meanwhile.
        if (!fs::copy_file(it->path(), cible, fs::copy_options::none, e)) {
            p.avertissements.push_back("Impossible de copier « " + relatif.string() +
                                       " » : " + raison(e) + ".");
            continue;
        }
        // Les données installées peuvent être en lecture seule ; les copies sont à l'utilisateur.
        fs::permissions(cible, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, e);
        // Counts only successful copies; files that were skipped or failed are not counted.
        ++p.fichiers_copies;
    }
}

}  // namespace

std::optional<std::string> variable_du_processus(const std::string& nom) {
    const char* v = std::getenv(nom.c_str());
    // An unset and an empty variable both give nullopt.
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

fs::path dossier_de_travail(const lecture_variable& variable) {
    std::error_code ec;
    if (const auto d = variable("NACELIX_DOSSIER")) {
        // A relative value is resolved against the current directory. If that fails, the text is
        // kept as given, then normalised.
        const fs::path absolu = fs::absolute(*d, ec);
        return (ec ? fs::path(*d) : absolu).lexically_normal();
    }
    if (const auto maison = variable("HOME"))
        return (fs::path(*maison) / "Nacelix").lexically_normal();
    return {};
}

std::vector<fs::path> sources_des_donnees(const fs::path& executable,
                                          const lecture_variable& variable) {
    std::vector<fs::path> sources;
    // Order matters because the first existing folder wins. The folder beside the program comes
    // first: /opt/x/bin/nacelix gives /opt/x/share/nacelix.
    if (!executable.empty())
        sources.push_back(
            (executable.parent_path() / ".." / "share" / "nacelix").lexically_normal());
    // A relative XDG_DATA_HOME is ignored, falling back to HOME/.local/share just as when it is
    // unset.
    if (const auto d = variable("XDG_DATA_HOME"); d && fs::path(*d).is_absolute())
        sources.push_back(fs::path(*d) / "nacelix");
    else if (const auto maison = variable("HOME"))
        sources.push_back(fs::path(*maison) / ".local" / "share" / "nacelix");
    for (const fs::path& d :
         dossiers_de_liste(variable("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share")))
        sources.push_back(d / "nacelix");
    return sources;
}

preparation_dossier preparer_dossier_de_travail(const fs::path& executable,
                                                const lecture_variable& variable) {
    preparation_dossier p;
    p.dossier = dossier_de_travail(variable);
    if (p.dossier.empty()) {
        p.erreur =
            "Le dossier de travail est inconnu : ni NACELIX_DOSSIER ni HOME ne sont définis.";
        return p;
    }
    std::error_code ec;
    // The error is not checked here; is_directory decides. That test also accepts a folder that
    // already existed and rejects a file of that name.
    fs::create_directories(p.dossier, ec);
    if (!fs::is_directory(p.dossier)) {
        p.erreur = "Impossible de créer le dossier de travail « " + p.dossier.string() +
                   " » : " + (ec ? raison(ec) : "un fichier porte déjà ce nom") + ".";
        return p;
    }
    const std::vector<fs::path> sources = sources_des_donnees(executable, variable);
    for (const fs::path& s : sources) {
        // Only the first existing source is used; later ones are never merged in.
        if (fs::is_directory(s, ec)) {
            p.source = s;
            break;
        }
    }
    if (p.source.empty()) {
        std::string liste;
        // Joins the searched paths with ", " for the warning.
        for (const fs::path& s : sources) liste += (liste.empty() ? "" : ", ") + s.string();
        p.avertissements.push_back(
            "Les données fournies de Nacelix sont introuvables (cherchées dans " + liste +
            ") : le dossier « " + p.dossier.string() + " » n'a pas été garni.");
        return p;
    }
    garnir(p.source, p.dossier, p);
    return p;
}

fs::path programme_des_fenetres(const fs::path& ligne_commande) {
    // Resolves the relative constant against the command-line program's folder: /usr/bin/nacelix
    // gives /usr/lib/nacelix/nacelix-fenetres.
    return (ligne_commande.parent_path() / chemin_relatif_fenetres).lexically_normal();
}

fs::path programme_ligne_commande(const fs::path& fenetres) {
    // The inverse path: /usr/lib/nacelix/nacelix-fenetres gives /usr/bin/nacelix.
    return (fenetres.parent_path() / ".." / ".." / "bin" / "nacelix").lexically_normal();
}

fs::path chemin_executable(const char* argv0) {
    std::error_code ec;
    const fs::path lien = fs::read_symlink("/proc/self/exe", ec);
    // The /proc link gives the program's real path however it was started. If reading it fails,
    // argv0 is made absolute against the current directory.
    if (!ec) return lien;
    return argv0 ? fs::absolute(argv0, ec) : fs::path();
}

}  // namespace nacelix
