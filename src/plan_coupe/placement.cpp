// Disposition des pièces : plusieurs poses gloutonnes « première place libre »
// sur la trame (orientations libres, alternées ou imposées ; couloirs décalés ;
// places légèrement bousculées), chaque pièce remontée ensuite au contact
// exact de ses voisines ; le plus court plan l'emporte, tassé une dernière
// fois et contrôlé, ou à défaut le plan en couloirs.
#include "plan_coupe/placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "plan_coupe/trame.h"

namespace nacelix::plan_coupe {
namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

// La trame écarte les pièces un peu plus que le jeu : la remontée exacte part
// ainsi toujours de pièces séparées.
constexpr double surplus_trame = 0.01;  // mm

// Poses bousculées : leur nombre, la graine du tirage et le plus grand
// supplément ajouté à la place d'une pièce (fraction de sa longueur).
constexpr int tirages = 32;
constexpr std::uint32_t graine = 20240601;
constexpr double bousculade = 0.01;

// Colonnes de trame examinées au plus par les poses gloutonnes (pièces ×
// positions en travers × colonnes d'une pièce) : le calcul reste bref pour
// beaucoup de pièces étroites ou un grand écart.
constexpr long long budget_colonnes = 14'000'000;

// Une orientation de la pièce, son encombrement calé en (0, 0).
struct orientation {
    polygone contour;
    point origine;        // origine du repère du fuseau dans ce contour
    double centre_y = 0;  // ordonnée du centre de gravité
    emprise trace;
    index_colonnes index;
};

struct pose {
    int o = 0;  // 0 : droite, 1 : retournée
    double x = 0;
    double y = 0;
};

double centre_y(const polygone& p) {
    double a = 0, cy = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double c = p[j].x * p[i].y - p[i].x * p[j].y;
        a += c;
        cy += (p[j].y + p[i].y) * c;
    }
    return a == 0 ? 0 : cy / (3 * a);
}

orientation orienter(const polygone& piece, bool retournee, double pas, double jeu) {
    const polygone p = retournee ? retourne(piece) : piece;
    const boite b = boite_de(p);
    orientation o;
    o.contour = decale(p, -b.x0, -b.y0);
    o.origine = {-b.x0, -b.y0};
    o.centre_y = centre_y(o.contour);
    o.trace = emprise_de(o.contour, pas, jeu + surplus_trame);
    o.index = index_colonnes(o.contour, jeu);
    return o;
}

// Orientation imposée à la pièce i : motif de 0 (droite) et 1 (retournée)
// répété, ou libre (motif vide).
struct politique {
    std::vector<int> motif;
};
// Place retenue parmi les places libres : celle où le haut de la pièce est le
// plus près du début du rouleau, ou son centre de gravité.
enum class critere { haut, centre };

struct essai {
    std::vector<pose> poses;
    double longueur = infini;
};

class chercheur {
  public:
    chercheur(const polygone& piece, int nombre, double laize, double ecart)
        : nombre_(nombre), laize_(laize), jeu_(jeu_entre_pieces(ecart)) {
        const boite b = boite_de(piece);
        largeur_ = b.largeur();
        hauteur_ = b.hauteur();
        // Colonnes d'environ 1/300 de la laize (1/30 de la pièce au plus, 1/1000
        // de la laize au moins), calées pour qu'une pièce puisse aussi toucher
        // le bord droit.
        const double pas_cible = std::max(std::min(laize / 300, largeur_ / 30), laize / 1000);
        const double reste = laize - largeur_;
        if (reste < pas_cible / 2) {
            pas_ = pas_cible;
            k_max_ = 0;
        } else {
            k_max_ = std::max(1, static_cast<int>(std::lround(reste / pas_cible)));
            pas_ = reste / k_max_;
        }
        colonnes_ = static_cast<int>(std::ceil(laize / pas_ - 1e-9));
        orientations_[0] = orienter(piece, false, pas_, jeu_);
        orientations_[1] = orienter(piece, true, pas_, jeu_);
    }

    const orientation& o(int i) const { return orientations_[static_cast<std::size_t>(i)]; }
    double largeur() const { return largeur_; }
    // Colonnes de trame qu'une pose gloutonne examine, pour chaque orientation.
    long long colonnes_par_pose() const {
        return static_cast<long long>(nombre_) * (k_max_ + 1) *
               static_cast<long long>(o(0).trace.elargie.size());
    }

