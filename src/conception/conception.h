// Le fichier de conception NOM.nacelix, à côté de la forme NOM.nx : tout ce
// que l'utilisateur a réglé hors de la forme, en JSON, une section par sujet :
//   {"format": "nacelix", "version": 1,
//    "valeurs": {"densite_surf": 25, "nbr_fuseaux": 16, "temp_int": 80, …},
//    "verrous": {"densite_toile": true, "int": true, "ext": true, "charge_utile": false},
//    "conditions": {"altitude": 0, "materiau": null},
//    "couleurs": {"palette": [{"nom": "blanc", "rgb": "#ffffff"}, …],
//                 "coutures": [120, 240.5], "pieces": [[0, 1, …], …]},
//    "vol": {}, "gabarit": {}, "plan": {}}
// Les clés inconnues (d'une version voisine, d'un script) sont récrites
// telles quelles ; les sections vol, gabarit et plan sont réservées.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "conditions/materiaux.h"
#include "couleurs/habillage.h"
#include "profil/fichiers.h"

namespace nacelix {

inline constexpr std::string_view nom_format_conception = "nacelix";
inline constexpr int version_conception = 1;
inline constexpr std::string_view extension_conception = ".nacelix";

// Valeurs des champs saisis, comme les champs les montrent ; absente : le
// champ ne tenait pas de nombre (saisie incomplète), il garde sa valeur par défaut.
struct valeurs_conception {
    std::optional<double> densite_surf, nbr_fuseaux, temp_int, temp_ext, charge_utile;
    bool operator==(const valeurs_conception&) const = default;
};

// Vrai : verrou fermé (la grandeur est figée). Par défaut, ceux de l'ouverture.
struct verrous_conception {
    bool densite_toile = true, interieur = true, exterieur = true, charge_utile = false;
    bool operator==(const verrous_conception&) const = default;
};

struct conditions_conception {
    double altitude = 0;  // m
    std::optional<materiau> materiau_choisi;
    bool operator==(const conditions_conception&) const = default;
};

struct conception {
    valeurs_conception valeurs;
    verrous_conception verrous;
    conditions_conception conditions;
    habillage couleurs = habillage_par_defaut(12);
    // Le document lu, tel quel : ses clés inconnues (et les sections
    // réservées) sont reprises à l'écriture. Vide pour une conception neuve.
    std::string origine;
};

// NOM.nacelix à côté de NOM.nx (l'extension de la forme est remplacée).
std::filesystem::path chemin_conception(const std::filesystem::path& chemin_forme);

// Texte du fichier, UTF-8, terminé par une fin de ligne.
std::string texte_conception(const conception& c);

// Lit le texte d'un fichier (nommé `nom` dans les messages) ; en cas
// d'erreur `sortie` n'est pas touchée et le message dit ce qui ne va pas
// (ligne d'une faute de syntaxe, clé fautive, version inconnue).
resultat analyser_conception(std::string_view texte, std::string_view nom, conception& sortie);

// Lecture du fichier de conception d'une forme : rien (pas de fichier), une
// conception, ou l'erreur qui l'a fait écarter.
struct lecture_conception {
    std::optional<conception> lue;
    std::string erreur;
};
lecture_conception lire_conception(const std::filesystem::path& chemin_forme);

}  // namespace nacelix
