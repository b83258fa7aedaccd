// Couleurs des dessins : fenêtre de conception et documents d'atelier.
#pragma once

#include <cstdint>

namespace nacelix {

struct couleur {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const couleur&) const = default;
};

namespace couleurs {
inline constexpr couleur blanc{255, 255, 255};
inline constexpr couleur noir{0, 0, 0};
inline constexpr couleur rouge{255, 0, 0};
inline constexpr couleur cyan_clair{192, 255, 255};
inline constexpr couleur jaune_clair{255, 255, 192};
inline constexpr couleur jaune{255, 255, 0};
inline constexpr couleur gris_clair{224, 224, 224};
}  // namespace couleurs

}  // namespace nacelix
