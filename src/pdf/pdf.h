// Documents PDF 1.4 faits de pages de dessins en millimètres (trace/trace.h),
// écrits page après page dans le temporaire d'une écriture atomique : seule
// la page en cours et la table des objets restent en mémoire. Textes en
// Helvetica et Helvetica-Bold, polices standard du PDF (non incluses), codage
// WinAnsi ; nombres écrits avec un point, quelle que soit la langue ; flux
// non comprimés.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profil/fichiers.h"
#include "trace/trace.h"

namespace nacelix {

// Ce qu'une page peint : un dessin décalé de `decalage` (mm), coupé au
// rectangle `coupe` de la page quand il est donné.
struct couche_pdf {
    const dessin* d = nullptr;
    point_mm decalage;
    std::optional<rectangle_mm> coupe;
};

class document_pdf {
  public:
    // Prépare l'écriture de `chemin` ; `titre` est celui que montrent les
    // lecteurs de PDF. Une panne (dossier absent…) est rendue par terminer.
    document_pdf(const std::filesystem::path& chemin, std::string_view titre);

    // Une page de `largeur_mm` × `hauteur_mm` qui peint le dessin, ses
    // coordonnées en mm depuis le coin haut gauche de la page (y vers le bas),
    // décalé de `decalage` et coupé à `coupe` s'il est donné.
    void ajouter_page(double largeur_mm, double hauteur_mm, const dessin& d,
                      const std::optional<rectangle_mm>& coupe = std::nullopt,
                      point_mm decalage = {});
    // Une page qui peint ses couches l'une après l'autre.
    void ajouter_page(double largeur_mm, double hauteur_mm,
                      std::initializer_list<couche_pdf> couches);

    std::size_t nombre_pages() const { return pages_.size(); }

    // Écrit la fin du document et remplace la cible ; la première panne
    // d'écriture (disque plein…) est rendue ici, l'ancien fichier restant
    // entier. Un document sans page est refusé.
    resultat terminer();

  private:
    void ecrire(std::string_view octets);
    void vider_tampon();
    std::size_t position() const { return ecriture_.taille() + tampon_.size(); }
    std::size_t commencer_objet();

    ecriture_atomique ecriture_;
    std::filesystem::path chemin_;
    std::string tampon_;
    std::string contenu_;                 // flux de la page en cours
    std::vector<std::size_t> positions_;  // position de chaque objet, par numéro (1…)
    std::vector<std::size_t> pages_;      // numéros des objets page
};

}  // namespace nacelix
