// Dossier de travail du programme fenêtré : $NACELIX_DOSSIER, sinon ~/Nacelix,
// garni au démarrage des données fournies (FICHIERS, IMAGES, AIDE) qui n'y
// sont pas encore, sans jamais remplacer un fichier de l'utilisateur.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nacelix {

// Valeur d'une variable d'environnement ; une valeur vide compte comme absente.
using lecture_variable = std::function<std::optional<std::string>(const std::string& nom)>;
std::optional<std::string> variable_du_processus(const std::string& nom);

// $NACELIX_DOSSIER (relatif au dossier de démarrage), sinon $HOME/Nacelix ;
// vide quand ni l'une ni l'autre n'est définie.
std::filesystem::path dossier_de_travail(const lecture_variable& variable);

// Où chercher les données fournies, dans l'ordre : ../share/nacelix à côté du
// programme (installé, ou l'arbre de construction qui y relie donnees_fournies),
// puis $XDG_DATA_HOME/nacelix (~/.local/share/nacelix), puis chaque dossier de
// $XDG_DATA_DIRS (/usr/local/share:/usr/share) suivi de /nacelix.
std::vector<std::filesystem::path> sources_des_donnees(const std::filesystem::path& executable,
                                                       const lecture_variable& variable);

struct preparation_dossier {
    std::filesystem::path dossier;  // le dossier de travail, absolu
    std::filesystem::path source;   // les données copiées, vide sans données trouvées
    int fichiers_copies = 0;
    // Le dossier n'a pas pu être créé : le programme ne peut pas y travailler.
    std::string erreur;
    // Ce qui manque sans empêcher le travail (données introuvables, fichier non copié).
    std::vector<std::string> avertissements;
};

// Crée le dossier de travail s'il manque et y copie, depuis la première source
// de données trouvée, chaque fichier qui n'y est pas encore.
preparation_dossier preparer_dossier_de_travail(const std::filesystem::path& executable,
                                                const lecture_variable& variable);

// Chemin du programme en cours (/proc/self/exe, sinon argv[0] tel quel).
std::filesystem::path chemin_executable(const char* argv0);

// Les fenêtres sont un second programme, rangé hors du PATH :
// <préfixe>/bin/nacelix les trouve dans <préfixe>/lib/nacelix/nacelix-fenetres
// (dans l'arbre de construction : src/nacelix et lib/nacelix/nacelix-fenetres).
inline constexpr const char* chemin_relatif_fenetres = "../lib/nacelix/nacelix-fenetres";
std::filesystem::path programme_des_fenetres(const std::filesystem::path& ligne_commande);

// Le programme `nacelix` qu'accompagne le programme des fenêtres `fenetres` :
// les données fournies se cherchent à côté de lui (sources_des_donnees).
std::filesystem::path programme_ligne_commande(const std::filesystem::path& fenetres);

}  // namespace nacelix
