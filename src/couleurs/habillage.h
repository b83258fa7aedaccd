// Couleurs et panneaux de l'enveloppe : une palette nommée, des coutures
// horizontales qui coupent chaque fuseau aux mêmes hauteurs, et la grille des
// pièces (fuseau × panneau), chacune d'une couleur de la palette.
//
// Repères : les coutures sont en cm le long du fuseau depuis son bord bas,
// croissantes ; le panneau 0 est celui du bord bas, le panneau k est entre
// les coutures k−1 et k ; le fuseau 0 est le fuseau 1 de l'utilisateur.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trace/couleur.h"

namespace nacelix {

inline constexpr std::size_t couleurs_max = 12;
inline constexpr std::size_t coutures_max = 40;
inline constexpr double ecart_min_couture = 1;  // cm, entre deux coutures et aux bouts
inline constexpr int fuseaux_max = 32;

struct couleur_nommee {
    std::string nom;
    couleur rgb;
    bool operator==(const couleur_nommee&) const = default;
};

struct habillage {
    std::vector<couleur_nommee> palette;  // 1 à couleurs_max
    std::vector<double> coutures;         // cm depuis le bord bas, croissantes
    // pieces[panneau][fuseau] : indice dans la palette. Autant de rangées
    // que de panneaux (coutures + 1), autant de colonnes que de fuseaux.
    std::vector<std::vector<int>> pieces;
    bool operator==(const habillage&) const = default;

    std::size_t nombre_panneaux() const { return coutures.size() + 1; }
    std::size_t nombre_fuseaux() const { return pieces.empty() ? 0 : pieces.front().size(); }
    // Indice de couleur de la pièce (fuseau, panneau), comptés depuis 0.
    int couleur_piece(std::size_t fuseau, std::size_t panneau) const {
        return pieces[panneau][fuseau];
    }
    const couleur& rgb_piece(std::size_t fuseau, std::size_t panneau) const {
        return palette[static_cast<std::size_t>(couleur_piece(fuseau, panneau))].rgb;
    }
};

// blanc, rouge, jaune, bleu, vert, noir, orange, violet.
std::vector<couleur_nommee> palette_par_defaut();

// Habillage d'une conception qui n'en a pas : palette par défaut, aucune
// couture, toutes les pièces blanches.
habillage habillage_par_defaut(int fuseaux);

// « #c8102e » ; la lecture accepte aussi les majuscules, rien d'autre.
std::string texte_rgb(const couleur& c);
std::optional<couleur> lire_rgb(std::string_view texte);

// Adapte la grille à `fuseaux` colonnes et à coutures + 1 rangées : une
// rangée trop courte est répétée, une trop longue coupée ; des rangées
// manquantes reprennent la dernière, celles en trop sont ôtées. Rend le texte
// qui dit ce qui a changé (pour la barre d'état), vide si rien.
std::string adapter_pieces(habillage& h, int fuseaux);

// Motifs qui remplissent toute la grille. `choix` : indices de palette
// (au moins un ; fuseaux alternés en prend 2 à 4).
enum class motif { uni, fuseaux_alternes, bandes, damier, spirale };
inline constexpr motif tous_les_motifs[] = {motif::uni, motif::fuseaux_alternes, motif::bandes,
                                            motif::damier, motif::spirale};
std::string_view nom_motif(motif m);
// uni : choix[0] partout ; fuseaux alternés : choix[i mod k] au fuseau i ;
// bandes : choix[j mod k] au panneau j ; damier : choix[(i + j) mod k] ;
// spirale : les fuseaux en k secteurs contigus, décalés d'un fuseau à
// chaque panneau : choix[⌊((i + j) mod n) · k / n⌋].
void appliquer_motif(habillage& h, motif m, const std::vector<int>& choix);

// Peindre : une pièce, toute une rangée de panneaux, tout un fuseau.
void peindre_piece(habillage& h, std::size_t fuseau, std::size_t panneau, int indice);
void peindre_rangee(habillage& h, std::size_t panneau, int indice);
void peindre_fuseau(habillage& h, std::size_t fuseau, int indice);

// Palette : nom non vide, au plus couleurs_max couleurs. Retirer une couleur
// repeint ses pièces de la première couleur restante et décale les indices ;
// la dernière couleur ne se retire pas. Rendent un message d'erreur, vide si fait.
std::string ajouter_couleur(habillage& h, couleur_nommee c);
std::string modifier_couleur(habillage& h, std::size_t indice, couleur_nommee c);
std::string retirer_couleur(habillage& h, std::size_t indice);

}  // namespace nacelix
