/*
 * Builds a printable sheet from a profile given as heights and radii in cm: a side view of the
 * whole envelope and, when the gore fields pass `verifier_fuseau`, one gore, both at a single
 * scale, with dimensions, legend lines and a scale bar. `construire_planche_profil` first computes
 * the measurements and legend text. It then uses `echelle_pour` to pick the smallest round scale
 * that fits both drawings. Finally it places the shapes in sheet millimetres, using `coter` for
 * every dimension. Problems are reported in `message`; when they prevent drawing, the sheet is
 * returned with no shapes.
 */
#include "planche_profil/planche_profil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chaines/chaines.h"
#include "donnees/donnees.h"

namespace nacelix {

namespace {

// Sheet layout sizes in mm of paper: the drawings sit between `haut_figures` from the top and
// `bas_figures` from the bottom, and `place_cote` is reserved beside each drawing for its vertical
// dimension.
constexpr double marge = 6;          // mm autour de la planche
constexpr double haut_figures = 16;  // titres au-dessus des dessins
constexpr double bas_figures = 32;   // légende et barre d'échelle au-dessous
constexpr double place_cote = 16;    // à côté d'un dessin, pour sa cote
constexpr double ecart_figures = 24;
constexpr double taille_texte = 3.2;
constexpr double interligne = 5.2;

constexpr couleur bleu_trait{20, 60, 140};
constexpr couleur bleu_fond{214, 228, 247};
constexpr couleur orange_trait{170, 80, 10};
constexpr couleur orange_fond{252, 226, 196};
constexpr couleur gris_axe{120, 120, 120};

// Cote de a à b : le trait, ses deux arrêts et le texte au milieu ; `rotation`
// tourne le texte (cotes verticales), `decalage` l'écarte du trait.
void coter(dessin& d, point_mm a, point_mm b, const std::string& s, double rotation,
           point_mm decalage) {
    d.traits.push_back(segment(a, b, 0.25));
    const double lx = b.x - a.x, ly = b.y - a.y;
    const double l = std::hypot(lx, ly);
    if (l <= 0) return;
    // Unit normal to the dimension line scaled to 1.5 mm, so each end stop is a 3 mm tick across
    // the line.
    const point_mm n{-ly / l * 1.5, lx / l * 1.5};
    for (const point_mm p : {a, b})
        d.traits.push_back(segment({p.x - n.x, p.y - n.y}, {p.x + n.x, p.y + n.y}, 0.25));
    if (s.empty()) return;
    d.textes.push_back(texte({(a.x + b.x) / 2 + decalage.x, (a.y + b.y) / 2 + decalage.y}, s,
                             taille_texte, ancrage::milieu, false, rotation));
}

}  // namespace

// Returns the smallest round scale e with taille / e ≤ place, or 0 when none up to 7.5·10⁸ fits or
// the inputs are unusable. Example: taille 3000, place 200 gives a ratio of 15, so the answer is
// 20.
int echelle_pour(double taille, double place) {
    if (!(place > 0) || !std::isfinite(taille) || !std::isfinite(place)) return 0;
    const double rapport = taille / place;
    // En dixièmes : 1, 2, 2,5, 5 et 7,5 fois une puissance de dix, si c'est un entier.
    for (long long puissance = 1; puissance <= 100'000'000; puissance *= 10)
        for (const long long dixiemes : {10, 20, 25, 50, 75}) {
            // Skips candidates that are not whole numbers, such as 2.5 or 7.5, so the sequence
            // runs 1, 2, 5, 10, 20, 25, 50, 75, 100, and so on.
            if (dixiemes * puissance % 10 != 0) continue;
            const long long e = dixiemes * puissance / 10;
            if (static_cast<double>(e) >= rapport) return static_cast<int>(e);
        }
    return 0;
}

planche_profil construire_planche_profil(const fuseau_a_couper& f, double largeur, double hauteur) {
    planche_profil p;
    p.d.largeur = largeur;
    p.d.hauteur = hauteur;
    // At least two profile points are needed: the first gives the top and the last the bottom.
    if (f.profil.size() < 2) {
        p.message = "Le profil de l'enveloppe est vide.";
        return p;
    }
    const double sommet = f.profil.front().hauteur;
    double rayon_max = 0, hauteur_rayon_max = sommet;
    for (const sommet_profil& s : f.profil)
        if (s.rayon > rayon_max) rayon_max = s.rayon, hauteur_rayon_max = s.hauteur;
    // Height runs from the first profile point down to the last, and the diameter comes from the
    // largest radius anywhere along the profile.
    p.hauteur = sommet - f.profil.back().hauteur;
    p.diametre = 2 * rayon_max;
    p.legende.push_back("Hauteur : " + texte_cm(p.hauteur) +
                        " · plus grand diamètre : " + texte_cm(p.diametre));

    // Le fuseau, le long de la ligne de couture, si les champs le permettent.
    geometrie_fuseau g;
    // Only a gore whose fields pass the check gets a gore count and geometry; otherwise the error
    // is shown in the legend and only the envelope is drawn.
    if (const resultat r = verifier_fuseau(f); !r) {
        p.message = r.erreur;
        p.legende.push_back(r.erreur);
    } else {
        p.nombre_fuseaux = static_cast<int>(*lire_reel(f.nombre_fuseaux));
        g = calculer_geometrie_fuseau(f.profil, {p.nombre_fuseaux, 0, false});
        // The geometry is in mm, and the sheet reports cm.
        p.longueur_fuseau = g.longueur / 10;
        p.largeur_fuseau = g.largeur_maximale / 10;
        p.legende.push_back(texte_entier(p.nombre_fuseaux) +
                            (p.nombre_fuseaux > 1 ? " fuseaux" : " fuseau") +
                            " · longueur du fuseau : " + texte_cm(p.longueur_fuseau) +
                            " · plus grande largeur : " + texte_cm(p.largeur_fuseau));
    }
    const bool avec_fuseau = p.nombre_fuseaux > 0;

    // Une seule échelle pour les deux dessins, la plus grande qui les fait tenir.
    const double enveloppe_l = p.diametre * 10, enveloppe_h = p.hauteur * 10;  // mm réels
    const double fuseau_l = g.largeur_maximale, fuseau_h = g.longueur;
    // Horizontal room left after the margins and one dimension strip; a second dimension strip and
    // the gap between drawings are removed only when a gore is drawn.
    const double place_l =
        largeur - 2 * marge - place_cote - (avec_fuseau ? ecart_figures + place_cote : 0);
    const double place_h = hauteur - haut_figures - bas_figures;
    // Taking the larger of the two required scales makes both the height and the combined width
    // fit, since a larger e means a smaller drawing.
    const int e = std::max(echelle_pour(std::max(enveloppe_h, fuseau_h), place_h),
                           echelle_pour(enveloppe_l + fuseau_l, place_l));
    if (e == 0 || place_l <= 0 || place_h <= 0 || enveloppe_h <= 0) {
        if (p.message.empty()) p.message = "La place manque pour dessiner le profil.";
        return p;
    }
    p.echelle = e;
    p.legende.push_back("Échelle 1:" + texte_entier(e) + " (sans couture)");
    // Multiplying a real length in mm by s gives its length on the sheet: at 1:20, 1 m becomes 50
    // mm.
    const double s = 1.0 / e;  // mm de planche par mm réel

    // Les dessins centrés dans la largeur disponible.
    const double gauche = marge + place_cote + (place_l - (enveloppe_l + fuseau_l) * s) / 2;
    const double y0 = haut_figures;
    const double axe = gauche + enveloppe_l / 2 * s;
    // Heights are measured from the top, so a profile point at height h cm lies (sommet − h)·10·s
    // mm below the top of the drawings.
    auto y_de = [&](double h_cm) { return y0 + (sommet - h_cm) * 10 * s; };

    // L'enveloppe vue de côté : le profil et son reflet, l'axe en tirets.
    trait silhouette;
    // Right side from top to bottom, then the mirrored left side from bottom to top, so the closed
    // outline has no crossing.
    for (const sommet_profil& q : f.profil)
        silhouette.points.push_back({axe + q.rayon * 10 * s, y_de(q.hauteur)});
    for (auto q = f.profil.rbegin(); q != f.profil.rend(); ++q)
        silhouette.points.push_back({axe - q->rayon * 10 * s, y_de(q->hauteur)});
    silhouette.ferme = true;
    silhouette.epaisseur = 0.5;
    silhouette.teinte = bleu_trait;
    silhouette.rempli = true;
    silhouette.remplissage = bleu_fond;
    silhouette.id = "enveloppe";
    p.d.traits.push_back(silhouette);
    const double bas_enveloppe = y0 + enveloppe_h * s;
    // The dashed axis overshoots the envelope by 3 mm at each end.
    p.d.traits.push_back(
        segment({axe, y0 - 3}, {axe, bas_enveloppe + 3}, 0.18, gris_axe, {3, 1.5}));
    p.d.textes.push_back(texte({axe, y0 - 6}, "Enveloppe", 3.6, ancrage::milieu, true));
    // Vertical height dimension 6 mm to the left of the envelope, its text turned −90° and moved
    // 1.5 mm further left.
    coter(p.d, {gauche - 6, y0}, {gauche - 6, bas_enveloppe}, texte_cm(p.hauteur), -90, {-1.5, 0});
    const double y_diametre = y_de(hauteur_rayon_max);
    // The diameter dimension is drawn at the height where the radius is largest.
    coter(p.d, {axe - rayon_max * 10 * s, y_diametre}, {axe + rayon_max * 10 * s, y_diametre},
          texte_cm(p.diametre), 0, {0, -1.5});

    if (avec_fuseau) {
        // Le fuseau, pointe en haut, à la même échelle.
        const double centre = gauche + enveloppe_l * s + ecart_figures + fuseau_l / 2 * s;
        trait contour;
        for (const point_mm& q : g.couture)
            contour.points.push_back({centre + q.x * s, y0 + q.y * s});
        contour.ferme = true;
        contour.epaisseur = 0.5;
        contour.teinte = orange_trait;
        contour.rempli = true;
        contour.remplissage = orange_fond;
        contour.id = "fuseau";
        p.d.traits.push_back(contour);
        p.d.traits.push_back(
            segment({centre, y0}, {centre, y0 + fuseau_h * s}, 0.18, gris_axe, {3, 1.5}));
        p.d.textes.push_back(texte({centre, y0 - 6},
                                   "Fuseau (1 sur " + texte_entier(p.nombre_fuseaux) + ")", 3.6,
                                   ancrage::milieu, true));
        const double x_cote = centre + fuseau_l / 2 * s + 6;
        coter(p.d, {x_cote, y0}, {x_cote, y0 + fuseau_h * s}, texte_cm(p.longueur_fuseau), 90,
              {1.5, 0});
        // The gore's widest point is the edge point with the largest x; its half-width on the
        // sheet sets the span of the width dimension.
        const auto plus_large = std::max_element(g.bord.begin(), g.bord.end(),
                                                 [](point_mm a, point_mm b) { return a.x < b.x; });
        const double y_largeur = y0 + plus_large->y * s, demi = plus_large->x * s;
        // Le fuseau est étroit : sa largeur s'écrit à sa gauche, hors du dessin.
        coter(p.d, {centre - demi, y_largeur}, {centre + demi, y_largeur}, "", 0, {0, 0});
        // Anchored at its end, the label finishes 2 mm left of the gore's outline.
        p.d.textes.push_back(texte({centre - demi - 2, y_largeur + taille_texte * 0.35},
                                   texte_cm(p.largeur_fuseau), taille_texte, ancrage::fin));
    }

    // Légende, puis une barre d'échelle : la plus longue de 10 cm, 50 cm, 1 m,
    // 2 m, 5 m ou 10 m qui tient en 80 mm de planche.
    double y = hauteur - bas_figures + 8;
    for (const std::string& ligne : p.legende) {
        p.d.textes.push_back(texte({marge, y}, ligne, taille_texte));
        y += interligne;
    }
    struct longueur_barre {
        double mm;
        const char* texte;
    };
    static constexpr longueur_barre barres[] = {{100, "10 cm"}, {500, "50 cm"}, {1000, "1 m"},
                                                {2000, "2 m"},  {5000, "5 m"},  {10000, "10 m"}};
    // Bar room is capped at 80 mm and shrunk on narrow sheets. Because the list is ascending, the
    // last fitting entry is the longest. If none fits, the 10 cm bar is kept. Example at 1:20: 1 m
    // gives 50 mm and fits, while 2 m gives 100 mm and does not.
    const double place_barre = std::min(80.0, largeur - 2 * marge - 12);
    const longueur_barre* choisie = &barres[0];
    for (const longueur_barre& b : barres)
        if (b.mm * s <= place_barre) choisie = &b;
    const double x_barre = marge + 12, y_barre = hauteur - 5;
    trait barre = segment({x_barre, y_barre}, {x_barre + choisie->mm * s, y_barre}, 1.2);
    barre.id = "barre";
    p.d.traits.push_back(barre);
    // The bar's label is anchored at its end, 2 mm left of where the bar starts.
    p.d.textes.push_back(
        texte({x_barre - 2, y_barre + 1}, choisie->texte, taille_texte, ancrage::fin));
    return p;
}

}  // namespace nacelix
