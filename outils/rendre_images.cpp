// Pré-rend, à la construction, les dessins SVG que les fenêtres montrent à
// taille fixe : le démarrage n'a plus qu'à lire des pixels au lieu de dessiner
// des tracés et des textes. Chaque image est rendue par la fonction même du
// programme (src/fenetres/rendu_svg.cpp), avec les mêmes polices.
// Usage : rendre_images DOSSIER_SVG SORTIE.qrc nom.svg:LARGEURxHAUTEUR…
// Écrit à côté de SORTIE.qrc une image brute par taille (voir nom_image_rendue)
// et la liste de ressources qui les range sous « :/rendus/ ».
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

#include "fenetres/rendu_svg.h"

namespace {

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

}  // namespace

int main(int argc, char** argv) {
    // Aucun écran n'est nécessaire ; les polices viennent de fontconfig comme au lancement.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "Usage : rendre_images DOSSIER_SVG SORTIE.qrc nom.svg:LxH…\n");
        return 2;
    }
    const QString dossier_svg = QString::fromLocal8Bit(argv[1]);
    const QString qrc = QString::fromLocal8Bit(argv[2]);
    const QString dossier_sortie = QFileInfo(qrc).absolutePath();
    const QRegularExpression forme(QStringLiteral("^(.+\\.svg):([0-9]+)x([0-9]+)$"));
    QByteArray liste = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/rendus\">\n";
    for (int i = 3; i < argc; ++i) {
        const auto m = forme.match(QString::fromLocal8Bit(argv[i]));
        if (!m.hasMatch()) {
            std::fprintf(stderr, "rendre_images : « %s » n'est pas nom.svg:LxH\n", argv[i]);
            return 2;
        }
        const QString svg = dossier_svg + '/' + m.captured(1);
        if (!QFileInfo::exists(svg)) {
            std::fprintf(stderr, "rendre_images : %s introuvable\n", qPrintable(svg));
            return 1;
        }
        const QSize taille(m.captured(2).toInt(), m.captured(3).toInt());
        const QImage image = nacelix::fenetres::rendre_svg(svg, taille);
        const QString nom = nacelix::fenetres::nom_image_rendue(m.captured(1), taille);
        QByteArray octets;
        for (int y = 0; y < image.height(); ++y)
            octets.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
        if (!ecrire(dossier_sortie + '/' + nom, octets)) {
            std::fprintf(stderr, "rendre_images : impossible d'écrire %s\n", qPrintable(nom));
            return 1;
        }
        liste += "    <file>" + nom.toUtf8() + "</file>\n";
    }
    liste += "  </qresource>\n</RCC>\n";
    if (!ecrire(qrc, liste)) {
        std::fprintf(stderr, "rendre_images : impossible d'écrire %s\n", qPrintable(qrc));
        return 1;
    }
    return 0;
}
