// Profils de référence des tests, dont le volume et la surface se calculent à la main.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "donnees/donnees.h"

namespace nacelix::tests {

// État prêt à lire une forme : cadres posés comme à l'ouverture d'une conception.
inline etat_conception etat_ouvert() {
    etat_conception etat;
    etat.cadre_profil = cadre_ouverture;
    etat.cadre_fuseau = cadre_ouverture;
    return etat;
}

// Cylindre de rayon 100 cm et de hauteur 290 cm : hauteurs 290, 280, … 0.
inline etat_conception etat_cylindre() {
    etat_conception etat = etat_ouvert();
    etat.hauteur_ballon = 290;
    for (int k = 1; k <= 30; ++k)
        etat.points_profil[k] = {100, static_cast<std::int16_t>(290 - 10 * (k - 1))};
    return etat;
}

// Sphère de rayon r cm posée sur sa base (centre à r cm) : 30 points répartis
// sur la demi-circonférence, du sommet au point bas, arrondis au cm.
inline etat_conception etat_sphere(double r) {
    etat_conception etat = etat_ouvert();
    etat.hauteur_ballon = 2 * r;
    for (int k = 1; k <= 30; ++k) {
        const double angle = std::numbers::pi * (k - 1) / 29;
        etat.points_profil[k] = {arrondi_16(r * std::sin(angle)),
                                 arrondi_16(r + r * std::cos(angle))};
    }
    return etat;
}

// Cône pointe en haut, de rayon de base r cm et de hauteur h cm.
inline etat_conception etat_cone(double r, double h) {
    etat_conception etat = etat_ouvert();
    etat.hauteur_ballon = h;
    for (int k = 1; k <= 30; ++k) {
        const double t = (k - 1) / 29.0;
        etat.points_profil[k] = {arrondi_16(r * t), arrondi_16(h - h * t)};
    }
    return etat;
}

// Les 61 lignes d'un fichier de forme décrivant `etat`, sans fins de ligne.
inline std::vector<std::string> lignes_forme(const etat_conception& etat) {
    std::vector<std::string> lignes{std::to_string(static_cast<int>(etat.hauteur_ballon))};
    for (const point_profil& p : etat.points_profil) {
        lignes.push_back(std::to_string(p.hauteur));
        lignes.push_back(std::to_string(p.rayon));
    }
    return lignes;
}

inline std::string joindre(const std::vector<std::string>& lignes,
                           const std::string& fin = "\r\n") {
    std::string texte;
    for (const std::string& l : lignes) texte += l + fin;
    return texte;
}

}  // namespace nacelix::tests
