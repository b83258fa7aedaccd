// Guide de l'utilisateur : des pages HTML simples, installées avec le
// programme (share/doc/nacelix/guide) et trouvées à partir de lui, jamais du
// dossier de travail. Le sommaire est la liste des liens de index.html ; chaque
// page mène à la suivante. Lecture et vérification sans boîte à outils.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dossier_travail/dossier_travail.h"

namespace nacelix {

inline constexpr const char* page_accueil_guide = "index.html";

// Où chercher le guide, dans l'ordre : ../share/doc/nacelix/guide à côté du
// programme (installé, ou l'arbre de construction), puis
// $XDG_DATA_HOME/doc/nacelix/guide (~/.local/share/…), puis chaque dossier de
// $XDG_DATA_DIRS (/usr/local/share:/usr/share) suivi de /doc/nacelix/guide.
std::vector<std::filesystem::path> sources_du_guide(const std::filesystem::path& executable,
                                                    const lecture_variable& variable);

// Pour le programme des fenêtres (<préfixe>/lib/nacelix/nacelix-fenetres) :
// les dossiers du programme `nacelix` qu'il accompagne, puis, pour un programme
// rangé ailleurs (les essais), ../share/doc/nacelix/guide à côté de lui.
std::vector<std::filesystem::path> sources_du_guide_des_fenetres(
    const std::filesystem::path& fenetres, const lecture_variable& variable);

// Le premier de ces dossiers qui tient un index.html ordinaire.
std::optional<std::filesystem::path> trouver_guide(
    const std::vector<std::filesystem::path>& sources);

struct entree_sommaire {
    std::string page;   // nom du fichier, « profil.html »
    std::string titre;  // texte du lien, entités décodées
};

// Les entrées de la liste `<ol class="sommaire">` d'une page d'accueil, dans
// l'ordre : un `<li><a href="page.html">Titre</a>` chacune.
std::vector<entree_sommaire> lire_sommaire(const std::string& html);

struct reference_html {
    std::string cible;   // valeur de l'attribut, entités décodées
    bool image = false;  // src d'une image (sinon href d'un lien)
};
// Chaque href et chaque src d'une page, dans l'ordre.
std::vector<reference_html> references(const std::string& html);
// Les id (et name) des ancres d'une page.
std::vector<std::string> ancres(const std::string& html);

// Une cible est-elle un lien sortant du guide (http, https, mailto) ?
bool lien_externe(const std::string& cible);

// Tout ce qui ne va pas dans le guide d'un dossier, en français, une ligne
// par défaut : sommaire vide, page du sommaire absente, page qui ne mène pas
// à la suivante, lien ou image qui ne mène à aucun fichier du guide (ou à une
// ancre absente), lien vers un protocole autre que http, https ou mailto,
// page du dossier absente du sommaire. Vide : le guide est complet.
std::vector<std::string> verifier_guide(const std::filesystem::path& dossier);

}  // namespace nacelix