    // Pose gloutonne : chaque pièce à la première place libre de la trame
    // selon le critère (la remontée au contact exact vient à la fin, sur le
    // meilleur plan seulement : elle coûte plus qu'elle ne change le choix).
    essai glouton(const politique& pol, critere crit, std::mt19937* hasard = nullptr) const {
        trame t(colonnes_, pas_);
        essai e;
        // Plus petit y encore possible de chaque place (orientation, colonne) :
        // les pièces posées ne font que réduire les places libres, le y d'une
        // place ne peut que croître d'une pièce à l'autre.
        std::vector<double> plancher(2 * static_cast<std::size_t>(k_max_ + 1), 0);
        struct place {
            double cle;
            int o, k;
        };
        std::vector<place> places;
        for (int i = 0; i < nombre_; ++i) {
            places.clear();
            for (int oi = 0; oi < 2; ++oi) {
                if (!pol.motif.empty() &&
                    oi != pol.motif[static_cast<std::size_t>(i) % pol.motif.size()])
                    continue;
                const double biais = crit == critere::centre ? o(oi).centre_y : 0;
                for (int k = 0; k <= k_max_; ++k)
                    places.push_back(
                        {plancher[static_cast<std::size_t>(oi * (k_max_ + 1) + k)] + biais, oi, k});
            }
            std::stable_sort(places.begin(), places.end(),
                             [](const place& a, const place& b) { return a.cle < b.cle; });
            double meilleure_cle = infini;
            pose choisie;
            int k_choisi = 0;
            for (const place& p : places) {
                if (p.cle >= meilleure_cle) break;
                const double biais = crit == critere::centre ? o(p.o).centre_y : 0;
                double& y_bas = plancher[static_cast<std::size_t>(p.o * (k_max_ + 1) + p.k)];
                y_bas = t.premiere_place(o(p.o).trace, p.k, meilleure_cle - biais, y_bas);
                const double bruit =
                    hasard ? bousculade * hauteur_ * ((*hasard)() / 4294967296.0) : 0;
                if (y_bas + biais + bruit < meilleure_cle) {
                    meilleure_cle = y_bas + biais + bruit;
                    choisie = {p.o, p.k * pas_, y_bas};
                    k_choisi = p.k;
                }
            }
            t.poser(o(choisie.o).trace, k_choisi, choisie.y);
            e.poses.push_back(choisie);
        }
        e.longueur = longueur(e.poses);
        return e;
    }

    // Couloirs décalés : la pièce i va à la position i mod m, les m positions
    // également réparties du bord gauche au bord droit, à la première place
    // libre de cette colonne, puis remontée au contact.
    essai decales(int m, const politique& pol) const {
        trame t(colonnes_, pas_);
        essai e;
        for (int i = 0; i < nombre_; ++i) {
            const int k =
                m < 2
                    ? 0
                    : static_cast<int>(std::lround(static_cast<double>(i % m) * k_max_ / (m - 1)));
            double y_min = infini;
            pose choisie;
            for (int oi = 0; oi < 2; ++oi) {
                if (!pol.motif.empty() &&
                    oi != pol.motif[static_cast<std::size_t>(i) % pol.motif.size()])
                    continue;
                pose p{oi, k * pas_, t.premiere_place(o(oi).trace, k, y_min, 0)};
                p.y -= remontee(p, e.poses, -1);
                if (p.y < y_min) y_min = p.y, choisie = p;
            }
            t.poser(o(choisie.o).trace, k, choisie.y);
            e.poses.push_back(choisie);
        }
        e.longueur = longueur(e.poses);
        return e;
    }

