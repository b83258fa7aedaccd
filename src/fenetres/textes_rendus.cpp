/*
 * At build time, preparer_texte_rendu turns a text that Qt is about to draw into a resource blob.
 * The blob holds a 4-byte marker, the full key from cle_texte, the chosen form, and the mask's
 * origin and size, then either the coverage bytes or the colour, background pixels and result
 * pixels. At run time, poser_texte_rendu looks up empreinte_texte of the bare text in the sorted
 * index, rebuilds the key from the painter, opens the resource named by its hash, checks the whole
 * key and paints. Integers are written and read with raw memcpy, so the build and the program must
 * share byte order. The index, the size table and the paste counter are shared state, and the
 * first two are loaded once.
 */
#include "fenetres/textes_rendus.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QResource>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace nacelix::fenetres {
namespace {

constexpr char magique[4] = {'N', 'X', 'T', '2'};
// Values of the form field, stored right after the key.
enum forme : qint32 { couverture_seule = 0, sur_fond = 1 };

// FNV-1a sur 64 bits : le même nom à la construction et au lancement.
quint64 empreinte(const void* donnees, qsizetype octets) {
    quint64 h = 14695981039346656037ull;
    const auto* o = static_cast<const unsigned char*>(donnees);
    for (qsizetype i = 0; i < octets; ++i) h = (h ^ o[i]) * 1099511628211ull;
    return h;
}

// Empreintes des textes pré-rendus (ressource « index ») : la plupart des
// textes des fenêtres n'en sont pas, et le savoir ne coûte qu'une empreinte.
const std::vector<quint64>& index_textes() {
    static const std::vector<quint64> index = [] {
        std::vector<quint64> v;
        const QResource r(QStringLiteral(":/textes/index"));
        // A missing or compressed resource gives an empty index, so every text is then drawn
        // normally; data() of a compressed resource would not be the raw values.
        if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression) return v;
        // Trailing bytes short of a whole quint64 are ignored.
        v.resize(std::size_t(r.size()) / sizeof(quint64));
        std::memcpy(v.data(), r.data(), v.size() * sizeof(quint64));
        // Sorted here so that binary_search in poser_texte_rendu works whatever order the resource
        // holds.
        std::sort(v.begin(), v.end());
        return v;
    }();
    return index;
}

// Pixel prémultiplié `x` multiplié par `a` / 255, arrondi comme le fait Qt en
// fondant un glyphe (BYTE_MUL) : le texte posé a les pixels du texte dessiné.
quint32 multiplier(quint32 x, quint32 a) {
    // Red and blue sit 16 bits apart, so both are multiplied in one word; alpha and green are done
    // the same way after a shift right by 8. Adding t>>8 and 0x80 and then shifting approximates
    // division by 255 with rounding: channel 255 with a = 128 gives 32640, plus 127 plus 128 makes
    // 32895, and the shift gives 128.
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Counts successful pastes; textes_rendus_poses reads it.
int poses = 0;

template <typename T>
bool lire(const uchar*& p, const uchar* fin, T& v) {
    // Refuses to read past `fin`; on success `p` moves past the value.
    if (fin - p < qsizetype(sizeof(T))) return false;
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
    return true;
}

// Ce qui, dans une police, décide des pixels d'un texte et de sa taille.
QString description_police(const QFont& police) {
    // The 0x1f unit separates the fields, so adjacent values cannot run together into the same
    // string.
    return police.toString() + QChar(0x1f) + police.families().join(',') + QChar(0x1f) +
           QString::number(int(police.hintingPreference()));
}

}  // namespace

quint64 empreinte_texte(const QString& texte) {
    // Hashes the raw UTF-16 code units, two bytes each.
    return empreinte(texte.constData(), texte.size() * qsizetype(sizeof(QChar)));
}

