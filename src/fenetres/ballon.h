// Dessin d'une montgolfière : celle qui vole (verdict « oui ») et celle qui
// reste au sol, enveloppe affaissée (verdict « non »).
#pragma once

#include <QImage>

namespace nacelix::fenetres {

// Image carrée de `taille` pixels, fond transparent.
QImage dessiner_ballon(int taille, bool vole);

}  // namespace nacelix::fenetres
