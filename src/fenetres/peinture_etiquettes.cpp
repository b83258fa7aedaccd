#include "fenetres/peinture_etiquettes.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QTextDocument>

namespace nacelix::fenetres {
namespace {

// Ce qui décide si l'étiquette ne peint qu'un texte, et où.
struct cle_texte {
    QString texte;
    QFont police;
    QRect contenu;
    Qt::Alignment alignement;
    bool coupe = false;
    bool simple = false;
    bool operator==(const cle_texte&) const = default;
};

cle_texte cle_de(const QLabel& e) {
    // Un texte vide peut être une image ; « & » peut être souligné ; un texte
    // qui ressemble à du texte riche est mis en page autrement.
    const QString texte = e.text();
    const bool simple =
        e.frameShape() == QFrame::NoFrame && e.margin() == 0 && e.indent() <= 0 &&
        e.layoutDirection() == Qt::LeftToRight && !e.autoFillBackground() &&
        e.graphicsEffect() == nullptr &&
        !(e.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
        (e.textFormat() == Qt::PlainText ||
         (e.textFormat() == Qt::AutoText && !Qt::mightBeRichText(texte))) &&
        !texte.isEmpty() && !texte.contains(u'&') && !texte.isRightToLeft();
    return {texte, e.font(), e.contentsRect(), e.alignment(), e.wordWrap(), simple};
}

std::optional<QRect> etendue_de(const cle_texte& c) {
    if (!c.simple) return std::nullopt;
    const QFontMetrics mesures(c.police);
    const int drapeaux = static_cast<int>(c.alignement) | (c.coupe ? Qt::TextWordWrap : 0);
    const QRect place = mesures.boundingRect(c.contenu, drapeaux, c.texte);
    // Jambages, accents, pente de l'italique et lissage débordent un peu de
    // la place du texte.
    const int marge_x = 3 + (c.police.italic() ? mesures.height() / 3 : 0);
    const int marge_y = 3 + mesures.height() / 4;
    return place.adjusted(-marge_x, -marge_y, marge_x, marge_y);
}

class filtre_texte : public QObject {
  public:
    explicit filtre_texte(QLabel* etiquette) : QObject(etiquette) {}

    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        cle_texte c = cle_de(*static_cast<const QLabel*>(objet));
        if (!(c == cle_)) {
            etendue_ = etendue_de(c);
            cle_ = std::move(c);
        }
        return etendue_ && !static_cast<const QPaintEvent*>(e)->region().intersects(*etendue_);
    }

  private:
    cle_texte cle_;
    std::optional<QRect> etendue_;
};

}  // namespace

void repeindre_seulement_le_texte(QLabel* etiquette) {
    etiquette->installEventFilter(new filtre_texte(etiquette));
}

std::optional<QRect> etendue_du_texte(const QLabel& etiquette) {
    return etendue_de(cle_de(etiquette));
}

}  // namespace nacelix::fenetres
