// Une étiquette de texte simple ne peint que son texte : quand la région à
// repeindre (un trait voisin de la zone de dessin, un champ qui change) ne
// touche pas ce texte, sa peinture ne changerait aucun pixel et n'est pas faite.
#pragma once

#include <QRect>
#include <optional>

class QLabel;

namespace nacelix::fenetres {

// L'étiquette ne se repeint plus que là où son texte peut avoir des pixels.
// Une étiquette qui montre autre chose qu'un texte simple (image, texte
// riche, cadre, fond peint, marges) se repeint comme toujours.
void repeindre_seulement_le_texte(QLabel* etiquette);

// Les pixels que le texte de l'étiquette peut toucher (coordonnées de
// l'étiquette) ; rien si elle peint autre chose qu'un texte simple.
std::optional<QRect> etendue_du_texte(const QLabel& etiquette);

}  // namespace nacelix::fenetres
