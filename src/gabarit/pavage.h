// Pavage du gabarit sur des feuilles A4 ou A3 : chaque feuille montre une
// partie du motif en vraie grandeur dans son cadre, les feuilles voisines se
// recouvrent, et une page d'aperçu montre le tout avec la grille des feuilles.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gabarit/gabarit.h"
#include "trace/trace.h"

namespace nacelix {

enum class format_papier { a4, a3 };
std::string nom_papier(format_papier papier);  // "A4", "A3"

inline constexpr double marge_feuille = 10;  // mm, dans la zone imprimable
inline constexpr double recouvrement = 10;   // mm partagés par deux feuilles voisines

struct grille {
    int colonnes = 0;
    int rangees = 0;
};
// Feuilles nécessaires pour couvrir `largeur` × `hauteur` avec des cadres de
// `cadre_l` × `cadre_h` décalés de (cadre − recouvrement).
grille grille_pavage(double largeur, double hauteur, double cadre_l, double cadre_h);

// Rangées en lettres (A, B, … Z, AA, AB…), colonnes en chiffres : « A1 », « B2 ».
std::string etiquette_feuille(int rangee, int colonne);

struct feuille {
    int rangee = 0;   // 0 : la rangée A, en haut
    int colonne = 0;  // 0 : la colonne 1, à gauche
    std::string etiquette;
    rectangle_mm zone;  // partie du motif dans le cadre de la feuille
};

struct plan_pavage {
    format_papier papier = format_papier::a4;
    bool paysage = false;
    double largeur_page = 0;  // mm, dans l'orientation choisie
    double hauteur_page = 0;
    grille g;
    std::vector<feuille> feuilles;  // les feuilles imprimées, rangée par rangée

    rectangle_mm cadre() const;  // cadre de la feuille, en mm depuis son coin haut gauche
    const feuille* trouver(int rangee, int colonne) const;
};

// Au-delà de ce nombre de cases dans la grille (un fuseau de plusieurs
// dizaines de mètres), une orientation n'est pas pavée.
inline constexpr long long cases_maximum = 2000;
inline constexpr std::string_view message_trop_de_feuilles =
    "Ce fuseau demanderait plus de 2000 feuilles : enregistrez plutôt le gabarit en SVG.";

// Portrait ou paysage, et la grille centrée sur le motif ou calée sur un de
// ses bords : ce qui imprime le moins de feuilles (portrait et grille centrée
// à égalité) ; une feuille où rien n'est dessiné n'est pas imprimée. La
// grille est placée pour que le carré de contrôle et sa légende (et, quand
// c'est possible, toute l'annexe avec le titre) tiennent entiers sur une
// feuille, hors de la bande que recouvre la voisine ; au besoin elle prend
// une colonne ou une rangée de plus. Si aucune orientation ne tient dans
// cases_maximum, `feuilles` reste vide.
plan_pavage planifier_pavage(const gabarit& g, format_papier papier);

// La feuille qui porte le rectangle `r` du motif entier, hors des bandes de
// recouvrement couvertes par ses voisines de droite et du dessous ; nulle sinon.
const feuille* feuille_entiere(const plan_pavage& plan, const rectangle_mm& r);

// Vrai si quelque chose du dessin (trait, intérieur d'un contour fermé, texte) touche le rectangle.
bool dessin_dans(const dessin& d, const rectangle_mm& r);

// Ce qui entoure le motif sur une feuille : cadre, repères de coupe et
// d'alignement sur chaque bord, étiquette de la feuille et de ses voisines,
// barre de contrôle de 5 cm, numéro de page.
dessin habillage_feuille(const plan_pavage& plan, const feuille& f, int numero_page,
                         int nombre_pages, const std::string& nom_forme);

// Première page, toujours en portrait : le titre, le fuseau réduit avec la
// grille des feuilles, la manière d'assembler et le carré de contrôle.
struct apercu {
    dessin page;
    rectangle_mm carre_controle;  // 100 × 100 mm, en vraie grandeur sur la page
};
apercu page_apercu(const gabarit& g, const plan_pavage& plan);

// Le gabarit en PDF, écrit de façon atomique page après page : la page
// d'aperçu, puis chaque feuille du plan, où seul ce qui tombe dans le cadre
// est peint (coupé au cadre, tirets continués d'une feuille à l'autre) sous
// son habillage. Un plan sans feuilles est refusé (message_trop_de_feuilles).
resultat ecrire_gabarit_pdf(const gabarit& g, const plan_pavage& plan,
                            const std::filesystem::path& chemin);

}  // namespace nacelix
