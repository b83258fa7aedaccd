/*
 * Runs the program without windows: the arguments are parsed into a request, then a graphisme
 * object is loaded, opened on the form file and fed the option values as if they were typed in its
 * fields. Every argument is checked before the form is opened, so a usage error never reads or
 * writes a design. The request then takes one of three paths: the full-size cutting template
 * written to a file, the cutting plan printed and optionally written, or the report with optional
 * lock solving and verdict. Each path ends with one of the exit codes of the usage text, and text
 * sent to standard output is flushed at once so that a lost write can be reported.
 */
#include "ligne_commande/ligne_commande.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <ostream>

#include "chaines/chaines.h"
#include "conditions/altitude.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"
#include "graphisme/graphisme.h"
#include "graphisme/instantane.h"
#include "plan_coupe/document.h"
#include "profil/fichiers.h"
#include "rapport/rapport.h"

namespace nacelix {

// Printed on standard output for --help, and on the error stream after every parse error.
const char* const texte_usage =
    "Usage : nacelix --rapport FORME.nx [options]\n"
    "        nacelix --gabarit FORME.nx [options des champs] [--papier A4|A3] [--couture MM]\n"
    "                [--demi] -o FICHIER.pdf|FICHIER.svg|FICHIER.dxf\n"
    "        nacelix --plan-de-coupe FORME.nx [options des champs] [--laize CM]\n"
    "                [--couture MM] [--ecart MM] [--ruban G_PAR_M] [--demi]\n"
    "                [-o PLAN.svg|PLAN.pdf]\n"
    "        nacelix --help\n"
    "\n"
    "Ouvre la conception sur le fichier de forme FORME.nx, comme le choix d'une forme\n"
    "dans les fenêtres, applique les options puis écrit le rapport complet.\n"
    "\n"
    "Options (appliquées dans cet ordre, comme une saisie dans le champ) :\n"
    "  --altitude M          altitude du site de lancement en mètres (0 à 5000) :\n"
    "                        l'air y est moins dense et porte moins\n"
    "  --hauteur M           hauteur de l'enveloppe en mètres (1 à 10)\n"
    "  --fuseaux N           nombre de fuseaux (1 à 32)\n"
    "  --densite-toile G     densité surfacique de la toile en g/m2\n"
    "  --temp-int C          température de l'air intérieur en °C\n"
    "  --temp-ext C          température de l'air extérieur en °C\n"
    "  --charge G            charge utile en grammes\n"
    "  --resoudre VERROU     n'ouvre que ce verrou (densite_toile, int, ext ou charge_utile)\n"
    "                        puis calcule sa grandeur, comme un clic sur le verdict\n"
    "  --verdict             n'écrit que « oui » ou « non » : le ballon vole-t-il ?\n"
    "  -o FICHIER            enregistre le rapport dans FICHIER (Windows-1252)\n"
    "                        au lieu de l'écrire sur la sortie standard\n"
    "\n"
    "Gabarit de coupe d'un fuseau, en vraie grandeur (--gabarit ; les options des\n"
    "champs ci-dessus s'appliquent aussi) :\n"
    "  --papier A4|A3        format des feuilles du PDF (A4 par défaut)\n"
    "  --couture MM          largeur de la couture ajoutée, en mm (0 à 100, 10 par défaut)\n"
    "  --demi                demi-fuseau, à couper sur un pli du tissu\n"
    "  -o FICHIER.pdf        PDF pavé sur des feuilles, avec une page d'assemblage\n"
    "  -o FICHIER.svg        SVG d'un seul tenant (1 unité = 1 mm)\n"
    "  -o FICHIER.dxf        DXF en mm pour traceur de découpe ou laser (calques coupe,\n"
    "                        couture, mediane, reperes, textes)\n"
    "\n"
    "Plan de coupe : les fuseaux posés sur le rouleau de tissu, la longueur à acheter\n"
    "(--plan-de-coupe ; les options des champs ci-dessus s'appliquent aussi) :\n"
    "  --laize CM            largeur du rouleau en cm (10 à 1000, 150 par défaut)\n"
    "  --couture MM          couture ajoutée autour des pièces, en mm (0 à 100, 10)\n"
    "  --ecart MM            écart entre deux pièces, en mm (0 à 100, 0 par défaut)\n"
    "  --ruban G_PAR_M       masse linéique du fil ou du ruban des coutures, en g/m\n"
    "  --demi                coupe chaque fuseau en deux demi-fuseaux, cousus au milieu\n"
    "  -o PLAN.svg           écrit aussi le plan en SVG, vraie grandeur (1 unité = 1 mm)\n"
    "  -o PLAN.pdf           écrit aussi le plan sur une page, à l'échelle\n"
    "La table écrite commence par « Longueur de tissu : X,XX m » (arrondie au\n"
    "centimètre supérieur), puis l'utilisation du tissu, les coutures et les masses.\n"
    "\n"
    "Les nombres s'écrivent avec une virgule ou un point (12,5 ou 12.5).\n"
    "\n"
    "Codes de sortie : 0 terminé ; 2 mauvais usage ; 3 fichier de forme inutilisable ;\n"
    "4 message du calcul des verrous ; 5 fichier de sortie impossible à écrire ;\n"
    "6 plan de coupe impossible : un fuseau plus large que la laize.\n";

namespace {

// Ordre d'application des champs, quel que soit l'ordre sur la ligne de commande.
const std::array<std::pair<const char*, champ_texte graphisme::*>, 6> options_champs = {{
    {"--hauteur", &graphisme::hauteur},
    {"--fuseaux", &graphisme::nbr_fuseaux},
    {"--densite-toile", &graphisme::densite_surf},
    {"--temp-int", &graphisme::temp_int},
    {"--temp-ext", &graphisme::temp_ext},
    {"--charge", &graphisme::charge_utile},
}};

// A lock's position plus one is its number for --resoudre, 1 to 4, in the same order as the check
// boxes in executer.
const std::array<const char*, 4> noms_verrous = {"densite_toile", "int", "ext", "charge_utile"};

// Everything the arguments ask for, filled by analyser and checked as a whole before the design is
// opened.
struct demande {
    // The form file given after the mode option; repeating the same mode replaces it.
    std::string forme;
    // Zero means not given: executer changes the altitude only for a non-zero value.
    double altitude = 0;
    // Raw text of each field option, keyed by option name; a repeated option keeps its last value.
    std::map<std::string, std::string> champs;
    int verrou = 0;  // 1..4, 0 sans --resoudre
    bool verdict = false;
    // Set by -o; the last -o wins.
    std::optional<std::string> sortie;
    bool aide = false;
    std::string mode = "--rapport";  // --rapport, --gabarit ou --plan-de-coupe
    // Whether a mode option was seen, so that a second, different one is refused while the default
    // --rapport is not.
    bool mode_donne = false;
    // --gabarit
    bool gabarit = false;
    format_papier papier = format_papier::a4;
    options_gabarit options;
    // --plan-de-coupe
    bool plan = false;
    plan_coupe::reglages reglages;
    // Checked against the mode only once all arguments are read, since the mode may come after
    // these options.
    std::vector<std::string> options_atelier;  // vues, à confronter au mode
};

// Les modes où va chaque option des documents d'atelier.
struct option_atelier {
    const char* nom;
    bool gabarit, plan;
};
// --demi is listed here for its modes only; it takes no value and analyser handles it before
// looking in this table.
constexpr std::array<option_atelier, 6> options_atelier = {{
    {"--papier", true, false},
    {"--couture", true, true},
    {"--demi", true, true},
    {"--laize", false, true},
    {"--ecart", false, true},
    {"--ruban", false, true},
}};

// nullptr means the argument is not a workshop option.
const option_atelier* trouver_option_atelier(const std::string& nom) {
    for (const option_atelier& o : options_atelier)
        if (nom == o.nom) return &o;
    return nullptr;
}

bool option_champ(const std::string& nom) {
    for (const auto& [option, champ] : options_champs)
        if (nom == option) return true;
    return false;
}

// ".pdf", ".svg" ou ".dxf" (casse indifférente) d'un nom de fichier de gabarit, sinon "".
std::string format_sortie(const std::string& nom) {
    std::string extension = std::filesystem::path(nom).extension().string();
    // The extension is lowered first, so "plan.PDF" gives ".pdf"; a name without an extension
    // gives "".
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".pdf" || extension == ".svg" || extension == ".dxf" ? extension : "";
}

// Un nombre, virgule ou point décimal, et rien d'autre (« 5mm » est refusé).
std::optional<double> nombre_strict(const std::string& v) {
    // v is accepted only when cleaning gives the same text as v with its points turned into
    // commas; any other change the cleaning makes, as for "5mm", yields nullopt.
    std::string attendu = v;
    std::replace(attendu.begin(), attendu.end(), '.', ',');
    const std::string propre = nettoyer_saisie(v);
    return propre == attendu ? lire_reel(propre) : std::nullopt;
}

// Options des documents d'atelier ; renvoie un message d'erreur, vide si tout va bien.
std::string analyser_atelier(const std::string& a, const std::string& v, demande& d) {
    d.options_atelier.push_back(a);
    // Pas un nombre : NaN, que toute borne refuse.
    const double x =
        a == "--papier" ? 0 : nombre_strict(v).value_or(std::numeric_limits<double>::quiet_NaN());
    // Every comparison with NaN is false, so a value that is not a number fails each range check,
    // even the open one of --ruban.
    const auto dans = [x](double min, double max) { return x >= min && x <= max; };
    if (a == "--laize") {
        if (!dans(plan_coupe::laize_minimale, plan_coupe::laize_maximale))
            return "laize invalide : " + cite(v) + " (de 10 à 1000 cm)";
        d.reglages.laize = x;
        return {};
    }
    if (a == "--ecart") {
        if (!dans(0, plan_coupe::ecart_maximal))
            return "écart invalide : " + cite(v) + " (de 0 à 100 mm)";
        d.reglages.ecart = x;
        return {};
    }
    if (a == "--ruban") {
        // The only upper bound is the largest double, so this check refuses negative values and
        // non-numbers.
        if (!dans(0, std::numeric_limits<double>::max()))
            return "masse du ruban invalide : " + cite(v) + " (un nombre positif de g/m)";
        d.reglages.ruban = x;
        return {};
    }
    if (a == "--papier") {
        if (v == "A4" || v == "a4") {
            d.papier = format_papier::a4;
        } else if (v == "A3" || v == "a3") {
            d.papier = format_papier::a3;
        } else {
            return "papier inconnu : " + cite(v) + " (A4 ou A3)";
        }
        return {};
    }
    // Only --couture reaches this point: --demi never comes here and the other options returned
    // above. The one margin feeds both the template and the cutting plan.
    if (!dans(0, couture_maximale)) return "couture invalide : " + cite(v) + " (de 0 à 100 mm)";
    d.options.couture = x;
    d.reglages.couture = x;
    return {};
}

// --rapport, --gabarit ou --plan-de-coupe : un seul mode par commande.
std::string choisir_mode(const std::string& a, const std::string& v, demande& d) {
    // The same mode given twice is allowed and its second form file wins; "--gabarit a.nx
    // --plan-de-coupe b.nx" is refused.
    if (d.mode_donne && d.mode != a) return d.mode + " et " + a + " s'excluent";
    d.mode_donne = true;
    d.mode = a;
    d.gabarit = a == "--gabarit";
    d.plan = a == "--plan-de-coupe";
    d.forme = v;
    return {};
}

// Une option d'atelier hors de son mode ; vide si toutes y vont.
std::string options_hors_mode(const demande& d) {
    for (const std::string& nom : d.options_atelier) {
        // Dereferenced without a test: every stored name was matched in the table by analyser or
        // is "--demi", which the table holds.
        const option_atelier& o = *trouver_option_atelier(nom);
        // In --rapport mode both flags are false, so any workshop option is refused there.
        if ((d.gabarit && o.gabarit) || (d.plan && o.plan)) continue;
        const std::string modes = o.gabarit && o.plan ? "--gabarit ou --plan-de-coupe"
                                  : o.gabarit         ? "--gabarit"
                                                      : "--plan-de-coupe";
        return "« " + nom + " » ne va qu'avec " + modes;
    }
    return {};
}

// Analyse ; renvoie un message d'erreur en français, vide si tout va bien.
std::string analyser(const std::vector<std::string>& args, demande& d) {
    // A value option takes the next argument whatever it looks like: "-o --verdict" writes to a
    // file named "--verdict".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            d.aide = true;
            continue;
        }
        if (a == "--verdict") {
            d.verdict = true;
            continue;
        }
        // Tested before the table, which also lists --demi, because the table branch would demand
        // a value after it.
        if (a == "--demi") {
            d.options.demi_fuseau = true;
            d.reglages.demi_fuseaux = true;
            d.options_atelier.push_back(a);
            continue;
        }
        if (trouver_option_atelier(a)) {
            if (i + 1 >= args.size()) return "valeur manquante après « " + a + " »";
            if (const std::string e = analyser_atelier(a, args[++i], d); !e.empty()) return e;
            continue;
        }
        if (a == "--rapport" || a == "--gabarit" || a == "--plan-de-coupe") {
            if (i + 1 >= args.size()) return "valeur manquante après « " + a + " »";
            if (const std::string e = choisir_mode(a, args[++i], d); !e.empty()) return e;
            continue;
        }
        const bool avec_valeur =
            a == "--resoudre" || a == "-o" || a == "--altitude" || option_champ(a);
        if (!avec_valeur) return "option inconnue : " + cite(a);
        if (i + 1 >= args.size()) return "valeur manquante après « " + a + " »";
        const std::string& v = args[++i];
        if (a == "-o") {
            d.sortie = v;
        } else if (a == "--altitude") {
            const auto m = lire_altitude(v);
            if (!m) return "altitude invalide : " + cite(v) + " (un nombre de 0 à 5000 m)";
            d.altitude = *m;
        } else if (a == "--resoudre") {
            // Reset first, so that a repeated --resoudre with an unknown name is still refused.
            d.verrou = 0;
            for (std::size_t k = 0; k < noms_verrous.size(); ++k)
                if (v == noms_verrous[k]) d.verrou = static_cast<int>(k + 1);
            if (d.verrou == 0)
                return "verrou inconnu : " + cite(v) + " (densite_toile, int, ext ou charge_utile)";
        } else {
            d.champs[a] = v;
        }
    }
    // Combinations are checked after the loop, since the mode may come after the options it
    // constrains.
    if (d.gabarit) {
        if (d.verdict || d.verrou != 0) return "--verdict et --resoudre ne vont pas avec --gabarit";
        // The template has no default output: -o is required, with a .pdf, .svg or .dxf name.
        if (!d.sortie) return "il faut -o FICHIER.pdf, .svg ou .dxf avec --gabarit";
        if (format_sortie(*d.sortie).empty())
            return "le gabarit s'écrit en .pdf, en .svg ou en .dxf : " + cite(*d.sortie);
    } else if (d.plan) {
        if (d.verdict || d.verrou != 0)
            return "--verdict et --resoudre ne vont pas avec --plan-de-coupe";
        // The plan's file is optional, since its table is printed anyway; when given it must be
        // .svg or .pdf.
        if (d.sortie && (format_sortie(*d.sortie).empty() || format_sortie(*d.sortie) == ".dxf"))
            return "le plan de coupe s'écrit en .svg ou en .pdf : " + cite(*d.sortie);
    }
    if (const std::string e = options_hors_mode(d); !e.empty()) return e;
    // --help alone needs no form file; any other command does.
    if (!d.aide && d.forme.empty()) return "il faut --rapport FORME.nx";
    return {};
}

