// Lecture des PDF écrits par le programme avec les outils de poppler-utils
// (pdfinfo, pdftotext, pdftoppm ; installés par les scripts du dépôt) : ce
// qu'un lecteur de PDF en montre, et non ce que le programme croit y avoir mis.
#pragma once

#include <string>
#include <vector>

namespace nacelix::tests {

// Sortie standard d'une commande (sortie d'erreur jetée). Un outil absent
// fait échouer le test en le nommant.
std::string commande(const std::string& c);

// Nombre de pages selon pdfinfo ; -1 si le fichier n'est pas lisible.
int nombre_pages(const std::string& pdf);

// Mots du texte d'une page (pdftotext), dans l'ordre de lecture.
std::vector<std::string> mots_page(const std::string& pdf, int page);
bool contient(const std::vector<std::string>& mots, const std::string& mot);

// Boîte d'un mot selon pdftotext -bbox, en mm depuis le coin haut gauche de la page.
struct boite_mot {
    std::string mot;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::vector<boite_mot> boites_page(const std::string& pdf, int page);

// Page rendue en couleurs (PPM binaire de pdftoppm), `ppp` points par pouce.
struct image_page {
    int largeur = 0, hauteur = 0;
    std::vector<unsigned char> rvb;  // 3 octets par pixel
    int ppp = 0;
    struct pixel {
        int r, g, b;
    };
    pixel a(int x, int y) const;
    bool sombre(int x, int y) const;  // moyenne des trois composantes sous 128
    // Pixel du point (mm) de la page.
    pixel au_mm(double x, double y) const;
    bool sombre_mm(double x, double y) const;
};
// Un rendu raté (outil absent, page inexistante, image vide ou tronquée) fait
// échouer le test avec sa raison et rend une image vide, blanche partout.
image_page rendre_page(const std::string& pdf, int page, int ppp);

// Centre, en mm, du trait sombre le plus proche de `attendu` (mm) le long
// d'une ligne (horizontale) ou d'une colonne de pixels passant à `fixe` mm.
double centre_trait(const image_page& im, bool horizontal, double fixe, double attendu);

}  // namespace nacelix::tests
