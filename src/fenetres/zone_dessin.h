// Surface libre de la fenêtre de conception, sous ses contrôles : elle peint
// les éléments de dessin du modèle (cadres, axes, échelle, profil, fuseau) et
// lui transmet la souris en unités de dessin. Les lignes, cercles et blocs
// d'échelle étant peints ici, la souris au-dessus d'eux atteint le modèle.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRect>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "graphisme/controles.h"

class QPainter;

namespace nacelix {
class graphisme;
}  // namespace nacelix

namespace nacelix::fenetres {

// Unités de dessin (1/1440 pouce) par pixel à 96 points par pouce.
inline constexpr double unites_par_pixel = 15;

class zone_dessin : public QWidget {
    Q_OBJECT
  public:
    zone_dessin(nacelix::graphisme& modele, QWidget* parent);

    // Repeint ce qui a changé depuis le dernier appel parmi les dessins de la
    // bande haute (profil, fuseau, échelle) : l'ancienne et la nouvelle place
    // de chaque élément changé.
    void repeindre_dessins();

    // Fond et cadre recopiés d'une image peinte une fois (par défaut), ou
    // tracés à chaque peinture, le fond par la surface : de quoi comparer.
    void peindre_cadre_en_image(bool oui);
    // Traits fins voisins tracés d'un appel (par défaut), ou un par un : de quoi comparer.
    void tracer_traits_par_lots(bool oui);

    // Les éléments de dessin tels que demandés à la dernière peinture.
    struct dessins_montres {
        std::vector<nacelix::ligne> lignes;
        std::vector<nacelix::forme_pleine> formes;
        std::vector<nacelix::etiquette> etiquettes;
        QRectF anneau;  // contour du point porté, vide sans point porté
    };

  signals:
    // Le modèle a reçu un événement de souris qui a pu changer ce qui est montré.
    void souris_traitee();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // Peint sur p le cadre de la fenêtre, qui ne change jamais.
    void peindre_cadre(QPainter& p) const;
    // Recopie le cadre dans l'image où peint p, sur la région ; faux si p ne
    // s'y prête pas (échelle, découpe, format), la région n'étant pas touchée.
    bool recopier_cadre(QPainter& p, const QRegion& region) const;

    nacelix::graphisme& modele_;
    std::optional<dessins_montres> montres_;
    // Le fond de la surface et le cadre, peints une fois pour une taille, une
    // densité de pixels, un format d'image et une couleur de fond donnés.
    QImage cadre_;
    QColor fond_cadre_;
    bool cadre_en_image_ = true;
    // Étendue en pixels de chaque texte d'échelle, pour le texte et la police donnés.
    std::vector<std::pair<nacelix::etiquette, std::optional<QRect>>> etendues_textes_;
    QFont police_etendues_;
    bool traits_par_lots_ = true;
    // Gardés d'une peinture à l'autre, sans allocation à chaque mouvement :
    // les traits tracés d'un appel, les rectangles de la région à repeindre.
    std::vector<QLineF> lot_;
    std::vector<QRect> rectangles_region_;
};

}  // namespace nacelix::fenetres
