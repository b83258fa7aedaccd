// Le motif du gabarit : contour, couture, ligne médiane ou pli, repères des
// stations, barre de 1 m, et l'annexe (titre, légende, carré de contrôle)
// posée à côté de la pointe, là où le fuseau laisse de la place.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>

#include "chaines/chaines.h"
#include "donnees/donnees.h"
#include "gabarit/gabarit.h"

namespace nacelix {
namespace {

constexpr couleur teinte_couture{0, 70, 170};
constexpr couleur teinte_mediane{90, 90, 90};
constexpr couleur teinte_pli{170, 0, 0};
const std::vector<double> tirets_couture{4, 2};
const std::vector<double> tirets_mediane{8, 2, 1, 2};

// Sizes in mm; construire_gabarit draws the bar's 1000 mm as ten blocks of 100 mm.
constexpr double taille_repere = 3;  // mm, étiquettes des stations
constexpr double cote_carre = 100;   // mm
constexpr double longueur_barre = 1000;
constexpr double largeur_barre = 6;

// Closed outline of r, starting with the top edge; rempli fills it, as for the black and white
// blocks of the metre bar.
trait rectangle(rectangle_mm r, double epaisseur, bool rempli, couleur remplissage) {
    trait t;
    t.points = {{r.x, r.y}, {r.droite(), r.y}, {r.droite(), r.bas()}, {r.x, r.bas()}};
    t.ferme = true;
    t.epaisseur = epaisseur;
    t.rempli = rempli;
    t.remplissage = remplissage;
    return t;
}

trait style_coupe(std::vector<point_mm> points, bool ferme) {
    trait t;
    t.points = std::move(points);
    t.ferme = ferme;
    t.epaisseur = 0.5;
    return t;
}

// Seam style: thinner than the 0.5 mm cut line, tinted and dashed, matching its sample in the
// legend.
trait style_couture(std::vector<point_mm> points, bool ferme) {
    trait t;
    t.points = std::move(points);
    t.ferme = ferme;
    t.epaisseur = 0.3;
    t.teinte = teinte_couture;
    t.tirets = tirets_couture;
    return t;
}

// Strokes named here keep their own layer; construire_gabarit puts any stroke still without a
// layer into « reperes » at the end.
trait nomme(trait t, const char* nom) {
    t.id = nom;
    t.calque = nom;
    return t;
}

// Polygone fermé d'un demi-fuseau ouvert le long du pli : on ne coud ni ne
// coupe sur le pli. Le plus long côté posé sur l'axe est retiré.

std::vector<point_mm> sans_pli(const std::vector<point_mm>& p) {
    // Picks the longest edge whose two ends are both exactly on x = 0 and starts the output at
    // that edge's far end, so the open line drawn from the result leaves that edge out. Example:
    // (0,800), (0,0), (40,200) has its axis edge at i = 0, so debut = 1 and the output is (0,0),
    // (40,200), (0,800). With no edge on the axis, debut stays 0 and the order is unchanged.
    const std::size_t n = p.size();
    std::size_t debut = 0;
    double plus_long = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const point_mm a = p[i], b = p[(i + 1) % n];
        if (a.x == 0 && b.x == 0 && std::abs(b.y - a.y) > plus_long) {
            plus_long = std::abs(b.y - a.y);
            debut = (i + 1) % n;
        }
    }
    std::vector<point_mm> q;
    for (std::size_t k = 0; k < n; ++k) q.push_back(p[(debut + k) % n]);
    return q;
}

// Milieu entre les deux stations qui encadrent y : un texte posé là ne
// chevauche pas les repères.
double entre_stations(const std::vector<station_fuseau>& stations, double y) {
    // dessus is the largest station y not greater than y, and dessous is the smallest station y
    // greater than it. Example: stations at 100 and 160 with y = 120 give 130. Before the first
    // station or after the last, one side stays infinite and y is returned as it is.
    double dessus = -std::numeric_limits<double>::infinity();
    double dessous = std::numeric_limits<double>::infinity();
    for (const station_fuseau& s : stations) {
        if (s.y <= y) dessus = std::max(dessus, s.y);
        if (s.y > y) dessous = std::min(dessous, s.y);
    }
    if (!std::isfinite(dessus) || !std::isfinite(dessous)) return y;
    return (dessus + dessous) / 2;
}

// Ce qui est dessiné entre y0 et y1 va jusqu'où à droite ?
double droite_entre(const dessin& d, double y0, double y1, double defaut) {
    // Starts from defaut and widens to the largest x of each segment whose y span meets [y0, y1],
    // including the segment from the last point back to the first, and to the right edge of each
    // text box meeting that band.
    double droite = defaut;
    for (const trait& t : d.traits) {
        const std::size_t n = t.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const point_mm a = t.points[i];
            const point_mm b = t.points[(i + 1) % n];
            if (std::max(a.y, b.y) >= y0 && std::min(a.y, b.y) <= y1)
                droite = std::max({droite, a.x, b.x});
        }
    }
    for (const texte_pose& t : d.textes) {
        const rectangle_mm r = encombrement_texte(t);
        if (r.bas() >= y0 && r.y <= y1) droite = std::max(droite, r.droite());
    }
    return droite;
}

