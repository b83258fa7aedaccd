/*
 * Shows the shape-choice window. It has five thumbnails drawn from .\FICHIERS\forme1.nx to
 * forme5.nx, each with a label, plus one image for the last shape shown, and every image is an
 * image_cliquable. A click emits forme_choisie with 1 to 5, or 0 for the last shape. Closing from
 * the title bar emits fermee. The window deletes itself on close, so pointers kept to it must not
 * outlive it.
 */
#include "fenetres/choix_formes.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <string>

#include "fenetres/images.h"
#include "fenetres/mise_en_page.h"
#include "fenetres/polices.h"

namespace nacelix::fenetres {

image_cliquable::image_cliquable(const QPixmap& image, QWidget* parent)
    : QWidget(parent), image_(image) {
    setCursor(Qt::PointingHandCursor);
}

// The stored pixmap is stretched to the whole widget. Smooth transformation keeps it clean when
// the sizes differ.
void image_cliquable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), image_);
}

void image_cliquable::mouseReleaseEvent(QMouseEvent* e) {
    // Qt delivers the release to the widget that got the press. Checking the position makes a
    // press dragged outside the image, then released, do nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}

choix_formes::choix_formes(QWidget* parent) : QWidget(parent) {
    setObjectName("choix_formes");
    setWindowTitle("Nacelix - Choix de formes de montgolfières");
    setWindowIcon(icone_fenetre());
    fenetre_fixe(*this, 12465, 2880);
    colorer_fond(*this, bleu_marine);
    // The window is deleted once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // Boîte de chaque vignette et abscisse de son étiquette « Forme n°k ».
    const struct {
        QRect boite;
        int gauche_texte;
    } formes[] = {
        {rect_unites(120, 80, 1695, 2280), 120},   {rect_unites(1920, 75, 1725, 2280), 2040},
        {rect_unites(3840, 75, 1980, 2280), 4080}, {rect_unites(6000, 75, 2595, 2280), 6360},
        {rect_unites(8760, 75, 1215, 2280), 8520},
    };
    const QFont police_etiquettes = police("Comic Sans MS", 14.25, true);
    // k starts at 1, so the number emitted matches the file name and the label, and formes[k - 1]
    // picks its box.
    for (int k = 1; k <= 5; ++k) {
        const auto& f = formes[k - 1];
        // The path is relative, so it is resolved against the current working folder.
        const std::string chemin = ".\\FICHIERS\\forme" + std::to_string(k) + ".nx";
        QString erreur;
        auto* image = new image_cliquable(
            vignette_forme(chemin, f.boite.size(), devicePixelRatioF(), &erreur), this);
        image->setObjectName(QString("choix%1").arg(k));
        image->setGeometry(f.boite);
        image->setToolTip(erreur.isEmpty() ? QString("Ouvrir la forme n°%1").arg(k) : erreur);
        // k is captured by value, so each lambda keeps its own number after the loop.
        connect(image, &image_cliquable::clic, this, [this, k] { emit forme_choisie(k); });

        auto* texte = new QLabel(QString("Forme n°%1").arg(k), this);
        texte->setObjectName(QString("text%1").arg(k));
        texte->setGeometry(rect_unites(f.gauche_texte, 2400, 1695, 375));
        texte->setAlignment(Qt::AlignCenter);
        texte->setFont(police_etiquettes);
        QPalette p = texte->palette();
        p.setColor(QPalette::WindowText, QColor(192, 192, 192));
        texte->setPalette(p);
    }

    const QRect boite_derniere = rect_unites(10200, 75, 2160, 2640);
    auto* derniere = new image_cliquable(
        image_vectorielle("derniere_forme.svg", boite_derniere.size(), devicePixelRatioF()), this);
    derniere->setObjectName("choixdernier");
    derniere->setGeometry(boite_derniere);
    derniere->setToolTip("Rouvrir la forme affichée à la dernière fermeture de la conception");
    // 0 stands for the last shape shown, as the header's signal comment states.
    connect(derniere, &image_cliquable::clic, this, [this] { emit forme_choisie(0); });
    centrer_sur_ecran(*this);
}

void choix_formes::closeEvent(QCloseEvent* e) {
    // The event is accepted and fermee is emitted while the window still exists. The deletion set
    // by WA_DeleteOnClose comes after.
    e->accept();
    emit fermee();
}

}  // namespace nacelix::fenetres
