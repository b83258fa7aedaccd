#include "fenetres/images.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <algorithm>
#include <string>

#include "fenetres/rendu_svg.h"
#include "profil/fichiers.h"
#include "profil/forme.h"

// Hors de tout espace de noms, comme le veut Q_INIT_RESOURCE.
static void initialiser_ressources_images() {
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(rendus);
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

QImage image_rendue(const QString& nom, QSize taille, qreal densite_pixels) {
    initialiser_images();
    const QSize pixels = taille * densite_pixels;
    const QResource ressource(QStringLiteral(":/rendus/") + nom_image_rendue(nom, pixels));
    const qint64 octets = qint64(pixels.width()) * pixels.height() * 4;
    if (!ressource.isValid() || ressource.compressionAlgorithm() != QResource::NoCompression ||
        ressource.size() != octets)
        return {};
    // L'image lit les pixels là où ils sont, sauf s'ils ne sont pas alignés.
    QImage image(ressource.data(), pixels.width(), pixels.height(), pixels.width() * 4,
                 QImage::Format_ARGB32_Premultiplied);
    if (reinterpret_cast<quintptr>(ressource.data()) % alignof(quint32) != 0) image = image.copy();
    image.setDevicePixelRatio(densite_pixels);
    return image;
}

QPixmap image_vectorielle(const QString& nom, QSize taille, qreal densite_pixels) {
    QImage image = image_rendue(nom, taille, densite_pixels);
    if (image.isNull())
        image = rendre_svg(QStringLiteral(":/images/") + nom, taille, densite_pixels);
    // Sans conversion, le pixmap garde les pixels de l'image : ceux d'une image
    // pré-rendue restent dans le programme, ni recopiés ni parcourus.
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

namespace {

QIcon* icone_construite = nullptr;

void oublier_icone() {
    delete icone_construite;
    icone_construite = nullptr;
}

}  // namespace

QIcon icone_fenetre() {
    // Construite une fois par application : chaque fenêtre la partage.
    if (!icone_construite) {
        icone_construite = new QIcon;
        for (int cote : {16, 24, 32, 48, 64, 128})
            icone_construite->addPixmap(
                image_vectorielle(QStringLiteral("icone.svg"), QSize(cote, cote)));
        // Les pixmaps partent avec l'application, avant que l'affichage ne disparaisse.
        qAddPostRoutine(oublier_icone);
    }
    return *icone_construite;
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
