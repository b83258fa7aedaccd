// Polices nommées par les dispositions des fenêtres. Les noms d'origine
// (Comic Sans MS, Monotype Corsiva…) restent dans le code ; une police libre
// voisine les remplace quand elle manque sur la machine.
#pragma once

#include <QFont>

namespace nacelix::fenetres {

// À appeler une fois, après la création de l'application et avant toute fenêtre.
void installer_polices_de_substitution();

// Police d'une disposition : famille, taille en points, graisse et italique.
QFont police(const char* famille, double points, bool gras = false, bool italique = false);

}  // namespace nacelix::fenetres
