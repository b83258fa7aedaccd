// Chemins et écritures de fichiers communs à tous les fichiers du programme.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// Écrit les octets dans un fichier temporaire du même dossier (« .nacelix-XXXXXX »),
// le vide sur le disque, lui donne le mode du fichier remplacé (0666 moins le
// umask pour un fichier neuf), le renomme sur la cible puis vide le dossier :
// en cas d'échec, l'ancien fichier reste entier. Une cible qui est un lien
// symbolique est écrite au bout du lien, qui reste ; une cible qui existe sans
// être un fichier ordinaire (dossier, tube, périphérique) est refusée. Les
// temporaires laissés par une écriture interrompue, plus vieux que le
// processus, sont effacés au passage.
resultat ecrire_fichier_atomique(const std::filesystem::path& chemin, std::string_view octets);

// La même écriture au fil de l'eau, pour un document trop gros pour la
// mémoire : le temporaire est créé à la construction, reçoit les octets de
// chaque appel à `ecrire`, et ne remplace la cible qu'à `terminer`. La
// première panne est gardée (les écritures suivantes ne font rien) et rendue
// par `terminer` ; un objet détruit sans avoir été terminé efface son
// temporaire et laisse la cible telle qu'elle était.
class ecriture_atomique {
  public:
    explicit ecriture_atomique(const std::filesystem::path& chemin);
    ~ecriture_atomique();
    ecriture_atomique(const ecriture_atomique&) = delete;
    ecriture_atomique& operator=(const ecriture_atomique&) = delete;

    // Faux après une panne (création du temporaire ou écriture).
    bool ecrire(std::string_view octets);
    bool en_panne() const { return code_ != 0 || !erreur_.empty(); }
    // Octets écrits jusqu'ici.
    std::size_t taille() const { return taille_; }
    // Vide le temporaire sur le disque, lui donne son mode, le renomme sur la
    // cible et vide le dossier ; ou l'efface après une panne. Une seule fois.
    resultat terminer();
    // Les deux moitiés de `terminer`, pour remplacer plusieurs fichiers
    // ensemble : le temporaire prêt (mode, vidé sur le disque, fermé), puis
    // le renommage sur la cible et le dossier vidé.
    resultat preparer();
    resultat valider();
    // Vrai une fois la cible remplacée (même si son dossier n'a pas pu être vidé).
    bool renomme() const { return renomme_; }
    // Renonce : le temporaire est effacé, la cible reste telle qu'elle était.
    void annuler() {
        if (!termine_) abandonner(EINTR);
    }

  private:
    resultat abandonner(int code);

    std::filesystem::path demande_;  // le chemin donné, pour les messages
    std::filesystem::path chemin_;   // au bout des liens
    std::filesystem::path dossier_;
    std::string temporaire_;
    int fd_ = -1;
    bool remplace_ = false;  // la cible existe : son mode et son propriétaire passent au temporaire
    unsigned mode_ = 0, proprietaire_ = 0, groupe_ = 0;
    int code_ = 0;        // errno de la première panne
    std::string erreur_;  // message d'une cible refusée avant toute création
    std::size_t taille_ = 0;
    bool prepare_ = false;
    bool renomme_ = false;
    bool termine_ = false;
};

// Un fichier à écrire avec d'autres : son chemin et ses octets.
struct fichier_a_ecrire {
    std::filesystem::path chemin;
    std::string_view octets;
};

// Écrit plusieurs fichiers ensemble, tous ou aucun (une forme et sa
// conception) : chaque temporaire est écrit et vidé sur le disque avant le
// premier renommage ; si un renommage échoue, les fichiers déjà remplacés
// reprennent leur contenu d'avant (ceux qui n'existaient pas sont effacés).
resultat ecrire_fichiers_ensemble(const std::vector<fichier_a_ecrire>& fichiers);

// Lit tout le fichier ; `erreur` est rempli si le fichier ne peut pas être lu,
// n'est pas un fichier ordinaire (un tube bloquerait la lecture) ou dépasse
// `taille_max` octets.
resultat lire_fichier(const std::filesystem::path& chemin, std::string& octets,
                      std::size_t taille_max = static_cast<std::size_t>(-1));

// Nom du fichier pour les messages (« forme2.nx »), caractères de contrôle échappés.
std::string nom_pour_message(const std::filesystem::path& chemin);

// La cause d'un échec du système (errno), en français (« disque plein »).
std::string raison_systeme(int code);

// Étapes des lectures et écritures où les tests simulent une panne du système.
enum class etape_fichier {
    ouverture,               // lecture : ouverture du fichier
    lecture,                 // lecture : read
    creation,                // écriture : création du temporaire
    ecriture,                // écriture : write
    synchronisation,         // écriture : fsync du temporaire
    renommage,               // écriture : rename sur la cible
    synchronisation_dossier  // écriture : fsync du dossier
};
// Pour les tests : l'étape donnée échoue avec le code errno donné, comme si le
// système l'avait refusée (0 : plus de panne), après `appels_reussis` appels
// de cette étape laissés passer ; `une_fois` : les appels suivants passent.
// Une seule panne à la fois.
void simuler_panne(etape_fichier etape, int code, int appels_reussis = 0, bool une_fois = false);

}  // namespace nacelix
