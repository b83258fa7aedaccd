#include "fenetres/zone_dessin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>

#include "fenetres/copie_directe.h"
#include "graphisme/graphisme.h"

namespace nacelix::fenetres {
namespace {

// Traits du cadre de la fenêtre, en unités de dessin ; épaisseur en pixels.
struct trait_cadre {
    int x1, y1, x2, y2, epaisseur;
};
constexpr trait_cadre traits_cadre[] = {
    {0, 70, 17445, 70, 10},          // bordure_hor_haut
    {75, 0, 75, 11900, 10},          // bordure_vert_gauche
    {15220, 120, 15220, 11900, 10},  // bordure_vert_droite
    {0, 11000, 15225, 11000, 10},    // bordure_hor_bas
    {0, 6840, 15225, 6840, 10},      // bordure_hor_centre
    {9600, 0, 9600, 6840, 6},        // bordure_vert_centre
    {3600, 7000, 3600, 10800, 1},    // separation1
    {7440, 7000, 7440, 10800, 1},    // separation2
};

// Bas de la bande haute (profil et fuseau), en unités de dessin.
constexpr int bas_bande_haute = 6840;

QColor qcouleur(couleur c) {
    return QColor(c.r, c.g, c.b);
}

// Une unité u tombe dans le pixel u / 15 ; un trait passe par le centre du pixel.
QPointF centre_pixel(double x, double y) {
    return QPointF(x / unites_par_pixel + 0.5, y / unites_par_pixel + 0.5);
}

// Les traits se suivent souvent avec le même stylo : il n'est refait qu'au changement.
void regler_stylo(QPainter& p, int epaisseur, QColor c, Qt::PenStyle style) {
    const QPen& actuel = p.pen();
    if (actuel.color() != c || actuel.widthF() != epaisseur || actuel.style() != style ||
        actuel.capStyle() != Qt::FlatCap || actuel.brush().style() != Qt::SolidPattern ||
        actuel.isCosmetic())
        p.setPen(QPen(c, epaisseur, style, Qt::FlatCap));
}

void peindre_trait(QPainter& p, double x1, double y1, double x2, double y2, int epaisseur, QColor c,
                   Qt::PenStyle style = Qt::SolidLine) {
    regler_stylo(p, epaisseur, c, style);
    p.drawLine(centre_pixel(x1, y1), centre_pixel(x2, y2));
}

void peindre_ligne(QPainter& p, const ligne& l) {
    if (!l.visible) return;
    peindre_trait(p, l.x1, l.y1, l.x2, l.y2, l.epaisseur, qcouleur(l.trait),
                  l.pointillee ? Qt::DotLine : Qt::SolidLine);
}

void peindre_forme(QPainter& p, const forme_pleine& f) {
    if (!f.visible) return;
    const QRectF r(f.gauche / unites_par_pixel, f.haut / unites_par_pixel,
                   f.largeur / unites_par_pixel, f.hauteur / unites_par_pixel);
    p.setBrush(qcouleur(f.remplissage));
    if (f.ronde) {
        p.setPen(f.contour ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
        p.drawEllipse(f.contour ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r);
        return;
    }
    // Les blocs d'échelle restent nets : bords sur des pixels entiers.
    const QRect net = r.toRect();
    p.setPen(Qt::NoPen);
    p.drawRect(net);
    if (f.contour) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(net).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

QRectF boite(const etiquette& e) {
    return QRectF(e.gauche / unites_par_pixel, e.haut / unites_par_pixel,
                  e.largeur / unites_par_pixel, e.hauteur / unites_par_pixel);
}

void peindre_etiquette(QPainter& p, const etiquette& e) {
    if (!e.visible) return;
    p.setPen(Qt::black);
    p.drawText(boite(e), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(e.texte));
}

// Étendue en pixels de ce que peint un élément, lissage compris ; vide s'il est caché.
// (Calculée en ligne : elle sert pour chaque trait à chaque mouvement.)
QRect etendue(const ligne& l) {
    if (!l.visible) return {};
    const double marge = l.epaisseur / 2.0 + 2;
    const QPointF a = centre_pixel(l.x1, l.y1), b = centre_pixel(l.x2, l.y2);
    const auto plancher = [](double v) {
        const int i = static_cast<int>(v);
        return i > v ? i - 1 : i;
    };
    const auto plafond = [](double v) {
        const int i = static_cast<int>(v);
        return i < v ? i + 1 : i;
    };
    const int gauche = plancher(std::min(a.x(), b.x()) - marge);
    const int haut = plancher(std::min(a.y(), b.y()) - marge);
    const int droite = plafond(std::max(a.x(), b.x()) + marge);
    const int bas = plafond(std::max(a.y(), b.y()) + marge);
    return QRect(gauche, haut, droite - gauche, bas - haut);
}
QRect etendue(const forme_pleine& f) {
    if (!f.visible) return {};
    return QRectF(f.gauche / unites_par_pixel, f.haut / unites_par_pixel,
                  f.largeur / unites_par_pixel, f.hauteur / unites_par_pixel)
        .adjusted(-2, -2, 2, 2)
        .toAlignedRect();
}
// Le texte peut déborder de sa boîte : son étendue est celle du texte posé,
// avec de la marge pour les jambages et le lissage.
QRect etendue(const etiquette& e, const QFont& police) {
    if (!e.visible) return {};
    const QFontMetricsF mesures(police);
    const QRectF texte = mesures.boundingRect(boite(e), Qt::AlignLeft | Qt::AlignTop,
                                              QString::fromStdString(e.texte));
    const double marge = mesures.height() / 2 + 2;
    return (texte | boite(e)).adjusted(-marge, -marge, marge, marge).toAlignedRect();
}
QRect etendue_anneau(const QRectF& anneau) {
    return anneau.isNull() ? QRect() : anneau.adjusted(-3, -3, 3, 3).toAlignedRect();
}

// Rectangle du contour du point porté, ou vide.
QRectF anneau_du_point_porte(const graphisme& m) {
    const int s = m.etat.point_selectionne;
    if (s == 0 || !m.cercle_profil.existe(s)) return {};
    const forme_pleine& c = m.cercle_profil(s);
    return QRectF(c.gauche / unites_par_pixel, c.haut / unites_par_pixel,
                  c.largeur / unites_par_pixel, c.hauteur / unites_par_pixel)
        .adjusted(-0.75, -0.75, 0.75, 0.75);
}

// Deux rectangles non vides se touchent-ils, à `marge` pixels près ? (En
// ligne : le test sert pour chaque élément à chaque mouvement.)
bool se_touchent(const QRect& a, const QRect& b, int marge = 0) {
    return a.left() - marge <= b.right() && b.left() <= a.right() + marge &&
           a.top() - marge <= b.bottom() && b.top() <= a.bottom() + marge;
}

// Rectangles voisins réunis : quelques grands rectangles à repeindre plutôt
// qu'une centaine de petits, sans prendre toute la bande.
// (Rectangles non vides ; calculs en ligne, faits à chaque mouvement.)
std::vector<QRect> regrouper(const std::vector<QRect>& rectangles) {
    std::vector<QRect> groupes;
    const auto reunion = [](const QRect& a, const QRect& b) {
        return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                     QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
    };
    for (const QRect& r : rectangles) {
        std::size_t g = 0;
        while (g < groupes.size() && !se_touchent(groupes[g], r, 8)) ++g;
        if (g == groupes.size()) {
            groupes.push_back(r);
            continue;
        }
        const QRect agrandi = reunion(groupes[g], r);
        if (agrandi == groupes[g]) continue;
        groupes[g] = agrandi;
        // Le groupe agrandi peut toucher d'autres groupes : ils le rejoignent.
        for (std::size_t h = 0; h < groupes.size();) {
            if (h == g || !se_touchent(groupes[g], groupes[h], 8)) {
                ++h;
                continue;
            }
            groupes[g] = reunion(groupes[g], groupes[h]);
            groupes.erase(groupes.begin() + static_cast<std::ptrdiff_t>(h));
            if (h < g) --g;
            h = 0;
        }
    }
    return groupes;
}

template <typename T, typename F>
void pour_chaque(const tableau_elements<T>& tableau, F&& f) {
    for (int i = 1; i <= tableau.dernier(); ++i)
        if (tableau.existe(i)) f(tableau(i));
}

// Boutons au sens du modèle : 1 gauche, 2 droit, 4 milieu.
int boutons_modele(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

// Touches au sens du modèle : 1 majuscule, 2 contrôle, 4 alternative.
int touches_modele(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

zone_dessin::zone_dessin(nacelix::graphisme& modele, QWidget* parent)
    : QWidget(parent), modele_(modele) {
    setObjectName("zone_dessin");
    // Le point saisi suit le pointeur sans bouton enfoncé.
    setMouseTracking(true);
    // Au-delà de la distance de glisser du bureau, un point pris glisse.
    modele_.distance_glisser = QApplication::startDragDistance() * unites_par_pixel;
    // Le fond de la surface est peint par la zone elle-même (voir paintEvent).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void zone_dessin::repeindre_dessins() {
    const graphisme& m = modele_;
    dessins_montres d;
    d.lignes.reserve(montres_ ? montres_->lignes.size() : 256);
    d.formes.reserve(montres_ ? montres_->formes.size() : 64);
    for (const ligne* l : {&m.axe_profil, &m.axe_fuseau, &m.echelle_niveau_0, &m.echelle_niveau_50,
                           &m.echelle_niveau_100})
        d.lignes.push_back(*l);
    for (const auto* tableau :
         {&m.ligne_profil, &m.ligne_profil_symetrique, &m.ligne_fuseau, &m.ligne_fuseau_symetrique})
        pour_chaque(*tableau, [&](const ligne& l) { d.lignes.push_back(l); });
    for (const forme_pleine* bloc :
         {&m.echelle_profil_1, &m.echelle_profil_2, &m.echelle_profil_3, &m.echelle_profil_4})
        d.formes.push_back(*bloc);
    pour_chaque(m.cercle_profil, [&](const forme_pleine& c) { d.formes.push_back(c); });
    for (const etiquette* e : {&m.echelle_profil_text_niveau_0, &m.echelle_profil_text_niveau_50,
                               &m.echelle_profil_text_niveau_100})
        d.etiquettes.push_back(*e);
    d.anneau = anneau_du_point_porte(m);

    const QRect bande(0, 0, width(), bas_bande_haute / static_cast<int>(unites_par_pixel) + 6);
    const bool tout = !montres_ || montres_->lignes.size() != d.lignes.size() ||
                      montres_->formes.size() != d.formes.size() ||
                      montres_->etiquettes != d.etiquettes;
    if (tout) {
        montres_ = std::move(d);
        update(bande);
        return;
    }
    // Un élément changé se repeint à son ancienne et à sa nouvelle place.
    std::vector<QRect> changes;
    const auto comparer = [&changes](const auto& avant, const auto& apres) {
        for (std::size_t i = 0; i < apres.size(); ++i) {
            if (avant[i] == apres[i]) continue;
            for (const QRect& r : {etendue(avant[i]), etendue(apres[i])})
                if (!r.isEmpty()) changes.push_back(r);
        }
    };
    comparer(montres_->lignes, d.lignes);
    comparer(montres_->formes, d.formes);
    if (montres_->anneau != d.anneau)
        for (const QRect& r : {etendue_anneau(montres_->anneau), etendue_anneau(d.anneau)})
            if (!r.isEmpty()) changes.push_back(r);
    montres_ = std::move(d);
    QRegion region;
    for (const QRect& r : regrouper(changes)) region += r;
    if (!region.isEmpty()) update(region);
}

void zone_dessin::peindre_cadre_en_image(bool oui) {
    cadre_en_image_ = oui;
    setAttribute(Qt::WA_OpaquePaintEvent, oui);
    update();
}

void zone_dessin::tracer_traits_par_lots(bool oui) {
    traits_par_lots_ = oui;
    update();
}

void zone_dessin::peindre_cadre(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    for (const trait_cadre& t : traits_cadre)
        peindre_trait(p, t.x1, t.y1, t.x2, t.y2, t.epaisseur, Qt::black);
}

bool zone_dessin::recopier_cadre(QPainter& p, const QRegion& region) const {
    // Recopie octet pour octet, sans passer par le moteur de peinture : un
    // cadre découpé par une région de centaines de lignes y part sinon en
    // morceaux vers d'autres fils, et le mouvement de souris les attend.
    const std::optional<image_directe> cible = image_directe_de(p);
    if (!cible || cadre_.devicePixelRatio() != 1 || cadre_.format() != cible->image->format())
        return false;
    QRegion a_copier = region & rect();
    if (const QRegion decoupe = p.paintEngine()->systemClip(); !decoupe.isEmpty())
        a_copier &= decoupe.translated(-cible->decalage);
    for (const QRect& r : a_copier) {
        const QRect dans_image = r.translated(cible->decalage) & cible->image->rect();
        recopier_pixels(*cible->image, dans_image.topLeft(), cadre_,
                        dans_image.translated(-cible->decalage));
    }
    return true;
}

void zone_dessin::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // La zone peint elle-même le fond uni de la surface (elle est opaque) ;
    // le cadre se peint une fois dans une image qui porte aussi ce fond, au
    // format de l'image peinte : la recopier donne les mêmes pixels que
    // peindre fond et cadre, sans refaire les traits épais.
    const QPaintDevice* cible = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const QImage* image_cible =
        cible && cible->devType() == QInternal::Image ? static_cast<const QImage*>(cible) : nullptr;
    const QWidget* parent = parentWidget();
    const QBrush fond = parent ? parent->palette().brush(parent->backgroundRole()) : QBrush();
    const bool fond_uni = parent && parent->autoFillBackground() &&
                          fond.style() == Qt::SolidPattern && fond.color().alpha() == 255;
    if (!fond_uni || !cadre_en_image_) {
        // Un fond que la zone ne sait pas reproduire : le parent le peint.
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            QMetaObject::invokeMethod(
                parentWidget(), [this] { parentWidget()->update(geometry()); },
                Qt::QueuedConnection);
        }
        peindre_cadre(p);
    } else if (image_cible && p.transform().type() <= QTransform::TxTranslate) {
        const qreal dpr = image_cible->devicePixelRatio();
        const QSize taille = size() * dpr;
        if (cadre_.size() != taille || cadre_.devicePixelRatio() != dpr ||
            cadre_.format() != image_cible->format() || fond_cadre_ != fond.color()) {
            cadre_ = QImage(taille, image_cible->format());
            cadre_.setDevicePixelRatio(dpr);
            cadre_.fill(fond.color());
            QPainter pc(&cadre_);
            peindre_cadre(pc);
            fond_cadre_ = fond.color();
        }
        if (!recopier_cadre(p, e->region())) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), cadre_);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    } else {
        p.fillRect(rect(), fond);
        peindre_cadre(p);
    }
    p.setRenderHint(QPainter::Antialiasing);

    // Seuls les éléments qui touchent la région à repeindre sont tracés.
    // Les rectangles de la région, et leur enveloppe qui écarte d'un coup la
    // plupart des éléments.
    const QRegion& region = e->region();
    rectangles_region_.assign(region.begin(), region.end());
    const QRect enveloppe = region.boundingRect();
    const auto touche = [&](const QRect& r) {
        if (r.isEmpty() || !se_touchent(r, enveloppe)) return false;
        for (const QRect& morceau : rectangles_region_)
            if (se_touchent(r, morceau)) return true;
        return false;
    };
    const graphisme& m = modele_;
    for (const ligne* l : {&m.axe_profil, &m.axe_fuseau})
        if (touche(etendue(*l))) peindre_ligne(p, *l);
    for (const forme_pleine* bloc :
         {&m.echelle_profil_1, &m.echelle_profil_2, &m.echelle_profil_3, &m.echelle_profil_4})
        if (touche(etendue(*bloc))) peindre_forme(p, *bloc);
    for (const ligne* niveau : {&m.echelle_niveau_0, &m.echelle_niveau_50, &m.echelle_niveau_100})
        if (touche(etendue(*niveau))) peindre_ligne(p, *niveau);
    p.setFont(font());
    const etiquette* textes[] = {&m.echelle_profil_text_niveau_0, &m.echelle_profil_text_niveau_50,
                                 &m.echelle_profil_text_niveau_100};
    // L'étendue d'un texte se mesure une fois, tant que ni lui ni la police ne changent.
    if (police_etendues_ != font()) etendues_textes_.clear();
    police_etendues_ = font();
    etendues_textes_.resize(std::size(textes));
    for (std::size_t i = 0; i < std::size(textes); ++i) {
        auto& [montree, etendue_montree] = etendues_textes_[i];
        if (!etendue_montree || montree != *textes[i]) {
            montree = *textes[i];
            etendue_montree = etendue(montree, font());
        }
        if (touche(*etendue_montree)) peindre_etiquette(p, *textes[i]);
    }
    // Des traits fins et pleins de même couleur qui se suivent partent ensemble :
    // le moteur raster les trace alors un à un, comme seuls (sans agrandissement,
    // il ne les joint pas en un chemin), en ne préparant son traceur qu'une fois.
    const bool par_lots = traits_par_lots_ && p.paintEngine() &&
                          p.paintEngine()->type() == QPaintEngine::Raster &&
                          p.deviceTransform().type() <= QTransform::TxTranslate;
    lot_.clear();
    const ligne* modele_lot = nullptr;
    const auto vider = [&] {
        if (lot_.empty()) return;
        regler_stylo(p, 1, qcouleur(modele_lot->trait), Qt::SolidLine);
        p.drawLines(lot_.data(), static_cast<int>(lot_.size()));
        lot_.clear();
    };
    for (const auto* tableau :
         {&m.ligne_profil, &m.ligne_profil_symetrique, &m.ligne_fuseau, &m.ligne_fuseau_symetrique})
        pour_chaque(*tableau, [&](const ligne& l) {
            if (!l.visible || !touche(etendue(l))) return;
            if (!par_lots || l.epaisseur != 1 || l.pointillee) {
                vider();
                peindre_ligne(p, l);
                return;
            }
            if (modele_lot && modele_lot->trait != l.trait) vider();
            modele_lot = &l;
            lot_.emplace_back(centre_pixel(l.x1, l.y1), centre_pixel(l.x2, l.y2));
        });
    vider();
    // Les cercles par-dessus les traits : ce sont eux que l'on saisit.
    pour_chaque(m.cercle_profil, [&](const forme_pleine& c) {
        if (touche(etendue(c))) peindre_forme(p, c);
    });
    // Le disque jaune du point porté se voit mal sur le gris : un fin contour
    // sombre l'entoure, sans changer sa couleur.
    if (const QRectF anneau = anneau_du_point_porte(m);
        !anneau.isNull() && touche(etendue_anneau(anneau))) {
        p.setPen(QPen(QColor(48, 48, 48), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(anneau);
    }
}

void zone_dessin::mousePressEvent(QMouseEvent* e) {
    modele_.Form_MouseDown(boutons_modele(e->button()), touches_modele(e->modifiers()),
                           e->position().x() * unites_par_pixel,
                           e->position().y() * unites_par_pixel);
    emit souris_traitee();
}

void zone_dessin::mouseMoveEvent(QMouseEvent* e) {
    const bool point_saisi = modele_.etat.point_selectionne != 0;
    modele_.Form_MouseMove(boutons_modele(e->buttons()), touches_modele(e->modifiers()),
                           e->position().x() * unites_par_pixel,
                           e->position().y() * unites_par_pixel);
    // Sans point saisi, le mouvement ne change que la position retenue.
    if (point_saisi) emit souris_traitee();
}

void zone_dessin::mouseReleaseEvent(QMouseEvent* e) {
    // Relâché où que ce soit : un point glissé depuis sa prise y est lâché.
    modele_.Form_MouseUp(boutons_modele(e->button()), touches_modele(e->modifiers()),
                         e->position().x() * unites_par_pixel,
                         e->position().y() * unites_par_pixel);
    // Un clic : bouton enfoncé puis relâché au-dessus de la surface libre.
    if (rect().contains(e->position().toPoint())) modele_.Form_Click();
    emit souris_traitee();
}

}  // namespace nacelix::fenetres