texte_a_dessiner texte_peint(const QPainter& peintre, const QRect& cadre, int drapeaux,
                             const QString& texte, const QString& style) {
    texte_a_dessiner t;
    t.texte = texte;
    t.police = peintre.font();
    t.drapeaux = drapeaux;
    t.cadre = cadre.size();
    // Without a device, ppp stays 0 and densite stays 1, the defaults of texte_a_dessiner.
    if (const QPaintDevice* surface = peintre.device()) {
        t.ppp = surface->logicalDpiY();
        t.densite = surface->devicePixelRatioF();
    }
    t.reglages = int(peintre.renderHints());
    t.sens = peintre.layoutDirection();
    t.style = style;
    return t;
}

QString cle_texte(const texte_a_dessiner& t) {
    const QChar s(0x1f);
    // Any change to these fields or their order changes every key, and with it every resource
    // name; the tool and the program must build keys with this same function.
    return t.texte + s + description_police(t.police) + s + QString::number(t.drapeaux) + s +
           QString::number(t.cadre.width()) + 'x' + QString::number(t.cadre.height()) + s +
           QString::number(t.ppp) + s + QString::number(t.densite) + s +
           QString::number(t.reglages) + s + QString::number(int(t.sens)) + s + t.style;
}

QString nom_texte_rendu(const QString& cle) {
    // For example, a hash of 0xabc gives "0000000000000abc.texte".
    return QString::number(empreinte_texte(cle), 16).rightJustified(16, '0') +
           QStringLiteral(".texte");
}

namespace {

int marge_texte(const texte_a_dessiner& t);

// Couverture du texte (0 à 255 par pixel, lignes à la suite) rognée à ses
// pixels touchés ; `origine` : son coin dans le repère du cadre.
struct masque_texte {
    QPoint origine;
    QSize taille;
    QByteArray couverture;
};

masque_texte rendre_masque(const texte_a_dessiner& t) {
    const int marge = marge_texte(t);
    // With marge = height + 8, an 80×20 frame gives a margin of 28 and an image of 136×76.
    QImage image(t.cadre + QSize(2 * marge, 2 * marge), QImage::Format_ARGB32_Premultiplied);
    // Sets the image resolution to the recorded dots per inch (0.0254 metres per inch), so point
    // sizes resolve as they do on the real surface.
    image.setDotsPerMeterX(qRound(t.ppp / 0.0254));
    image.setDotsPerMeterY(qRound(t.ppp / 0.0254));
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // Clears every hint, then sets only the recorded ones, so the result does not depend on
        // defaults.
        p.setRenderHints(QPainter::RenderHints(~0), false);
        p.setRenderHints(QPainter::RenderHints(t.reglages), true);
        p.setLayoutDirection(t.sens);
        p.setFont(t.police);
        // With a white pen, the alpha of each pixel is the text's coverage there.
        p.setPen(Qt::white);
        p.drawText(QRect(QPoint(marge, marge), t.cadre), t.drapeaux, t.texte);
    }
    QRect touches;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(ligne[x]) != 0) touches |= QRect(x, y, 1, 1);
    }
    masque_texte m;
    // Back to the frame's coordinates by removing the margin.
    m.origine = touches.topLeft() - QPoint(marge, marge);
    m.taille = touches.size();
    for (int y = 0; y < touches.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(touches.top() + y));
        for (int x = 0; x < touches.width(); ++x)
            m.couverture.append(char(qAlpha(ligne[touches.left() + x])));
    }
    return m;
}

// La couverture teinte à `couleur`, pixels prémultipliés prêts à fondre.
QImage teinter(const uchar* couverture, QSize taille, QRgb couleur) {
    // Each pixel is the premultiplied colour scaled by its coverage; coverage 0 gives a fully
    // transparent pixel.
    const quint32 pigment = qPremultiply(couleur);
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < taille.height(); ++j) {
        auto* ligne = reinterpret_cast<quint32*>(image.scanLine(j));
        const uchar* c = couverture + qsizetype(j) * taille.width();
        for (int i = 0; i < taille.width(); ++i) ligne[i] = multiplier(pigment, c[i]);
    }
    return image;
}

