// Dessin d'une montgolfière : celle qui vole (verdict « oui », icône de la
// fenêtre) et celle qui reste au sol, enveloppe affaissée (verdict « non »).
#pragma once

#include <QIcon>
#include <QImage>

namespace nacelix::fenetres {

// Image carrée de `taille` pixels, fond transparent.
QImage dessiner_ballon(int taille, bool vole);

// Icône des fenêtres de Nacelix : le ballon qui vole, en 32 et 16 pixels.
QIcon icone_nacelix();

}  // namespace nacelix::fenetres
