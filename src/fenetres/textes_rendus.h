// Textes pré-rendus : ceux que l'accueil peint à son ouverture (étiquettes,
// légendes des boutons, menus) sont rendus à la construction, avec les vraies
// polices, par outils/rendre_textes.cpp ; le style des fenêtres les pose alors
// sans charger de police ni dessiner de glyphe. Un texte n'est posé ainsi que
// si tout ce qui décide de ses pixels est ce qu'il était à la construction
// (texte, police, alignement, taille du cadre, style, points par pouce,
// densité de pixels, réglages du peintre) ; tout autre texte se dessine comme
// d'habitude.
//
// Deux formes, choisies par l'outil après vérification pixel pour pixel :
// - la couverture seule, teintée à la couleur du moment et fondue comme Qt fond
//   un glyphe, quand ce fondu ne dépend que de la couverture (vérifié sur
//   plusieurs fonds) ;
// - sinon (police dont Qt fond les glyphes avec une correction gamma, Comic
//   Neue par exemple), le fond sous le texte et le résultat : le texte n'est
//   posé que sur ce même fond, dans la même couleur.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

class QPainter;

namespace nacelix::fenetres {

// Ce qui décide des pixels d'un texte dessiné par le style, hormis sa couleur
// et son fond.
struct texte_a_dessiner {
    QString texte;
    QFont police;
    int drapeaux = 0;  // alignement et options de QPainter::drawText
    QSize cadre;       // taille du rectangle donné au texte
    int ppp = 0;       // points par pouce logiques de la surface peinte
    qreal densite = 1;
    int reglages = 0;  // QPainter::RenderHints
    Qt::LayoutDirection sens = Qt::LeftToRight;
    QString style;  // nom du style de base
};

// Le texte tel que le style le dessinerait avec `peintre` dans `cadre`.
texte_a_dessiner texte_peint(const QPainter& peintre, const QRect& cadre, int drapeaux,
                             const QString& texte, const QString& style);

// Clé complète d'un texte, et nom de sa ressource sous « :/textes/ ».
QString cle_texte(const texte_a_dessiner& t);
QString nom_texte_rendu(const QString& cle);

// Empreinte d'un texte seul : la ressource « :/textes/index » range celles des
// textes pré-rendus (quint64 à la suite), que le style consulte d'abord.
quint64 empreinte_texte(const QString& texte);

// Pour l'outil, au moment où le style va dessiner `t` avec `peintre` dans
// `cadre` : le contenu de sa ressource, vérifié ; vide si le texte ne peut être
// pré-rendu à l'identique (surface qui n'est pas une image, fond inconnu).
QByteArray preparer_texte_rendu(const texte_a_dessiner& t, QPainter& peintre, const QRect& cadre,
                                const QColor& couleur);

// Pose `texte` pré-rendu dans `cadre` avec `couleur` ; faux quand il ne l'a pas
// été pour ces conditions, ou que le peintre ne s'y prête pas (transformation
// autre qu'une translation entière, opacité, mode de composition, fond opaque,
// fond différent) : le texte est alors à dessiner normalement.
bool poser_texte_rendu(QPainter& peintre, const QRect& cadre, int drapeaux, const QString& texte,
                       const QColor& couleur, const QString& style);

// Nombre de textes posés ainsi depuis le lancement (pour les tests).
int textes_rendus_poses();

// Tailles pré-mesurées : celle de `texte` (mnémonique montrée) dans la police
// d'un widget, telle que la donnerait QFontMetrics, pour les barres de menus
// (voir icone_texte_de_menu). Ressource « :/textes/tailles ».
QString cle_taille(const QString& texte, const QFont& police, int ppp, qreal densite);
QByteArray coder_tailles(const QList<QPair<QString, QSize>>& tailles);
// Vrai et `taille` remplie quand la taille de cette clé a été pré-mesurée.
bool taille_pre_mesuree(const QString& cle, QSize& taille);

}  // namespace nacelix::fenetres