// Peintre qui pose les pixels tels quels, à un décalage entier de la surface.
bool peintre_simple(const QPainter& peintre, QPoint& decalage) {
    const QTransform m = peintre.deviceTransform();
    // Rejects scaling, rotation, fractional translation, partial opacity, other composition modes
    // and an opaque background mode, since any of these would alter the pasted pixels.
    if (m.type() > QTransform::TxTranslate || m.dx() != std::floor(m.dx()) ||
        m.dy() != std::floor(m.dy()) || peintre.opacity() != 1.0 ||
        peintre.compositionMode() != QPainter::CompositionMode_SourceOver ||
        peintre.backgroundMode() != Qt::TransparentMode)
        return false;
    decalage = QPoint(int(m.dx()), int(m.dy()));
    return true;
}

// L'image où le peintre peint vraiment (mémoire d'affichage d'une fenêtre),
// quand c'en est une aux pixels de 32 bits opaques ou prémultipliés.
const QImage* image_peinte(QPainter& peintre) {
    const QPaintEngine* moteur = peintre.paintEngine();
    const QPaintDevice* surface = moteur ? moteur->paintDevice() : nullptr;
    // Only 4-byte-per-pixel images are accepted, which the row comparisons and copies at four
    // bytes per pixel rely on.
    if (!surface || surface->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(surface);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

// Une marge autour du cadre : des glyphes en débordent parfois, et tous se
// dessinent ainsi à des positions positives, comme dans une fenêtre.
int marge_texte(const texte_a_dessiner& t) {
    return t.cadre.height() + 8;
}

// Le texte dessiné par Qt sur `fond`, dont le coin est `coin` dans le repère du cadre.
QImage dessiner_sur(const texte_a_dessiner& t, const QImage& fond, QPoint coin,
                    const QColor& couleur) {
    const int marge = marge_texte(t);
    QImage grande(t.cadre + QSize(2 * marge, 2 * marge), QImage::Format_ARGB32_Premultiplied);
    grande.setDotsPerMeterX(qRound(t.ppp / 0.0254));
    grande.setDotsPerMeterY(qRound(t.ppp / 0.0254));
    grande.fill(Qt::transparent);
    const QPoint place = QPoint(marge, marge) + coin;
    QPainter p(&grande);
    // Source mode copies `fond`, translucent pixels included, without blending it onto the
    // transparent canvas.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(place, fond);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHints(QPainter::RenderHints(~0), false);
    p.setRenderHints(QPainter::RenderHints(t.reglages), true);
    p.setLayoutDirection(t.sens);
    p.setFont(t.police);
    p.setPen(couleur);
    p.drawText(QRect(QPoint(marge, marge), t.cadre), t.drapeaux, t.texte);
    p.end();
    // Returns only the area under `fond`, so it can be compared with it pixel for pixel.
    return grande.copy(QRect(place, fond.size()));
}

void ajouter(QByteArray& octets, qint32 v) {
    octets.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void ajouter_pixels(QByteArray& octets, const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        octets.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
}

}  // namespace

QByteArray preparer_texte_rendu(const texte_a_dessiner& t, QPainter& peintre, const QRect& cadre,
                                const QColor& couleur) {
    QPoint decalage;
    const QImage* surface = image_peinte(peintre);
    // Refuses device pixel ratios other than 1, non-simple painters and unsuitable surfaces;
    // poser_texte_rendu refuses the same cases.
    if (t.densite != 1.0 || !peintre_simple(peintre, decalage) || !surface) return {};
    const masque_texte m = rendre_masque(t);
    // The mask's area in surface pixels: painter offset, then frame corner, then mask origin.
    const QRect zone(decalage + cadre.topLeft() + m.origine, m.taille);
    if (!m.taille.isEmpty() && !surface->rect().contains(zone)) return {};

    // La couverture seule suffit si, sur des fonds divers, elle donne les pixels de Qt.
    bool couverture_suffit = true;
    QImage fond, sur_le_fond;
    if (!m.taille.isEmpty()) {
        fond = surface->copy(zone).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage teinte = teinter(reinterpret_cast<const uchar*>(m.couverture.constData()),
                                      m.taille, couleur.rgba());
        // The invalid QColor stands for the real background, left unchanged; the other colours
        // repaint it plainly. Qt's drawing on the real background is kept as sur_le_fond in case
        // the second form is needed.
        for (const QColor autre : {QColor(), QColor(Qt::black), QColor(Qt::white),
                                   QColor(128, 128, 128), QColor(0, 0, 128), QColor(255, 255, 0)}) {
            QImage essai = fond;
            if (autre.isValid()) essai.fill(autre);
            const QImage attendu = dessiner_sur(t, essai, m.origine, couleur);
            if (!autre.isValid()) sur_le_fond = attendu;
            {
                QPainter p(&essai);
                // The tinted coverage is composed with SourceOver, as poser_texte_rendu does on a
                // simple painter.
                p.drawImage(0, 0, teinte);
            }
            // A single mismatch on any of the backgrounds selects the second form.
            couverture_suffit = couverture_suffit && essai == attendu;
        }
    }

    // Un fond translucide ne se recouvre pas pixel pour pixel.
    if (!couverture_suffit)
        for (int y = 0; y < fond.height(); ++y)
            for (int x = 0; x < fond.width(); ++x)
                if (qAlpha(fond.pixel(x, y)) != 255) return {};

    // Layout: marker, key length and UTF-8 key, form, origin x and y, width, height, then the data
    // of the chosen form.
    QByteArray octets(magique, sizeof magique);
    const QByteArray c = cle_texte(t).toUtf8();
    ajouter(octets, qint32(c.size()));
    octets.append(c);
    ajouter(octets, couverture_suffit ? couverture_seule : sur_fond);
    for (const int v : {m.origine.x(), m.origine.y(), m.taille.width(), m.taille.height()})
        ajouter(octets, v);
    if (couverture_suffit) {
        // Width × height bytes, one per pixel.
        octets.append(m.couverture);
    } else {
        // The colour, then the background and the result, each width × height × 4 bytes.
        ajouter(octets, qint32(couleur.rgba()));
        ajouter_pixels(octets, fond);
        ajouter_pixels(octets, sur_le_fond);
    }
    return octets;
}

bool poser_texte_rendu(QPainter& peintre, const QRect& cadre, int drapeaux, const QString& texte,
                       const QColor& couleur, const QString& style) {
    const std::vector<quint64>& index = index_textes();
    // Looks up the bare text first: most texts are absent, and rejecting them costs only one hash
    // and a binary search.
    if (index.empty() || !std::binary_search(index.begin(), index.end(), empreinte_texte(texte)))
        return false;
    // Les pixels se posent tels quels : rien ne doit les déplacer d'une fraction
    // de pixel, les agrandir ni les fondre autrement qu'un glyphe.
    QPoint decalage;
    if (!peintre_simple(peintre, decalage)) return false;
    const texte_a_dessiner t = texte_peint(peintre, cadre, drapeaux, texte, style);
    // The density is known only after texte_peint, so it is checked here.
    if (t.densite != 1.0) return false;
    const QString cle = cle_texte(t);
    const QResource r(QStringLiteral(":/textes/") + nom_texte_rendu(cle));
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression) return false;
    const uchar* p = r.data();
    const uchar* const fin = p + r.size();
    if (fin - p < qsizetype(sizeof magique) || std::memcmp(p, magique, sizeof magique) != 0)
        return false;
    p += sizeof magique;
    qint32 longueur_cle = 0, f = 0, x = 0, y = 0, largeur = 0, hauteur = 0;
    // A negative or overlong key length rejects the resource.
    if (!lire(p, fin, longueur_cle) || longueur_cle < 0 || fin - p < longueur_cle) return false;
    // La clé entière, pas seulement son empreinte.
    if (QString::fromUtf8(reinterpret_cast<const char*>(p), longueur_cle) != cle) return false;
    p += longueur_cle;
    if (!lire(p, fin, f) || !lire(p, fin, x) || !lire(p, fin, y) || !lire(p, fin, largeur) ||
        !lire(p, fin, hauteur) || largeur < 0 || hauteur < 0)
        return false;
    const QSize taille(largeur, hauteur);
    const qsizetype pixels = qsizetype(largeur) * hauteur;
    // Position of the mask in the painter's coordinates, relative to the frame corner.
    const QPoint coin = cadre.topLeft() + QPoint(x, y);

    if (f == couverture_seule) {
        // Exactly width × height bytes must remain, no more and no fewer.
        if (fin - p != pixels) return false;
        // An empty mask draws nothing but still counts as pasted.
        if (pixels > 0) peintre.drawImage(coin, teinter(p, taille, couleur.rgba()));
        ++poses;
        return true;
    }
    qint32 couleur_rendue = 0;
    // Second form: the colour must be the recorded one, and exactly two pixel blocks must remain.
    if (f != sur_fond || !lire(p, fin, couleur_rendue) || fin - p != 2 * 4 * pixels ||
        QRgb(couleur_rendue) != couleur.rgba())
        return false;
    // Sur le fond même du pré-rendu seulement.
    const QImage* surface = image_peinte(peintre);
    const QRect zone(decalage + coin, taille);
    if (!surface || !surface->rect().contains(zone)) return false;
    // The surface under the text must equal the stored background byte for byte, or the text is
    // drawn normally.
    for (int j = 0; j < hauteur; ++j)
        if (std::memcmp(surface->constScanLine(zone.top() + j) + zone.left() * 4,
                        p + qsizetype(j) * largeur * 4, std::size_t(largeur) * 4) != 0)
            return false;
    // Skips the background block to reach the result.
    p += 4 * pixels;
    QImage resultat(taille, QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < hauteur; ++j)
        std::memcpy(resultat.scanLine(j), p + qsizetype(j) * largeur * 4, std::size_t(largeur) * 4);
    peintre.drawImage(coin, resultat);
    ++poses;
    return true;
}

int textes_rendus_poses() {
    return poses;
}

QString cle_taille(const QString& texte, const QFont& police, int ppp, qreal densite) {
    const QChar s(0x1f);
    return texte + s + description_police(police) + s + QString::number(ppp) + s +
           QString::number(densite);
}

// Records of key length, UTF-8 key, width and height, in the layout that taille_pre_mesuree reads
// back.
QByteArray coder_tailles(const QList<QPair<QString, QSize>>& tailles) {
    QByteArray octets;
    for (const auto& [cle, taille] : tailles) {
        const QByteArray c = cle.toUtf8();
        ajouter(octets, qint32(c.size()));
        octets.append(c);
        ajouter(octets, taille.width());
        ajouter(octets, taille.height());
    }
    return octets;
}

bool taille_pre_mesuree(const QString& cle, QSize& taille) {
    static const QList<QPair<QString, QSize>> tailles = [] {
        QList<QPair<QString, QSize>> liste;
        const QResource r(QStringLiteral(":/textes/tailles"));
        if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression) return liste;
        const uchar* p = r.data();
        const uchar* const fin = p + r.size();
        qint32 longueur = 0, largeur = 0, hauteur = 0;
        // Parsing stops at the first truncated or negative record; the records before it are kept.
        while (lire(p, fin, longueur) && longueur >= 0 && fin - p >= longueur) {
            const QString c = QString::fromUtf8(reinterpret_cast<const char*>(p), longueur);
            p += longueur;
            if (!lire(p, fin, largeur) || !lire(p, fin, hauteur)) break;
            liste.append({c, QSize(largeur, hauteur)});
        }
        return liste;
    }();
    // Linear search; when keys are duplicated, the first one wins.
    for (const auto& [c, t] : tailles)
        if (c == cle) {
            taille = t;
            return true;
        }
    return false;
}

}  // namespace nacelix::fenetres
