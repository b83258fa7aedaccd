// La ligne de commande sur des suites d'arguments quelconques (octets séparés
// par l'octet 0) : jamais de faute, un code de sortie documenté, des messages
// sans octet de contrôle ni UTF-8 invalide, une sortie standard attendue.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "chaines/chaines.h"
#include "commun_fuzz.h"
#include "ligne_commande/ligne_commande.h"
#include "profil/fichiers.h"

namespace {

using namespace nacelix;

[[noreturn]] void faute(const char* quoi, const std::string& erreurs) {
    std::fprintf(stderr, "%s\n--- sortie d'erreur ---\n%s\n", quoi, erreurs.c_str());
    std::abort();
}

// Un message : UTF-8 valide, aucun octet de contrôle hors des fins de ligne `permis`.
bool texte_propre(const std::string& t, std::string_view permis) {
    for (std::size_t i = 0; i < t.size();) {
        const caractere_utf8 c = decoder_utf8(t, i);
        if (!c.valide) return false;
        if ((c.point < 0x20 && permis.find(static_cast<char>(c.point)) == std::string_view::npos) ||
            c.point == 0x7F)
            return false;
        i += c.longueur;
    }
    return true;
}

std::size_t compter(const std::string& t, std::string_view motif) {
    std::size_t n = 0;
    for (auto i = t.find(motif); i != std::string::npos; i = t.find(motif, i + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::preparer_dossier_travail(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < taille && arguments.size() <= 32; ++i) {
        if (donnees[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(donnees[i]));
    }
    // -o n'écrit que dans le dossier de travail : un nom sans séparateur,
    // effacé après l'exécution.
    std::vector<std::filesystem::path> sorties;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "-o") continue;
        const std::string& nom = arguments[i + 1];
        if (nom.empty() || nom == "." || nom == ".." ||
            nom.find_first_of("/\\") != std::string::npos)
            return -1;
        sorties.push_back(resoudre_chemin(nom));
    }

    std::ostringstream sortie, erreurs;
    const int code = executer_ligne_commande(arguments, sortie, erreurs);
    for (const auto& s : sorties) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(s, ec)))
            std::filesystem::remove(s, ec);
    }

    const std::string e = erreurs.str(), s = sortie.str();
    if (code != sortie_ok && code != sortie_usage && code != sortie_forme &&
        code != sortie_verrou && code != sortie_ecriture)
        faute("code de sortie inconnu", e);
    if (!texte_propre(e, "\n")) faute("message avec un octet de contrôle ou invalide", e);
    if (code != sortie_ok && e.empty()) faute("échec sans message", e);
    if (!texte_propre(s, "\r\n")) faute("sortie standard avec un octet de contrôle", e);
    if (code == sortie_ok && !s.empty() && s != "oui\n" && s != "non\n" && s != texte_usage &&
        !(compter(s, "\r\n") == 125 && compter(s, "\n") == 125 && s.ends_with("\r\n")))
        faute("sortie standard inattendue", e);
    return 0;
}
