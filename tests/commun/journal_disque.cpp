/*
 * Records fsync, fdatasync and rename calls while a journal_disque object exists by defining those
 * libc symbols here and forwarding to the next definition found through dlsym(RTLD_NEXT). A mutex
 * guards the single active vector; constructing a journal opens it, destroying it drops the
 * records, and appels copies them.
 */
#include "commun/journal_disque.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace nacelix::tests {
namespace {

namespace fs = std::filesystem;

std::mutex verrou;
// Null means no journal: calls are forwarded without being noted.
std::vector<appel_disque>* journal_actif = nullptr;

void noter(appel_disque appel) {
    const std::lock_guard garde(verrou);
    if (journal_actif) journal_actif->push_back(std::move(appel));
}

bool journal_ouvert() {
    const std::lock_guard garde(verrou);
    return journal_actif != nullptr;
}

// Chemin réel, liens résolus, d'un nom qui peut ne pas (encore) exister.
fs::path reel(const char* nom) {
    std::error_code ec;
    // weakly_canonical resolves the existing prefix, so a rename target that does not exist yet
    // still gets a full path; on error the raw name is kept.
    const fs::path p = fs::weakly_canonical(nom, ec);
    return ec ? fs::path(nom) : p;
}

void noter_vidage(int fd) {
    if (!journal_ouvert()) return;
    std::error_code ec;
    // The descriptor's path is read from its /proc link; if that fails, an empty path is noted.
    const fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    noter({appel_disque::vidage, ec ? fs::path() : p, {}});
}

// La vraie fonction de la libc, celle que le programme de test remplace.
template <typename Fonction>
Fonction* suivante(const char* nom) {
    return reinterpret_cast<Fonction*>(::dlsym(RTLD_NEXT, nom));
}

}  // namespace

journal_disque::journal_disque() {
    const std::lock_guard garde(verrou);
    journal_actif = new std::vector<appel_disque>;
}

journal_disque::~journal_disque() {
    const std::lock_guard garde(verrou);
    delete journal_actif;
    journal_actif = nullptr;
}

std::vector<appel_disque> journal_disque::appels() const {
    const std::lock_guard garde(verrou);
    return journal_actif ? *journal_actif : std::vector<appel_disque>{};
}

}  // namespace nacelix::tests

extern "C" {

int fsync(int fd) {
    // The static pointer is looked up once, on the first call.
    static auto* vraie = nacelix::tests::suivante<int(int)>("fsync");
    nacelix::tests::noter_vidage(fd);
    return vraie(fd);
}

int fdatasync(int fd) {
    static auto* vraie = nacelix::tests::suivante<int(int)>("fdatasync");
    nacelix::tests::noter_vidage(fd);
    return vraie(fd);
}

int rename(const char* ancien, const char* nouveau) noexcept {
    static auto* vraie = nacelix::tests::suivante<int(const char*, const char*)>("rename");
    // Paths are resolved only while a journal is open, sparing the filesystem work otherwise.
    if (nacelix::tests::journal_ouvert())
        nacelix::tests::noter({nacelix::tests::appel_disque::renommage,
                               nacelix::tests::reel(ancien), nacelix::tests::reel(nouveau)});
    return vraie(ancien, nouveau);
}
}
