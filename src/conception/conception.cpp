// Lecture et écriture du fichier de conception (nlohmann-json).
#include "conception/conception.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "chaines/chaines.h"

namespace nacelix {
namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t taille_max_conception = 4 * 1024 * 1024;

// Une faute dans le document : le chemin de la clé et ce qui ne va pas.
struct faute {
    std::string texte;
};

[[noreturn]] void fauter(const std::string& cle, const std::string& quoi) {
    throw faute{cle + " : " + quoi};
}

// Nombre écrit sans « .0 » quand il est entier : 120 et non 120.0.
json nombre(double x) {
    // The equality holds only for finite whole numbers, and the bound keeps the int64 cast in
    // range. For example 120.0 is written as 120, while 240.5, 1e20, infinity and NaN stay
    // doubles.
    if (std::trunc(x) == x && std::abs(x) < 1e15) return static_cast<std::int64_t>(x);
    return x;
}

// Gives a pointer into `objet`, usable while that JSON lives, or nullptr when the key is missing.
// Callers test the pointer instead of catching `at()` errors.
const json* cle(const json& objet, const char* nom) {
    const auto it = objet.find(nom);
    return it == objet.end() ? nullptr : &*it;
}

// A missing section reads as the shared static empty object, so each reader falls back to its
// defaults. The static gives the returned reference a lifetime beyond the call. A section that is
// present but not an object throws a `faute` naming `chemin`.
const json& objet_de(const json& parent, const char* nom, const std::string& chemin) {
    static const json vide = json::object();
    const json* v = cle(parent, nom);
    if (!v) return vide;
    if (!v->is_object()) fauter(chemin, "un objet { … } est attendu");
    return *v;
}

// Integer JSON values pass `is_number` and are converted to double by `get`.
double lire_nombre(const json& v, const std::string& chemin) {
    if (!v.is_number()) fauter(chemin, "un nombre est attendu");
    const double x = v.get<double>();
    if (!std::isfinite(x)) fauter(chemin, "un nombre fini est attendu");
    return x;
}

// A missing key yields `defaut`. The fault path joins section and key, for example "verrous.int".
bool lire_booleen(const json& objet, const char* nom, bool defaut, const std::string& chemin) {
    const json* v = cle(objet, nom);
    if (!v) return defaut;
    if (!v->is_boolean()) fauter(chemin + "." + nom, "true ou false est attendu");
    return v->get<bool>();
}

std::string lire_texte(const json& v, const std::string& chemin) {
    if (!v.is_string()) fauter(chemin, "un texte entre guillemets est attendu");
    return v.get<std::string>();
}

// Section "valeurs" : un nombre ou null par champ saisi.
valeurs_conception lire_valeurs(const json& s) {
    // A field that is missing or null keeps an empty optional. Listing the same keys in the same
    // order as `ecrire_valeurs` keeps reading and writing symmetric.
    valeurs_conception v;
    const std::pair<const char*, std::optional<double>*> champs[] = {
        {"densite_surf", &v.densite_surf},
        {"nbr_fuseaux", &v.nbr_fuseaux},
        {"temp_int", &v.temp_int},
        {"temp_ext", &v.temp_ext},
        {"charge_utile", &v.charge_utile}};
    for (const auto& [nom, valeur] : champs) {
        const json* x = cle(s, nom);
        if (x && !x->is_null()) *valeur = lire_nombre(*x, std::string("valeurs.") + nom);
    }
    return v;
}

void ecrire_valeurs(json& s, const valeurs_conception& v) {
    const std::pair<const char*, const std::optional<double>*> champs[] = {
        {"densite_surf", &v.densite_surf},
        {"nbr_fuseaux", &v.nbr_fuseaux},
        {"temp_int", &v.temp_int},
        {"temp_ext", &v.temp_ext},
        {"charge_utile", &v.charge_utile}};
    // An empty optional is written as null, so an incomplete entry survives a round trip. A
    // present value goes through `nombre`, so 16.0 is written as 16.
    for (const auto& [nom, valeur] : champs) s[nom] = *valeur ? nombre(**valeur) : json(nullptr);
}

verrous_conception lire_verrous(const json& s) {
    verrous_conception v;
    // The JSON keys "int" and "ext" map to `interieur` and `exterieur`. A missing key keeps the
    // default from `verrous_conception`.
    v.densite_toile = lire_booleen(s, "densite_toile", v.densite_toile, "verrous");
    v.interieur = lire_booleen(s, "int", v.interieur, "verrous");
    v.exterieur = lire_booleen(s, "ext", v.exterieur, "verrous");
    v.charge_utile = lire_booleen(s, "charge_utile", v.charge_utile, "verrous");
    return v;
}

void ecrire_verrous(json& s, const verrous_conception& v) {
    s["densite_toile"] = v.densite_toile;
    s["int"] = v.interieur;
    s["ext"] = v.exterieur;
    s["charge_utile"] = v.charge_utile;
}

conditions_conception lire_conditions(const json& s) {
    conditions_conception c;
    // A missing altitude stays 0. A present one must be a finite number from 0 to 5000 inclusive:
    // 5000 passes and 5000.1 throws.
    if (const json* a = cle(s, "altitude")) {
        c.altitude = lire_nombre(*a, "conditions.altitude");
        if (c.altitude < 0 || c.altitude > 5000) fauter("conditions.altitude", "de 0 à 5000 m");
    }
    // An absent or null materiau leaves `materiau_choisi` empty. "nom" is required, while grammage
    // and temperature_max keep the `materiau` defaults when absent.
    if (const json* m = cle(s, "materiau"); m && !m->is_null()) {
        if (!m->is_object()) fauter("conditions.materiau", "un objet { … } ou null est attendu");
        materiau mat;
        const json* nom = cle(*m, "nom");
        if (!nom) fauter("conditions.materiau", "le nom manque");
        mat.nom = lire_texte(*nom, "conditions.materiau.nom");
        if (const json* g = cle(*m, "grammage"))
            mat.grammage = lire_nombre(*g, "conditions.materiau.grammage");
        if (const json* t = cle(*m, "temperature_max"))
            mat.temperature_max = lire_nombre(*t, "conditions.materiau.temperature_max");
        c.materiau_choisi = std::move(mat);
    }
    return c;
}

void ecrire_conditions(json& s, const conditions_conception& c) {
    s["altitude"] = nombre(c.altitude);
    if (!c.materiau_choisi) {
        s["materiau"] = nullptr;
        return;
    }
    // The existing object from `origine` is reused, so unknown keys inside materiau are kept. It
    // is replaced by an empty object only if it held something else.
    json& m = s["materiau"];
    if (!m.is_object()) m = json::object();
    m["nom"] = c.materiau_choisi->nom;
    m["grammage"] = nombre(c.materiau_choisi->grammage);
    m["temperature_max"] = nombre(c.materiau_choisi->temperature_max);
}

// Section "couleurs" : palette, coutures, pièces (voir couleurs/habillage.h).
habillage lire_couleurs(const json& s) {
    // A key missing from the section keeps what `habillage_par_defaut(1)` gave, except pieces,
    // which start empty.
    habillage h = habillage_par_defaut(1);
    h.pieces.clear();
    if (const json* p = cle(s, "palette")) {
        if (!p->is_array()) fauter("couleurs.palette", "une liste [ … ] est attendue");
        // An empty list or one longer than `couleurs_max` is rejected before any entry is read.
        if (p->empty() || p->size() > couleurs_max)
            fauter("couleurs.palette", "de 1 à " + std::to_string(couleurs_max) + " couleurs");
        h.palette.clear();
        for (std::size_t i = 0; i < p->size(); ++i) {
            const std::string chemin = "couleurs.palette[" + std::to_string(i) + "]";
            const json& c = (*p)[i];
            if (!c.is_object()) fauter(chemin, "un objet {\"nom\": …, \"rgb\": …} est attendu");
            const json* nom = cle(c, "nom");
            const json* rgb = cle(c, "rgb");
            if (!nom || !rgb) fauter(chemin, "\"nom\" et \"rgb\" sont attendus");
            couleur_nommee cn;
            cn.nom = lire_texte(*nom, chemin + ".nom");
            if (cn.nom.empty()) fauter(chemin + ".nom", "le nom est vide");
            const auto v = lire_rgb(lire_texte(*rgb, chemin + ".rgb"));
            if (!v) fauter(chemin + ".rgb", "une couleur « #rrggbb » est attendue");
            cn.rgb = *v;
            h.palette.push_back(std::move(cn));
        }
    }
    if (const json* c = cle(s, "coutures")) {
        if (!c->is_array()) fauter("couleurs.coutures", "une liste [ … ] est attendue");
        if (c->size() > coutures_max)
            fauter("couleurs.coutures", "au plus " + std::to_string(coutures_max) + " coutures");
        // Starting from 0 means the first seam must lie at least `ecart_min_couture` above the
        // bottom edge. Each later seam must lie at least that far above the previous one, and the
        // 1e-6 tolerance absorbs rounding. A list that decreases fails at the first drop.
        double precedente = 0;
        for (std::size_t i = 0; i < c->size(); ++i) {
            const std::string chemin = "couleurs.coutures[" + std::to_string(i) + "]";
            const double x = lire_nombre((*c)[i], chemin);
            if (x - precedente < ecart_min_couture - 1e-6)
                fauter(chemin, i == 0 ? "à moins de 1 cm du bord bas du fuseau"
                                      : "croissantes, à 1 cm au moins l'une de l'autre");
            h.coutures.push_back(x);
            precedente = x;
        }
    }
    if (const json* p = cle(s, "pieces")) {
        if (!p->is_array()) fauter("couleurs.pieces", "une liste de rangées [[…], …] est attendue");
        for (std::size_t j = 0; j < p->size(); ++j) {
            const std::string rangee = "couleurs.pieces[" + std::to_string(j) + "]";
            const json& r = (*p)[j];
            // Indices are checked against the palette built just above, so the palette must be
            // read before the pieces. When "palette" is absent, the default palette's size is the
            // limit.
            if (!r.is_array() || r.empty())
                fauter(rangee, "une rangée [ … ] non vide est attendue");
            std::vector<int> indices;
            for (std::size_t i = 0; i < r.size(); ++i) {
                const std::string chemin = rangee + "[" + std::to_string(i) + "]";
                // `is_number_integer` rejects 1.0. The range check runs before the narrowing to
                // int, so a large value cannot wrap into a valid index.
                if (!r[i].is_number_integer())
                    fauter(chemin, "un indice de la palette est attendu");
                const auto k = r[i].get<std::int64_t>();
                if (k < 0 || k >= static_cast<std::int64_t>(h.palette.size()))
                    fauter(chemin, "indice " + std::to_string(k) + " hors de la palette (" +
                                       std::to_string(h.palette.size()) + " couleurs)");
                indices.push_back(static_cast<int>(k));
            }
            h.pieces.push_back(std::move(indices));
        }
    }
    return h;
}

void ecrire_couleurs(json& s, const habillage& h) {
    // The palette is rebuilt entirely from `h`, replacing whatever `origine` held. `texte_rgb`
    // gives the text form that `lire_couleurs` passes back to `lire_rgb`.
    json palette = json::array();
    for (const couleur_nommee& c : h.palette)
        palette.push_back(json{{"nom", c.nom}, {"rgb", texte_rgb(c.rgb)}});
    s["palette"] = std::move(palette);
    json coutures = json::array();
    for (const double c : h.coutures) coutures.push_back(nombre(c));
    s["coutures"] = std::move(coutures);
    // nlohmann converts the nested int vectors into nested JSON arrays.
    s["pieces"] = h.pieces;
}

// Les sections réservées (simulation du vol, gabarit, plan de coupe) : un
// objet, gardé tel quel. Un champ typé s'ajoute ici, lu et écrit comme ceux
// des sections ci-dessus.
constexpr const char* sections_reservees[] = {"vol", "gabarit", "plan"};

// Le document écrit lisiblement : un objet par niveau d'indentation, une
// liste de nombres sur une ligne (une rangée de pièces par ligne).
void ecrire_json(const json& j, std::string& sortie, int niveau) {
    const auto indentation = [&](int n) { sortie.append(static_cast<std::size_t>(2 * n), ' '); };
    const auto simple = [](const json& e) { return !e.is_object() && !e.is_array(); };
    // The replace handler writes invalid UTF-8 in strings as U+FFFD instead of throwing. Passing
    // false for ASCII escaping keeps accented text as it is.
    const auto dump = [](const json& e) {
        return e.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    };
    // Only a non-empty object holding at least one object or array spreads over several lines,
    // recursing one level deeper. The document itself always spreads, while "valeurs" and
    // "verrous" hold only scalars and go to the one-line branch below.
    if (j.is_object() && !j.empty() && !std::all_of(j.begin(), j.end(), simple)) {
        sortie += "{\n";
        bool premier = true;
        for (const auto& [k, v] : j.items()) {
            if (!premier) sortie += ",\n";
            premier = false;
            indentation(niveau + 1);
            sortie += dump(json(k)) + ": ";
            ecrire_json(v, sortie, niveau + 1);
        }
        sortie += "\n";
        indentation(niveau);
        sortie += "}";
    } else if (j.is_array() && !j.empty() && !std::all_of(j.begin(), j.end(), simple)) {
        sortie += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i) sortie += ",\n";
            indentation(niveau + 1);
            ecrire_json(j[i], sortie, niveau + 1);
        }
        sortie += "\n";
        indentation(niveau);
        sortie += "]";
    } else if (j.is_array()) {
        sortie += "[";
        for (std::size_t i = 0; i < j.size(); ++i) sortie += (i ? ", " : "") + dump(j[i]);
        sortie += "]";
    } else if (j.is_object()) {
        // Un objet de valeurs simples sur une ligne : {"nom": "rouge", "rgb": "#c8102e"}.
        sortie += "{";
        // An empty object also lands in this branch and is written as "{}", as the reserved
        // sections are.
        bool premier = true;
        for (const auto& [k, v] : j.items()) {
            sortie += (premier ? "" : ", ") + dump(json(k)) + ": " + dump(v);
            premier = false;
        }
        sortie += "}";
    } else {
        sortie += dump(j);
    }
}

