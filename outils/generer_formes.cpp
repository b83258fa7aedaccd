// Fabrique les formes fournies (donnees_fournies/FICHIERS/*.nx).
//
// Chaque enveloppe est décrite par son rayon r(s) en fonction de la hauteur
// relative s (0 à la bouche, 1 à la couronne, r(1) = 0). Le contour est
// échantillonné finement, mis à la largeur voulue (largeur totale / hauteur),
// puis rééchantillonné en 30 points également espacés le long du contour, et
// arrondi au centimètre. Usage : generer_formes DOSSIER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "donnees/donnees.h"
#include "profil/forme.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct description {
    const char* fichier;
    int hauteur_cm;
    double largeur_sur_hauteur;           // largeur totale / hauteur
    std::function<double(double)> rayon;  // rayon relatif, avant mise à l'échelle
};

// Calotte sphérique : rayon d'une sphère de centre sc et de rayon a à la hauteur s.
double sphere(double s, double sc, double a) {
    const double u = (s - sc) / a;
    return u >= 1 ? 0 : a * std::sqrt(std::max(0.0, 1 - u * u));
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

const std::vector<description> formes = {
    // 1 : goutte renversée, calotte ronde puis cône droit jusqu'à la bouche.
    {"forme1.nx", 250, 0.74,
     [](double s) {
         const double R = 0.37, s0 = 1 - R;
         return s >= s0 ? sphere(s, s0, R) : lerp(0.09, R, s / s0);
     }},
    // 2 : poire naturelle, épaules rondes qui se resserrent en douceur vers la bouche.
    {"forme2.nx", 300, 0.75,
     [](double s) {
         const double R = 0.38, s0 = 0.62;
         if (s >= s0) return sphere(s, s0, 1 - s0) * R / (1 - s0);
         return lerp(0.1, R, std::pow(std::sin(pi / 2 * s / s0), 1.4));
     }},
    // 3 : bulbe sur un cône : une sphère qui descend sous son équateur,
    // posée sur un cône étroit.
    {"forme3.nx", 200, 0.87,
     [](double s) {
         const double R = 0.435, sc = 1 - R, s_raccord = 0.36;
         if (s >= s_raccord) return sphere(s, sc, R);
         return lerp(0.07, sphere(s_raccord, sc, R), s / s_raccord);
     }},
    // 4 : oignon large et bas, ventre sous la mi-hauteur, couronne en pointe douce.
    {"forme4.nx", 160, 1.14,
     [](double s) {
         const double ventre = std::pow(std::sin(pi * std::pow(s, 0.75)), 0.85);
         return 0.08 * (1 - s) * (1 - s) + 0.57 * ventre;
     }},
    // 5 : tube élancé, flancs presque droits, couronne arrondie, bouche resserrée.
    {"forme5.nx", 400, 0.53,
     [](double s) {
         const double R = 0.265, haut = 1 - 0.2;
         if (s >= haut) return R * std::sqrt(std::max(0.0, 1 - std::pow((s - haut) / 0.2, 2)));
         if (s <= 0.12) return lerp(0.17, R, std::sin(pi / 2 * s / 0.12));
         return R;
     }},
    // Forme par défaut (et première « dernière forme ») : ballon classique.
    {"formedefaut.nx", 300, 0.8,
     [](double s) {
         const double R = 0.4, s0 = 0.58;
         if (s >= s0) return sphere(s, s0, 1 - s0) * R / (1 - s0);
         return lerp(0.11, R, std::pow(std::sin(pi / 2 * s / s0), 1.2));
     }},
};

struct point_reel {
    double r, z;
};

nacelix::etat_conception construire(const description& d) {
    const double H = d.hauteur_cm;
    // Contour fin, de la couronne (s = 1) à la bouche (s = 0).
    std::vector<point_reel> fin;
    const int n = 4000;
    double r_max = 0;
    for (int k = 0; k <= n; ++k) {
        const double s = 1.0 - static_cast<double>(k) / n;
        const double r = k == 0 ? 0.0 : d.rayon(s);
        r_max = std::max(r_max, r);
        fin.push_back({r, s});
    }
    const double facteur = d.largeur_sur_hauteur / 2 / r_max;
    double total = 0;
    std::vector<double> abscisse{0};
    for (std::size_t k = 0; k < fin.size(); ++k) {
        fin[k] = {fin[k].r * facteur * H, fin[k].z * H};
        if (k > 0) {
            total += std::hypot(fin[k].r - fin[k - 1].r, fin[k].z - fin[k - 1].z);
            abscisse.push_back(total);
        }
    }
    nacelix::etat_conception etat;
    etat.hauteur_ballon = H;
    std::size_t k = 0;
    for (int i = 1; i <= 30; ++i) {
        const double cible = total * (i - 1) / 29.0;
        while (k + 1 < fin.size() && abscisse[k + 1] < cible) ++k;
        const std::size_t k2 = std::min(k + 1, fin.size() - 1);
        const double t = k2 == k ? 0 : (cible - abscisse[k]) / (abscisse[k2] - abscisse[k]);
        const double r = lerp(fin[k].r, fin[k2].r, std::clamp(t, 0.0, 1.0));
        const double z = lerp(fin[k].z, fin[k2].z, std::clamp(t, 0.0, 1.0));
        etat.points_profil[i] = {nacelix::arrondi_16(r), nacelix::arrondi_16(z)};
    }
    etat.points_profil[1] = {0, static_cast<std::int16_t>(H)};
    etat.points_profil[30].hauteur = 0;
    return etat;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage : generer_formes DOSSIER\n";
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    std::filesystem::create_directories(dossier);
    for (const description& d : formes) {
        const auto etat = construire(d);
        int r_max = 0;
        for (const auto& p : etat.points_profil) r_max = std::max<int>(r_max, p.rayon);
        const auto r = nacelix::ecrire_forme(etat, (dossier / d.fichier).string());
        if (!r) {
            std::cerr << r.erreur << "\n";
            return 1;
        }
        std::printf("%-15s hauteur %3d cm, largeur/hauteur %.3f\n", d.fichier, d.hauteur_cm,
                    2.0 * r_max / d.hauteur_cm);
    }
    // La première « dernière forme » est la forme par défaut.
    std::filesystem::copy_file(dossier / "formedefaut.nx", dossier / "tmp.nx",
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
