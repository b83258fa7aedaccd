// Gabarit du fuseau en PDF : une page d'aperçu et d'assemblage, puis les
// feuilles du pavage en vraie grandeur (1 mm du motif = 1 mm sur le papier).
#pragma once

#include <filesystem>

#include "profil/fichiers.h"

class QPainter;

namespace nacelix {
struct dessin;
struct gabarit;
struct plan_pavage;
}  // namespace nacelix

namespace nacelix::fenetres {

// Peint un dessin du noyau sur un peintre dont l'unité est le millimètre ;
// `pixels_par_mm` est l'échelle de ce peintre vers son périphérique (pour les polices).
void peindre_dessin(QPainter& peintre, const dessin& d, double pixels_par_mm);

// Écrit le PDF de façon atomique, page après page dans le fichier temporaire
// (rien n'est gardé en mémoire) ; chaque feuille ne peint que ce qui tombe
// sur elle. Il faut une QGuiApplication (polices).
resultat ecrire_gabarit_pdf(const gabarit& g, const plan_pavage& plan,
                            const std::filesystem::path& chemin);

// Pour la ligne de commande : sans application Qt, en crée une hors écran le
// temps de l'écriture ; aucun affichage n'est demandé.
resultat ecrire_gabarit_pdf_hors_ecran(const gabarit& g, const plan_pavage& plan,
                                       const std::filesystem::path& chemin);

}  // namespace nacelix::fenetres
