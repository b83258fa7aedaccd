/*
 * Splits the full-size motif into overlapping page frames and draws what each printed page
 * carries. planifier_pavage tries portrait then landscape, a few grid sizes and several grid
 * offsets, keeps only the frames that touch the drawing, and prefers the fewest sheets, then the
 * plan that holds the whole annex. Frames advance by the frame size minus recouvrement, so
 * neighbouring sheets share a strip, and habillage_feuille marks that strip with the same targets
 * on both sheets. page_apercu builds the portrait first page: a summary, the instructions, a
 * full-size control square and a reduced view of the motif with the sheet grid over it. Every page
 * function takes the printable area from plan_pavage::cadre.
 */
#include "gabarit/pavage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

struct dimensions {
    double largeur, hauteur;  // portrait, mm
};
// ISO portrait sizes: A3 is 297 × 420 and any other value gives A4, 210 × 297. planifier_pavage
// swaps them for landscape, while page_apercu always uses portrait.
dimensions dimensions_portrait(format_papier papier) {
    return papier == format_papier::a3 ? dimensions{297, 420} : dimensions{210, 297};
}

constexpr couleur teinte_pose{0, 110, 0};
constexpr couleur teinte_grille{200, 0, 0};

trait cadre_trait(rectangle_mm r, double epaisseur, couleur teinte = couleurs::noir) {
    trait t;
    t.points = {{r.x, r.y}, {r.droite(), r.y}, {r.droite(), r.bas()}, {r.x, r.bas()}};
    t.ferme = true;
    t.epaisseur = epaisseur;
    t.teinte = teinte;
    return t;
}

// Cible d'alignement : un cercle et sa croix, imprimés sur les deux feuilles voisines.
void cible(dessin& d, point_mm c) {
    d.traits.push_back(cercle(c, 2.5, 0.2));
    d.traits.push_back(segment({c.x - 3.5, c.y}, {c.x + 3.5, c.y}, 0.2));
    d.traits.push_back(segment({c.x, c.y - 3.5}, {c.x, c.y + 3.5}, 0.2));
}

// Coupe un texte en lignes d'au plus `largeur` caractères, aux blancs.
std::vector<std::string> couper_lignes(const std::string& s, std::size_t largeur) {
    // Width is counted with longueur_caracteres, not in bytes. A word longer than largeur is never
    // split and sits alone on its line, and a blank text gives no lines. Example with largeur 10:
    // « a bb ccc dddd » gives « a bb ccc » and « dddd ».
    std::vector<std::string> lignes;
    std::istringstream mots(s);
    std::string mot, ligne;
    while (mots >> mot) {
        if (!ligne.empty() && longueur_caracteres(ligne) + 1 + longueur_caracteres(mot) > largeur) {
            lignes.push_back(ligne);
            ligne.clear();
        }
        ligne += (ligne.empty() ? "" : " ") + mot;
    }
    if (!ligne.empty()) lignes.push_back(ligne);
    return lignes;
}

// An entry starting with « # » is a heading; page_apercu's composer strips the « # » and sets it
// larger. Step 7 exists only for a half gore, so the last step is numbered 8 or 7 to keep the
// numbering continuous.
std::vector<std::string> consignes(const gabarit& g) {
    std::vector<std::string> c;
    c.push_back("#Imprimer");
    c.push_back(
        "1. Imprimez toutes les pages à 100 % (taille réelle), sans « Ajuster à la page » ni "
        "aucune mise à l'échelle.");
    c.push_back(
        "2. Mesurez à la règle le carré ci-dessous : 10 cm × 10 cm. Chaque feuille porte en bas "
        "une barre de 5 cm, et le gabarit une barre de 1 m. Sinon, corrigez le réglage de "
        "l'imprimante et réimprimez.");
    c.push_back("#Assembler");
    c.push_back(
        "3. Rangez les feuilles comme sur le plan : les lettres sont les rangées (A en haut), "
        "les chiffres les colonnes (1 à gauche). Une feuille où rien n'est dessiné n'est pas "
        "imprimée.");
    c.push_back(
        "4. Sur chaque feuille qui a une voisine à gauche ou au-dessus, coupez la marge de ce "
        "côté le long du cadre.");
    c.push_back(
        "5. Posez ce bord coupé sur la ligne verte en tirets de la voisine, faites coïncider "
        "les cibles et les traits, puis collez au ruban adhésif.");
    c.push_back("#Couper");
    if (g.options.couture > 0)
        c.push_back("6. Découpez le gabarit le long du trait plein épais : la couture de " +
                    texte_reel(g.options.couture) + " mm (ligne bleue en tirets) est comprise.");
    else
        c.push_back(
            "6. Découpez le gabarit le long du trait plein épais : aucune couture n'est "
            "ajoutée.");
    if (g.options.demi_fuseau)
        c.push_back(
            "7. Pliez le tissu, posez le bord « PLI » du gabarit sur la pliure et coupez les deux "
            "épaisseurs ensemble.");
    c.push_back(std::string(g.options.demi_fuseau ? "8" : "7") +
                ". Chaque repère porte le numéro d'une ligne du tableau du fuseau du rapport, "
                "lignes comptées de haut en bas (1 : bord bas), et la même distance au bord bas "
                "en cm : marquez-les sur la couture pour assembler les fuseaux.");
    return c;
}

