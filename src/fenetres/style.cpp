#include "fenetres/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>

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
    QIconEngine* clone() const override { return new icone_differee(style_, icone_); }

  private:
    const QIcon& vraie() {
        if (!lue_) {
            lue_ = true;
            if (style_) vraie_ = style_->standardIcon(icone_);
        }
        return vraie_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap icone_;
    bool lue_ = false;
    QIcon vraie_;
};

observateur_textes observateur;

}  // namespace

style_fenetres::style_fenetres(QStyle* base) : QProxyStyle(base) {}

QIcon style_fenetres::standardIcon(StandardPixmap icone, const QStyleOption* option,
                                   const QWidget* widget) const {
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
        if (observateur)
            observateur(texte_peint(*peintre, cadre, drapeaux, texte, baseStyle()->name()),
                        *peintre, cadre, pinceau.color());
        else if (pinceau.style() == Qt::SolidPattern &&
                 poser_texte_rendu(*peintre, cadre, drapeaux, texte, pinceau.color(),
                                   baseStyle()->name()))
            return;
    }
    QProxyStyle::drawItemText(peintre, cadre, drapeaux, palette, actif, texte, role);
}

void observer_textes(observateur_textes nouvel_observateur) {
    observateur = std::move(nouvel_observateur);
}

void installer_style_fenetres() {
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (base) QApplication::setStyle(new style_fenetres(base));
}

}  // namespace nacelix::fenetres