struct annexe {
    dessin d;
    rectangle_mm carre;
    double largeur = 0;
    double hauteur = 0;
};

// Stacks the title, the legend and the control square downwards, with y as the current baseline in
// mm. It reads g.titre and g.reperes[25], so construire_gabarit fills both before calling it.
annexe composer_annexe(const gabarit& g) {
    annexe a;
    double y = 4.5;
    for (std::size_t i = 0; i < g.titre.size(); ++i) {
        a.d.textes.push_back(texte({0, y}, g.titre[i], i == 0 ? 5 : 3.5, ancrage::debut, i == 0));
        y += i == 0 ? 6.5 : 5;
    }
    y += 2;
    // Each sample stroke is moved to 1.1 mm above the baseline of its 3 mm text, the text starts
    // at x = 18 just past the 14 mm sample, and the next entry goes 5 mm lower.
    const auto legende = [&](trait echantillon, std::string s) {
        for (point_mm& p : echantillon.points) p = {p.x, p.y + y - 1.1};
        a.d.traits.push_back(std::move(echantillon));
        a.d.textes.push_back(texte({18, y}, std::move(s), 3));
        y += 5;
    };
    legende(style_coupe({{0, 0}, {14, 0}}, false), "trait de coupe");
    if (g.options.couture > 0) legende(style_couture({{0, 0}, {14, 0}}, false), "ligne de couture");
    if (g.options.demi_fuseau)
        legende(segment({0, 0}, {14, 0}, 0.4, teinte_pli, tirets_mediane),
                "pli : à poser sur la pliure du tissu");
    else
        legende(segment({0, 0}, {14, 0}, 0.25, teinte_mediane, tirets_mediane), "ligne médiane");
    // L'exemple : la 25e ligne du tableau du fuseau du rapport.
    const repere_station& exemple = g.reperes[25];
    legende(segment({5, -2}, {9, -2}, 0.25),
            exemple.texte + " : ligne " + std::to_string(exemple.ligne) + " du tableau du fuseau");
    // find returns the start of the two-byte middle dot, and adding 3 skips the dot and the space
    // after it, so « 25 · 159 cm » leaves « 159 cm ».
    const std::string distance = exemple.texte.substr(exemple.texte.find("· ") + 3);
    for (const std::string& suite : {std::string("du rapport, lignes comptées de haut en bas"),
                                     "(1 : bord bas) ; repère à " + distance + " du bord bas,",
                                     std::string("mesurés le long du fuseau")}) {
        a.d.textes.push_back(texte({18, y}, suite, 3));
        y += 5;
    }
    y += 2;
    a.carre = {0, y, cote_carre, cote_carre};
    a.d.traits.push_back(rectangle(a.carre, 0.3, false, couleurs::blanc));
    a.d.textes.push_back(texte({50, y + 48}, "10 cm × 10 cm", 5, ancrage::milieu, true));
    a.d.textes.push_back(texte({50, y + 58}, "Imprimé à 100 %, ce carré", 3.5, ancrage::milieu));
    a.d.textes.push_back(texte({50, y + 63}, "mesure 10 cm de côté.", 3.5, ancrage::milieu));
    a.hauteur = y + cote_carre;
    a.largeur = std::max(cote_carre, encombrement(a.d).droite());
    return a;
}

