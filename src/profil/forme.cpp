/*
 * Reads and writes the envelope shape file: one integer per line, first the envelope height, then
 * a height and a radius for each point, at most 61 lines. analyser_forme converts and checks the
 * text into a separate forme_lue, and lire_forme copies it into the design state only once every
 * rule has passed. Points absent from a short file keep their current values, and
 * avertissement_forme_incomplete names them. texte_forme writes the same layout with CRLF line
 * ends, and ecrire_forme hands it to ecrire_fichier_atomique.
 */
#include "profil/forme.h"

#include <algorithm>
#include <vector>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

// Un fichier valide tient en quelques centaines d'octets.
constexpr std::size_t taille_max_forme = 64 * 1024;

// Splits on '\n' and drops one trailing '\r' per line, so LF and CRLF files give the same lines. A
// final newline adds no empty line, and an empty text gives no lines at all.
std::vector<std::string_view> decouper_lignes(std::string_view texte) {
    std::vector<std::string_view> lignes;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        lignes.push_back(ligne);
        if (fin == std::string_view::npos) break;
        texte.remove_prefix(fin + 1);
    }
    // Les lignes vides en fin de fichier ne comptent pas.
    while (!lignes.empty() && lignes.back().find_first_not_of(" \t") == std::string_view::npos)
        lignes.pop_back();
    return lignes;
}

// A line of only blanks gives an empty view, which convertir_ligne reports as an empty line rather
// than as a bad number.
std::string_view sans_blancs(std::string_view s) {
    const auto debut = s.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return {};
    const auto fin = s.find_last_not_of(" \t");
    return s.substr(debut, fin - debut + 1);
}

std::string entete(std::string_view nom, std::size_t ligne) {
    return std::string(nom) + ", ligne " + std::to_string(ligne) + " : ";
}

// Convertit une ligne en entier 16 bits, ou remplit `erreur`.
bool convertir_ligne(std::string_view ligne, std::string_view nom, std::size_t numero,
                     std::int16_t& valeur, std::string& erreur) {
    const std::string_view t = sans_blancs(ligne);
    if (t.empty()) {
        erreur = entete(nom, numero) + "ligne vide au lieu d'un nombre entier.";
        return false;
    }
    // Dots become commas, so "12.5" and "12,5" reach lire_reel as the same text.
    std::string virgule(t);
    for (char& c : virgule)
        if (c == '.') c = ',';
    const auto reel = lire_reel(virgule);
    // Le texte cité est borné pour garder le message lisible, et ses octets de
    // contrôle échappés pour qu'ils n'agissent pas sur le terminal.
    if (!reel) {
        erreur = entete(nom, numero) + "« " + citation(t, 40) + " » n'est pas un nombre entier.";
        return false;
    }
    const entier_16 e = vers_16_bits(*reel);
    if (e.deborde) {
        erreur = entete(nom, numero) + "« " + citation(t, 40) +
                 " » sort des valeurs permises (-32768 à 32767).";
        return false;
    }
    valeur = e.valeur;
    return true;
}

}  // namespace

