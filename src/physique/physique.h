// Masse volumique de l'air et température, par la loi des gaz parfaits :
// rho = f × 2933.648 / ((t + 273.15) * 8.314), où f est le rapport de la
// pression du site à celle du niveau de la mer (1 au niveau de la mer).
#pragma once

namespace nacelix {

inline constexpr double decalage_kelvin = 273.15;
inline constexpr double constante_gaz = 8.314;
inline constexpr double numerateur_air = 2933.648;  // pression × masse molaire de l'air

// Température en °C → masse volumique en kg/m3 (non finie à -273,15 °C).
double densite_air(double t);
double densite_air(double t, double rapport_pression);
// Masse volumique en kg/m3 → température en °C (non finie pour 0).
double temperature_air(double rho);
double temperature_air(double rho, double rapport_pression);

}  // namespace nacelix