// Rangée en lettres, comme les colonnes d'un tableur : A … Z, AA, AB…
std::string lettres(int rangee) {
    std::string l;
    // Bijective base 26 with rangee counted from 0: 0 gives A, 25 gives Z, 26 gives AA and 27
    // gives AB.
    for (int r = rangee + 1; r > 0; r = (r - 1) / 26)
        l.insert(l.begin(), static_cast<char>('A' + (r - 1) % 26));
    return l;
}

}  // namespace

std::string nom_papier(format_papier papier) {
    return papier == format_papier::a3 ? "A3" : "A4";
}

grille grille_pavage(double largeur, double hauteur, double cadre_l, double cadre_h) {
    const auto nombre = [](double longueur, double cadre) {
        if (longueur <= cadre) return 1;
        // One frame when the length fits; otherwise each extra frame covers one more step of cadre
        // − recouvrement. Example with a 190 mm frame and a 170 mm step: 500 mm gives 1 + ⌈310 /
        // 170⌉ = 3, and exactly 360 mm gives 2, because the 1e-9 stops rounding noise from adding
        // a frame.
        return 1 + static_cast<int>(std::ceil((longueur - cadre) / (cadre - recouvrement) - 1e-9));
    };
    return {nombre(largeur, cadre_l), nombre(hauteur, cadre_h)};
}

// Example: row 0, column 0 gives « A1 », and row 1, column 2 gives « B3 ».
std::string etiquette_feuille(int rangee, int colonne) {
    return lettres(rangee) + std::to_string(colonne + 1);
}

rectangle_mm plan_pavage::cadre() const {
    return {marge_feuille, marge_feuille, largeur_page - 2 * marge_feuille,
            hauteur_page - 2 * marge_feuille};
}

// Linear search. It returns nullptr outside the grid and also for cells dropped because nothing is
// drawn there, so neighbours inside the grid can be missing.
const feuille* plan_pavage::trouver(int rangee, int colonne) const {
    for (const feuille& f : feuilles)
        if (f.rangee == rangee && f.colonne == colonne) return &f;
    return nullptr;
}

bool dessin_dans(const dessin& d, const rectangle_mm& r) {
    return index_dessin(d).occupe(r);
}

namespace {

// Décalages possibles de la grille sur un axe : la grille de `n` cadres de
// `cadre` mm, avançant de `pas`, couvre le motif de `longueur` mm depuis
// `origine` ≤ 0. Avec un bloc [b0, b1] à garder entier dans un pas d'un même
// cadre, ne restent que les origines qui le permettent : au plus trois
// candidates (centrée, calée au début, calée à la fin, ou la plus proche de
// chacune parmi les permises).
std::vector<double> origines(int n, double cadre, double pas, double longueur, double b0,
                             double b1) {
    // jeu is how far the grid's total span passes the motif. The three wanted origins centre the
    // grid, align its start with the motif's start, or align its end with the motif's end.
    const double jeu = (n - 1) * pas + cadre - longueur;  // la grille déborde du motif de `jeu`
    std::vector<double> permises;
    const double voulues[] = {-jeu / 2, 0.0, -jeu};
    for (const double v : voulues) {
        // Cadre k : origine + k·pas ≤ b0 et b1 ≤ origine + (k+1)·pas.
        double meilleure = NAN;
        // For frame k, the origins that keep [b0, b1] inside that frame's step form [max(−jeu, b1
        // − (k+1)·pas), min(0, b0 − k·pas)]. The wanted origin is clamped into each non-empty
        // range, and the closest result is kept. Example: n 2, frame 190, step 170 and motif 300
        // give jeu 60; a block from 10 to 50 allows −60 to 0 in frame 0, so −30, 0 and −60 all
        // survive. When no frame can hold the block, the list is empty.
        for (int k = 0; k < n; ++k) {
            const double bas = std::max(-jeu, b1 - (k + 1) * pas);
            const double haut = std::min(0.0, b0 - k * pas);
            if (bas > haut + 1e-9) continue;
            const double o = std::clamp(v, bas, haut);
            if (std::isnan(meilleure) || std::abs(o - v) < std::abs(meilleure - v)) meilleure = o;
        }
        // Origins within 1e-9 of each other are merged, so a grid with jeu 0 gives a single
        // candidate.
        if (!std::isnan(meilleure) && std::none_of(permises.begin(), permises.end(), [&](double p) {
                return std::abs(p - meilleure) < 1e-9;
            }))
            permises.push_back(meilleure);
    }
    return permises;
}

}  // namespace

