// Fabrique les icônes du verdict de vol (donnees_fournies/IMAGES/CURSEURS&ICONES) :
// oui.ico, un ballon qui vole, et non.ico, un ballon resté au sol, chacune en
// 32 × 32 et 16 × 16 pixels. Usage : generer_icones DOSSIER
//
// Le format ICO est écrit ici (le greffon de Qt n'écrit qu'une image par
// fichier) : un répertoire d'entrées, puis pour chaque taille une image BMP de
// 32 bits par pixel (BGRA, lignes de bas en haut) suivie de son masque ET.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "fenetres/ballon.h"
#include "profil/fichiers.h"

namespace {

void ajouter_16(std::string& o, std::uint16_t v) {
    o.push_back(static_cast<char>(v & 0xFF));
    o.push_back(static_cast<char>(v >> 8));
}

void ajouter_32(std::string& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Image d'une entrée : en-tête BITMAPINFOHEADER (hauteur doublée : image puis
// masque), pixels BGRA non prémultipliés, masque ET (1 = transparent).
std::string image_bmp(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int l = image.width();
    const int h = image.height();
    const int octets_ligne_masque = ((l + 31) / 32) * 4;
    std::string o;
    ajouter_32(o, 40);
    ajouter_32(o, static_cast<std::uint32_t>(l));
    ajouter_32(o, static_cast<std::uint32_t>(2 * h));
    ajouter_16(o, 1);   // plans
    ajouter_16(o, 32);  // bits par pixel
    ajouter_32(o, 0);   // sans compression
    ajouter_32(o, static_cast<std::uint32_t>(h * (l * 4 + octets_ligne_masque)));
    for (int i = 0; i < 4; ++i) ajouter_32(o, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < l; ++x) {
            const QRgb c = image.pixel(x, y);
            o.push_back(static_cast<char>(qBlue(c)));
            o.push_back(static_cast<char>(qGreen(c)));
            o.push_back(static_cast<char>(qRed(c)));
            o.push_back(static_cast<char>(qAlpha(c)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> ligne(static_cast<std::size_t>(octets_ligne_masque), 0);
        for (int x = 0; x < l; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                ligne[static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
        o.append(ligne.begin(), ligne.end());
    }
    return o;
}

std::string fichier_ico(const std::vector<QImage>& images) {
    std::string o;
    ajouter_16(o, 0);  // réservé
    ajouter_16(o, 1);  // icône
    ajouter_16(o, static_cast<std::uint16_t>(images.size()));
    std::vector<std::string> corps;
    for (const QImage& i : images) corps.push_back(image_bmp(i));
    std::uint32_t position = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t k = 0; k < images.size(); ++k) {
        o.push_back(static_cast<char>(images[k].width() % 256));  // 0 vaut 256
        o.push_back(static_cast<char>(images[k].height() % 256));
        o.push_back(0);    // pas de palette
        o.push_back(0);    // réservé
        ajouter_16(o, 1);  // plans
        ajouter_16(o, 32);
        ajouter_32(o, static_cast<std::uint32_t>(corps[k].size()));
        ajouter_32(o, position);
        position += static_cast<std::uint32_t>(corps[k].size());
    }
    for (const std::string& c : corps) o += c;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage : generer_icones DOSSIER\n";
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    std::filesystem::create_directories(dossier);
    for (const auto& [nom, vole] : {std::pair{"oui.ico", true}, std::pair{"non.ico", false}}) {
        const std::string octets = fichier_ico({nacelix::fenetres::dessiner_ballon(32, vole),
                                                nacelix::fenetres::dessiner_ballon(16, vole)});
        if (const nacelix::resultat r = nacelix::ecrire_fichier_atomique(dossier / nom, octets);
            !r) {
            std::cerr << r.erreur << '\n';
            return 1;
        }
    }
    return 0;
}