resultat analyser_forme(std::string_view texte, std::string_view nom,
                        const points_profil_t& actuels, forme_lue& sortie) {
    const auto lignes = decouper_lignes(texte);
    if (lignes.empty())
        return {std::string(nom) + " est vide : la hauteur de l'enveloppe manque à la ligne 1."};

    // Les nombres d'abord, dans l'ordre du fichier : une ligne vide ou fautive
    // insérée au milieu est nommée elle-même, et non par le compte des lignes
    // qu'elle décale.
    const std::size_t lues = std::min<std::size_t>(lignes.size(), 61);
    std::vector<std::int16_t> valeurs(lues);
    std::string erreur;
    for (std::size_t i = 0; i < lues; ++i)
        if (!convertir_ligne(lignes[i], nom, i + 1, valeurs[i], erreur)) return {erreur};
    if (lignes.size() > 61)
        return {entete(nom, 62) + "le fichier contient plus de 30 points (61 lignes au plus)."};
    if (lignes.size() % 2 == 0)
        return {entete(nom, lignes.size() + 1) + "le rayon du point " +
                std::to_string(lignes.size() / 2) + " manque."};

    forme_lue forme;
    forme.hauteur = valeurs[0];
    if (forme.hauteur <= 0)
        return {entete(nom, 1) + "la hauteur de l'enveloppe doit être positive."};

    // Points after those in the file keep the values of `actuels`, and the rules below check them
    // as well.
    forme.points = actuels;
    forme.nombre_points = static_cast<int>(lignes.size() / 2);
    for (int k = 1; k <= forme.nombre_points; ++k) {
        const std::size_t ligne_h = static_cast<std::size_t>(2 * k);
        forme.points[k].hauteur = valeurs[ligne_h - 1];
        forme.points[k].rayon = valeurs[ligne_h];
    }

    // Règles du profil sur la forme qui résulterait de la lecture. Une
    // valeur fautive venue du fichier est désignée par sa ligne.
    auto lieu = [&](int point, bool rayon) {
        // A point that is not in the file is named by its number, because no line of the file
        // holds its value.
        if (point > forme.nombre_points)
            return std::string(nom) + ", point " + std::to_string(point) + " : ";
        return entete(nom, static_cast<std::size_t>(2 * point + (rayon ? 1 : 0)));
    };
    const auto& p = forme.points;
    if (p[1].hauteur != forme.hauteur)
        return {lieu(1, false) + "le point 1 (sommet) doit être à la hauteur de l'enveloppe, " +
                std::to_string(forme.hauteur) + " cm."};
    // Heights may stay equal from one point to the next, but they may never rise.
    for (int i = 2; i <= 30; ++i)
        if (p[i].hauteur > p[i - 1].hauteur)
            return {lieu(i, false) + "le point " + std::to_string(i) +
                    " est plus haut que le point " + std::to_string(i - 1) + "."};
    if (p[30].hauteur != 0)
        return {lieu(30, false) + "le point 30 (base) doit être à la hauteur 0."};
    // Kept in int: with a height of 32767 the limit is 131068, which an int16 cannot hold. A
    // height of 20 allows radii up to 80.
    const int rayon_max = 4 * forme.hauteur;
    for (int i = 1; i <= 30; ++i) {
        if (p[i].rayon < 0)
            return {lieu(i, true) + "le rayon du point " + std::to_string(i) + " est négatif."};
        if (p[i].rayon > rayon_max)
            return {lieu(i, true) + "le rayon du point " + std::to_string(i) +
                    " dépasse 4 fois la hauteur de l'enveloppe."};
    }
    // `sortie` is written only when every rule passes; on any error it keeps what it held.
    sortie = forme;
    return {};
}

resultat lire_forme(etat_conception& etat, std::string_view chemin, int* points_lus) {
    const auto fichier = resoudre_chemin(chemin);
    std::string octets;
    if (auto r = lire_fichier(fichier, octets, taille_max_forme); !r) return r;
    forme_lue forme;
    if (auto r = analyser_forme(octets, nom_pour_message(fichier), etat.points_profil, forme); !r)
        return r;
    // The state changes only after both the read and the analysis succeed, so a failure leaves the
    // shape displayed as it was.
    etat.hauteur_ballon = forme.hauteur;
    etat.points_profil = forme.points;
    maj_echelle_profil(etat);
    if (points_lus) *points_lus = forme.nombre_points;
    return {};
}

std::string avertissement_forme_incomplete(std::string_view nom, int points_lus) {
    // For example, 29 points give "le point 30 reste celui", and 5 points give "les points 6 à 30
    // restent ceux".
    if (points_lus >= 30) return {};
    const std::string premier = std::to_string(points_lus + 1);
    const std::string contenu = points_lus == 0 ? " ne contient aucun point"
                                : points_lus == 1
                                    ? " ne contient qu'un point"
                                    : " ne contient que " + std::to_string(points_lus) + " points";
    const std::string restent = points_lus == 29 ? "le point 30 reste celui"
                                                 : "les points " + premier + " à 30 restent ceux";
    return std::string(nom) + contenu + " : " + restent + " de la forme affichée.";
}

std::string texte_forme(const etat_conception& etat) {
    std::string texte;
    // Hauteur « imprimée » : blanc (ou signe moins) devant, blanc derrière.
    const double h = etat.hauteur_ballon;
    // The blanks around the height are stripped again by sans_blancs when the file is read back.
    texte += (h < 0 ? "" : " ") + texte_reel(h) + " \r\n";
    // Writes every element of points_profil, two CRLF lines each: the height, then the radius.
    for (const point_profil& p : etat.points_profil) {
        texte += std::to_string(p.hauteur) + "\r\n";
        texte += std::to_string(p.rayon) + "\r\n";
    }
    return texte;
}

resultat ecrire_forme(const etat_conception& etat, std::string_view chemin) {
    return ecrire_fichier_atomique(resoudre_chemin(chemin), texte_forme(etat));
}

}  // namespace nacelix
