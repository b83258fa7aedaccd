// Mesure du démarrage, pour bench/mesurer.sh : quand la variable
// d'environnement NACELIX_MESURER_DEMARRAGE est posée, le programme écrit sur
// la sortie d'erreur l'heure (ns, horloge temps réel) à laquelle la fenêtre
// d'accueil a fini sa première peinture et sa mémoire résidente maximale,
// puis se termine.
#pragma once

class QWidget;

namespace nacelix::fenetres {

bool mesure_demarrage_demandee();
void mesurer_demarrage(QWidget* fenetre_accueil);

}  // namespace nacelix::fenetres
