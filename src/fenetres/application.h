#pragma once

namespace nacelix::fenetres {

// Démarre les fenêtres du programme et rend le code de sortie.
int lancer_application(int argc, char** argv);

}  // namespace nacelix::fenetres
