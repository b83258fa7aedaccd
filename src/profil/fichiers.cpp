#include "profil/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

namespace nacelix {
namespace {

std::string raison_systeme(int code) {
    switch (code) {
        case EACCES:
        case EPERM:
            return "accès refusé";
        case ENOENT:
            return "dossier introuvable";
        case ENOTDIR:
            return "un élément du chemin n'est pas un dossier";
        case EROFS:
            return "support en lecture seule";
        case ENOSPC:
            return "disque plein";
        case EDQUOT:
            return "quota disque dépassé";
        case EISDIR:
            return "c'est un dossier";
        case ENAMETOOLONG:
            return "nom trop long";
        case EINVAL:
            return "nom de fichier invalide";
        default:
            return "erreur système " + std::to_string(code);
    }
}

resultat echec_ecriture(const std::filesystem::path& chemin, int code) {
    return {"Impossible d'enregistrer « " + nom_pour_message(chemin) +
            " » : " + raison_systeme(code) + "."};
}

}  // namespace

std::filesystem::path resoudre_chemin(std::string_view chemin) {
    std::string texte(chemin);
    for (char& c : texte)
        if (c == '\\') c = '/';
    std::filesystem::path p(texte);
    return p.lexically_normal();
}

std::string nom_pour_message(const std::filesystem::path& chemin) {
    const std::string nom = chemin.filename().string();
    return nom.empty() ? chemin.string() : nom;
}

resultat ecrire_fichier_atomique(const std::filesystem::path& chemin, std::string_view octets) {
    if (chemin.filename().empty()) return echec_ecriture(chemin, EINVAL);
    const std::filesystem::path dossier =
        chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(".");
    std::string modele = (dossier / ("." + chemin.filename().string() + ".XXXXXX")).string();
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    const int fd = ::mkstemp(tampon.data());
    if (fd < 0) return echec_ecriture(chemin, errno);
    const std::string temporaire(tampon.data());

    auto abandonner = [&](int code) {
        ::close(fd);
        ::unlink(temporaire.c_str());
        return echec_ecriture(chemin, code);
    };
    const char* p = octets.data();
    std::size_t reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, reste);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandonner(errno);
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0) return abandonner(errno);
    if (::fsync(fd) != 0) return abandonner(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporaire.c_str());
        return echec_ecriture(chemin, code);
    }
    if (std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporaire.c_str());
        return echec_ecriture(chemin, code);
    }
    return {};
}

resultat lire_fichier(const std::filesystem::path& chemin, std::string& octets,
                      std::size_t taille_max) {
    std::error_code ec;
    if (std::filesystem::is_directory(chemin, ec))
        return {"Impossible de lire « " + nom_pour_message(chemin) + " » : c'est un dossier."};
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) {
        const bool existe = std::filesystem::exists(chemin, ec);
        return {"Impossible de lire « " + nom_pour_message(chemin) +
                " » : " + (existe ? "accès refusé" : "fichier introuvable") + "."};
    }
    std::string contenu;
    char bloc[4096];
    while (flux.read(bloc, sizeof bloc) || flux.gcount() > 0) {
        contenu.append(bloc, static_cast<std::size_t>(flux.gcount()));
        if (contenu.size() > taille_max)
            return {"Impossible de lire « " + nom_pour_message(chemin) +
                    " » : fichier trop grand."};
    }
    if (flux.bad())
        return {"Impossible de lire « " + nom_pour_message(chemin) + " » : erreur de lecture."};
    octets = std::move(contenu);
    return {};
}

}  // namespace nacelix
