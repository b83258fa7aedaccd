// État de conception : l'enveloppe en cours, ses dessins et la tenue des verrous.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace nacelix {

// Booléens tenus dans des champs 16 bits.
inline constexpr std::int16_t vrai = -1;
inline constexpr std::int16_t faux = 0;

// Tableau indexé à partir de 1, comme les données du modèle ; un indice hors
// bornes est une faute de programmation et lève une exception.
template <typename T, std::size_t N>
class tableau_1 {
  public:
    T& operator[](int i) { return elements_[indice(i)]; }
    const T& operator[](int i) const { return elements_[indice(i)]; }
    static constexpr int taille() { return static_cast<int>(N); }
    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }
    bool operator==(const tableau_1&) const = default;

  private:
    static std::size_t indice(int i) {
        if (i < 1 || i > static_cast<int>(N)) throw std::out_of_range("indice hors du tableau");
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> elements_{};
};

// Point de contrôle du profil, en centimètres.
struct point_profil {
    std::int16_t rayon = 0;    // distance à l'axe, jamais négative
    std::int16_t hauteur = 0;  // hauteur au-dessus de la base de l'enveloppe
    bool operator==(const point_profil&) const = default;
};

// Station du contour d'un fuseau, en centimètres.
struct point_fuseau {
    std::int16_t demi_largeur = 0;
    std::int16_t position = 0;  // 0 au bord bas, longueur_fuseau à la pointe
    bool operator==(const point_fuseau&) const = default;
};

// Cadre de dessin, en unités de dessin (1/1440 pouce, y vers le bas).
struct cadre_dessin {
    std::int16_t y_base = 0;
    std::int16_t y_sommet = 0;
    std::int16_t hauteur_cadre = 0;
    bool operator==(const cadre_dessin&) const = default;
};

inline constexpr cadre_dessin cadre_ouverture{6350, 520, 5830};
inline constexpr std::int16_t x_axe_profil_fenetre = 4800;
inline constexpr std::int16_t x_axe_fuseau_fenetre = 12480;

using points_profil_t = tableau_1<point_profil, 30>;
using points_fuseau_t = tableau_1<point_fuseau, 50>;

struct etat_conception {
    double volume_enveloppe = 0;   // m3
    double surface_enveloppe = 0;  // m2
    double hauteur_ballon = 0;     // cm, toujours un nombre entier
    cadre_dessin cadre_profil;
    double echelle_profil = 0;  // unités de dessin par cm
    std::int16_t x_axe_profil = 0;
    std::int16_t souris_x = 0;
    std::int16_t souris_y = 0;
    std::int16_t bouton_souris = 0;      // 1 gauche, 2 droit, 4 milieu
    std::int16_t point_selectionne = 0;  // 1..30, 0 sans point saisi
    std::int16_t creer_elements_profil = faux;
    double longueur_fuseau = 0;  // cm
    cadre_dessin cadre_fuseau;
    double echelle_fuseau = 0;  // unités de dessin par cm
    std::int16_t x_axe_fuseau = 0;
    std::int16_t creer_elements_fuseau = faux;
    std::int16_t nombre_verrous_fermes = 0;
    tableau_1<std::int16_t, 4> etat_verrous;  // vrai = fermé
    points_profil_t points_profil;
    points_fuseau_t points_fuseau;
    // Comparaison champ à champ : un fichier refusé doit laisser l'état identique.
    bool operator==(const etat_conception&) const = default;
};

// echelle_profil = cadre_profil.hauteur_cadre / hauteur_ballon
void maj_echelle_profil(etat_conception& etat);
// echelle_fuseau = cadre_fuseau.hauteur_cadre / longueur_fuseau
void maj_echelle_fuseau(etat_conception& etat);

// Arrondi à l'entier le plus proche, les moitiés vers l'entier pair. En
// ligne et sans appel de bibliothèque : chaque recalcul en fait des centaines.
inline double arrondi_pair(double x) {
    // Au-delà de 2^52 tout double est entier ; NaN et infinis restent tels quels.
    constexpr double deux_52 = 4503599627370496.0;
    if (!(x < deux_52 && x > -deux_52)) return x;
    // Entre 2^52 et 2^53 l'écart entre deux doubles vaut 1 : y ajouter x
    // l'arrondit à l'entier, moitiés vers le pair (mode d'arrondi par défaut,
    // 2^52 étant pair) ; ôter 2^52 est exact.
    return x >= 0 ? (x + deux_52) - deux_52 : (x - deux_52) + deux_52;
}

// Conversion d'un réel en entier 16 bits : arrondi au plus proche, moitiés vers
// le pair. Hors de -32768..32767 (ou non fini), `deborde` est levé et la valeur
// est saturée à la borne la plus proche, jamais repliée.
struct entier_16 {
    std::int16_t valeur = 0;
    bool deborde = false;
};
inline entier_16 vers_16_bits(double x) {
    if (x != x) return {0, true};  // NaN
    const double r = arrondi_pair(x);
    if (r < -32768.0) return {-32768, true};
    if (r > 32767.0) return {32767, true};
    return {static_cast<std::int16_t>(r), false};
}

// Raccourci pour les coordonnées dont le domaine est garanti par les règles du
// profil : la valeur arrondie, saturée en cas de débordement.
inline std::int16_t arrondi_16(double x) {
    return vers_16_bits(x).valeur;
}

}  // namespace nacelix
