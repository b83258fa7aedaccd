// Fenêtre « Couleurs et panneaux » : les motifs et les coutures passent par le
// modèle (une étape chacun), un clic sur une pièce la peint dans la vue 3D
// comme à plat (Maj : le panneau, Ctrl : le fuseau), la vue tourne au glisser
// et s'exporte en PNG ; Ctrl+Z dans la fenêtre annule.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QSpinBox>

#include <QTabWidget>

#include "fenetres/fenetre_couleurs.h"
#include "fenetres/fenetre_ouverte.h"
#include "fenetres/informations.h"
#include "fenetres/vue_ballon_3d.h"
#include "fenetres/vue_fuseaux_plats.h"

namespace nacelix::tests {
namespace {

class Couleurs : public FenetreOuverte {
  protected:
    void SetUp() override {
        FenetreOuverte::SetUp();
        QAction* action = fenetre->findChild<QAction*>("action_couleurs");
        ASSERT_TRUE(action);
        action->trigger();
        couleurs = fenetre->fenetre_des_couleurs();
        ASSERT_TRUE(couleurs);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(couleurs));
    }
    template <typename T>
    T* dans(const char* nom) {
        T* w = couleurs->findChild<T*>(nom);
        if (!w) ADD_FAILURE() << "contrôle absent : " << nom;
        return w;
    }
    // Centre à l'écran de la facette la plus proche de la pièce, dans la vue 3D.
    std::optional<QPoint> centre_3d(std::size_t fuseau, std::size_t panneau) {
        const auto& f = couleurs->vue_3d()->facettes();
        for (auto it = f.rbegin(); it != f.rend(); ++it) {
            if (it->fuseau != fuseau || it->panneau != panneau) continue;
            double x = 0, y = 0;
            for (const auto& s : it->sommets) x += s.x / 4, y += s.y / 4;
            const QPoint p(static_cast<int>(x), static_cast<int>(y));
            const auto vise = piece_sous(f, p.x(), p.y());
            if (vise && vise->fuseau == fuseau && vise->panneau == panneau) return p;
        }
        return std::nullopt;
    }

