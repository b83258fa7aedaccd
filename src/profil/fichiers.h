// Chemins et écritures de fichiers communs à tous les fichiers du programme.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nacelix {

// Résultat d'une opération sur un fichier : vide en cas de succès, sinon un
// message en français qui nomme le fichier (et la ligne, pour une lecture).
struct resultat {
    std::string erreur;
    bool reussi() const { return erreur.empty(); }
    explicit operator bool() const { return reussi(); }
};

// Un chemin écrit comme le programme l'écrit (".\FICHIERS\tmp.nx" ou
// "./FICHIERS/tmp.nx") : toute barre oblique inverse est un séparateur ; un
// chemin relatif l'est au dossier de travail.
std::filesystem::path resoudre_chemin(std::string_view chemin);

// Écrit les octets dans un fichier temporaire du même dossier, le vide sur le
// disque puis le renomme sur la cible : en cas d'échec, l'ancien fichier reste entier.
resultat ecrire_fichier_atomique(const std::filesystem::path& chemin, std::string_view octets);

// Lit tout le fichier ; `erreur` est rempli si le fichier ne peut pas être lu
// ou s'il dépasse `taille_max` octets.
resultat lire_fichier(const std::filesystem::path& chemin, std::string& octets,
                      std::size_t taille_max = static_cast<std::size_t>(-1));

// Nom du fichier pour les messages (« forme2.nx »).
std::string nom_pour_message(const std::filesystem::path& chemin);

}  // namespace nacelix