// Ligne (comptée depuis 1) de l'octet `position` du texte.
std::size_t ligne_de(std::string_view texte, std::size_t position) {
    // The clamp keeps the iterator inside the text. Counting the '\n' before `position` and adding
    // 1 gives the line number, so an offset on the first line gives 1.
    position = std::min(position, texte.size());
    return 1 + static_cast<std::size_t>(std::count(
                   texte.begin(), texte.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

}  // namespace

// "aile.nx" becomes "aile.nacelix". A path without an extension gets ".nacelix" appended.
std::filesystem::path chemin_conception(const std::filesystem::path& chemin_forme) {
    std::filesystem::path p = chemin_forme;
    p.replace_extension(extension_conception);
    return p;
}

std::string texte_conception(const conception& c) {
    json doc = json::object();
    if (!c.origine.empty()) {
        // Parsing without exceptions returns a non-object on bad text, which is then ignored. The
        // document then starts from an empty object, and only a readable `origine` passes its
        // unknown keys through.
        json lu = json::parse(c.origine, nullptr, false);
        if (lu.is_object()) doc = std::move(lu);
    }
    // Format and version are always overwritten, so the file is written as the current version
    // whatever `origine` said.
    doc["format"] = nom_format_conception;
    doc["version"] = version_conception;
    // The lambda turns a missing or non-object key into {} so each writer gets an object. An
    // existing object is kept, along with its unknown keys.
    const auto section = [&doc](const char* nom) -> json& {
        json& s = doc[nom];
        if (!s.is_object()) s = json::object();
        return s;
    };
    ecrire_valeurs(section("valeurs"), c.valeurs);
    ecrire_verrous(section("verrous"), c.verrous);
    ecrire_conditions(section("conditions"), c.conditions);
    ecrire_couleurs(section("couleurs"), c.couleurs);
    // Reserved sections are only made to exist; any content from `origine` is left untouched.
    for (const char* nom : sections_reservees) section(nom);
    std::string texte;
    ecrire_json(doc, texte, 0);
    return texte + "\n";
}

resultat analyser_conception(std::string_view texte, std::string_view nom, conception& sortie) {
    const std::string entete = "Le fichier de conception « " + std::string(nom) + " » ";
    json doc;
    try {
        doc = json::parse(texte);
    } catch (const json::parse_error& e) {
        // The parse error's byte offset, minus one, becomes a line number through `ligne_de`.
        return {entete + "est illisible (ligne " + std::to_string(ligne_de(texte, e.byte - 1)) +
                ") : ce n'est pas du JSON valide."};
    } catch (const json::exception&) {
        // Un nombre hors des réels (1e400) : nlohmann le dit hors limites, sans position.
        return {entete + "est illisible : un nombre y dépasse les limites des réels."};
    }
    // The checks run in order: the document is an object, "format" is the exact string, "version"
    // is an integer, and that integer equals the current one. Each failure returns its own message
    // and leaves `sortie` untouched.
    if (!doc.is_object()) return {entete + "ne contient pas un objet { … }."};
    const json* format = cle(doc, "format");
    if (!format || !format->is_string() || format->get<std::string>() != nom_format_conception)
        return {entete + "n'est pas au format « nacelix » (clé \"format\")."};
    const json* version = cle(doc, "version");
    if (!version || !version->is_number_integer())
        return {entete + "ne dit pas sa version (clé \"version\")."};
    // Versions are compared exactly, so 2 is refused here. The value 1.0 was already refused above
    // for not being an integer.
    if (version->get<std::int64_t>() != version_conception)
        return {entete + "est de la version " + citation(version->dump()) +
                ", que ce Nacelix ne sait pas lire (version " + std::to_string(version_conception) +
                ")."};
    // The sections are read into a local, so `sortie` changes only when every section has been
    // read without fault.
    conception c;
    try {
        c.valeurs = lire_valeurs(objet_de(doc, "valeurs", "valeurs"));
        c.verrous = lire_verrous(objet_de(doc, "verrous", "verrous"));
        c.conditions = lire_conditions(objet_de(doc, "conditions", "conditions"));
        c.couleurs = lire_couleurs(objet_de(doc, "couleurs", "couleurs"));
        // Reserved sections are only checked to be objects when present; their content is not
        // read.
        for (const char* reservee : sections_reservees) objet_de(doc, reservee, reservee);
    } catch (const faute& f) {
        // `citation` escapes control characters in the key path before it is put into the message.
        return {entete + "a une valeur fautive : " + citation(f.texte) + "."};
    }
    // The raw text is kept so that `texte_conception` can write unknown keys and reserved sections
    // back.
    c.origine = std::string(texte);
    sortie = std::move(c);
    return {};
}

lecture_conception lire_conception(const std::filesystem::path& chemin_forme) {
    lecture_conception l;
    const std::filesystem::path chemin = chemin_conception(chemin_forme);
    std::error_code ec;
    // `symlink_status` with an error code never throws. A missing file returns a lecture with
    // neither `lue` nor `erreur`, which means there is no conception. A dangling link does not
    // count as missing, so it reaches `lire_fichier`, which reports the failure.
    if (!std::filesystem::exists(std::filesystem::symlink_status(chemin, ec))) return l;
    std::string octets;
    // A failure to read the file, including one past the size limit, copies the message into
    // `erreur`.
    if (resultat r = lire_fichier(chemin, octets, taille_max_conception); !r) {
        l.erreur = r.erreur;
        return l;
    }
    conception c;
    // Parse errors name the file through `nom_pour_message`, and `c` reaches `lue` only when
    // parsing succeeds.
    if (resultat r = analyser_conception(octets, nom_pour_message(chemin), c); !r) {
        l.erreur = r.erreur;
        return l;
    }
    l.lue = std::move(c);
    return l;
}

}  // namespace nacelix
