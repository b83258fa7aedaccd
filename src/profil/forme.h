// Fichiers de forme (*.nx) : la hauteur de l'enveloppe puis, pour chacun des
// 30 points de contrôle, sa hauteur et son rayon, un entier par ligne, en cm.
#pragma once

#include <string>
#include <string_view>

#include "donnees/donnees.h"
#include "profil/fichiers.h"

namespace nacelix {

// Contenu d'un fichier de forme vérifié : la hauteur et les points lus, à
// poser sur les points courants.
struct forme_lue {
    std::int16_t hauteur = 0;
    int nombre_points = 0;
    points_profil_t points;  // seuls les `nombre_points` premiers viennent du fichier
};

// Vérifie tout le texte d'un fichier (nommé `nom` dans les messages) et, s'il
// est bon, renvoie la forme qui résulterait de sa lecture sur `actuels`.
// Refuse : une ligne qui n'est pas un nombre entier (virgule ou point
// décimal admis, arrondi au pair) dans -32768..32767, une première ligne non
// positive, un rayon manquant, plus de 30 points, et une forme qui ne
// respecte pas les règles du profil (hauteurs décroissantes, point 1 à la
// hauteur de l'enveloppe, point 30 à 0, rayons entre 0 et 4 fois la hauteur).
resultat analyser_forme(std::string_view texte, std::string_view nom,
                        const points_profil_t& actuels, forme_lue& sortie);

// Lit le fichier `chemin` (écrit comme le programme l'écrit) : en cas d'échec
// l'état reste intact et le message nomme le fichier et la ligne ; sinon pose
// la hauteur et les points lus, puis recalcule l'échelle du profil.
// `points_lus`, s'il est donné, reçoit le nombre de points venus du fichier.
resultat lire_forme(etat_conception& etat, std::string_view chemin, int* points_lus = nullptr);

// Un fichier de moins de 30 points se lit sur les points affichés : le texte
// qui le dit (« forme.nx ne contient que 10 points : les points 11 à 30
// restent ceux de la forme affichée. »), vide pour un fichier complet.
std::string avertissement_forme_incomplete(std::string_view nom, int points_lus);

// Texte du fichier : 61 lignes terminées par CR LF ; la hauteur est écrite
// « imprimée », avec un blanc devant et derrière (" 600 ").
std::string texte_forme(const etat_conception& etat);

// Écrit la forme de façon atomique.
resultat ecrire_forme(const etat_conception& etat, std::string_view chemin);

}  // namespace nacelix