    fenetres::fenetre_couleurs* couleurs = nullptr;
};

TEST_F(Couleurs, PanneauxEtSpiraleUneEtapeChacunAnnuleesDepuisLaFenetre) {
    auto* panneaux = dans<QSpinBox>("nombre_panneaux");
    panneaux->setValue(5);
    cliquer(dans<QPushButton>("panneaux_egaux"));
    EXPECT_EQ(modele.habillage_montre().nombre_panneaux(), 5u);
    EXPECT_EQ(dans<QLineEdit>("coutures")->text().count(';'), 3);

    dans<QComboBox>("motif")->setCurrentIndex(4);  // Spirale
    dans<QSpinBox>("nombre_couleurs")->setValue(3);
    cliquer(dans<QPushButton>("appliquer_motif"));
    const habillage spirale = modele.habillage_montre();
    EXPECT_EQ(spirale.pieces[1][0], spirale.pieces[0][1]) << "décalée d'un fuseau par panneau";
    EXPECT_EQ(couleurs->message(), "Motif « Spirale » appliqué.");

    // Une couture refusée : dite, rien ne change.
    taper(dans<QLineEdit>("coutures"), "0,5");
    cliquer(dans<QPushButton>("poser_coutures"));
    EXPECT_TRUE(couleurs->message().contains("à moins de 1 cm du bord bas"))
        << couleurs->message().toStdString();
    EXPECT_EQ(modele.habillage_montre(), spirale);

    // Ctrl+Z dans la fenêtre des couleurs : le motif, puis les panneaux.
    QTest::keyClick(couleurs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(modele.habillage_montre().pieces,
              std::vector<std::vector<int>>(5, std::vector<int>(12, 0)));
    QTest::keyClick(couleurs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(modele.habillage_montre().nombre_panneaux(), 1u);
    EXPECT_EQ(dans<QLineEdit>("coutures")->text(), "");
}

TEST_F(Couleurs, UnClicPeintLaPieceMajLePanneauCtrlLeFuseau) {
    ASSERT_EQ(modele.poser_panneaux_egaux(3), "");
    couleurs->accorder();
    couleurs->choisir_couleur(1);  // rouge
    auto* vue = couleurs->vue_3d();
    // Le fuseau 1 face à l'observateur (12 fuseaux : θ de 0 à 30°).
    vue->orienter({-75, 0, 1});
    const auto p = centre_3d(0, 1);
    ASSERT_TRUE(p);
    QTest::mouseClick(vue, Qt::LeftButton, {}, *p);
    habillage h = modele.habillage_montre();
    EXPECT_EQ(h.pieces[1][0], 1);
    EXPECT_EQ(h.pieces[1][1], 0);
    EXPECT_EQ(h.pieces[0][0], 0);
    // La pièce peinte se voit : du rouge éclairé sous le clic.
    const QColor c = vue->grab().toImage().pixelColor(*p);
    EXPECT_GT(c.red(), 2 * c.green()) << c.name().toStdString();

    couleurs->choisir_couleur(3);  // bleu
    auto* plat = couleurs->vue_a_plat();
    QTest::mouseClick(plat, Qt::LeftButton, Qt::ShiftModifier, plat->centre_piece(5, 2).toPoint());
    h = modele.habillage_montre();
    EXPECT_EQ(h.pieces[2], std::vector<int>(12, 3));
    QTest::mouseClick(plat, Qt::LeftButton, Qt::ControlModifier,
                      plat->centre_piece(7, 0).toPoint());
    h = modele.habillage_montre();
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(h.pieces[j][7], 3) << j;
    EXPECT_EQ(modele.historique_conception().libelle_annulation(), "peinture d'un fuseau");
}

TEST_F(Couleurs, GlisserTourneLaVueSansPeindreEtLaVueInitialeRevient) {
    auto* vue = couleurs->vue_3d();
    const orientation_3d depart = vue->orientation();
    const habillage avant = modele.habillage_montre();
    const QPoint c = vue->rect().center();
    QTest::mousePress(vue, Qt::LeftButton, {}, c);
    QTest::mouseMove(vue, c + QPoint(40, 0));
    QTest::mouseMove(vue, c + QPoint(80, 10));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, c + QPoint(80, 10));
    EXPECT_NE(vue->orientation().lacet, depart.lacet);
    EXPECT_EQ(modele.habillage_montre(), avant) << "un glisser ne peint pas";
    cliquer(dans<QPushButton>("vue_initiale"));
    EXPECT_EQ(vue->orientation(), depart);
}

TEST_F(Couleurs, ExportPngALaTailleChoisieFondTransparent) {
    const auto chemin = dossier.chemin() / "FICHIERS/ballon.png";
    ASSERT_TRUE(couleurs->exporter_png(chemin, {300, 200}, true));
    const QImage image(QString::fromStdString(chemin.string()));
    ASSERT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "coin transparent";
    EXPECT_EQ(image.pixelColor(150, 100).alpha(), 255) << "le ballon au centre";
    ASSERT_TRUE(couleurs->exporter_png(chemin, {64, 64}, false));
    EXPECT_EQ(QImage(QString::fromStdString(chemin.string())).pixelColor(0, 0).alpha(), 255);
}

// L'onglet « Profil » du rapport montre le ballon dans ses couleurs ; le texte
// du rapport reste celui d'avant.
TEST_F(Couleurs, LOngletProfilDuRapportMontreLesCouleurs) {
    const std::string texte = modele.rapport();
    modele.appliquer_motif(motif::uni, {1});  // rouge
    fenetres::informations rapport(modele);
    rapport.setAttribute(Qt::WA_DeleteOnClose, false);
    rapport.affiche();
    rapport.show();
    EXPECT_EQ(modele.rapport(), texte);
    rapport.findChild<QTabWidget*>("onglets")->setCurrentIndex(1);
    auto* vue = rapport.findChild<fenetres::vue_ballon_3d*>("vue_3d");
    ASSERT_TRUE(vue);
    ASSERT_TRUE(vue->isVisible());
    const QImage image = vue->grab().toImage();
    int rouges = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            rouges += c.red() > 60 && c.red() > 3 * c.green() && c.red() > 2 * c.blue();
        }
    EXPECT_GT(rouges, image.width() * image.height() / 10);
}

}  // namespace
}  // namespace nacelix::tests
