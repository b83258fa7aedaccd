/*
 * Reads PDFs through the poppler-utils tools, started through the shell with popen, and parses
 * what they print. executer collects standard output and the exit code. commande turns the shell's
 * "not found" code into a test failure, and the page, word and box readers build on it.
 * rendre_page has pdftoppm write a PPM into the working directory, then loads it into image_page.
 * image_page's accessors clamp coordinates and answer white for an empty image, so centre_trait
 * and the pixel checks can run even after a failed render.
 */
#include "commun/poppler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nacelix::tests {

namespace {

// The shell exits with 127 when it cannot find the command, which sets an absent tool apart from
// one that ran and failed.
constexpr int outil_introuvable = 127;  // code du shell

// Lance la commande et rend son code de sortie (-1 si le shell n'a pas pu
// être lancé).
int executer(const std::string& c, std::string& sortie) {
    // Standard error goes to /dev/null so tool messages never mix into the text being parsed.
    FILE* f = ::popen((c + " 2>/dev/null").c_str(), "r");
    if (f == nullptr) {
        ADD_FAILURE() << "impossible de lancer « " << c << " »";
        return -1;
    }
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;)
        sortie.append(tampon, n);
    const int statut = ::pclose(f);
    // Only a normal exit yields its code; a signal or a pclose failure gives -1, which can never
    // be mistaken for 127.
    return statut != -1 && WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// Chemin entre apostrophes pour le shell, une apostrophe du nom comprise.
std::string cite(const std::string& chemin) {
    std::string s = "'";
    // Each apostrophe closes the quote, adds an escaped one and reopens it: l'a.pdf becomes
    // 'l'\''a.pdf'.
    for (const char c : chemin) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

}  // namespace

std::string commande(const std::string& c) {
    std::string sortie;
    if (executer(c, sortie) == outil_introuvable)
        ADD_FAILURE() << "outil introuvable (poppler-utils, qpdf installés ?) : « " << c << " »";
    return sortie;
}

int nombre_pages(const std::string& pdf) {
    std::istringstream info(commande("pdfinfo " + cite(pdf)));
    for (std::string ligne; std::getline(info, ligne);)
        if (ligne.starts_with("Pages:")) return std::atoi(ligne.c_str() + 6);
    return -1;
}

namespace {
std::string pages(int page) {
    // The same page is passed as first and last, so only that page is processed; the outer spaces
    // let the result sit between other options and the path.
    return " -f " + std::to_string(page) + " -l " + std::to_string(page) + " ";
}
}  // namespace

std::vector<std::string> mots_page(const std::string& pdf, int page) {
    // "-" sends the text to standard output; words are split on any whitespace.
    std::istringstream texte(commande("pdftotext -layout" + pages(page) + cite(pdf) + " -"));
    std::vector<std::string> mots;
    for (std::string mot; texte >> mot;) mots.push_back(mot);
    return mots;
}

bool contient(const std::vector<std::string>& mots, const std::string& mot) {
    return std::find(mots.begin(), mots.end(), mot) != mots.end();
}

std::vector<boite_mot> boites_page(const std::string& pdf, int page) {
    const std::string html = commande("pdftotext -bbox" + pages(page) + cite(pdf) + " -");
    // <word xMin="…" yMin="…" xMax="…" yMax="…">mot</word>, en points ; lu à la
    // main : std::regex fait avertir GCC 12 sous les sanitizers.
    constexpr double mm = 25.4 / 72;
    const auto attribut = [&](std::size_t debut, std::size_t fin,
                              const std::string& nom) -> double {
        // An attribute found past the end of this tag belongs to a later word, so it counts as
        // absent and gives NaN.
        const std::size_t a = html.find(nom + "=\"", debut);
        if (a == std::string::npos || a >= fin) return NAN;
        return std::strtod(html.c_str() + a + nom.size() + 2, nullptr) * mm;
    };
    std::vector<boite_mot> boites;
    for (std::size_t i = html.find("<word "); i != std::string::npos;
         i = html.find("<word ", i + 1)) {
        const std::size_t fin_balise = html.find('>', i);
        const std::size_t fin_mot = html.find("</word>", fin_balise);
        // A truncated last entry ends the scan instead of reading beyond the text.
        if (fin_balise == std::string::npos || fin_mot == std::string::npos) break;
        boites.push_back({html.substr(fin_balise + 1, fin_mot - fin_balise - 1),
                          attribut(i, fin_balise, "xMin"), attribut(i, fin_balise, "yMin"),
                          attribut(i, fin_balise, "xMax"), attribut(i, fin_balise, "yMax")});
    }
    return boites;
}

image_page::pixel image_page::a(int x, int y) const {
    // Une image vide (rendu raté, déjà signalé par rendre_page) : du blanc.
    if (largeur <= 0 || hauteur <= 0 ||
        rvb.size() < 3 * static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur))
        return {255, 255, 255};
    // Out-of-range coordinates read the nearest edge pixel instead of leaving the buffer.
    x = std::clamp(x, 0, largeur - 1);
    y = std::clamp(y, 0, hauteur - 1);
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
                               static_cast<std::size_t>(x));
    return {rvb[i], rvb[i + 1], rvb[i + 2]};
}

