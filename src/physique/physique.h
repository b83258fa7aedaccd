// Masse volumique de l'air et température, par la loi des gaz parfaits à
// pression fixe : rho = 2933.648 / ((t + 273.15) * 8.314).
#pragma once

namespace nacelix {

inline constexpr double decalage_kelvin = 273.15;
inline constexpr double constante_gaz = 8.314;
inline constexpr double numerateur_air = 2933.648;  // pression × masse molaire de l'air

// Température en °C → masse volumique en kg/m3 (non finie à -273,15 °C).
double densite_air(double t);
// Masse volumique en kg/m3 → température en °C (non finie pour 0).
double temperature_air(double rho);

}  // namespace nacelix
