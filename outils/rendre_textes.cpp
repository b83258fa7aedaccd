// Pré-rend, à la construction, les textes que l'accueil peint à son ouverture :
// l'accueil est ouvert hors écran avec le style et les polices du programme,
// chaque texte que le style dessine est noté, puis rendu avec sa police en
// couverture de pixels (voir src/fenetres/textes_rendus.h). Au lancement, le
// style pose ces pixels sans charger de police.
// Usage : rendre_textes SORTIE.qrc
// Écrit à côté de SORTIE.qrc une ressource par texte, l'index des textes et la
// liste de ressources qui les range sous « :/textes/ ».
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSet>
#include <cstdio>
#include <vector>

#include "fenetres/accueil.h"
#include "fenetres/polices.h"
#include "fenetres/style.h"
#include "fenetres/textes_rendus.h"

namespace {

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

}  // namespace

int main(int argc, char** argv) {
    // Les conditions d'un lancement ordinaire : 96 points par pouce, densité 1.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_FONT_DPI");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage : rendre_textes SORTIE.qrc\n");
        return 2;
    }
    using namespace nacelix::fenetres;
    // Comme au lancement (application.cpp).
    installer_style_fenetres();
    installer_polices_de_substitution();

    // Chaque texte est préparé au moment où le style va le dessiner : son fond
    // est alors peint.
    struct texte_prepare {
        QString texte, cle;
        QByteArray ressource;
    };
    std::vector<texte_prepare> textes;
    int refuses = 0;
    observer_textes([&](const texte_a_dessiner& t, QPainter& peintre, const QRect& cadre,
                        const QColor& couleur) {
        QByteArray ressource = preparer_texte_rendu(t, peintre, cadre, couleur);
        if (ressource.isEmpty())
            ++refuses;
        else
            textes.push_back({t.texte, cle_texte(t), ressource});
    });
    // Et la taille des textes de la barre de menus, que QMenuBar aurait mesurée.
    QList<QPair<QString, QSize>> tailles;
    {
        accueil fenetre;
        fenetre.show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        fenetre.repaint();
        const QMenuBar* barre = fenetre.menuBar();
        for (const QAction* action : barre->actions())
            if (action->icon().name() == icone_texte_de_menu().name())
                tailles.append({cle_taille(action->text(), barre->font(), barre->logicalDpiY(),
                                           barre->devicePixelRatioF()),
                                barre->fontMetrics().size(Qt::TextShowMnemonic, action->text())});
    }
    observer_textes({});

    const QString qrc = QString::fromLocal8Bit(argv[1]);
    const QDir dossier = QFileInfo(qrc).absoluteDir();
    for (const QString& ancien : dossier.entryList({QStringLiteral("*.texte")}, QDir::Files))
        QFile::remove(dossier.filePath(ancien));
    QByteArray liste = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/textes\">\n";
    QByteArray index;
    QSet<QString> vues;
    for (const texte_prepare& t : textes) {
        if (vues.contains(t.cle)) continue;
        vues.insert(t.cle);
        const QString nom = nom_texte_rendu(t.cle);
        if (!ecrire(dossier.filePath(nom), t.ressource)) {
            std::fprintf(stderr, "rendre_textes : impossible d'écrire %s\n", qPrintable(nom));
            return 1;
        }
        liste += "    <file>" + nom.toUtf8() + "</file>\n";
        const quint64 e = empreinte_texte(t.texte);
        index.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    if (vues.isEmpty()) {
        std::fprintf(stderr, "rendre_textes : l'accueil n'a dessiné aucun texte\n");
        return 1;
    }
    liste += "    <file>index</file>\n    <file>tailles</file>\n  </qresource>\n</RCC>\n";
    if (!ecrire(dossier.filePath(QStringLiteral("index")), index) ||
        !ecrire(dossier.filePath(QStringLiteral("tailles")), coder_tailles(tailles)) ||
        !ecrire(qrc, liste)) {
        std::fprintf(stderr, "rendre_textes : impossible d'écrire %s\n", qPrintable(qrc));
        return 1;
    }
    std::printf(
        "rendre_textes : %d textes de l'accueil pré-rendus (%d laissés aux polices), "
        "%d mesurés\n",
        int(vues.size()), refuses, int(tailles.size()));
    return 0;
}
