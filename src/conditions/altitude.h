// Atmosphère type au site de lancement : la pression, donc la masse volumique
// de l'air, baisse avec l'altitude. Rapport à la pression au niveau de la mer :
// f = (1 − 2,25577·10⁻⁵ × altitude)^5,25588, exactement 1 à 0 m.
#pragma once

#include <optional>
#include <string_view>

namespace nacelix {

inline constexpr double altitude_maximale = 5000;       // m
inline constexpr double pression_niveau_mer = 1013.25;  // hPa

// Rapport de pression f à une altitude en mètres (0 à 5000).
double rapport_pression(double altitude);

// Pression en hPa : 1013,25 × f.
double pression_hpa(double altitude);

// Lecture stricte d'une altitude : un nombre de 0 à 5000, virgule ou point
// décimal, sans rien d'autre (ni blanc, ni unité, ni signe plus).
std::optional<double> lire_altitude(std::string_view texte);

// Lecture stricte d'un nombre : signe moins facultatif, chiffres et au plus
// une virgule ou un point ; rien d'autre.
std::optional<double> lire_nombre_strict(std::string_view texte);

}  // namespace nacelix
