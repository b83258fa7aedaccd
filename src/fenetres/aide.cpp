/*
 * Holds the built-in short help. texte_aide returns a fixed French HTML page on editing the
 * profile, locks and the flight test, field limits, undo, files, the report, the gore template and
 * the cutting plan. fenetre_aide shows that page in its own window with a close button. The page
 * only describes behaviour coded elsewhere, so a change in that behaviour needs a matching change
 * in this text by hand.
 */
#include "fenetres/aide.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "fenetres/images.h"

namespace nacelix::fenetres {

// The string is built at compile time by QStringLiteral and has no arguments or translation. The
// limits it states (1 to 10 m, 0 to 10000 g/m², -60 to 200 °C, 1 to 32 gores) are text only:
// nothing here enforces them.
QString texte_aide() {
    return QStringLiteral(
        "<h3>Modifier le profil</h3>"
        "<p>Cliquez (bouton gauche) sur un des cercles noirs du profil : il devient jaune, "
        "le point est <b>pris</b>. Déplacez la souris sans appuyer : le point suit le "
        "pointeur et tout est recalculé à chaque mouvement. Cliquez de nouveau, n'importe où "
        "sur le dessin et avec n'importe quel bouton, pour <b>lâcher</b> le point (il "
        "redevient noir). On peut aussi appuyer sur le point, le glisser et relâcher le "
        "bouton. Les flèches du clavier déplacent le point pris de 1 cm (Maj : 10 cm).</p>"
        "<p>Le point du sommet ne bouge pas ; celui de la base ne se déplace "
        "qu'horizontalement. Un point ne passe jamais l'axe, ni à droite l'échelle d'un "
        "mètre, ni la hauteur de ses voisins.</p>"
        "<h3>Verrous et « Test vol »</h3>"
        "<p>Quatre grandeurs sont liées par l'équilibre du ballon : la densité surfacique de "
        "la toile, l'air intérieur, l'air extérieur et la charge utile. La case à cocher à "
        "côté de chacune est son verrou : cochée, la grandeur est fixée et son champ est "
        "grisé ; décochée, on peut la saisir.</p>"
        "<p>L'image à côté de « Test vol » dit si le ballon vole. Un clic sur elle, avec "
        "<b>un seul</b> verrou ouvert (ou F5), calcule la grandeur de ce verrou pour que le "
        "ballon vole tout juste ; la barre d'état dit ce qui a été calculé.</p>"
        "<h3>Limites des champs</h3>"
        "<ul>"
        "<li>Hauteur de la montgolfière : de 1 à 10 m ; 0 rétablit la hauteur actuelle, une "
        "valeur négative devient positive.</li>"
        "<li>Densité surfacique de la toile : de 0 à 10000 g/m2 (fond rouge un instant pour "
        "une valeur négative, remplacée par 0).</li>"
        "<li>Températures de l'air : de -60 à 200 °C ; fond cyan clair sous 0 °C. La "
        "densité de l'air suit la température.</li>"
        "<li>Charge utile : en grammes, sans limite ; fond rouge si elle est négative.</li>"
        "<li>Nombre de fuseaux : nombre entier de 1 à 32.</li>"
        "</ul>"
        "<p>Seuls les chiffres, un signe moins en tête et une virgule sont acceptés ; un "
        "point devient une virgule.</p>"
        "<h3>Annuler, rétablir, Échap</h3>"
        "<p>Ctrl+Z annule la dernière modification de la conception (point déplacé, champ "
        "saisi, verrou, valeurs par défaut, calcul du verrou, forme chargée) ; Ctrl+Maj+Z ou "
        "Ctrl+Y la rétablit. Les frappes successives dans un même champ s'annulent ensemble. "
        "Échap, pendant qu'un point est pris, le repose là où il a été pris. La barre "
        "d'état, en bas, dit ce qui vient d'être fait et la marge de portance du ballon.</p>"
        "<h3>Fichiers</h3>"
        "<p>Nacelix travaille dans le dossier <b>Nacelix</b> de votre dossier personnel (ou "
        "celui que nomme la variable NACELIX_DOSSIER) ; au premier lancement il y copie les "
        "formes fournies, sans jamais remplacer vos fichiers. Les formes (<b>*.nx</b>) et les "
        "rapports (<b>*.infnx</b>) sont dans son sous-dossier FICHIERS. « Charger une "
        "forme » remplace la forme seule (les champs et les verrous restent) ; « Sauvegarder "
        "la forme » demande avant de remplacer un fichier existant. Un double clic sur un "
        "fichier de la liste vaut OK. Fermer la fenêtre garde la forme dans FICHIERS/tmp.nx : "
        "c'est le « Dernier profil affiché » du choix des formes.</p>"
        "<h3>Rapport</h3>"
        "<p>« Informations complètes » montre le rapport de la conception : les données, le "
        "profil point par point et les cotes d'un fuseau, station par station. "
        "« Enregistrer » l'écrit dans un fichier *.infnx.</p>"
        "<h3>Gabarit du fuseau</h3>"
        "<p>« Gabarit du fuseau… » (menu Fichier, ou dans le rapport) écrit le patron d'un "
        "fuseau en vraie grandeur : en PDF, sur des feuilles A4 ou A3 à assembler, ou en SVG "
        "d'un seul tenant. Imprimez à 100 % (« taille réelle ») et vérifiez le carré de "
        "contrôle de 10 cm avant de couper. La couture est comprise ; en demi-fuseau, le "
        "bord plié se pose sur la pliure du tissu.</p>"
        "<h3>Plan de coupe</h3>"
        "<p>« Plan de coupe… » (menu Fichier) place les fuseaux à couper sur le rouleau de "
        "tissu, pour savoir quelle longueur de tissu prévoir et où couper chaque fuseau.</p>");
}

// Qt::Window makes the widget a top-level window even with a parent. It is still owned by that
// parent and is deleted with it.
fenetre_aide::fenetre_aide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fenetre_aide");
    setWindowTitle("Nacelix - Aide");
    setWindowIcon(icone_fenetre());
    auto* texte = new QTextBrowser(this);
    texte->setObjectName("texte_aide");
    // QTextBrowser renders the simple HTML (headings, paragraphs, bold, lists) that texte_aide
    // returns.
    texte->setHtml(texte_aide());
    auto* fermer = new QPushButton("Fermer", this);
    // WA_DeleteOnClose is not set, so « Fermer » only hides the window and the same object can be
    // shown again.
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    // A layout created with this as its parent becomes the window's layout. The button is
    // right-aligned and keeps its natural size.
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(texte);
    disposition->addWidget(fermer, 0, Qt::AlignRight);
    // This is an initial size in pixels only: with no fixed size, the user can resize the window.
    resize(520, 560);
}

}  // namespace nacelix::fenetres