// Écrit le gabarit de la conception ouverte dans le fichier demandé.
int produire_gabarit(const graphisme& g, const demande& d, const ecrivains_gabarit& ecrivains,
                     std::ostream& erreurs) {
    const std::string format = format_sortie(*d.sortie);
    // The DXF writer is an optional callable; when it is absent, .dxf is refused with the usage
    // code before any work.
    if (format == ".dxf" && !ecrivains.dxf) {
        erreurs << "nacelix : ce programme ne sait pas écrire de DXF ; demandez un fichier .svg.\n";
        return sortie_usage;
    }
    // Le nom du fichier de forme entre dans les textes du gabarit : en UTF-8 valide.
    const fuseau_a_couper fuseau =
        fuseau_de(instantane(g), texte_utf8_valide(nom_pour_message(resoudre_chemin(d.forme))),
                  date_du_jour());
    // The spindle comes from a snapshot of the opened design, dated today; one that
    // verifier_fuseau refuses ends with the usage code.
    if (const resultat v = verifier_fuseau(fuseau); !v) {
        erreurs << "nacelix : " << v.erreur << "\n";
        return sortie_usage;
    }
    const gabarit gab = construire_gabarit(fuseau, d.options);
    const std::filesystem::path chemin = resoudre_chemin(*d.sortie);
    resultat r;
    if (format == ".svg") {
        r = ecrire_fichier_atomique(chemin, svg_gabarit(gab));
    } else if (format == ".dxf") {
        r = ecrivains.dxf(gab, chemin);
    } else if (const plan_pavage plan = planifier_pavage(gab, d.papier); plan.feuilles.empty()) {
        r.erreur = message_trop_de_feuilles;
    } else {
        r = ecrire_gabarit_pdf(gab, plan, chemin);
    }
    if (!r) {
        erreurs << "nacelix : " << r.erreur << "\n";
        return sortie_ecriture;
    }
    return sortie_ok;
}

