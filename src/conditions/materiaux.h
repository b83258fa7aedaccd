// Matériaux de l'enveloppe : nom, grammage typique et température la plus
// haute que l'air intérieur peut atteindre avant que la toile ne brûle, ne
// faiblisse ou ne ramollisse. La liste vit dans un fichier texte du dossier de
// travail que l'utilisateur modifie à la main, un matériau par ligne :
//   nom ; grammage (g/m²) ; température maximale de l'air intérieur (°C)
// Les lignes vides et celles qui commencent par # sont ignorées.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nacelix {

inline constexpr std::string_view chemin_materiaux = ".\\FICHIERS\\materiaux.txt";

// Bornes d'une ligne : le grammage comme le champ de la toile ; la température
// jusqu'à 500 °C, pour qu'une faute de frappe (« 1200 » pour 120) ne passe pas.
inline constexpr double grammage_maximal = 10000;      // g/m²
inline constexpr double temperature_limite_max = 500;  // °C

struct materiau {
    std::string nom;
    double grammage = 0;         // g/m²
    double temperature_max = 0;  // °C, indicative
    bool operator==(const materiau&) const = default;
};

// Matériaux lus, et une erreur par ligne écartée (« materiaux.txt, ligne 7 :
// … »), ou l'erreur qui a empêché de lire ou de créer le fichier.
struct liste_materiaux {
    std::vector<materiau> materiaux;
    std::vector<std::string> erreurs;
};

// Les matériaux que le fichier reçoit à sa création.
std::vector<materiau> materiaux_par_defaut();

// Texte d'un fichier de matériaux (UTF-8, fins de ligne LF) : un en-tête qui
// explique les colonnes et dit les limites indicatives, puis un matériau par ligne.
std::string texte_fichier_materiaux(const std::vector<materiau>& materiaux);

// Lit le texte d'un fichier de matériaux ; une ligne fautive est écartée et
// nommée avec son numéro, les autres restent. `nom_fichier` sert aux messages.
liste_materiaux analyser_materiaux(std::string_view texte, std::string_view nom_fichier);

// Lit le fichier des matériaux ; s'il n'existe pas encore, le crée d'abord
// avec les matériaux par défaut (un fichier présent n'est jamais réécrit).
// Si le fichier ne peut pas être créé, rend les matériaux par défaut avec l'erreur.
liste_materiaux preparer_materiaux(std::string_view chemin = chemin_materiaux);

// Le premier matériau de ce nom, ou nul.
const materiau* trouver_materiau(const std::vector<materiau>& materiaux, std::string_view nom);

}  // namespace nacelix
