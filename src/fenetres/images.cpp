#include "fenetres/images.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <string>

#include "profil/fichiers.h"
#include "profil/forme.h"

// Hors de tout espace de noms, comme le veut Q_INIT_RESOURCE.
static void initialiser_ressources_images() {
    Q_INIT_RESOURCE(images);
}

namespace nacelix::fenetres {
namespace {

const QColor gris_clair(224, 224, 224);

QPixmap pixmap_vide(QSize taille, qreal densite, const QColor& fond) {
    QPixmap pixmap(taille * densite);
    pixmap.setDevicePixelRatio(densite);
    pixmap.fill(fond);
    return pixmap;
}

// Remplaçant d'une forme qui ne se lit pas : rien qui ressemble à un profil.
void peindre_remplacant(QPainter& p, QSize taille) {
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    p.drawRect(QRectF(3.5, 3.5, taille.width() - 7, taille.height() - 7));
    QFont police = p.font();
    police.setPixelSize(11);
    p.setFont(police);
    p.setPen(QColor(64, 64, 64));
    p.drawText(QRect(QPoint(0, 0), taille), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Forme\nillisible"));
}

}  // namespace

void initialiser_images() {
    static const bool fait = (initialiser_ressources_images(), true);
    (void)fait;
}

QPixmap image_vectorielle(const QString& nom, QSize taille, qreal densite_pixels) {
    initialiser_images();
    QPixmap pixmap = pixmap_vide(taille, densite_pixels, Qt::transparent);
    QSvgRenderer rendu(QStringLiteral(":/images/") + nom);
    if (!rendu.isValid()) return pixmap;
    QSizeF dessin = rendu.viewBoxF().size();
    dessin.scale(QSizeF(taille), Qt::KeepAspectRatio);
    QRectF cadre(QPointF(0, 0), dessin);
    cadre.moveCenter(QRectF(QPointF(0, 0), QSizeF(taille)).center());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    rendu.render(&p, cadre);
    return pixmap;
}

QIcon icone_fenetre() {
    QIcon icone;
    for (int cote : {16, 24, 32, 48, 64, 128})
        icone.addPixmap(image_vectorielle(QStringLiteral("icone.svg"), QSize(cote, cote)));
    return icone;
}

QPixmap vignette_forme(std::string_view chemin, QSize taille, qreal densite_pixels,
                       QString* erreur) {
    QPixmap pixmap = pixmap_vide(taille, densite_pixels, gris_clair);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // La vérification complète du fichier, celle de l'ouverture d'une conception.
    const auto fichier = resoudre_chemin(chemin);
    std::string texte;
    forme_lue forme;
    resultat r = lire_fichier(fichier, texte, 64 * 1024);
    if (r) r = analyser_forme(texte, nom_pour_message(fichier), points_profil_t{}, forme);
    if (r && forme.nombre_points < points_profil_t::taille())
        r.erreur = nom_pour_message(fichier) + " : forme incomplète";
    if (!r) {
        if (erreur) *erreur = QString::fromStdString(r.erreur);
        peindre_remplacant(p, taille);
        return pixmap;
    }

    double rayon_max = 1;
    for (int k = 1; k <= points_profil_t::taille(); ++k)
        rayon_max = std::max(rayon_max, static_cast<double>(forme.points[k].rayon));
    const double hauteur = forme.hauteur;
    // Même échelle en largeur et en hauteur : la vignette garde les proportions du ballon.
    const double marge = 6;
    const double echelle = std::min((taille.width() - 2 * marge) / (2 * rayon_max),
                                    (taille.height() - 2 * marge) / hauteur);
    const double x_axe = taille.width() / 2.0;
    const double y_sommet = (taille.height() - hauteur * echelle) / 2;

    QPainterPath contour;
    for (int cote : {1, -1}) {
        for (int k = 1; k <= points_profil_t::taille(); ++k) {
            const QPointF point(x_axe + cote * forme.points[k].rayon * echelle,
                                y_sommet + (hauteur - forme.points[k].hauteur) * echelle);
            if (k == 1)
                contour.moveTo(point);
            else
                contour.lineTo(point);
        }
    }
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(contour);
    return pixmap;
}

}  // namespace nacelix::fenetres