// Écrit sur la sortie standard et la vide aussitôt : la cause d'un échec
// (errno de l'écriture refusée) est gardée pour le message.
void publier(std::ostream& sortie, std::string_view texte, int& cause) {
    // errno is cleared first, so the value read after a failed write belongs to this write.
    errno = 0;
    sortie << texte << std::flush;
    // Only the first non-zero cause is kept across calls.
    if (!sortie && cause == 0) cause = errno;
}

// Le plan de coupe de la conception ouverte : ses chiffres sur la sortie
// standard, et le plan dans le fichier demandé.
int produire_plan(const graphisme& g, const demande& d, std::ostream& sortie, std::ostream& erreurs,
                  int& cause) {
    const fuseau_a_couper fuseau =
        fuseau_de(instantane(g), texte_utf8_valide(nom_pour_message(resoudre_chemin(d.forme))),
                  date_du_jour());
    // Settings the plan cannot use end with the usage code before any layout is made.
    if (const std::string e = plan_coupe::verifier_plan(fuseau, d.reglages); !e.empty()) {
        erreurs << "nacelix : " << e << "\n";
        return sortie_usage;
    }
    const plan_coupe::document doc = plan_coupe::construire_document(fuseau, d.reglages);
    // A spindle wider than the bolt ends with code 6; the hint about --demi is added only when the
    // computed half-spindle layout was laid.
    if (!doc.pose()) {
        erreurs << "nacelix : " << doc.calcul.message
                << (doc.calcul.demi_fuseaux && doc.calcul.demi_fuseaux->pose
                        ? " Avec --demi, le plan pose des demi-fuseaux."
                        : "")
                << "\n";
        return sortie_trop_large;
    }
    std::string table;
    // The table goes out before the file is written, so a failed file write still leaves the
    // figures on standard output.
    for (const std::string& ligne : plan_coupe::lignes_plan(doc)) table += ligne + "\n";
    publier(sortie, table, cause);
    if (!d.sortie) return sortie_ok;
    const std::filesystem::path chemin = resoudre_chemin(*d.sortie);
    // analyser let only .svg and .pdf through here, so anything not .svg is written as PDF.
    const resultat r = format_sortie(*d.sortie) == ".svg"
                           ? ecrire_fichier_atomique(chemin, plan_coupe::svg_plan(doc))
                           : plan_coupe::ecrire_plan_pdf(doc, chemin);
    if (!r) {
        erreurs << "nacelix : " << r.erreur << "\n";
        return sortie_ecriture;
    }
    return sortie_ok;
}

