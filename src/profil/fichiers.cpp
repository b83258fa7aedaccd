#include "profil/fichiers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

namespace fs = std::filesystem;

// Panne simulée par les tests (code 0 : aucune).
struct panne_simulee {
    etape_fichier etape = etape_fichier::ouverture;
    int code = 0;
    int appels_reussis = 0;  // appels de l'étape encore laissés passer
    bool une_fois = false;   // la panne passée, l'étape réussit de nouveau
} panne;

// Appelle le système, sauf si les tests ont simulé une panne à cette étape :
// l'appel rend alors -1 avec le code de la panne dans errno, comme le système.
template <typename Appel>
auto systeme(etape_fichier etape, Appel appel) -> decltype(appel()) {
    if (panne.code != 0 && panne.etape == etape) {
        if (panne.appels_reussis > 0) {
            --panne.appels_reussis;
            return appel();
        }
        errno = panne.code;
        if (panne.une_fois) panne.code = 0;
        return -1;
    }
    return appel();
}

// Les temporaires plus vieux que le processus ont été laissés par une
// écriture interrompue (coupure, arrêt brutal) : personne ne les finira.
const auto debut_processus = std::chrono::system_clock::now();

constexpr std::string_view prefixe_temporaire = ".nacelix-";
constexpr std::string_view alphabet_temporaire =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t longueur_suffixe = 6;

// Nom court (15 caractères) : un nom de cible long de 255 caractères s'écrit aussi.
std::string nom_temporaire() {
    static std::uint64_t graine =
        static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    graine = graine * 6364136223846793005u + 1442695040888963407u;
    std::string nom(prefixe_temporaire);
    std::uint64_t x = graine >> 11;
    for (std::size_t i = 0; i < longueur_suffixe; ++i) {
        nom += alphabet_temporaire[x % alphabet_temporaire.size()];
        x /= alphabet_temporaire.size();
    }
    return nom;
}

bool est_nom_temporaire(std::string_view nom) {
    return nom.size() == prefixe_temporaire.size() + longueur_suffixe &&
           nom.substr(0, prefixe_temporaire.size()) == prefixe_temporaire &&
           nom.find_first_not_of(alphabet_temporaire, prefixe_temporaire.size()) ==
               std::string_view::npos;
}

// Efface nos temporaires abandonnés du dossier : fichiers ordinaires à nous,
// de notre forme de nom, modifiés pour la dernière fois avant le début du processus.
void effacer_temporaires_abandonnes(const fs::path& dossier) {
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (!est_nom_temporaire(it->path().filename().string())) continue;
        struct stat s {};
        if (::lstat(it->path().c_str(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::geteuid())
            continue;
        const auto modification = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(s.st_mtim.tv_sec) +
                std::chrono::nanoseconds(s.st_mtim.tv_nsec)));
        if (modification >= debut_processus) continue;
        // Un temporaire verrouillé est celui d'une écriture en cours dans un
        // autre Nacelix, commencé avant ce processus : il n'est pas abandonné.
        // Le verrou d'un processus arrêté tombe avec lui.
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

// Suit les liens symboliques jusqu'au chemin qu'ils désignent en dernier.
int suivre_liens(fs::path& chemin) {
    for (int n = 0; n < 40; ++n) {
        struct stat s {};
        if (::lstat(chemin.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return 0;
        std::error_code ec;
        const fs::path cible = fs::read_symlink(chemin, ec);
        if (ec) return ec.value();
        chemin = cible.is_absolute() ? cible : chemin.parent_path() / cible;
    }
    return ELOOP;
}

resultat echec_ecriture(const fs::path& chemin, const std::string& raison) {
    return {"Impossible d'enregistrer « " + nom_pour_message(chemin) + " » : " + raison + "."};
}

resultat echec_lecture(const fs::path& chemin, const std::string& raison) {
    return {"Impossible de lire « " + nom_pour_message(chemin) + " » : " + raison + "."};
}

// Un fichier introuvable : le dossier où il a été cherché, en entier (le
// dossier de travail n'est pas toujours celui que l'utilisateur croit).
std::string raison_lecture(const fs::path& chemin, int code) {
    if (code != ENOENT) return raison_systeme(code);
    std::error_code ec;
    const fs::path absolu = fs::absolute(chemin, ec);
    return "fichier introuvable dans le dossier « " +
           citation((ec ? chemin : absolu).parent_path().lexically_normal().string()) + " »";
}

constexpr const char* pas_un_fichier_ordinaire = "ce n'est pas un fichier ordinaire";

}  // namespace

void simuler_panne(etape_fichier etape, int code, int appels_reussis, bool une_fois) {
    panne = {etape, code, appels_reussis, une_fois};
}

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
        case EIO:
            return "erreur d'entrée-sortie";
        case EXDEV:
            return "autre système de fichiers";
        case ELOOP:
            return "boucle de liens symboliques";
        case EFBIG:
        case EOVERFLOW:
            return "fichier trop grand";
        case EMFILE:
        case ENFILE:
            return "trop de fichiers ouverts";
        case ENOMEM:
            return "mémoire insuffisante";
        case EBUSY:
        case ETXTBSY:
            return "fichier occupé";
        case EAGAIN:
            return "ressource momentanément indisponible";
        case EINTR:
            return "opération interrompue";
        case ENXIO:
        case ENODEV:
            return "périphérique absent";
        case EMLINK:
            return "trop de liens";
        case EEXIST:
            return "le fichier existe déjà";
        case ENOTEMPTY:
            return "dossier non vide";
        case ESTALE:
            return "fichier réseau devenu inaccessible";
        case ETIMEDOUT:
            return "délai dépassé";
        case EBADF:
            return "sortie fermée";
        case EPIPE:
            return "sortie refermée par le programme qui la lisait";
        default:
            return "erreur système n° " + std::to_string(code);
    }
}

