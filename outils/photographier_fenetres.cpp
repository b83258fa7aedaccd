// Images du guide de l'utilisateur, faites à chaque construction par le
// programme lui-même : les vraies fenêtres, ouvertes hors écran sur une forme
// fournie, dans un dossier de travail jetable et avec des réglages neufs.
// Usage : photographier_fenetres DONNEES_FOURNIES DOSSIER_IMAGES
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>

#include "fenetres/accueil.h"
#include "fenetres/choix_formes.h"
#include "fenetres/conditions_vol.h"
#include "fenetres/fenetre_couleurs.h"
#include "fenetres/fenetre_graphisme.h"
#include "fenetres/informations.h"
#include "fenetres/polices.h"
#include "fenetres/zone_dessin.h"
#include "graphisme/graphisme.h"

namespace {

// L'image d'un widget, réduite en douceur à `largeur` pixels au plus (le
// texte riche de Qt réduit sans lisser) ; `part` : la part du haut à garder.
bool enregistrer(QWidget& w, const QString& dossier, const char* nom, int largeur,
                 double part = 1) {
    QApplication::processEvents();
    const QString chemin = dossier + "/" + nom;
    QPixmap image = w.grab(QRect(0, 0, w.width(), static_cast<int>(w.height() * part)));
    if (image.width() > largeur) image = image.scaledToWidth(largeur, Qt::SmoothTransformation);
    if (image.save(chemin, "PNG")) return true;
    std::fprintf(stderr, "photographier_fenetres : impossible d'écrire %s\n", qPrintable(chemin));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage : photographier_fenetres DONNEES_FOURNIES DOSSIER_IMAGES\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    nacelix::fenetres::installer_polices_de_substitution();
    const QString sortie = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(sortie);

    // Ni les réglages de l'utilisateur (altitude, matériau), ni son dossier.
    QTemporaryDir reglages, travail;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, reglages.path());
    std::error_code ec;
    std::filesystem::copy(argv[1], travail.path().toStdString(),
                          std::filesystem::copy_options::recursive, ec);
    if (ec || !QDir::setCurrent(travail.path())) {
        std::fprintf(stderr, "photographier_fenetres : dossier de travail impossible\n");
        return 1;
    }
    bool ok = true;

    nacelix::fenetres::accueil accueil;
    accueil.show();
    ok &= enregistrer(accueil, sortie, "accueil.png", 480);
    accueil.hide();

    nacelix::graphisme modele;
    modele.choix_formes_Form_Load();
    nacelix::fenetres::choix_formes choix;
    choix.show();
    ok &= enregistrer(choix, sortie, "choix_formes.png", 520);
    choix.hide();

    nacelix::fenetres::fenetre_graphisme conception(modele);
    if (!conception.ouvrir_conception(2)) return 1;
    ok &= enregistrer(conception, sortie, "conception.png", 700);

    // Un point pris et tiré vers l'extérieur : il est jaune, tout suit.
    auto* zone = conception.findChild<nacelix::fenetres::zone_dessin*>("zone_dessin");
    const nacelix::forme_pleine& c = modele.cercle_profil(9);
    const QPoint point(static_cast<int>((c.gauche + c.largeur / 2) / 15),
                       static_cast<int>((c.haut + c.hauteur / 2) / 15));
    QTest::mouseClick(zone, Qt::LeftButton, {}, point);
    QTest::mouseMove(zone, point + QPoint(8, 0));
    QTest::mouseMove(zone, point + QPoint(18, 0));
    QApplication::processEvents();
    // Les deux cadres des dessins seulement, au-dessus des champs.
    ok &= enregistrer(*zone, sortie, "point_pris.png", 560, 0.62);
    QTest::keyClick(&conception, Qt::Key_Escape);

    conception.ouvrir_conditions_vol();
    if (QWidget* d = conception.dialogue_conditions_vol()) {
        // Hors écran, sans gestionnaire de fenêtres, le dialogue garde sa
        // taille de départ : il prend ici celle que sa disposition demande.
        QApplication::processEvents();
        d->resize(d->sizeHint());
        ok &= enregistrer(*d, sortie, "conditions_vol.png", 560);
        d->hide();
    }

    // Couleurs et panneaux : 5 panneaux, une spirale de trois couleurs.
    conception.ouvrir_couleurs();
    if (QWidget* f = conception.fenetre_des_couleurs()) {
        modele.poser_panneaux_egaux(5);
        modele.appliquer_motif(nacelix::motif::spirale, {1, 0, 3});
        conception.actualiser();
        QApplication::processEvents();
        ok &= enregistrer(*f, sortie, "couleurs.png", 720);
        f->hide();
    }

    nacelix::fenetres::informations rapport(modele);
    rapport.setAttribute(Qt::WA_DeleteOnClose, false);
    rapport.affiche();
    rapport.show();
    ok &= enregistrer(rapport, sortie, "rapport.png", 640);
    if (auto* onglets = rapport.findChild<QTabWidget*>("onglets")) onglets->setCurrentIndex(1);
    ok &= enregistrer(rapport, sortie, "rapport_profil.png", 640);
    rapport.hide();
    conception.hide();
    return ok ? 0 : 1;
}