plan_pavage planifier_pavage(const gabarit& g, format_papier papier) {
    const index_dessin index(g.motif);
    plan_pavage meilleur;
    bool trouve = false;           // un plan avec ses feuilles
    bool meilleur_entier = false;  // l'annexe entière sur une feuille
    // Both blocks are grown by 1 mm on each side, so their outer strokes must also fit within the
    // step.
    const rectangle_mm carre{g.carre_controle.x - 1, g.carre_controle.y - 1,
                             g.carre_controle.largeur + 2, g.carre_controle.hauteur + 2};
    const rectangle_mm annexe{g.annexe.x - 1, g.annexe.y - 1, g.annexe.largeur + 2,
                              g.annexe.hauteur + 2};
    // The comparison below is strict, so at the same sheet count and the same annex status the
    // earlier plan stays: portrait before landscape, the centred origin before the aligned ones.
    for (const bool paysage : {false, true}) {
        const dimensions p = dimensions_portrait(papier);
        plan_pavage plan;
        plan.papier = papier;
        plan.paysage = paysage;
        plan.largeur_page = paysage ? p.hauteur : p.largeur;
        plan.hauteur_page = paysage ? p.largeur : p.hauteur;
        const rectangle_mm c = plan.cadre();
        const double pas_x = c.largeur - recouvrement, pas_y = c.hauteur - recouvrement;
        const grille base = grille_pavage(g.motif.largeur, g.motif.hauteur, c.largeur, c.hauteur);
        // Until a plan is found, meilleur holds this orientation's page with no sheets;
        // ecrire_gabarit_pdf refuses an empty feuilles list.
        if (!trouve) meilleur = plan;  // le papier, même sans feuilles
        // L'annexe entière si elle tient dans un pas, sinon le carré et sa légende.
        for (const bool entier : {true, false}) {
            const rectangle_mm& bloc = entier ? annexe : carre;
            // The whole annex is tried first. The control square is tried only when the annex is
            // larger than a step or no grid size gives it an origin.
            if (bloc.largeur > pas_x || bloc.hauteur > pas_y) continue;
            bool place = false;
            // La grille de base, sinon une colonne et/ou une rangée de plus.
            for (const int plus : {0, 1, 2, 3}) {
                // plus adds one column for bit 0 and one row for bit 1. The product is taken in
                // long long before it is compared with cases_maximum.
                plan.g = {base.colonnes + (plus & 1), base.rangees + (plus >> 1)};
                if (static_cast<long long>(plan.g.colonnes) * plan.g.rangees > cases_maximum)
                    continue;
                const std::vector<double> ox = origines(plan.g.colonnes, c.largeur, pas_x,
                                                        g.motif.largeur, bloc.x, bloc.droite());
                const std::vector<double> oy =
                    origines(plan.g.rangees, c.hauteur, pas_y, g.motif.hauteur, bloc.y, bloc.bas());
                for (const double x0 : ox) {
                    for (const double y0 : oy) {
                        plan.feuilles.clear();
                        for (int r = 0; r < plan.g.rangees; ++r) {
                            for (int k = 0; k < plan.g.colonnes; ++k) {
                                const rectangle_mm zone{x0 + k * pas_x, y0 + r * pas_y, c.largeur,
                                                        c.hauteur};
                                // Only frames that touch something drawn become sheets, so the
                                // sheet count can change with each origin pair.
                                if (index.occupe(zone))
                                    plan.feuilles.push_back({r, k, etiquette_feuille(r, k), zone});
                            }
                        }
                        place = true;
                        // Moins de feuilles d'abord ; à égalité, l'annexe entière.
                        const bool mieux = !trouve ||
                                           plan.feuilles.size() < meilleur.feuilles.size() ||
                                           (plan.feuilles.size() == meilleur.feuilles.size() &&
                                            entier && !meilleur_entier);
                        if (mieux) {
                            meilleur = plan;
                            meilleur_entier = entier;
                        }
                        trouve = true;
                    }
                }
                // The first grid size with any allowed origin pair ends the search for this block;
                // larger grids are tried only when none is allowed.
                if (place) break;
            }
            if (place) break;
        }
    }
    return meilleur;
}

