#include "commun/poppler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nacelix::tests {

std::string commande(const std::string& c) {
    std::string sortie;
    FILE* f = ::popen((c + " 2>/dev/null").c_str(), "r");
    if (f == nullptr) return sortie;
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;)
        sortie.append(tampon, n);
    ::pclose(f);
    return sortie;
}

int nombre_pages(const std::string& pdf) {
    std::istringstream info(commande("pdfinfo '" + pdf + "'"));
    for (std::string ligne; std::getline(info, ligne);)
        if (ligne.starts_with("Pages:")) return std::stoi(ligne.substr(6));
    return -1;
}

namespace {
std::string pages(int page) {
    return " -f " + std::to_string(page) + " -l " + std::to_string(page) + " ";
}
}  // namespace

std::vector<std::string> mots_page(const std::string& pdf, int page) {
    std::istringstream texte(commande("pdftotext -layout" + pages(page) + "'" + pdf + "' -"));
    std::vector<std::string> mots;
    for (std::string mot; texte >> mot;) mots.push_back(mot);
    return mots;
}

bool contient(const std::vector<std::string>& mots, const std::string& mot) {
    return std::find(mots.begin(), mots.end(), mot) != mots.end();
}

std::vector<boite_mot> boites_page(const std::string& pdf, int page) {
    const std::string html = commande("pdftotext -bbox" + pages(page) + "'" + pdf + "' -");
    // <word xMin="…" yMin="…" xMax="…" yMax="…">mot</word>, en points ; lu à la
    // main : std::regex fait avertir GCC 12 sous les sanitizers.
    constexpr double mm = 25.4 / 72;
    const auto attribut = [&](std::size_t debut, std::size_t fin,
                              const std::string& nom) -> double {
        const std::size_t a = html.find(nom + "=\"", debut);
        if (a == std::string::npos || a >= fin) return NAN;
        return std::strtod(html.c_str() + a + nom.size() + 2, nullptr) * mm;
    };
    std::vector<boite_mot> boites;
    for (std::size_t i = html.find("<word "); i != std::string::npos;
         i = html.find("<word ", i + 1)) {
        const std::size_t fin_balise = html.find('>', i);
        const std::size_t fin_mot = html.find("</word>", fin_balise);
        if (fin_balise == std::string::npos || fin_mot == std::string::npos) break;
        boites.push_back({html.substr(fin_balise + 1, fin_mot - fin_balise - 1),
                          attribut(i, fin_balise, "xMin"), attribut(i, fin_balise, "yMin"),
                          attribut(i, fin_balise, "xMax"), attribut(i, fin_balise, "yMax")});
    }
    return boites;
}

image_page::pixel image_page::a(int x, int y) const {
    x = std::clamp(x, 0, largeur - 1);
    y = std::clamp(y, 0, hauteur - 1);
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
                               static_cast<std::size_t>(x));
    return {rvb[i], rvb[i + 1], rvb[i + 2]};
}

bool image_page::sombre(int x, int y) const {
    const pixel p = a(x, y);
    return p.r + p.g + p.b < 3 * 128;
}

image_page::pixel image_page::au_mm(double x, double y) const {
    const double px = ppp / 25.4;
    return a(static_cast<int>(x * px), static_cast<int>(y * px));
}

bool image_page::sombre_mm(double x, double y) const {
    const pixel p = au_mm(x, y);
    return p.r + p.g + p.b < 3 * 128;
}

image_page rendre_page(const std::string& pdf, int page, int ppp) {
    const std::string sortie = "rendu-" + std::to_string(page);
    commande("pdftoppm -r " + std::to_string(ppp) + pages(page) + "-singlefile '" + pdf + "' " +
             sortie);
    std::ifstream f(sortie + ".ppm", std::ios::binary);
    image_page im;
    im.ppp = ppp;
    std::string magique;
    int maximum = 0;
    f >> magique >> im.largeur >> im.hauteur >> maximum;
    f.get();
    if (!f || magique != "P6") return {};
    im.rvb.resize(3 * static_cast<std::size_t>(im.largeur) * static_cast<std::size_t>(im.hauteur));
    f.read(reinterpret_cast<char*>(im.rvb.data()), static_cast<std::streamsize>(im.rvb.size()));
    return im;
}

double centre_trait(const image_page& im, bool horizontal, double fixe, double attendu) {
    const double px_mm = im.ppp / 25.4;
    const int f = static_cast<int>(std::lround(fixe * px_mm));
    const int debut = static_cast<int>((attendu - 3) * px_mm);
    const int fin = static_cast<int>((attendu + 3) * px_mm);
    double meilleur = NAN;
    const auto noir = [&](int j) { return horizontal ? im.sombre(j, f) : im.sombre(f, j); };
    for (int i = debut; i <= fin;) {
        if (!noir(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j <= fin && noir(j)) ++j;
        const double centre = (i + j - 1) / 2.0 / px_mm;
        if (std::isnan(meilleur) || std::abs(centre - attendu) < std::abs(meilleur - attendu))
            meilleur = centre;
        i = j;
    }
    return meilleur;
}

}  // namespace nacelix::tests
