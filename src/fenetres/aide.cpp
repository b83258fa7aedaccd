#include "fenetres/aide.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "fenetres/images.h"

namespace nacelix::fenetres {

QString texte_aide() {
    return QStringLiteral(
        "<h3>Modifier le profil</h3>"
        "<p>Cliquez (bouton gauche) sur un des cercles noirs du profil : il devient jaune, "
        "le point est <b>pris</b>. Déplacez la souris sans appuyer : le point suit le "
        "pointeur et tout est recalculé à chaque mouvement. Cliquez de nouveau, n'importe où "
        "sur le dessin et avec n'importe quel bouton, pour <b>lâcher</b> le point (il "
        "redevient noir).</p>"
        "<p>Le point du sommet ne bouge pas ; celui de la base ne se déplace "
        "qu'horizontalement. Un point ne passe jamais l'axe, ni à droite l'échelle d'un "
        "mètre, ni la hauteur de ses voisins.</p>"
        "<h3>Verrous et « Test vol »</h3>"
        "<p>Quatre grandeurs sont liées par l'équilibre du ballon : la densité surfacique de "
        "la toile, l'air intérieur, l'air extérieur et la charge utile. La case à cocher à "
        "côté de chacune est son verrou : cochée, la grandeur est fixée et son champ est "
        "grisé ; décochée, on peut la saisir.</p>"
        "<p>L'image à côté de « Test vol » dit si le ballon vole. Un clic sur elle, avec "
        "<b>un seul</b> verrou ouvert, calcule la grandeur de ce verrou pour que le ballon "
        "vole tout juste.</p>"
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
        "point devient une virgule.</p>");
}

fenetre_aide::fenetre_aide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fenetre_aide");
    setWindowTitle("Nacelix - Aide");
    setWindowIcon(icone_fenetre());
    auto* texte = new QTextBrowser(this);
    texte->setObjectName("texte_aide");
    texte->setHtml(texte_aide());
    auto* fermer = new QPushButton("Fermer", this);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(texte);
    disposition->addWidget(fermer, 0, Qt::AlignRight);
    resize(520, 560);
}

}  // namespace nacelix::fenetres
