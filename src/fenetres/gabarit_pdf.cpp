#include "fenetres/gabarit_pdf.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <utility>

#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "trace/trace.h"

namespace nacelix::fenetres {
namespace {

constexpr int resolution = 1200;  // points par pouce du PDF
constexpr double pixels_par_mm = resolution / 25.4;

QColor teinte(couleur c) {
    return QColor(c.r, c.g, c.b);
}

// Peint traits et textes ; chaque police n'est créée qu'une fois par document.
class peintre_mm {
  public:
    peintre_mm(QPainter& p, double echelle) : p_(p), echelle_(echelle) {}

    void stylo(const trait& t, double decalage_tirets) {
        if (t.epaisseur <= 0) {
            p_.setPen(Qt::NoPen);
            plein_pose_ = false;
            return;
        }
        // Le même stylo plein que le trait précédent : rien à redire au PDF.
        if (t.tirets.empty() && plein_pose_ && plein_epaisseur_ == t.epaisseur &&
            plein_teinte_ == t.teinte)
            return;
        plein_pose_ = t.tirets.empty();
        plein_epaisseur_ = t.epaisseur;
        plein_teinte_ = t.teinte;
        QPen stylo(teinte(t.teinte), t.epaisseur, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (!t.tirets.empty()) {
            // QPen compte les tirets en largeurs de trait ; le décalage reprend
            // le motif là où la feuille voisine l'a laissé.
            QList<qreal> motif;
            for (double l : t.tirets) motif << l / t.epaisseur;
            stylo.setDashPattern(motif);
            const double periode = std::accumulate(t.tirets.begin(), t.tirets.end(), 0.0);
            stylo.setDashOffset(std::fmod(decalage_tirets, periode) / t.epaisseur);
        }
        p_.setPen(stylo);
    }

    void trait_entier(const trait& t) {
        if (t.points.empty()) return;
        if (en_lot(t)) {
            ajouter_au_lot(t);
            if (t.rayon_cercle > 0)
                lot_.addEllipse(QPointF(t.centre.x, t.centre.y), t.rayon_cercle, t.rayon_cercle);
            else
                ajouter_points(t.points, t.ferme);
            return;
        }
        vider();
        stylo(t, 0);
        p_.setBrush(t.rempli ? QBrush(teinte(t.remplissage)) : QBrush(Qt::NoBrush));
        if (t.rayon_cercle > 0) {
            p_.drawEllipse(QPointF(t.centre.x, t.centre.y), t.rayon_cercle, t.rayon_cercle);
            return;
        }
        QPolygonF poly;
        for (const point_mm& q : t.points) poly << QPointF(q.x, q.y);
        if (t.ferme)
            p_.drawPolygon(poly);
        else
            p_.drawPolyline(poly);
    }

    // Les seuls morceaux du trait qui tombent dans `zone` (un contour plein, petit, entier).
    void trait_dans(const trait& t, const rectangle_mm& zone) {
        if (t.rempli) {
            trait_entier(t);
            return;
        }
        for (const morceau_trait& m : morceaux_dans(t, zone)) {
            if (en_lot(t)) {
                ajouter_au_lot(t);
                ajouter_points(m.points, false);
                continue;
            }
            vider();
            p_.setBrush(Qt::NoBrush);
            QPolygonF poly;
            for (const point_mm& q : m.points) poly << QPointF(q.x, q.y);
            stylo(t, m.debut);
            p_.drawPolyline(poly);
        }
    }

    // Peint les traits mis en attente ; à faire avant tout changement d'état du peintre.
    void vider() {
        if (lot_.isEmpty()) return;
        p_.setPen(
            QPen(teinte(lot_teinte_), lot_epaisseur_, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        plein_pose_ = false;
        p_.drawPath(lot_);
        lot_.clear();
    }

    void texte(const texte_pose& t) {
        vider();
        const police& f = police_de(t.taille, t.gras);
        const QString s = QString::fromStdString(t.texte);
        // Repère du texte, en pixels du périphérique, posé directement (sans
        // sauver l'état du peintre : moins d'ordres dans chaque page).
        const QTransform avant = p_.worldTransform();
        QTransform repere = avant;
        repere.translate(t.position.x, t.position.y);
        repere.rotate(t.rotation);
        repere.scale(1 / echelle_, 1 / echelle_);
        p_.setWorldTransform(repere);
        if (police_courante_ != &f) {
            p_.setFont(f.font);
            police_courante_ = &f;
        }
        double x = 0;
        if (t.aligne != ancrage::debut) {
            const double largeur = f.metriques.horizontalAdvance(s);
            x = t.aligne == ancrage::milieu ? -largeur / 2 : -largeur;
        }
        p_.setPen(teinte(t.teinte));
        plein_pose_ = false;
        p_.drawText(QPointF(x, 0), s);
        p_.setWorldTransform(avant);
    }

    // Nouvelle page, ou état du peintre rétabli : stylo et police à reposer.
    void oublier_etat() {
        plein_pose_ = false;
        police_courante_ = nullptr;
    }

    void dessin_entier(const dessin& d) {
        for (const trait& t : d.traits) trait_entier(t);
        vider();
        for (const texte_pose& t : d.textes) texte(t);
    }

  private:
    // Les traits pleins sans remplissage d'un même stylo se peignent ensemble,
    // en un seul chemin : un seul ordre de tracé au lieu d'un par trait.
    static bool en_lot(const trait& t) { return !t.rempli && t.tirets.empty() && t.epaisseur > 0; }
    void ajouter_au_lot(const trait& t) {
        if (!lot_.isEmpty() && (lot_epaisseur_ != t.epaisseur || lot_teinte_ != t.teinte)) vider();
        lot_epaisseur_ = t.epaisseur;
        lot_teinte_ = t.teinte;
    }
    void ajouter_points(const std::vector<point_mm>& points, bool ferme) {
        lot_.moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) lot_.lineTo(points[i].x, points[i].y);
        if (ferme) lot_.closeSubpath();
    }

    struct police {
        QFont font;
        QFontMetricsF metriques;
    };
    const police& police_de(double taille, bool gras) {
        const auto cle = std::make_pair(std::lround(taille * 100), gras);
        auto it = polices_.find(cle);
        if (it == polices_.end()) {
            QFont f("Liberation Sans");
            f.setStyleHint(QFont::SansSerif);
            // Corps de `taille` mm, soit taille × echelle pixels du périphérique.
            f.setPointSizeF(taille * echelle_ * 72 / p_.device()->logicalDpiY());
            f.setBold(gras);
            it = polices_.emplace(cle, police{f, QFontMetricsF(f, p_.device())}).first;
        }
        return it->second;
    }

    QPainter& p_;
    double echelle_;
    std::map<std::pair<long, bool>, police> polices_;
    const police* police_courante_ = nullptr;
    QPainterPath lot_;
    double lot_epaisseur_ = 0;
    couleur lot_teinte_;
    // Le stylo plein posé en dernier, s'il l'est encore.
    bool plein_pose_ = false;
    double plein_epaisseur_ = 0;
    couleur plein_teinte_;
};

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

void peindre_document(QPdfWriter& pdf, const gabarit& g, const plan_pavage& plan) {
    pdf.setResolution(resolution);
    pdf.setCreator("Nacelix");
    pdf.setTitle(QString::fromStdString(titre_document(g)));
    pdf.setPageLayout(mise_en_page(plan.papier, false));
    QPainter p(&pdf);
    peintre_mm peintre(p, pixels_par_mm);
    en_millimetres(p);
    peintre.dessin_entier(page_apercu(g, plan).page);

    const index_dessin index(g.motif);
    const int nombre_pages = static_cast<int>(plan.feuilles.size()) + 1;
    int numero = 1;
    const rectangle_mm cadre = plan.cadre();
    for (const feuille& f : plan.feuilles) {
        pdf.setPageLayout(mise_en_page(plan.papier, plan.paysage));
        pdf.newPage();
        en_millimetres(p);
        peintre.oublier_etat();
        ++numero;
        p.save();
        peintre.oublier_etat();
        p.setClipRect(QRectF(cadre.x, cadre.y, cadre.largeur, cadre.hauteur));
        p.translate(cadre.x - f.zone.x, cadre.y - f.zone.y);
        // Un millimètre de plus autour : les bouts de traits et les joints
        // qui touchent le cadre sont coupés par le cadre, pas avant.
        const rectangle_mm large{f.zone.x - 1, f.zone.y - 1, f.zone.largeur + 2,
                                 f.zone.hauteur + 2};
        for (std::size_t k : index.traits_dans(large)) peintre.trait_dans(g.motif.traits[k], large);
        peintre.vider();
        for (std::size_t k : index.textes_dans(large)) peintre.texte(g.motif.textes[k]);
        p.restore();
        peintre.oublier_etat();
        peintre.dessin_entier(habillage_feuille(plan, f, numero, nombre_pages, g.nom_forme));
    }
}

}  // namespace

void peindre_dessin(QPainter& peintre, const dessin& d, double echelle) {
    peintre_mm(peintre, echelle).dessin_entier(d);
}

resultat ecrire_gabarit_pdf(const gabarit& g, const plan_pavage& plan,
                            const std::filesystem::path& chemin) {
    if (plan.feuilles.empty()) return {std::string(message_trop_de_feuilles)};
    return ecrire_fichier_atomique_par(chemin, [&](int descripteur) {
        QFile fichier;
        if (!fichier.open(descripteur, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return EIO;
        {
            QPdfWriter pdf(&fichier);
            peindre_document(pdf, g, plan);
        }
        const bool ecrit = fichier.flush() && fichier.error() == QFileDevice::NoError;
        if (!ecrit) return fichier.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
        return 0;
    });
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