    // Remonte chaque pièce, de la plus haute à la plus basse, au contact des
    // autres, jusqu'à ce que plus rien ne bouge.
    void tasser(essai& e) const {
        for (int passe = 0; passe < 4; ++passe) {
            std::vector<int> ordre(e.poses.size());
            for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<int>(i);
            std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
                return e.poses[static_cast<std::size_t>(a)].y <
                       e.poses[static_cast<std::size_t>(b)].y;
            });
            double gain = 0;
            for (const int i : ordre) {
                const double d = remontee(e.poses[static_cast<std::size_t>(i)], e.poses, i);
                e.poses[static_cast<std::size_t>(i)].y -= d;
                gain += d;
            }
            if (gain < 0.01) break;
        }
        e.longueur = longueur(e.poses);
    }

    // Une pièce par couloir, bout à bout, toutes droites.
    essai couloirs(int& nombre_couloirs) const {
        nombre_couloirs = static_cast<int>(std::floor((laize_ + jeu_) / (largeur_ + jeu_) + 1e-12));
        essai e;
        if (nombre_couloirs < 1) return e;
        for (int i = 0; i < nombre_; ++i)
            e.poses.push_back({0, (i % nombre_couloirs) * (largeur_ + jeu_),
                               (i / nombre_couloirs) * (hauteur_ + jeu_)});
        e.longueur = longueur(e.poses);
        return e;
    }

    disposition vers_disposition(const essai& e) const {
        disposition d;
        std::vector<std::size_t> ordre(e.poses.size());
        for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
        std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
            const pose& p = e.poses[a];
            const pose& q = e.poses[b];
            return p.y != q.y ? p.y < q.y : p.x < q.x;
        });
        for (const std::size_t i : ordre) {
            const pose& p = e.poses[i];
            piece_posee piece;
            piece.numero = static_cast<int>(d.pieces.size()) + 1;
            piece.retournee = p.o == 1;
            piece.origine = {p.x + o(p.o).origine.x, p.y + o(p.o).origine.y};
            piece.contour = decale(o(p.o).contour, p.x, p.y);
            d.pieces.push_back(std::move(piece));
        }
        d.longueur = e.longueur;
        d.rouleau = {0, 0, laize_, e.longueur};
        return d;
    }

  private:
    // De combien la pièce p peut remonter sans s’approcher des autres poses
    // à moins du jeu (la pose `sauf` exceptée), sans sortir du rouleau.
    double remontee(const pose& p, const std::vector<pose>& autres, int sauf) const {
        double d = p.y;
        for (std::size_t j = 0; j < autres.size() && d > 0; ++j) {
            if (static_cast<int>(j) == sauf) continue;
            const pose& q = autres[j];
            d = remontee_possible(o(p.o).index, {p.x, p.y}, o(q.o).index, {q.x, q.y}, jeu_, d);
        }
        return d;
    }

    double longueur(const std::vector<pose>& poses) const {
        double l = 0;
        for (const pose& p : poses) l = std::max(l, p.y + hauteur_);
        return l;
    }

    int nombre_;
    double laize_;
    double jeu_;
    double largeur_ = 0;
    double hauteur_ = 0;
    double pas_ = 1;
    int k_max_ = 0;
    int colonnes_ = 1;
    std::array<orientation, 2> orientations_;
};

// Le plus court des plans essayés, tassé.
essai chercher(const chercheur& c, int couloirs_droits) {
    essai meilleur;
    const auto garder = [&](essai e) {
        if (e.longueur < meilleur.longueur) meilleur = std::move(e);
    };
    // Orientations : libres, alternées (par pièce ou par paire), toutes pareilles.
    const std::vector<politique> motifs{{{}},  {{0, 1}},       {{1, 0}},      {{0}},
                                        {{1}}, {{0, 0, 1, 1}}, {{0, 1, 1, 0}}};
    // Couloirs décalés : autant de positions que de couloirs droits, ou une de plus.
    for (int m = std::max(2, couloirs_droits); m <= couloirs_droits + 1; ++m)
        for (const politique& pol : motifs) garder(c.decales(m, pol));
    // Poses gloutonnes, autant que le budget en permet : orientations libres
    // (par le centre, puis par le haut), chaque motif, puis des poses
    // bousculées où chaque place reçoit un petit supplément tiré au hasard ;
    // la graine est fixe, le même appel donne le même plan.
    int poses = static_cast<int>(
        std::clamp<long long>(budget_colonnes / c.colonnes_par_pose(), 2,
                              1 + static_cast<long long>(motifs.size()) + tirages));
    garder(c.glouton({}, critere::centre));
    --poses;
    for (std::size_t i = 0; i < motifs.size() && poses > 0; ++i, --poses)
        garder(c.glouton(motifs[i], critere::haut));
    std::mt19937 hasard(graine);
    for (int r = 0; poses > 0; ++r, --poses)
        garder(c.glouton({}, r % 2 ? critere::centre : critere::haut, &hasard));
    c.tasser(meilleur);
    return meilleur;
}

}  // namespace

double jeu_entre_pieces(double ecart) {
    return std::max(ecart, jeu_minimal);
}

disposition disposer(const polygone& piece, int nombre, double laize, double ecart) {
    const chercheur c(piece, nombre, laize, ecart);
    int nombre_couloirs = 0;
    const essai couloirs = c.couloirs(nombre_couloirs);
    disposition d = c.vers_disposition(couloirs);
    // Toutes les pièces de front : aucun plan n'est plus court que les couloirs.
    if (nombre_couloirs < nombre) {
        const essai e = chercher(c, nombre_couloirs);
        if (e.longueur < couloirs.longueur) {
            disposition trouvee = c.vers_disposition(e);
            if (!verifier(trouvee, ecart)) d = std::move(trouvee);
        }
    }
    const double aire_pieces = nombre * aire(piece);
    d.borne_aire = aire_pieces / laize;
    d.utilisation = aire_pieces / (laize * d.longueur);
    d.longueur_couloirs = couloirs.longueur;
    d.couloirs = nombre_couloirs;
    return d;
}

}  // namespace nacelix::plan_coupe