fs::path resoudre_chemin(std::string_view chemin) {
    std::string texte(chemin);
    for (char& c : texte)
        if (c == '\\') c = '/';
    fs::path p(texte);
    return p.lexically_normal();
}

std::string nom_pour_message(const fs::path& chemin) {
    const std::string nom = chemin.filename().string();
    return citation(nom.empty() ? chemin.string() : nom);
}

resultat ecrire_fichier_atomique(const fs::path& demande, std::string_view octets) {
    ecriture_atomique ecriture(demande);
    ecriture.ecrire(octets);
    return ecriture.terminer();
}

ecriture_atomique::ecriture_atomique(const fs::path& demande) : demande_(demande) {
    if (demande.filename().empty()) {
        erreur_ = echec_ecriture(demande, raison_systeme(EINVAL)).erreur;
        return;
    }
    // Un lien est écrit au bout : le fichier désigné change, le lien reste.
    chemin_ = demande;
    if (const int code = suivre_liens(chemin_)) {
        erreur_ = echec_ecriture(demande, raison_systeme(code)).erreur;
        return;
    }
    struct stat cible {};
    remplace_ = ::stat(chemin_.c_str(), &cible) == 0;
    if (!remplace_ && errno != ENOENT) {
        erreur_ = echec_ecriture(demande, raison_systeme(errno)).erreur;
        return;
    }
    if (remplace_ && S_ISDIR(cible.st_mode)) {
        erreur_ = echec_ecriture(demande, raison_systeme(EISDIR)).erreur;
        return;
    }
    // Un tube ou un périphérique serait remplacé par un fichier : refusé.
    if (remplace_ && !S_ISREG(cible.st_mode)) {
        erreur_ = echec_ecriture(demande, pas_un_fichier_ordinaire).erreur;
        return;
    }
    mode_ = cible.st_mode & 07777;
    proprietaire_ = cible.st_uid;
    groupe_ = cible.st_gid;

    dossier_ = chemin_.has_parent_path() ? chemin_.parent_path() : fs::path(".");
    effacer_temporaires_abandonnes(dossier_);
    for (int essai = 0; essai < 100 && fd_ < 0; ++essai) {
        temporaire_ = (dossier_ / nom_temporaire()).string();
        // 0666 : le système retire le umask, comme pour tout fichier neuf.
        fd_ = systeme(etape_fichier::creation, [&] {
            return ::open(temporaire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        code_ = errno;
        temporaire_.clear();  // rien n'a été créé
        return;
    }
    // Verrouillé jusqu'à sa fermeture : un autre Nacelix qui nettoie le
    // dossier ne le prend pas pour un temporaire abandonné.
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

ecriture_atomique::~ecriture_atomique() {
    if (!termine_) abandonner(code_ != 0 ? code_ : EINTR);
}

bool ecriture_atomique::ecrire(std::string_view octets) {
    if (en_panne() || termine_) return false;
    const char* p = octets.data();
    std::size_t reste = octets.size();
    while (reste > 0) {
        const ssize_t n = systeme(etape_fichier::ecriture, [&] { return ::write(fd_, p, reste); });
        if (n < 0) {
            if (errno == EINTR) continue;
            code_ = errno;
            return false;
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
        taille_ += static_cast<std::size_t>(n);
    }
    return true;
}

resultat ecriture_atomique::abandonner(int code) {
    termine_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporaire_.empty()) ::unlink(temporaire_.c_str());
    return echec_ecriture(demande_, raison_systeme(code));
}

resultat ecriture_atomique::terminer() {
    if (termine_ || prepare_) return echec_ecriture(demande_, raison_systeme(EINVAL));
    if (resultat r = preparer(); !r) return r;
    return valider();
}

resultat ecriture_atomique::preparer() {
    if (termine_ || prepare_) return echec_ecriture(demande_, raison_systeme(EINVAL));
    if (!erreur_.empty()) {
        termine_ = true;
        return {erreur_};
    }
    if (code_ != 0) return abandonner(code_);
    if (remplace_) {
        // Le fichier remplacé garde son propriétaire quand c'est permis, et son mode.
        if (proprietaire_ != ::geteuid() || groupe_ != ::getegid()) {
            // Sans droit de le donner, le fichier reste à celui qui l'écrit.
            [[maybe_unused]] const int donne = ::fchown(fd_, proprietaire_, groupe_);
        }
        if (::fchmod(fd_, mode_) != 0) return abandonner(errno);
    }
    if (systeme(etape_fichier::synchronisation, [&] { return ::fsync(fd_); }) != 0)
        return abandonner(errno);
    const int fermeture = ::close(fd_);
    fd_ = -1;
    if (fermeture != 0) return abandonner(errno);
    prepare_ = true;
    return {};
}

resultat ecriture_atomique::valider() {
    if (termine_ || !prepare_) return echec_ecriture(demande_, raison_systeme(EINVAL));
    if (systeme(etape_fichier::renommage,
                [&] { return ::rename(temporaire_.c_str(), chemin_.c_str()); }) != 0)
        return abandonner(errno);
    termine_ = true;
    renomme_ = true;

    // Le renommage n'est sûr sur le disque qu'une fois le dossier vidé.
    const int fd_dossier = ::open(dossier_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_dossier >= 0) {
        const int vide =
            systeme(etape_fichier::synchronisation_dossier, [&] { return ::fsync(fd_dossier); });
        const int code = errno;
        ::close(fd_dossier);
        // EINVAL : système de fichiers qui ne vide pas les dossiers.
        if (vide != 0 && code != EINVAL)
            return {"« " + nom_pour_message(demande_) +
                    " » est enregistré, mais son dossier n'a pas pu être vidé sur le disque : " +
                    raison_systeme(code) + "."};
    }
    return {};
}

resultat ecrire_fichiers_ensemble(const std::vector<fichier_a_ecrire>& fichiers) {
    // Le contenu d'avant de chaque cible, pour la remettre si un renommage
    // suivant échoue ; nullopt : la cible n'existait pas.
    std::vector<std::optional<std::string>> avant(fichiers.size());
    std::vector<std::unique_ptr<ecriture_atomique>> ecritures;
    for (std::size_t i = 0; i < fichiers.size(); ++i) {
        std::error_code ec;
        if (fs::is_regular_file(fichiers[i].chemin, ec)) {
            std::string octets;
            if (resultat r = lire_fichier(fichiers[i].chemin, octets); !r) return r;
            avant[i] = std::move(octets);
        }
        ecritures.push_back(std::make_unique<ecriture_atomique>(fichiers[i].chemin));
        ecritures.back()->ecrire(fichiers[i].octets);
    }
    // Tous les temporaires prêts avant le premier remplacement ; une panne
    // ici laisse toutes les cibles intactes (les temporaires sont effacés).
    for (auto& e : ecritures)
        if (resultat r = e->preparer(); !r) return r;
    resultat avertissement;  // un dossier pas vidé : les fichiers sont écrits
    for (std::size_t i = 0; i < ecritures.size(); ++i) {
        resultat r = ecritures[i]->valider();
        if (ecritures[i]->renomme()) {
            if (!r && avertissement) avertissement = r;
            continue;
        }
        // Les fichiers déjà remplacés reprennent leur contenu d'avant.
        for (std::size_t k = 0; k < i; ++k) {
            resultat remise;
            if (avant[k]) {
                remise = ecrire_fichier_atomique(fichiers[k].chemin, *avant[k]);
            } else if (::unlink(fichiers[k].chemin.c_str()) != 0) {
                remise = echec_ecriture(fichiers[k].chemin, raison_systeme(errno));
            }
            if (!remise)
                r.erreur += "\n« " + nom_pour_message(fichiers[k].chemin) +
                            " » n'a pas pu reprendre son contenu d'avant : " + remise.erreur;
        }
        return r;
    }
    return avertissement;
}

resultat lire_fichier(const fs::path& chemin, std::string& octets, std::size_t taille_max) {
    // Avant toute ouverture : ouvrir un tube pour le lire bloquerait le programme.
    struct stat s {};
    if (::stat(chemin.c_str(), &s) != 0)
        return echec_lecture(chemin, raison_lecture(chemin, errno));
    if (S_ISDIR(s.st_mode)) return echec_lecture(chemin, raison_systeme(EISDIR));
    if (!S_ISREG(s.st_mode)) return echec_lecture(chemin, pas_un_fichier_ordinaire);
    // Sans attente, et vérifié de nouveau : le fichier a pu être remplacé entre-temps.
    const int fd = systeme(etape_fichier::ouverture, [&] {
        return ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0) return echec_lecture(chemin, raison_lecture(chemin, errno));
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return echec_lecture(chemin, pas_un_fichier_ordinaire);
    }
    std::string contenu;
    char bloc[4096];
    for (;;) {
        const ssize_t n =
            systeme(etape_fichier::lecture, [&] { return ::read(fd, bloc, sizeof bloc); });
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return echec_lecture(chemin, raison_systeme(code));
        }
        contenu.append(bloc, static_cast<std::size_t>(n));
        if (contenu.size() > taille_max) {
            ::close(fd);
            return echec_lecture(chemin, "fichier trop grand");
        }
    }
    ::close(fd);
    octets = std::move(contenu);
    return {};
}

}  // namespace nacelix
