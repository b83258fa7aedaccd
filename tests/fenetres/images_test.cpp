// Images : les vignettes du choix ressemblent aux formes de leurs fichiers, et
// les dessins vectoriels se rendent.
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <string>

#include "commun/dossier_travail.h"
#include "fenetres/images.h"
#include "fenetres/parcours.h"
#include "fenetres/rendu_svg.h"
#include "profil/forme.h"

namespace nacelix::tests {
namespace {

// Rectangle des pixels presque noirs du contour.
QRect cadre_du_trait(const QImage& image) {
    QRect cadre;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60) cadre |= QRect(x, y, 1, 1);
    return cadre;
}

// Chaque vignette du choix montre le profil de son fichier et son miroir : le
// trait a les proportions de la forme (largeur 2 × rayon maximal sur la hauteur,
// à 0,04 près), il est centré (à 1,5 pixel près) et sa plus haute ligne est près
// de l'axe (la couronne en haut).
TEST_F(Parcours, LesVignettesSuiventLesFichiersDeForme) {
    cliquer(nav.fenetre_accueil(), "entrer");
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("forme " + std::to_string(k));
        etat_conception forme;
        ASSERT_TRUE(lire_forme(forme, ".\\FICHIERS\\forme" + std::to_string(k) + ".nx"));
        int rayon_max = 0;
        for (const point_profil& p : forme.points_profil)
            rayon_max = std::max<int>(rayon_max, p.rayon);

        QWidget* vignette =
            controle<QWidget>(nav.fenetre_choix(), ("choix" + std::to_string(k)).c_str());
        const QImage image = vignette->grab().toImage();
        const QRect trait = cadre_du_trait(image);
        ASSERT_FALSE(trait.isNull());
        EXPECT_NEAR(double(trait.width()) / trait.height(), 2.0 * rayon_max / forme.hauteur_ballon,
                    0.04);
        EXPECT_NEAR(trait.center().x() + 0.5, image.width() / 2.0, 1.5);
        // La plus haute ligne du trait est la couronne, près de l'axe ; la bouche,
        // plus large, en serait loin.
        double ecart_max = 0;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, trait.top())) < 60)
                ecart_max = std::max(ecart_max, std::abs(x + 0.5 - image.width() / 2.0));
        EXPECT_LT(ecart_max, trait.width() / 4.0);
        // Fond gris clair autour.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(224, 224, 224));
    }
}

// Un fichier de forme illisible donne un remplaçant sans contour, et le message.
TEST(Images, UneFormeIllisibleDonneUnRemplacant) {
    dossier_travail dossier;
    dossier.ecrire("FICHIERS/forme3.nx", "250\r\nceci n'est pas un nombre\r\n");
    QString erreur;
    const QImage image =
        fenetres::vignette_forme(".\\FICHIERS\\forme3.nx", QSize(132, 152), 1.0, &erreur).toImage();
    EXPECT_TRUE(cadre_du_trait(image).isNull());
    EXPECT_TRUE(erreur.contains("forme3.nx")) << erreur.toStdString();
}

// Les dessins vectoriels des ressources se rendent (un rendu raté est transparent).
TEST(Images, LesDessinsVectorielsSeRendent) {
    for (const char* nom : {"accueil.svg", "derniere_forme.svg", "logo.svg", "icone.svg"}) {
        const QImage image = fenetres::image_vectorielle(nom, QSize(64, 64)).toImage();
        EXPECT_GT(qAlpha(image.pixel(32, 32)), 200) << nom;
    }
    EXPECT_FALSE(fenetres::icone_fenetre().pixmap(32, 32).isNull());
}

// Les dessins que les fenêtres montrent à taille fixe sont pré-rendus à la
// construction, et ce sont, pixel pour pixel, ceux que le programme dessinerait.
TEST(Images, LesDessinsDesFenetresSontPreRendusALIdentique) {
    const struct {
        const char* nom;
        QSize taille;
    } cas[] = {
        {"accueil.svg", {800, 518}},
        {"logo.svg", {143, 93}},             // accueil
        {"logo.svg", {139, 89}},             // « A propos »
        {"derniere_forme.svg", {144, 176}},  // choix des formes
        {"icone.svg", {16, 16}},
        {"icone.svg", {24, 24}},
        {"icone.svg", {32, 32}},
        {"icone.svg", {48, 48}},
        {"icone.svg", {64, 64}},
        {"icone.svg", {128, 128}},
    };
    for (const auto& c : cas) {
        const QImage rendue = fenetres::image_rendue(c.nom, c.taille);
        ASSERT_FALSE(rendue.isNull()) << c.nom << " " << c.taille.width();
        const QImage dessinee = fenetres::rendre_svg(QStringLiteral(":/images/") + c.nom, c.taille);
        EXPECT_EQ(rendue.convertToFormat(QImage::Format_ARGB32_Premultiplied), dessinee)
            << c.nom << " " << c.taille.width();
        // Un dessin tout opaque devient un pixmap sans alpha : mêmes pixels.
        EXPECT_EQ(fenetres::image_vectorielle(c.nom, c.taille)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  dessinee)
            << c.nom;
    }
    // Une autre taille, ou une autre densité de pixels, se dessine à la demande.
    EXPECT_TRUE(fenetres::image_rendue("logo.svg", QSize(143, 93), 2.0).isNull());
    EXPECT_EQ(fenetres::image_vectorielle("logo.svg", QSize(70, 45)).toImage(),
              fenetres::rendre_svg(":/images/logo.svg", QSize(70, 45)));
}

}  // namespace
}  // namespace nacelix::tests