// Écrit la valeur d'une option dans son champ comme une saisie. Un champ resté
// vide arrête tout (code 2) ; un texte que le champ a nettoyé, borné ou
// arrondi est signalé d'une ligne. Renvoie 0 pour continuer.
int appliquer_champ(champ_texte& champ, const char* option, const std::string& tape,
                    std::ostream& erreurs) {
    // Writing runs the field's handler as typing would, so obtenu is what cleaning and clamping
    // left: for --fuseaux 40 the handler writes "32".
    champ.ecrire(tape);
    const std::string& obtenu = champ.texte();
    // A field left empty by its handler counts as not a number and stops the command with the
    // usage code.
    if (obtenu.empty()) {
        erreurs << "nacelix : la valeur de " << option << ", " << cite(tape)
                << ", n'est pas un nombre.\n";
        return sortie_usage;
    }
    // Le point vaut la virgule, et une même valeur autrement écrite (« 2.50 »
    // montré « 2,5 ») n'est pas une correction.
    std::string virgules = tape;
    std::replace(virgules.begin(), virgules.end(), '.', ',');
    const std::string propre = nettoyer_saisie(tape);
    // The warning comes when cleaning changed more than points into commas, or when the field's
    // value differs from the typed one: "--densite-toile -5" warns because the handler writes "0".
    if (propre != virgules || lire_reel(propre) != lire_reel(obtenu))
        erreurs << "nacelix : attention : " << option << " " << cite(tape) << " devient "
                << cite(obtenu) << ".\n";
    // Zero lets the caller go on; any other value is the exit code.
    return 0;
}