// A block is whole on a sheet only if it stays clear of the right and bottom overlap strips
// wherever that neighbour exists, because the neighbour's cut edge is laid over that strip.
// Returns the first such sheet in plan order, or nullptr.
const feuille* feuille_entiere(const plan_pavage& plan, const rectangle_mm& r) {
    const rectangle_mm c = plan.cadre();
    for (const feuille& f : plan.feuilles) {
        const double droite =
            f.zone.x +
            (plan.trouver(f.rangee, f.colonne + 1) ? c.largeur - recouvrement : c.largeur);
        const double bas =
            f.zone.y +
            (plan.trouver(f.rangee + 1, f.colonne) ? c.hauteur - recouvrement : c.hauteur);
        if (r.x >= f.zone.x && r.droite() <= droite && r.y >= f.zone.y && r.bas() <= bas) return &f;
    }
    return nullptr;
}

dessin habillage_feuille(const plan_pavage& plan, const feuille& f, int numero_page,
                         int nombre_pages, const std::string& nom_forme) {
    dessin d;
    d.largeur = plan.largeur_page;
    d.hauteur = plan.hauteur_page;
    const rectangle_mm c = plan.cadre();
    const double pas_x = c.largeur - recouvrement, pas_y = c.hauteur - recouvrement;
    const double w = d.largeur, h = d.hauteur, m = marge_feuille;

    // Cadre et repères de coupe à chaque coin, dans la marge.
    d.traits.push_back(cadre_trait(c, 0.25));
    // Corner marks run from 2 to 8 mm outside each frame corner along both edges; sx and sy give
    // the outward direction.
    for (const double x : {c.x, c.droite()}) {
        for (const double y : {c.y, c.bas()}) {
            const double sx = x == c.x ? -1 : 1, sy = y == c.y ? -1 : 1;
            d.traits.push_back(segment({x + 2 * sx, y}, {x + 8 * sx, y}, 0.25));
            d.traits.push_back(segment({x, y + 2 * sy}, {x, y + 8 * sy}, 0.25));
        }
    }

    const feuille* gauche = plan.trouver(f.rangee, f.colonne - 1);
    const feuille* droite = plan.trouver(f.rangee, f.colonne + 1);
    const feuille* dessus = plan.trouver(f.rangee - 1, f.colonne);
    const feuille* dessous = plan.trouver(f.rangee + 1, f.colonne);
    // Deux cibles par bord commun suffisent à caler deux feuilles ; chaque
    // ordre de plus alourdit toutes les pages du PDF.
    const double fractions[] = {0.25, 0.75};
    const std::vector<double> tirets{3, 2};
    constexpr double t = 2.5;  // taille des textes de marge

    // Une bande de recouvrement porte les mêmes cibles sur les deux feuilles
    // (mêmes positions dans le motif) ; la ligne de pose dit où poser le bord
    // coupé de la voisine.
    if (droite) {
        // The dashed line marks the start of the right overlap strip, where the neighbour's cut
        // left edge is laid. The targets sit in the middle of the strip at a quarter and three
        // quarters of the frame height.
        d.traits.push_back(
            segment({c.x + pas_x, c.y}, {c.x + pas_x, c.bas()}, 0.3, teinte_pose, tirets));
        for (double k : fractions) cible(d, {c.x + pas_x + recouvrement / 2, c.y + k * c.hauteur});
        d.textes.push_back(texte({w - m + 1.7, h / 2},
                                 droite->etiquette + " à droite : son bord sur les tirets", t,
                                 ancrage::milieu, false, 90));
    }
    if (gauche) {
        // Zones advance by pas_x, so this left strip shows the same motif area as the left
        // neighbour's right strip, and these targets print at the same places as that neighbour's.
        for (double k : fractions) cible(d, {c.x + recouvrement / 2, c.y + k * c.hauteur});
        d.textes.push_back(texte({m - 1.7, h / 2},
                                 "couper le cadre · " + gauche->etiquette + " à gauche", t,
                                 ancrage::milieu, false, -90));
    }
    if (dessous) {
        d.traits.push_back(
            segment({c.x, c.y + pas_y}, {c.droite(), c.y + pas_y}, 0.3, teinte_pose, tirets));
        for (double k : fractions) cible(d, {c.x + k * c.largeur, c.y + pas_y + recouvrement / 2});
        d.textes.push_back(texte({w / 2, h - m + 3},
                                 dessous->etiquette + " en dessous : son bord sur les tirets", t,
                                 ancrage::milieu));
    }
    if (dessus) {
        for (double k : fractions) cible(d, {c.x + k * c.largeur, c.y + recouvrement / 2});
        d.textes.push_back(
            texte({c.x + 10, m - 1.5}, "couper le cadre · " + dessus->etiquette + " au-dessus", t));
    }

    // The PDF writer counts nombre_pages as the sheets plus the first page and numbers the sheets
    // from 2.
    d.textes.push_back(texte({w / 2, m - 1.5}, f.etiquette, 5, ancrage::milieu, true));
    std::string pied = nom_forme.empty() ? std::string("Gabarit") : nom_forme;
    pied += " · page " + std::to_string(numero_page) + "/" + std::to_string(nombre_pages);
    d.textes.push_back(texte({c.x + 3, h - m + 3}, pied, t));
    // Barre de contrôle de 5 cm, mesurable sur chaque feuille.
    const double y_barre = h - m + 2.2;
    d.traits.push_back(segment({c.droite() - 50, y_barre}, {c.droite(), y_barre}, 0.3));
    for (const double x : {c.droite() - 50, c.droite()})
        d.traits.push_back(segment({x, y_barre - 1.5}, {x, y_barre + 1.5}, 0.3));
    d.textes.push_back(texte({c.droite() - 52, h - m + 3}, "5 cm", t, ancrage::fin));
    return d;
}

