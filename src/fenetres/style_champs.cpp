/*
 * Caches the pixels of line-edit panels drawn straight into an image: for each panel it keeps the
 * drawing parameters, the background pixels before drawing and the pixels after. drawPrimitive
 * first asks cible_directe whether the painter writes directly into an image and will repaint the
 * whole panel area. A later call with identical parameters over an identical background gets the
 * stored result copied back instead of a new drawing. The list holds at most 48 entries, most
 * recently used first.
 */
#include "fenetres/style_champs.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstring>
#include <optional>

#include "fenetres/copie_directe.h"

namespace nacelix::fenetres {
namespace {

// Assez pour les champs d'une fenêtre, chacun dans quelques états.
constexpr std::size_t cadres_gardes = 48;

// Les pixels de `place` dans `image` sont-ils ceux de `copie` ?
bool memes_pixels(const QImage& image, const QRect& place, const QImage& copie) {
    // Bytes per row of the area, e.g. 100 pixels at 32 bits give 400; rows of `copie` start at its
    // column 0.
    const std::size_t octets = static_cast<std::size_t>(place.width()) * image.depth() / 8;
    for (int y = 0; y < place.height(); ++y)
        if (std::memcmp(image.constScanLine(place.y() + y) + place.x() * image.depth() / 8,
                        copie.constScanLine(y), octets) != 0)
            return false;
    return true;
}

// L'image peinte par `peintre` et la place de `rect` en ses pixels, si le
// peintre y dessine directement et si toute la place est à repeindre.
std::optional<std::pair<QImage*, QRect>> cible_directe(QPainter* peintre, const QRect& rect) {
    const std::optional<image_directe> cible = image_directe_de(*peintre);
    if (!cible) return std::nullopt;
    // decalage moves the widget rectangle into image pixels, and the area must lie entirely inside
    // the image.
    const QRect place = rect.translated(cible->decalage);
    if (place.isEmpty() || !cible->image->rect().contains(place)) return std::nullopt;
    const QRegion decoupe = peintre->paintEngine()->systemClip();
    // An empty system clip restricts nothing; a clip covering only part of the area would leave
    // the stored result partly unpainted.
    if (!decoupe.isEmpty() && (decoupe & place) != QRegion(place)) return std::nullopt;
    return std::pair(cible->image, place);
}

}  // namespace

// The base is a new instance made by name from the application's style, which the proxy then owns.
style_champs::style_champs() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void style_champs::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* peintre, const QWidget* widget) const {
    const auto* cadre = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const auto cible = element == PE_PanelLineEdit && cadre && peintre
                           ? cible_directe(peintre, option->rect)
                           : std::nullopt;
    if (!cible) {
        QProxyStyle::drawPrimitive(element, option, peintre, widget);
        return;
    }
    auto [image, place] = *cible;
    cadre_peint c{place,
                  option->state,
                  option->palette,
                  cadre->lineWidth,
                  cadre->midLineWidth,
                  static_cast<int>(cadre->features),
                  option->direction,
                  static_cast<int>(peintre->renderHints()),
                  peintre->brushOrigin(),
                  image->format(),
                  {},
                  {}};
    // Cheap fields are compared first, and the background pixels only when all the others match.
    for (auto it = cadres_.begin(); it != cadres_.end(); ++it) {
        if (it->place != c.place || it->etat != c.etat || it->epaisseur != c.epaisseur ||
            it->epaisseur_milieu != c.epaisseur_milieu || it->options != c.options ||
            it->sens != c.sens || it->rendu != c.rendu || it->origine_brosse != c.origine_brosse ||
            it->format != c.format || it->palette != c.palette ||
            !memes_pixels(*image, place, it->avant))
            continue;
        // Le même cadre sur le même fond : ses pixels d'alors, recopiés tels quels.
        recopier_pixels(*image, place.topLeft(), it->apres, it->apres.rect());
        ++recopies_;
        // Moves the hit to the front, so the least recently used entry sits at the back.
        if (it != cadres_.begin()) std::rotate(cadres_.begin(), it, it + 1);
        return;
    }
    c.avant = image->copy(place);
    QProxyStyle::drawPrimitive(element, option, peintre, widget);
    c.apres = image->copy(place);
    // At 48 entries the last one, the least recently used, is dropped before inserting.
    if (cadres_.size() == cadres_gardes) cadres_.pop_back();
    cadres_.insert(cadres_.begin(), std::move(c));
}

}  // namespace nacelix::fenetres
