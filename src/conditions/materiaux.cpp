/*
 * Keeps the envelope materials in a hand-edited text file and turns it into a list of materials
 * plus one message per rejected line. preparer_materiaux resolves the path and writes the header
 * and default materials only when the file does not exist. It then reads the bytes with a size cap
 * and hands them to analyser_materiaux. That parser skips blank and '#' lines, checks UTF-8,
 * splits three ';' columns, bounds both numbers through lire_nombre_strict and keeps the first of
 * any duplicate name. texte_fichier_materiaux blanks out separators in names so each written line
 * reads back as exactly three columns.
 */
#include "conditions/materiaux.h"

#include <filesystem>

#include "chaines/chaines.h"
#include "conditions/altitude.h"
#include "profil/fichiers.h"

namespace nacelix {
namespace {

// Size limit handed to lire_fichier: 1 << 20 = 1 048 576 bytes.
constexpr std::size_t taille_max_fichier = 1 << 20;

// Every line is empty or starts with '#', so analyser_materiaux skips the whole header when the
// file is read back.
constexpr std::string_view en_tete =
    "# Matériaux de l'enveloppe, un par ligne :\n"
    "#   nom ; grammage (g/m²) ; température maximale de l'air intérieur (°C)\n"
    "# Les températures maximales sont INDICATIVES : le même tissu varie d'un\n"
    "# fournisseur à l'autre. Vérifiez-les auprès du vôtre et gardez une marge.\n"
    "# Vous pouvez modifier, ajouter ou retirer des lignes (virgule ou point\n"
    "# décimal) ; les lignes vides et celles qui commencent par # sont ignorées.\n"
    "\n";

// Trims only spaces and tabs at both ends; "  ab \t" gives "ab", and an all-blank line gives an
// empty view.
std::string_view sans_blancs(std::string_view t) {
    const auto debut = t.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return {};
    const auto fin = t.find_last_not_of(" \t");
    return t.substr(debut, fin - debut + 1);
}

// Vrai si le texte est de l'UTF-8 bien formé (pas de séquence tronquée,
// trop longue ou de substitut).
bool utf8_valide(std::string_view t) {
    // Advances one code point at a time. Lead bytes 0x80–0xC1 (stray continuations, overlong
    // two-byte forms) and 0xF5–0xFF are rejected outright.
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        std::size_t n = 0;
        char32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c < 0xE0) {
            n = 2;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c < 0xF0) {
            n = 3;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c < 0xF5) {
            n = 4;
            point = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the line.
        if (i + n > t.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto ck = static_cast<unsigned char>(t[i + k]);
            // Each continuation byte must be 10xxxxxx; its low six bits are appended to the code
            // point.
            if ((ck & 0xC0) != 0x80) return false;
            point = (point << 6) | (ck & 0x3F);
        }
        // Rejects overlong three- and four-byte forms, values past U+10FFFF and surrogates; E0 80
        // 80 decodes to 0, below 0x800, so it fails.
        if ((n == 3 && point < 0x800) || (n == 4 && (point < 0x10000 || point > 0x10FFFF)) ||
            (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Un nombre d'une colonne entre deux bornes, ou un message.
std::string lire_colonne(std::string_view texte, double min, double max, double& valeur,
                         std::string_view quoi, std::string_view attendu) {
    // Bounds are inclusive. Returns an empty string and sets valeur on success; on failure valeur
    // is left untouched and the message quotes the column.
    const auto v = lire_nombre_strict(texte);
    if (!v || *v < min || *v > max)
        return std::string(quoi) + " " + cite(texte) + " : " + std::string(attendu) +
               " est attendu.";
    valeur = *v;
    return {};
}

}  // namespace

// Used both to create a missing file and as the result when that creation fails.
std::vector<materiau> materiaux_par_defaut() {
    // Grammages et températures usuels ; l'en-tête du fichier les dit indicatifs.
    return {
        {"Papier de soie", 18, 120},
        {"Nylon ripstop enduit", 40, 120},
        {"Polyester ripstop", 50, 130},
        {"Film de polyéthylène (ballon solaire)", 14, 70},
    };
}

std::string texte_fichier_materiaux(const std::vector<materiau>& materiaux) {
    std::string t(en_tete);
    for (const materiau& m : materiaux) {
        // Un « ; » ou une fin de ligne dans le nom casserait la ligne à la relecture.
        std::string nom = m.nom;
        for (char& c : nom)
            if (c == ';' || c == '\n' || c == '\r') c = ' ';
        t += nom + " ; " + texte_reel(m.grammage) + " ; " + texte_reel(m.temperature_max) + "\n";
    }
    return t;
}

// numero counts every physical line, blanks and comments included, so messages match the line
// numbers shown by an editor.
liste_materiaux analyser_materiaux(std::string_view texte, std::string_view nom_fichier) {
    liste_materiaux liste;
    std::vector<std::size_t> lignes_des_noms;
    std::size_t numero = 0;
    while (!texte.empty()) {
        ++numero;
        const auto fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        // With no '\n' left, the last line takes the rest of the text.
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        // Marque d'ordre des octets qu'un éditeur met parfois en tête.
        if (numero == 1 && ligne.starts_with("\xEF\xBB\xBF")) ligne.remove_prefix(3);
        ligne = sans_blancs(ligne);
        // The '#' test comes after trimming, so an indented '#' line is a comment too.
        if (ligne.empty() || ligne.front() == '#') continue;

        const std::string entete =
            std::string(nom_fichier) + ", ligne " + std::to_string(numero) + " : ";
        auto ecarter = [&](const std::string& raison) { liste.erreurs.push_back(entete + raison); };
        if (!utf8_valide(ligne)) {
            ecarter("le texte n'est pas en UTF-8 ; enregistrez le fichier en UTF-8.");
            continue;
        }
        std::vector<std::string_view> colonnes;
        // Yields one more column than there are ';'. "a;b;c;" gives four columns and is rejected
        // below.
        for (std::size_t debut = 0;;) {
            const auto p = ligne.find(';', debut);
            colonnes.push_back(sans_blancs(ligne.substr(debut, p - debut)));
            if (p == std::string_view::npos) break;
            debut = p + 1;
        }
        if (colonnes.size() != 3) {
            ecarter(
                "il faut trois valeurs séparées par « ; » : nom ; grammage (g/m²) ; "
                "température maximale (°C).");
            continue;
        }
        materiau m;
        m.nom = std::string(colonnes[0]);
        if (m.nom.empty()) {
            ecarter("le nom du matériau manque.");
            continue;
        }
        // The temperature is read only if the grammage passed, so a line reports at most one
        // error.
        std::string erreur = lire_colonne(colonnes[1], 0, grammage_maximal, m.grammage, "grammage",
                                          "un nombre de 0 à 10000 g/m²");
        if (erreur.empty())
            erreur = lire_colonne(colonnes[2], 0, temperature_limite_max, m.temperature_max,
                                  "température maximale", "un nombre de 0 à 500 °C");
        if (!erreur.empty()) {
            ecarter(erreur);
            continue;
        }
        // Le choix retenu d'une fois sur l'autre l'est par le nom : il doit être unique.
        bool double_nom = false;
        // Exact comparison of trimmed names; the first line keeps the name. lignes_des_noms runs
        // parallel to liste.materiaux and gives the line of each kept name.
        for (std::size_t i = 0; i < liste.materiaux.size() && !double_nom; ++i) {
            if (liste.materiaux[i].nom != m.nom) continue;
            ecarter("« " + m.nom + " » est déjà nommé ligne " + std::to_string(lignes_des_noms[i]) +
                    " ; cette ligne est ignorée.");
            double_nom = true;
        }
        if (double_nom) continue;
        liste.materiaux.push_back(std::move(m));
        lignes_des_noms.push_back(numero);
    }
    return liste;
}

liste_materiaux preparer_materiaux(std::string_view chemin) {
    const std::filesystem::path fichier = resoudre_chemin(chemin);
    const std::string nom = nom_pour_message(fichier);
    std::error_code ec;
    // Creation is tried only when exists() reports false without an error. If creation fails, the
    // defaults are returned with the error and nothing is read. Otherwise the file is re-read, so
    // the result is always what the file yields.
    if (!std::filesystem::exists(fichier, ec) && !ec) {
        const std::vector<materiau> defaut = materiaux_par_defaut();
        if (const resultat r = ecrire_fichier_atomique(fichier, texte_fichier_materiaux(defaut));
            !r)
            return {defaut, {r.erreur}};
    }
    std::string octets;
    if (const resultat r = lire_fichier(fichier, octets, taille_max_fichier); !r)
        return {{}, {r.erreur}};
    return analyser_materiaux(octets, nom);
}

// Linear search returning a pointer into the vector, which stays valid only while that vector is
// unchanged.
const materiau* trouver_materiau(const std::vector<materiau>& materiaux, std::string_view nom) {
    for (const materiau& m : materiaux)
        if (m.nom == nom) return &m;
    return nullptr;
}

}  // namespace nacelix