int executer(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs,
             const ecrivains_gabarit& ecrivains, int& cause) {
    demande d;
    // A parse error prints the message, a blank line and the usage text on the error stream,
    // before anything is opened.
    if (const std::string erreur = analyser(arguments, d); !erreur.empty()) {
        erreurs << "nacelix : " << erreur << "\n\n" << texte_usage;
        return sortie_usage;
    }
    // Help is printed even when a form file is also given, and nothing is opened.
    if (d.aide) {
        publier(sortie, texte_usage, cause);
        return sortie_ok;
    }

    graphisme g;
    // Set by any message from the design and tested only after solving a lock, where it makes the
    // exit code 4.
    bool message_recu = false;
    g.message = [&](const std::string& m) {
        erreurs << m << "\n";
        message_recu = true;
    };
    // Un avertissement (forme incomplète, valeur calculée bornée par son champ)
    // n'arrête rien.
    g.avertissement = [&](const std::string& m) {
        erreurs << "nacelix : attention : " << m << "\n";
    };
    g.choix_formes_Form_Load();
    g.Form_Load();
    // The form is loaded in these two steps, then opened; a file that fails to open ends with exit
    // code 3.
    if (const ouverture o = g.ouvrir_fichier(d.forme); !o.ouverte) {
        erreurs << "nacelix : " << o.message << "\n";
        return sortie_forme;
    }
    // L'altitude d'abord : les températures données ensuite en tiennent compte.
    if (d.altitude != 0) g.changer_altitude(d.altitude);
    // Fields follow the table order, not the command line: "--charge 50 --hauteur 3" sets the
    // height first.
    for (const auto& [option, champ] : options_champs) {
        const auto it = d.champs.find(option);
        if (it == d.champs.end()) continue;
        if (const int code = appliquer_champ(g.*champ, option, it->second, erreurs)) return code;
    }

    if (d.gabarit) return produire_gabarit(g, d, ecrivains, erreurs);
    if (d.plan) return produire_plan(g, d, sortie, erreurs, cause);

    if (d.verrou != 0) {
        case_a_cocher* cases[] = {&g.verrou_densite_toile, &g.verrou_int, &g.verrou_ext,
                                  &g.verrou_charge_utile};
        // Every box is checked except the lock to solve, k running 1 to 4 in the order of
        // noms_verrous; the verdict image is then clicked to solve it.
        for (int k = 1; k <= 4; ++k) cases[k - 1]->cocher(k != d.verrou);
        g.image_test_vol_Click();
        if (message_recu) return sortie_verrou;
    }

    if (d.verdict) {
        // The verdict is read from the file name of the test image: the stem "oui" prints oui, any
        // other prints non.
        const std::string nom =
            std::filesystem::path(resoudre_chemin(g.image_test_vol)).stem().string();
        publier(sortie, nom == "oui" ? "oui\n" : "non\n", cause);
    }
    // With -o the report goes to the file as the bytes of octets_fichier_rapport, and an asked
    // verdict still goes to standard output.
    if (d.sortie) {
        if (const resultat r = ecrire_fichier_atomique(resoudre_chemin(*d.sortie),
                                                       octets_fichier_rapport(g.rapport()));
            !r) {
            erreurs << "nacelix : " << r.erreur << "\n";
            return sortie_ecriture;
        }
    } else if (!d.verdict) {
        // Without -o and without --verdict the report is printed.
        publier(sortie, g.rapport(), cause);
    }
    return sortie_ok;
}

}  // namespace

// Any argument at all, even an unknown one, selects the command line; the parser then reports what
// it cannot use.
bool demande_ligne_commande(const std::vector<std::string>& arguments) {
    return !arguments.empty();
}

int executer_ligne_commande(const std::vector<std::string>& arguments, std::ostream& sortie,
                            std::ostream& erreurs, const ecrivains_gabarit& ecrivains) {
    int cause = 0;
    // cause gathers the errno of the first failed write to standard output during the whole run.
    const int code = executer(arguments, sortie, erreurs, ecrivains, cause);
    // Une sortie perdue (disque plein, sortie fermée) n'est pas un succès.
    if (!sortie) {
        erreurs << "nacelix : impossible d'écrire sur la sortie standard"
                << (cause != 0 ? " : " + raison_systeme(cause) : std::string()) << ".\n";
        // A lost write turns success into the write-failure code but keeps any earlier failure
        // code.
        return code == sortie_ok ? sortie_ecriture : code;
    }
    return code;
}

}  // namespace nacelix