apercu page_apercu(const gabarit& g, const plan_pavage& plan) {
    apercu a;
    const dimensions p = dimensions_portrait(plan.papier);
    dessin& d = a.page;
    // The first page is portrait whatever plan.paysage says.
    d.largeur = p.largeur;
    d.hauteur = p.hauteur;
    const double m = marge_feuille;

    double y = m + 6;
    d.textes.push_back(
        texte({m, y}, "Gabarit de coupe du fuseau : plan d'assemblage", 6, ancrage::debut, true));
    y += 7;
    for (std::size_t i = 1; i < g.titre.size(); ++i, y += 4.8)
        d.textes.push_back(texte({m, y}, g.titre[i], 3.5));
    // Rows and columns run up to the last index that holds a sheet, not to plan.g, whose outer
    // rows or columns can be empty.
    int rangees = 0, colonnes = 0;
    for (const feuille& f : plan.feuilles) {
        rangees = std::max(rangees, f.rangee + 1);
        colonnes = std::max(colonnes, f.colonne + 1);
    }
    const std::size_t n = plan.feuilles.size();
    const std::string resume =
        "Papier " + nom_papier(plan.papier) + ", feuilles en " +
        (plan.paysage ? "paysage" : "portrait") + " : " + std::to_string(n) +
        (n > 1 ? " feuilles à imprimer" : " feuille à imprimer") + ", sur " +
        std::to_string(rangees) +
        (rangees > 1 ? " rangées (A à " + lettres(rangees - 1) + ")" : " rangée (A)") + " et " +
        std::to_string(colonnes) + (colonnes > 1 ? " colonnes" : " colonne") +
        " ; recouvrement de " + texte_reel(recouvrement) + " mm, marges de " + texte_reel(m) +
        " mm.";
    y += 1;
    // Characters are taken as 0.6 × 3.5 = 2.1 mm wide to turn the text width into a character
    // count.
    for (const std::string& l :
         couper_lignes(resume, static_cast<std::size_t>((d.largeur - 2 * m) / (0.6 * 3.5)))) {
        d.textes.push_back(texte({m, y}, l, 3.5));
        y += 4.8;
    }
    const double haut = y + 2;

    // Colonne de droite : consignes puis carré de contrôle en vraie grandeur.
    const double x_col = d.largeur - m - 100;
    // The right column is as wide as the 100 mm square, which sits at the bottom right, 8 mm above
    // the bottom margin, with its caption below it.
    a.carre_controle = {x_col, d.hauteur - m - 8 - 100, 100, 100};
    d.traits.push_back(cadre_trait(a.carre_controle, 0.3));
    d.textes.push_back(
        texte({x_col + 50, a.carre_controle.y + 48}, "10 cm × 10 cm", 5, ancrage::milieu, true));
    d.textes.push_back(
        texte({x_col + 50, a.carre_controle.y + 58}, "Carré de contrôle", 3.5, ancrage::milieu));
    d.textes.push_back(texte({x_col + 50, d.hauteur - m - 2},
                             "Ce carré doit mesurer 10 cm × 10 cm.", 3.5, ancrage::milieu, true));
    // Les consignes, dans le corps le plus grand qui laisse la place au carré.
    const auto composer = [&](double taille, double& fin) {
        std::vector<texte_pose> t;
        double y = haut + 4;
        const auto largeur = static_cast<std::size_t>(100 / (0.6 * taille));
        for (const std::string& c : consignes(g)) {
            if (c.front() == '#') {
                y += 1.5;
                t.push_back(texte({x_col, y}, c.substr(1), taille + 0.6, ancrage::debut, true));
                y += taille + 1.7;
                continue;
            }
            for (const std::string& l : couper_lignes(c, largeur)) {
                t.push_back(texte({x_col, y}, l, taille));
                fin = y;
                y += taille * 1.35;
            }
            y += 1;
        }
        return t;
    };
    double taille = 2.9, fin = 0;
    std::vector<texte_pose> lignes = composer(taille, fin);
    while (fin > a.carre_controle.y - 5 && taille > 2.05) lignes = composer(taille -= 0.1, fin);
    d.textes.insert(d.textes.end(), lignes.begin(), lignes.end());

    // Colonne de gauche : le motif réduit et la grille des feuilles imprimées.
    // La grille déborde du motif : c'est leur réunion qui tient dans la boîte.
    const rectangle_mm c = plan.cadre();
    // Starts from the motif's own box and widens it to every sheet zone, which can begin left of
    // or above the motif.
    double x0 = 0, y0 = 0, x1 = g.motif.largeur, y1 = g.motif.hauteur;
    for (const feuille& f : plan.feuilles) {
        x0 = std::min(x0, f.zone.x), y0 = std::min(y0, f.zone.y);
        x1 = std::max(x1, f.zone.droite()), y1 = std::max(y1, f.zone.bas());
    }
    const rectangle_mm boite{m, haut, x_col - 8 - m, d.hauteur - m - haut};
    // One scale for both axes, the smaller of the two fits; the view is centred across and aligned
    // to the top of the box. Example: a 100 × 200 box and a 500 × 1500 union give s = min(0.2,
    // 0.133) ≈ 0.133.
    const double s = std::min(boite.largeur / (x1 - x0), boite.hauteur / (y1 - y0));
    const double ox = boite.x + (boite.largeur - s * (x1 - x0)) / 2 - s * x0;
    const double oy = boite.y - s * y0;
    for (trait t : g.motif.traits) {
        for (point_mm& q : t.points) q = {ox + q.x * s, oy + q.y * s};
        t.rayon_cercle = 0;  // réduit : ses points suffisent
        t.epaisseur = std::min(t.epaisseur, 0.25);
        t.tirets.clear();
        d.traits.push_back(std::move(t));
    }
    for (const feuille& f : plan.feuilles) {
        const rectangle_mm r{ox + f.zone.x * s, oy + f.zone.y * s, c.largeur * s, c.hauteur * s};
        d.traits.push_back(cadre_trait(r, 0.25, teinte_grille));
        // The label size is the smallest of 3.5 mm, 45 % of the cell height, and the size whose
        // estimated label width fits the cell. The baseline drops 0.35 × size below the cell
        // centre.
        const double taille =
            std::min({3.5, r.hauteur * 0.45, r.largeur / (0.6 * f.etiquette.size() + 0.4)});
        texte_pose e = texte({r.x + r.largeur / 2, r.y + r.hauteur / 2 + 0.35 * taille},
                             f.etiquette, taille, ancrage::milieu, true);
        e.teinte = teinte_grille;
        d.textes.push_back(e);
    }
    return a;
}

}  // namespace nacelix
