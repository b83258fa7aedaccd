#include "fenetres/polices.h"

#include <QStringList>

namespace nacelix::fenetres {

void installer_polices_de_substitution() {
    // Chaque police d'origine, puis ses remplaçantes par ordre de préférence.
    const struct {
        const char* origine;
        QStringList remplacantes;
    } table[] = {
        {"Comic Sans MS", {"Comic Neue"}},
        {"Monotype Corsiva", {"Z003", "URW Chancery L"}},
        {"Book Antiqua", {"P052", "URW Palladio L"}},
        {"Times New Roman", {"Liberation Serif"}},
        {"MS Sans Serif", {"Liberation Sans"}},
        {"Courier New", {"Liberation Mono"}},
        // Nuncio est une linéale grasse : la graisse vient de la disposition.
        {"Nuncio", {"Liberation Sans", "DejaVu Sans"}},
    };
    for (const auto& ligne : table) QFont::insertSubstitutions(ligne.origine, ligne.remplacantes);
}

QFont police(const char* famille, double points, bool gras, bool italique) {
    QFont f(famille);
    f.setPointSizeF(points);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

}  // namespace nacelix::fenetres