// Nombre de fuseaux d'un texte de champ : un entier de 1 à 32.
std::optional<int> nombre_de_fuseaux(const std::string& texte) {
    const std::optional<double> v = lire_reel(texte);
    // Only whole values from 1 to 32 pass: a value of 8 gives 8, while 8.5, 0 or 33 give nothing.
    if (!v || *v < 1 || *v > 32 || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

resultat verifier_fuseau(const fuseau_a_couper& f) {
    // The checks run in order and the first failure wins, so an empty or unfinished count gets the
    // « complete it » message before the range check can report a bad value.
    if (entree_incomplete(nettoyer_saisie(f.nombre_fuseaux)))
        return {
            "Le nombre de fuseaux est vide ou incomplet : complétez-le dans la fenêtre de "
            "conception, puis rouvrez « Informations complètes »."};
    if (!nombre_de_fuseaux(f.nombre_fuseaux))
        return {"Le nombre de fuseaux « " + texte_utf8_valide(f.nombre_fuseaux) +
                " » n'est pas un nombre entier de 1 à 32."};
    if (entree_incomplete(nettoyer_saisie(f.hauteur)) || !lire_reel(f.hauteur))
        return {
            "La hauteur de l'enveloppe est vide ou incomplète : complétez-la dans la fenêtre "
            "de conception, puis rouvrez « Informations complètes »."};
    if (f.profil.size() < 2) return {"Le profil de l'enveloppe est vide."};
    return {};
}

std::vector<std::string> lignes_titre(const fuseau_a_couper& f, const geometrie_fuseau& g,
                                      const options_gabarit& o) {
    std::vector<std::string> lignes{"Gabarit de coupe du fuseau"};
    if (!f.nom_forme.empty()) lignes.push_back("Forme : " + texte_utf8_valide(f.nom_forme));
    lignes.push_back("Nombre de fuseaux : " + f.nombre_fuseaux);
    lignes.push_back("Longueur du fuseau : " + texte_cm(g.longueur / 10));
    lignes.push_back("Plus grande largeur : " + texte_cm(g.largeur_maximale / 10));
    lignes.push_back(o.couture > 0 ? "Couture comprise : " + texte_reel(o.couture) + " mm"
                                   : "Sans couture ajoutée");
    // La toile : le matériau choisi s'il y en a un, et la densité du champ.
    std::string toile = texte_utf8_valide(f.toile);
    // The density is added only when it reads as a number. Example: material « coton » with
    // density 40 gives « coton, 40 g/m² », and density 40 alone gives « 40 g/m² ». With neither,
    // the line is left out.
    if (const std::optional<double> d = lire_reel(f.densite_toile))
        toile += (toile.empty() ? "" : ", ") + texte_reel(*d) + " g/m²";
    if (!toile.empty()) lignes.push_back("Toile : " + toile);
    if (o.demi_fuseau) lignes.push_back("Demi-fuseau : couper sur le pli");
    if (!f.date.empty()) lignes.push_back("Date : " + texte_utf8_valide(f.date));
    return lignes;
}

gabarit construire_gabarit(const fuseau_a_couper& f, const options_gabarit& o) {
    // This refuses the same input as verifier_fuseau, so the dereference of nombre_de_fuseaux just
    // below always has a value.
    if (const resultat r = verifier_fuseau(f); !r) throw std::invalid_argument(r.erreur);
    gabarit g;
    g.options = o;
    g.nombre_fuseaux = *nombre_de_fuseaux(f.nombre_fuseaux);
    g.nom_forme = texte_utf8_valide(f.nom_forme);
    g.geometrie = calculer_geometrie_fuseau(f.profil, {g.nombre_fuseaux, o.couture, o.demi_fuseau});
    g.titre = lignes_titre(f, g.geometrie, o);
    const geometrie_fuseau& c = g.geometrie;
    const bool demi = o.demi_fuseau;

    // Tout est d'abord posé dans le repère du fuseau (pointe en 0, 0).
    dessin d;
    d.traits.push_back(
        nomme(demi ? style_coupe(sans_pli(c.coupe), false) : style_coupe(c.coupe, true), "coupe"));
    if (o.couture > 0)
        d.traits.push_back(
            nomme(demi ? style_couture(sans_pli(c.couture), false) : style_couture(c.couture, true),
                  "couture"));
    if (demi) {
        d.traits.push_back(
            nomme(segment(c.pli_haut, c.pli_bas, 0.4, teinte_pli, tirets_mediane), "mediane"));
        // One « PLI » label every 300 mm, from 30 mm below the top of the fold to 30 mm above its
        // end, each moved midway between two stations; a fold shorter than 60 mm gets no label.
        for (double y = c.pli_haut.y + 30; y <= c.pli_bas.y - 30; y += 300) {
            texte_pose pli =
                texte({3.4, entre_stations(c.stations, y)}, "PLI", 3, ancrage::milieu, true);
            pli.rotation = -90;
            pli.teinte = teinte_pli;
            d.textes.push_back(pli);
        }
    } else {
        d.traits.push_back(nomme(
            segment({0, 0}, {0, c.longueur}, 0.25, teinte_mediane, tirets_mediane), "mediane"));
    }

    // Repères : un cran sur chaque bord, une croix sur l'axe, le numéro de la
    // ligne du tableau du fuseau et sa distance au bord bas, arrondie au cm
    // comme dans le rapport.
    const double x_etiquette = demi ? 14 : 2.5;
    for (const station_fuseau& s : c.stations) {
        const double x = s.demi_largeur;
        // Notches are drawn only where the gore has width and lies strictly between tip and bottom
        // edge; other stations get only the tick on the axis.
        if (s.y > 0 && s.y < c.longueur && x > 0) {
            // Le cran ne passe pas la ligne médiane.
            const double dehors = x + std::max(o.couture, 2.0), dedans = std::max(x - 4, 0.0);
            d.traits.push_back(segment({dedans, s.y}, {dehors, s.y}, 0.25));
            if (!demi) d.traits.push_back(segment({-dedans, s.y}, {-dehors, s.y}, 0.25));
        }
        d.traits.push_back(segment({demi ? 0.0 : -2.0, s.y}, {demi ? 3.0 : 2.0, s.y}, 0.25));
        repere_station r;
        r.ligne = s.ligne;
        r.texte = std::to_string(s.ligne) + " · " +
                  texte_entier(static_cast<long long>(arrondi_pair(s.position))) + " cm";
        r.position = {0, s.y};
        const double base = s.ligne == 1 ? s.y - 1 : s.y + 3.5;
        d.textes.push_back(texte({x_etiquette, base}, r.texte, taille_repere));
        g.reperes.push_back(std::move(r));
    }

    // Barre de 1 m le long de l'axe, depuis le bord bas : dix pavés de 10 cm.
    const double x_barre = demi ? 6 : -9;
    // The bar ends at the bottom edge and rises 1000 mm; block j starts j × 100 mm above that
    // edge, block 0 is black and the colours alternate, and « 1 m » sits 950 mm up, inside the top
    // block.
    g.barre_metre = {x_barre, c.longueur - longueur_barre, largeur_barre, longueur_barre};
    for (int j = 0; j < 10; ++j) {
        const rectangle_mm pave{x_barre, c.longueur - 100.0 * (j + 1), largeur_barre, 100};
        d.traits.push_back(
            rectangle(pave, 0.2, true, j % 2 == 0 ? couleurs::noir : couleurs::blanc));
    }
    texte_pose un_metre = texte({x_barre + largeur_barre / 2 + 0.8, c.longueur - 950}, "1 m", 3,
                                ancrage::milieu, true);
    un_metre.rotation = -90;
    d.textes.push_back(un_metre);

    // Annexe en haut à droite, contre le bord droit du dessin si le fuseau
    // est assez étroit près de la pointe, sinon à sa droite.
    const annexe a = composer_annexe(g);
    // The annex goes flush with the drawing's right edge when everything drawn in its height band
    // from the top ends at least 8 mm left of that position; otherwise it goes 8 mm right of that
    // content. Example: right edge 400 and annex width 120 give 280 when the band reaches 50, but
    // 358 when it reaches 350, which widens the drawing.
    const rectangle_mm tout = encombrement(d);
    const double x_annexe =
        std::max(tout.droite() - a.largeur, droite_entre(d, tout.y, tout.y + a.hauteur, 0) + 8);
    d.ajouter(a.d, x_annexe, tout.y);
    g.carre_controle = {a.carre.x + x_annexe, a.carre.y + tout.y, cote_carre, cote_carre};
    g.annexe = {x_annexe, tout.y, a.largeur, a.hauteur};
    for (trait& t : d.traits)
        if (t.calque.empty()) t.calque = "reperes";

    // Le motif : tout décalé dans les marges.
    const rectangle_mm cadre = encombrement(d);
    // Shifts everything so the bounding box starts at the margin; the tip, drawn at (0, 0), ends
    // up at (dx, dy). Example: a box starting at x = −300 gives dx = 310.
    const double dx = marge_motif - cadre.x, dy = marge_motif - cadre.y;
    g.motif.largeur = cadre.largeur + 2 * marge_motif;
    g.motif.hauteur = cadre.hauteur + 2 * marge_motif;
    g.motif.ajouter(d, dx, dy);
    g.origine = {dx, dy};
    for (rectangle_mm* r : {&g.carre_controle, &g.barre_metre, &g.annexe}) {
        r->x += dx;
        r->y += dy;
    }
    for (repere_station& r : g.reperes) r.position = {r.position.x + dx, r.position.y + dy};
    return g;
}

std::string titre_document(const gabarit& g) {
    std::string titre = "Gabarit de coupe du fuseau";
    if (!g.nom_forme.empty()) titre += " — " + g.nom_forme;
    return titre;
}

std::string svg_gabarit(const gabarit& g) {
    return texte_svg(g.motif, titre_document(g));
}

std::string date_du_jour() {
    // localtime_r fills the caller's std::tm; the 16-byte buffer holds the ten characters of the
    // date plus the terminator.
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    char tampon[16];
    std::strftime(tampon, sizeof tampon, "%d/%m/%Y", &local);
    return tampon;
}

}  // namespace nacelix
