/*
 * Proxy style over the application's base style, with three changes. The toolbar extension icons
 * are fetched from the base style only when they are first used. Active text from drawItemText is
 * either reported to the installed observer, or drawn through poser_texte_rendu, with the base
 * drawing used when that fails. Menu bar items marked with the text-only icon are sized from a
 * pre-measured text size. accepte_icone_texte_de_menu accepts this marker only when the base is
 * Fusion or Windows.
 */
#include "fenetres/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include "fenetres/textes_rendus.h"

namespace nacelix::fenetres {
namespace {

// Icône du style de base, demandée à la première utilisation.
class icone_differee : public QIconEngine {
  public:
    icone_differee(const QStyle* style, QStyle::StandardPixmap icone)
        : style_(style), icone_(icone) {}

    void paint(QPainter* p, const QRect& cadre, QIcon::Mode mode, QIcon::State etat) override {
        vraie().paint(p, cadre, Qt::AlignCenter, mode, etat);
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        return vraie().pixmap(taille, mode, etat);
    }
    QPixmap scaledPixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat,
                         qreal echelle) override {
        // The echelle factor is passed on to the QIcon::pixmap overload that takes a device pixel
        // ratio.
        return vraie().pixmap(taille, echelle, mode, etat);
    }
    QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        return vraie().actualSize(taille, mode, etat);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override {
        return vraie().availableSizes(mode, etat);
    }
    bool isNull() override { return vraie().isNull(); }
    QString key() const override { return QStringLiteral("nacelix_differee"); }
    // The clone copies the style and the icon identifier, not the fetched icon, so it asks the
    // style again on its first use.
    QIconEngine* clone() const override { return new icone_differee(style_, icone_); }

  private:
    // lue_ makes standardIcon run at most once. If the style is already gone, vraie_ stays a null
    // icon and every call answers from it.
    const QIcon& vraie() {
        if (!lue_) {
            lue_ = true;
            if (style_) vraie_ = style_->standardIcon(icone_);
        }
        return vraie_;
    }

    // A QPointer turns into null when the style is deleted, instead of being left dangling.
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap icone_;
    bool lue_ = false;
    QIcon vraie_;
};

// Empty by default; observer_textes replaces it.
observateur_textes observateur;

const QString nom_icone_texte = QStringLiteral("nacelix-texte-de-menu");

// Icône sans image : QMenuBar prend alors la taille de l'icône au lieu de
// mesurer le texte, et le style de base, faute de pixmap, écrit le texte.
class icone_texte : public QIconEngine {
  public:
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
    QPixmap scaledPixmap(const QSize&, QIcon::Mode, QIcon::State, qreal) override { return {}; }
    QSize actualSize(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    // Reporting itself as not null makes QMenuBar treat the item as having an icon, even though
    // the icon draws nothing.
    bool isNull() override { return false; }
    // This name is the marker that sizeFromContents compares against.
    QString iconName() override { return nom_icone_texte; }
    QString key() const override { return nom_icone_texte; }
    QIconEngine* clone() const override { return new icone_texte; }
};

}  // namespace

style_fenetres::style_fenetres(QStyle* base) : QProxyStyle(base) {}

QIcon style_fenetres::standardIcon(StandardPixmap icone, const QStyleOption* option,
                                   const QWidget* widget) const {
    // Only the two toolbar extension icons are deferred; every other icon comes from the base
    // style straight away.
    if (icone == SP_ToolBarHorizontalExtensionButton || icone == SP_ToolBarVerticalExtensionButton)
        return QIcon(new icone_differee(baseStyle(), icone));
    return QProxyStyle::standardIcon(icone, option, widget);
}

void style_fenetres::drawItemText(QPainter* peintre, const QRect& cadre, int drapeaux,
                                  const QPalette& palette, bool actif, const QString& texte,
                                  QPalette::ColorRole role) const {
    // Le style de base écrit un texte actif dans la couleur de son rôle.
    if (peintre && actif && role != QPalette::NoRole && !texte.isEmpty()) {
        const QBrush& pinceau = palette.brush(role);
        // With an observer set, the text is reported and then still drawn by the base style.
        // Without one, a solid-brush text returns early only if poser_texte_rendu succeeds.
        if (observateur)
            observateur(texte_peint(*peintre, cadre, drapeaux, texte, baseStyle()->name()),
                        *peintre, cadre, pinceau.color());
        else if (pinceau.style() == Qt::SolidPattern &&
                 poser_texte_rendu(*peintre, cadre, drapeaux, texte, pinceau.color(),
                                   baseStyle()->name()))
            return;
    }
    // Reached by inactive, empty or NoRole text, by a brush that is not solid, and by a failed
    // rendered text.
    QProxyStyle::drawItemText(peintre, cadre, drapeaux, palette, actif, texte, role);
}

QSize style_fenetres::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& taille, const QWidget* widget) const {
    const auto* element = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Any other kind of size, and any menu item without the marker, is sized by the base style
    // unchanged.
    if (type != CT_MenuBarItem || !element || !widget || element->icon.name() != nom_icone_texte)
        return QProxyStyle::sizeFromContents(type, option, taille, widget);
    // La taille que QMenuBar aurait mesurée pour le texte de l'action.
    QSize texte;
    // The pre-measured size is looked up by text, font, vertical DPI and device pixel ratio. When
    // it isn't found, the text is measured with mnemonic handling, so the "&" isn't counted.
    if (!taille_pre_mesuree(cle_taille(element->text, widget->font(), widget->logicalDpiY(),
                                       widget->devicePixelRatioF()),
                            texte))
        texte = widget->fontMetrics().size(Qt::TextShowMnemonic, element->text);
    // A copy with no icon makes the base style size the item from the text, not from the icon.
    QStyleOptionMenuItem sans_icone = *element;
    sans_icone.icon = QIcon();
    return QProxyStyle::sizeFromContents(type, &sans_icone, texte, widget);
}

QIcon icone_texte_de_menu() {
    return QIcon(new icone_texte);
}

bool accepte_icone_texte_de_menu(const QStyle* style) {
    const auto* fenetres = dynamic_cast<const style_fenetres*>(style);
    // A style that is not a style_fenetres, or that has no base style, does not accept the marker.
    if (!fenetres || !fenetres->baseStyle()) return false;
    const QString base = fenetres->baseStyle()->name();
    return base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           base.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

void observer_textes(observateur_textes nouvel_observateur) {
    // Setting an empty function brings back drawing through poser_texte_rendu.
    observateur = std::move(nouvel_observateur);
}

void installer_style_fenetres() {
    // A new base is created from the current style's name because QApplication::setStyle deletes
    // the previous style. If the factory returns null, the style stays unchanged.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (base) QApplication::setStyle(new style_fenetres(base));
}

}  // namespace nacelix::fenetres