bool image_page::sombre(int x, int y) const {
    const pixel p = a(x, y);
    // The sum is compared with 384, so the mean must be under 128: mid-grey (128,128,128) is not
    // dark.
    return p.r + p.g + p.b < 3 * 128;
}

image_page::pixel image_page::au_mm(double x, double y) const {
    // Pixels per mm, truncated: at 72 ppp, 10 mm gives 28.3, so pixel 28.
    const double px = ppp / 25.4;
    return a(static_cast<int>(x * px), static_cast<int>(y * px));
}

bool image_page::sombre_mm(double x, double y) const {
    const pixel p = au_mm(x, y);
    return p.r + p.g + p.b < 3 * 128;
}

image_page rendre_page(const std::string& pdf, int page, int ppp) {
    const std::string sortie = "rendu-" + std::to_string(page);
    // L'image d'un rendu précédent ne doit pas passer pour celle-ci.
    std::remove((sortie + ".ppm").c_str());
    std::string ignoree;
    // With -singlefile, pdftoppm writes exactly sortie.ppm, with no page suffix.
    const int code = executer("pdftoppm -r " + std::to_string(ppp) + pages(page) + "-singlefile " +
                                  cite(pdf) + " " + sortie,
                              ignoree);
    const auto echec = [&](const std::string& raison) {
        ADD_FAILURE() << "page " << page << " de « " << pdf << " » non rendue : " << raison;
        return image_page{};
    };
    if (code == outil_introuvable) return echec("pdftoppm introuvable (poppler-utils installé ?)");
    if (code != 0) return echec("pdftoppm a échoué (code " + std::to_string(code) + ")");
    std::ifstream f(sortie + ".ppm", std::ios::binary);
    if (!f) return echec("pdftoppm n'a écrit aucune image");
    image_page im;
    im.ppp = ppp;
    std::string magique;
    int maximum = 0;
    f >> magique >> im.largeur >> im.hauteur >> maximum;
    // Consumes the single whitespace byte between the header and the binary pixels.
    f.get();
    if (!f || magique != "P6" || maximum != 255 || im.largeur <= 0 || im.hauteur <= 0 ||
        im.largeur > 100000 || im.hauteur > 100000)
        return echec("l'image de pdftoppm n'est pas un PPM binaire lisible");
    im.rvb.resize(3 * static_cast<std::size_t>(im.largeur) * static_cast<std::size_t>(im.hauteur));
    f.read(reinterpret_cast<char*>(im.rvb.data()), static_cast<std::streamsize>(im.rvb.size()));
    if (static_cast<std::size_t>(f.gcount()) != im.rvb.size())
        return echec("l'image de pdftoppm est tronquée");
    return im;
}

double centre_trait(const image_page& im, bool horizontal, double fixe, double attendu) {
    const double px_mm = im.ppp / 25.4;
    const int f = static_cast<int>(std::lround(fixe * px_mm));
    const int debut = static_cast<int>((attendu - 3) * px_mm);
    const int fin = static_cast<int>((attendu + 3) * px_mm);
    double meilleur = NAN;
    const auto noir = [&](int j) { return horizontal ? im.sombre(j, f) : im.sombre(f, j); };
    // Each run of dark pixels within ±3 mm of attendu yields a centre, and the one closest to
    // attendu is kept. At 254 ppp (10 px/mm), dark pixels 100 to 103 give (100+104-1)/2/10 = 10.15
    // mm. With no dark pixel the result stays NaN.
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
