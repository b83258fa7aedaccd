// La fenêtre repeint seulement ce qui change, et le cadre vient d'une image
// peinte une fois : ce qu'elle montre est, au pixel près, ce que donne une
// peinture complète, et ce que donne le tracé direct du fond et du cadre.
// Les étiquettes ne repeignent que leur texte, les champs recopient leur
// cadre : mêmes pixels que la peinture ordinaire.
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QWindow>
#include <memory>
#include <optional>

#include "fenetres/fenetre_ouverte.h"
#include "fenetres/peinture_etiquettes.h"
#include "fenetres/style_champs.h"

namespace nacelix::tests {
namespace {

// Ce que montre la fenêtre : le contenu de sa mémoire d'affichage.
QImage ecran(QWidget* fenetre) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    return fenetre->screen()
        ->grabWindow(fenetre->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// La fenêtre entière peinte à neuf.
QImage peinture_complete(QWidget* fenetre) {
    QCoreApplication::processEvents();
    return fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Nombre de pixels qui diffèrent.
int differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Prendre un point, le promener (y compris au-delà de ses voisins, où il est
// retenu), le lâcher, en prendre un autre : après chaque geste, l'écran
// repeint par morceaux est l'image d'une peinture complète.
TEST_F(FenetreOuverte, LEcranRepeintParMorceauxEgaleUnePeintureComplete) {
    const QImage avant = ecran(fenetre.get());
    ASSERT_FALSE(avant.isNull());
    ASSERT_EQ(differences(avant, peinture_complete(fenetre.get())), 0);

    const QPoint depart = pixel_du_point(15);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart);
    ASSERT_EQ(modele.etat.point_selectionne, 15);
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    for (const QPoint pas : {QPoint(12, 0), QPoint(25, -6), QPoint(-40, 30), QPoint(3, 200)}) {
        QTest::mouseMove(zone(), depart + pas);
        EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0)
            << pas.x() << ", " << pas.y();
    }
    QTest::mouseClick(zone(), Qt::LeftButton, {}, depart + QPoint(3, 200));
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(30));
    QTest::mouseMove(zone(), pixel_du_point(30) + QPoint(-30, 0));
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    // Un changement de hauteur déplace tout, l'échelle comprise.
    taper(champ("hauteur"), "5");
    EXPECT_EQ(differences(ecran(fenetre.get()), peinture_complete(fenetre.get())), 0);
    // L'écran a bien changé entre-temps.
    EXPECT_GT(differences(avant, ecran(fenetre.get())), 0);
    // Les textes de l'échelle, remis à la nouvelle hauteur, se voient : les
    // cacher change des pixels de leur boîte.
    const auto surface = [&] {
        zone()->update();
        return peinture_complete(fenetre->surface());
    };
    const QImage avec_textes = surface();
    for (etiquette* e :
         {&modele.echelle_profil_text_niveau_0, &modele.echelle_profil_text_niveau_50,
          &modele.echelle_profil_text_niveau_100}) {
        ASSERT_TRUE(e->visible);
        e->visible = false;
        const QImage sans_texte = surface();
        e->visible = true;
        const QRect boite(static_cast<int>(e->gauche / 15), static_cast<int>(e->haut / 15),
                          static_cast<int>(e->largeur / 15), static_cast<int>(e->hauteur / 15));
        EXPECT_GT(differences(avec_textes.copy(boite), sans_texte.copy(boite)), 0) << e->texte;
    }
}

// Le fond et le cadre recopiés de leur image, ou tracés à chaque peinture
// comme avant (la surface peignant le fond sous une zone transparente), les
// traits fins tracés par lots ou un par un : la fenêtre a les mêmes pixels,
// point porté ou non.
TEST_F(FenetreOuverte, LeCadreEnImageEgaleLeCadreTrace) {
    const auto comparer = [&](const char* cas) {
        const QImage par_image = peinture_complete(fenetre.get());
        zone()->peindre_cadre_en_image(false);
        const QImage tracee = peinture_complete(fenetre.get());
        zone()->peindre_cadre_en_image(true);
        zone()->tracer_traits_par_lots(false);
        const QImage un_par_un = peinture_complete(fenetre.get());
        zone()->tracer_traits_par_lots(true);
        EXPECT_EQ(differences(par_image, tracee), 0) << cas;
        EXPECT_EQ(differences(par_image, un_par_un), 0) << cas;
        EXPECT_EQ(differences(ecran(fenetre.get()), par_image), 0) << cas;
    };
    comparer("ouverture");
    QTest::mouseClick(zone(), Qt::LeftButton, {}, pixel_du_point(12));
    QTest::mouseMove(zone(), pixel_du_point(12) + QPoint(17, 3));
    comparer("point porté");
    // Le fond recopié est bien celui de la surface.
    EXPECT_EQ(couleur_a(QPoint(300, 200)), QColor(224, 224, 224));
}

// Chaque étiquette de la fenêtre qui ne repeint que son texte n'a aucun
// pixel hors de l'étendue qu'elle annonce : une peinture qui ne touche pas
// cette étendue n'aurait rien changé.
TEST_F(FenetreOuverte, UneEtiquetteNePeintRienHorsDeLEtendueDeSonTexte) {
    int etiquettes = 0;
    for (QLabel* e : fenetre->surface()->findChildren<QLabel*>()) {
        const std::optional<QRect> etendue = fenetres::etendue_du_texte(*e);
        if (!etendue) continue;
        ++etiquettes;
        QImage image(e->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        e->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int encre = 0, dehors = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                ++encre;
                dehors += !etendue->contains(x, y);
            }
        EXPECT_GT(encre, 0) << e->objectName().toStdString();
        EXPECT_EQ(dehors, 0) << e->objectName().toStdString();
    }
    // Les titres, libellés des champs et « Test vol » ; pas l'image du verdict
    // ni l'aide sur fond sombre, qui se repeignent comme toujours.
    EXPECT_GE(etiquettes, 15);
    EXPECT_FALSE(fenetres::etendue_du_texte(*controle<QLabel>("image_test_vol")));
    EXPECT_FALSE(fenetres::etendue_du_texte(*controle<QLabel>("Label1")));
}

// Le cadre d'un champ recopié de la mémoire du style a les pixels du cadre
// peint par le style de l'application, sur un fond bigarré où le lissage des
// coins compte ; un fond, une place, un état ou des couleurs autres le font
// repeindre.
TEST(StyleChamps, LeCadreRecopieEgaleLeCadrePeint) {
    std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    fenetres::style_champs style;
    QLineEdit champ;
    champ.setStyle(&style);
    const auto fond = [](quint32 graine, QImage::Format format) {
        QImage image(120, 60, format);
        QRandomGenerator hasard(graine);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, 0xff000000u | hasard.bounded(0x1000000u));
        return image;
    };
    const auto option = [&](QRect place, QStyle::State etat, QColor couleur) {
        QStyleOptionFrame o;
        o.initFrom(&champ);
        o.rect = place;
        o.lineWidth = base->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &champ);
        o.state |= QStyle::State_Sunken | etat;
        o.palette.setColor(QPalette::Base, couleur);
        return o;
    };
    const auto peindre = [&](const QStyle& s, QImage image, const QStyleOptionFrame& o,
                             std::optional<QRect> decoupe) {
        QPainter p(&image);
        if (decoupe) p.setClipRect(*decoupe);
        s.drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, &champ);
        p.end();
        return image;
    };
    const QRect place(10, 20, 57, 19);
    const QColor blanc(255, 255, 255), jaune(255, 255, 128);
    struct cas {
        const char* nom;
        quint32 graine;
        QImage::Format format;
        QRect place;
        QStyle::State etat;
        QColor couleur;
        std::optional<QRect> decoupe;
        bool recopie;
    };
    const cas essais[] = {
        {"première peinture", 1, QImage::Format_RGB32, place, {}, blanc, {}, false},
        {"même cadre, même fond", 1, QImage::Format_RGB32, place, {}, blanc, {}, true},
        {"autre fond", 2, QImage::Format_RGB32, place, {}, blanc, {}, false},
        {"autre place", 1, QImage::Format_RGB32, place.translated(31, 7), {}, blanc, {}, false},
        {"focus", 1, QImage::Format_RGB32, place, QStyle::State_HasFocus, blanc, {}, false},
        {"autre couleur", 1, QImage::Format_RGB32, place, {}, jaune, {}, false},
        {"autre format", 1, QImage::Format_ARGB32_Premultiplied, place, {}, blanc, {}, false},
        {"en partie découpé",
         1,
         QImage::Format_RGB32,
         place,
         {},
         blanc,
         QRect(0, 0, 40, 60),
         false},
        {"focus, de nouveau",
         1,
         QImage::Format_RGB32,
         place,
         QStyle::State_HasFocus,
         blanc,
         {},
         true},
    };
    for (const cas& c : essais) {
        const QImage image = fond(c.graine, c.format);
        const QStyleOptionFrame o = option(c.place, c.etat, c.couleur);
        const int recopies = style.recopies();
        const QImage attendue = peindre(*base, image, o, c.decoupe);
        EXPECT_NE(attendue, image) << c.nom;
        EXPECT_EQ(peindre(style, image, o, c.decoupe), attendue) << c.nom;
        EXPECT_EQ(style.recopies() - recopies, c.recopie ? 1 : 0) << c.nom;
    }
}

}  // namespace
}  // namespace nacelix::tests
