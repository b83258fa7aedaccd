// Peinture d'un dessin de trace/ (millimètres, y vers le bas) avec QPainter :
// le peintre reçoit la transformation des millimètres vers son appareil.
#pragma once

#include <QPainter>

#include "trace/trace.h"

namespace nacelix::fenetres {

void peindre_dessin(QPainter& peintre, const dessin& d);

}  // namespace nacelix::fenetres
