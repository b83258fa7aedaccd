/*
 * Builds the fixed-size « A propos » window on a navy background. It holds a wrapped description
 * ending with the licence, whose tooltip gives the full licence notice, the logo and a « Fermer »
 * button. The window hides rather than being destroyed, so its owner can show the same window
 * again.
 */
#include "fenetres/apropos.h"

#include <QLabel>
#include <QPushButton>

#include "fenetres/images.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"

namespace nacelix::fenetres {

apropos::apropos(QWidget* parent) : QWidget(parent) {
    setObjectName("apropos");
    setWindowTitle("A propos de Nacelix");
    setWindowIcon(icone_fenetre());
    // fenetre_fixe takes the same units as rect_unites, so the children's rectangles below fit
    // inside 6075 by 2880.
    fenetre_fixe(*this, 6075, 2880);
    colorer_fond(*this, bleu_marine);

    auto* texte = new QLabel(
        "Nacelix aide à concevoir de petites montgolfières à air chaud. On part d'une forme "
        "d'enveloppe, on la remodèle à la souris, et le programme calcule le volume, la "
        "surface, la masse de la toile et le fuseau à découper, puis dit si le ballon vole. "
        "Formes et rapports s'enregistrent dans des fichiers.\n"
        "Licence\u00a0: GNU GPL 3 ou ultérieure.",
        this);
    // Infobulle en texte riche : Qt la replie sur plusieurs lignes.
    texte->setToolTip(
        "<p>Nacelix est un logiciel libre&nbsp;: vous pouvez le redistribuer et le modifier "
        "selon les termes de la licence publique générale GNU, version 3 ou (à votre choix) "
        "toute version ultérieure (GPL-3.0-or-later). Il est fourni sans aucune garantie.</p>");
    texte->setObjectName("texte_apropos");
    texte->setGeometry(rect_unites(120, 120, 3615, 2655));
    // Word wrap lets the long paragraph fill its box, and top-left alignment starts it at the
    // box's top.
    texte->setWordWrap(true);
    texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The call police(family, size, bold, italic) is read here by position. The other windows pass
    // a third argument true for bold text, so this one asks for italic, not bold.
    texte->setFont(police("Times New Roman", 11.25, false, true));
    QPalette p = texte->palette();
    p.setColor(QPalette::WindowText, QColor(224, 224, 224));
    texte->setPalette(p);

    auto* logo = new QLabel(this);
    logo->setObjectName("logo_vardo_apropos");
    logo->setGeometry(rect_unites(3840, 240, 2085, 1335));
    // The geometry is set before rendering, so the logo is drawn at the label's real size.
    logo->setPixmap(image_vectorielle("logo.svg", logo->size(), devicePixelRatioF()));

    auto* fermer = new QPushButton("Fermer", this);
    fermer->setObjectName("fermerapropos");
    fermer->setGeometry(rect_unites(3960, 2040, 1815, 540));
    fermer->setFont(police("Comic Sans MS", 20.25, true));
    // « Fermer » cache la fenêtre : le menu la remontre telle quelle.
    connect(fermer, &QPushButton::clicked, this, &QWidget::hide);
    // The window is centred last, once its fixed size is set.
    centrer_sur_ecran(*this);
}

}  // namespace nacelix::fenetres
