#include "ligne_commande/ligne_commande.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "graphisme/graphisme.h"
#include "profil/fichiers.h"
#include "rapport/rapport.h"

namespace nacelix {

const char* const texte_usage =
    "Usage : nacelix --rapport FORME.nx [options]\n"
    "        nacelix --help\n"
    "\n"
    "Ouvre la conception sur le fichier de forme FORME.nx, comme le choix d'une forme\n"
    "dans les fenêtres, applique les options puis écrit le rapport complet.\n"
    "\n"
    "Options (appliquées dans cet ordre, comme une saisie dans le champ) :\n"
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
    "Les nombres s'écrivent avec une virgule ou un point (12,5 ou 12.5).\n"
    "\n"
    "Codes de sortie : 0 terminé ; 2 mauvais usage ; 3 fichier de forme inutilisable ;\n"
    "4 message du calcul des verrous ; 5 fichier de sortie impossible à écrire.\n";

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

const std::array<const char*, 4> noms_verrous = {"densite_toile", "int", "ext", "charge_utile"};

struct demande {
    std::string forme;
    std::map<std::string, std::string> champs;
    int verrou = 0;  // 1..4, 0 sans --resoudre
    bool verdict = false;
    std::optional<std::string> sortie;
    bool aide = false;
};

bool option_champ(const std::string& nom) {
    for (const auto& [option, champ] : options_champs)
        if (nom == option) return true;
    return false;
}

// Analyse ; renvoie un message d'erreur en français, vide si tout va bien.
std::string analyser(const std::vector<std::string>& args, demande& d) {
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
        const bool avec_valeur =
            a == "--rapport" || a == "--resoudre" || a == "-o" || option_champ(a);
        if (!avec_valeur) return "option inconnue : « " + a + " »";
        if (i + 1 >= args.size()) return "valeur manquante après « " + a + " »";
        const std::string& v = args[++i];
        if (a == "--rapport") {
            d.forme = v;
        } else if (a == "-o") {
            d.sortie = v;
        } else if (a == "--resoudre") {
            d.verrou = 0;
            for (std::size_t k = 0; k < noms_verrous.size(); ++k)
                if (v == noms_verrous[k]) d.verrou = static_cast<int>(k + 1);
            if (d.verrou == 0)
                return "verrou inconnu : « " + v + " » (densite_toile, int, ext ou charge_utile)";
        } else {
            d.champs[a] = v;
        }
    }
    if (!d.aide && d.forme.empty()) return "il faut --rapport FORME.nx";
    return {};
}

}  // namespace

bool demande_ligne_commande(const std::vector<std::string>& arguments) {
    return !arguments.empty();
}

int executer_ligne_commande(const std::vector<std::string>& arguments, std::ostream& sortie,
                            std::ostream& erreurs) {
    demande d;
    if (const std::string erreur = analyser(arguments, d); !erreur.empty()) {
        erreurs << "nacelix : " << erreur << "\n\n" << texte_usage;
        return sortie_usage;
    }
    if (d.aide) {
        sortie << texte_usage;
        return sortie_ok;
    }

    graphisme g;
    bool message_recu = false;
    g.message = [&](const std::string& m) {
        erreurs << m << "\n";
        message_recu = true;
    };
    g.choix_formes_Form_Load();
    g.Form_Load();
    if (const ouverture o = g.ouvrir_fichier(d.forme); !o.ouverte) {
        erreurs << "nacelix : " << o.message << "\n";
        return sortie_forme;
    }
    for (const auto& [option, champ] : options_champs)
        if (const auto it = d.champs.find(option); it != d.champs.end())
            (g.*champ).ecrire(it->second);

    if (d.verrou != 0) {
        case_a_cocher* cases[] = {&g.verrou_densite_toile, &g.verrou_int, &g.verrou_ext,
                                  &g.verrou_charge_utile};
        for (int k = 1; k <= 4; ++k) cases[k - 1]->cocher(k != d.verrou);
        g.image_test_vol_Click();
        if (message_recu) return sortie_verrou;
    }

    if (d.verdict) {
        const std::string nom =
            std::filesystem::path(resoudre_chemin(g.image_test_vol)).stem().string();
        sortie << (nom == "oui" ? "oui" : "non") << "\n";
    }
    if (d.sortie) {
        if (const resultat r = ecrire_fichier_atomique(resoudre_chemin(*d.sortie),
                                                       octets_fichier_rapport(g.rapport()));
            !r) {
            erreurs << "nacelix : " << r.erreur << "\n";
            return sortie_ecriture;
        }
    } else if (!d.verdict) {
        sortie << g.rapport();
    }
    return sortie_ok;
}

}  // namespace nacelix
