#include "fenetres/gabarit_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <cstdio>

#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"

namespace nacelix::fenetres {
namespace {

constexpr int resolution = 1200;  // points par pouce du PDF
constexpr double pixels_par_mm = resolution / 25.4;

QColor teinte(couleur c) {
    return QColor(c.r, c.g, c.b);
}

void peindre_trait(QPainter& p, const trait& t) {
    if (t.points.empty()) return;
    QPolygonF poly;
    for (const point_mm& q : t.points) poly << QPointF(q.x, q.y);
    if (t.epaisseur > 0) {
        QPen stylo(teinte(t.teinte), t.epaisseur, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (!t.tirets.empty()) {
            // QPen compte les tirets en largeurs de trait.
            QList<qreal> motif;
            for (double l : t.tirets) motif << l / t.epaisseur;
            stylo.setDashPattern(motif);
        }
        p.setPen(stylo);
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(t.rempli ? QBrush(teinte(t.remplissage)) : QBrush(Qt::NoBrush));
    if (t.ferme)
        p.drawPolygon(poly);
    else
        p.drawPolyline(poly);
}

void peindre_texte(QPainter& p, const texte_pose& t, double echelle) {
    QFont police("Liberation Sans");
    police.setStyleHint(QFont::SansSerif);
    // Corps de `taille` mm, soit taille × echelle pixels du périphérique.
    police.setPointSizeF(t.taille * echelle * 72 / p.device()->logicalDpiY());
    police.setBold(t.gras);
    const QString s = QString::fromStdString(t.texte);
    p.save();
    p.translate(t.position.x, t.position.y);
    p.rotate(t.rotation);
    p.scale(1 / echelle, 1 / echelle);  // unité : le pixel du périphérique
    p.setFont(police);
    const double largeur = QFontMetricsF(police, p.device()).horizontalAdvance(s);
    double x = 0;
    if (t.aligne == ancrage::milieu) x = -largeur / 2;
    if (t.aligne == ancrage::fin) x = -largeur;
    p.setPen(teinte(t.teinte));
    p.drawText(QPointF(x, 0), s);
    p.restore();
}

QPageLayout mise_en_page(format_papier papier, bool paysage) {
    return QPageLayout(QPageSize(papier == format_papier::a3 ? QPageSize::A3 : QPageSize::A4),
                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Le peintre compte en millimètres depuis le coin haut gauche de la page.
void en_millimetres(QPainter& p) {
    p.resetTransform();
    p.scale(pixels_par_mm, pixels_par_mm);
    p.setRenderHint(QPainter::Antialiasing);
}

}  // namespace

void peindre_dessin(QPainter& peintre, const dessin& d, double echelle) {
    for (const trait& t : d.traits) peindre_trait(peintre, t);
    for (const texte_pose& t : d.textes) peindre_texte(peintre, t, echelle);
}

QByteArray pdf_gabarit(const gabarit& g, const plan_pavage& plan) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setResolution(resolution);
        pdf.setCreator("Nacelix");
        pdf.setTitle(QString::fromStdString("Gabarit de coupe du fuseau" +
                                            (g.nom_forme.empty() ? "" : " — " + g.nom_forme)));
        pdf.setPageLayout(mise_en_page(plan.papier, false));
        QPainter p(&pdf);
        en_millimetres(p);
        peindre_dessin(p, page_apercu(g, plan).page, pixels_par_mm);

        const int nombre_pages = static_cast<int>(plan.feuilles.size()) + 1;
        int numero = 1;
        const rectangle_mm cadre = plan.cadre();
        for (const feuille& f : plan.feuilles) {
            pdf.setPageLayout(mise_en_page(plan.papier, plan.paysage));
            pdf.newPage();
            en_millimetres(p);
            ++numero;
            p.save();
            p.setClipRect(QRectF(cadre.x, cadre.y, cadre.largeur, cadre.hauteur));
            p.translate(cadre.x - f.zone.x, cadre.y - f.zone.y);
            peindre_dessin(p, g.motif, pixels_par_mm);
            p.restore();
            peindre_dessin(p, habillage_feuille(plan, f, numero, nombre_pages, g.nom_forme),
                           pixels_par_mm);
        }
    }
    return octets;
}

resultat ecrire_gabarit_pdf(const gabarit& g, const plan_pavage& plan,
                            const std::filesystem::path& chemin) {
    if (plan.feuilles.empty()) return {std::string(message_trop_de_feuilles)};
    const QByteArray octets = pdf_gabarit(g, plan);
    return ecrire_fichier_atomique(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

resultat ecrire_gabarit_pdf_hors_ecran(const gabarit& g, const plan_pavage& plan,
                                       const std::filesystem::path& chemin) {
    if (QGuiApplication::instance() != nullptr) return ecrire_gabarit_pdf(g, plan, chemin);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Les remarques de Qt sur l'environnement (XDG_RUNTIME_DIR…) n'intéressent
    // pas l'utilisateur de la ligne de commande ; les erreurs graves passent.
    const QtMessageHandler precedent =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
        });
    int argc = 1;
    char nom[] = "nacelix";
    char* argv[] = {nom, nullptr};
    resultat r;
    {
        QGuiApplication application(argc, argv);
        r = ecrire_gabarit_pdf(g, plan, chemin);
    }
    qInstallMessageHandler(precedent);
    return r;
}

}  // namespace nacelix::fenetres
