#include "guide/guide.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace nacelix {

namespace fs = std::filesystem;

namespace {

const fs::path chemin_guide = fs::path("doc") / "nacelix" / "guide";

// Les seules entités que le guide écrit.
std::string decoder_entites(std::string s) {
    static const std::pair<const char*, const char*> entites[] = {
        {"&lt;", "<"},  {"&gt;", ">"},        {"&quot;", "\""},
        {"&#39;", "'"}, {"&nbsp;", "\u00a0"}, {"&amp;", "&"}};
    for (const auto& [code, texte] : entites) {
        for (std::size_t p = s.find(code); p != std::string::npos;
             p = s.find(code, p + std::string(texte).size()))
            s.replace(p, std::string(code).size(), texte);
    }
    return s;
}

std::optional<std::string> lire_texte(const fs::path& chemin) {
    std::error_code ec;
    if (!fs::is_regular_file(chemin, ec)) return std::nullopt;
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Le chemin d'une cible interne, s'il reste dans le dossier du guide.
std::optional<fs::path> chemin_interne(const std::string& fichier) {
    const fs::path p = fs::path(fichier).lexically_normal();
    if (p.empty() || p.is_absolute() || *p.begin() == "..") return std::nullopt;
    return p;
}

}  // namespace

std::vector<fs::path> sources_du_guide(const fs::path& executable,
                                       const lecture_variable& variable) {
    // Mêmes dossiers que les données fournies, où « nacelix » devient doc/nacelix/guide.
    std::vector<fs::path> sources;
    for (const fs::path& donnees : sources_des_donnees(executable, variable))
        sources.push_back(donnees.parent_path() / chemin_guide);
    return sources;
}

std::optional<fs::path> trouver_guide(const std::vector<fs::path>& sources) {
    for (const fs::path& s : sources) {
        std::error_code ec;
        if (fs::is_regular_file(s / page_accueil_guide, ec)) return s;
    }
    return std::nullopt;
}

std::vector<entree_sommaire> lire_sommaire(const std::string& html) {
    std::vector<entree_sommaire> entrees;
    const std::size_t debut = html.find("<ol class=\"sommaire\">");
    if (debut == std::string::npos) return entrees;
    const std::size_t fin = html.find("</ol>", debut);
    const std::string liste =
        html.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    static const std::regex entree(R"re(<li>\s*<a\s+href="([^"]*)"\s*>([^<]*)</a>)re");
    for (auto it = std::sregex_iterator(liste.begin(), liste.end(), entree);
         it != std::sregex_iterator(); ++it)
        entrees.push_back({decoder_entites((*it)[1]), decoder_entites((*it)[2])});
    return entrees;
}

std::vector<reference_html> references(const std::string& html) {
    std::vector<reference_html> refs;
    static const std::regex attribut(R"re(\b(href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribut);
         it != std::sregex_iterator(); ++it) {
        std::string nom = (*it)[1];
        std::transform(nom.begin(), nom.end(), nom.begin(), ::tolower);
        refs.push_back({decoder_entites((*it)[2]), nom == "src"});
    }
    return refs;
}

std::vector<std::string> ancres(const std::string& html) {
    std::vector<std::string> noms;
    static const std::regex attribut(R"re(\b(id|name)\s*=\s*"([^"]*)")re", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribut);
         it != std::sregex_iterator(); ++it)
        noms.push_back(decoder_entites((*it)[2]));
    return noms;
}

bool lien_externe(const std::string& cible) {
    return cible.starts_with("http://") || cible.starts_with("https://") ||
           cible.starts_with("mailto:");
}

std::vector<std::string> verifier_guide(const fs::path& dossier) {
    std::vector<std::string> defauts;
    const std::optional<std::string> index = lire_texte(dossier / page_accueil_guide);
    if (!index)
        return {"La page d'accueil « index.html » manque dans « " + dossier.string() + " »."};
    const std::vector<entree_sommaire> sommaire = lire_sommaire(*index);
    if (sommaire.empty()) defauts.push_back("Le sommaire de « index.html » est vide.");

    // Les pages dans l'ordre de lecture : l'accueil, puis celles du sommaire.
    std::vector<std::string> ordre{page_accueil_guide};
    for (const entree_sommaire& e : sommaire) ordre.push_back(e.page);

    std::vector<std::optional<std::string>> textes;
    for (const std::string& page : ordre) {
        const std::optional<fs::path> p = chemin_interne(page);
        textes.push_back(p ? lire_texte(dossier / *p) : std::nullopt);
        if (!textes.back()) defauts.push_back("La page « " + page + " » du sommaire n'existe pas.");
    }
    // Chaque page mène à la suivante, la dernière au sommaire.
    for (std::size_t i = 1; i < ordre.size(); ++i) {
        if (!textes[i]) continue;
        const std::string& suivante = i + 1 < ordre.size() ? ordre[i + 1] : ordre[0];
        const std::vector<reference_html> refs = references(*textes[i]);
        if (std::none_of(refs.begin(), refs.end(), [&](const reference_html& r) {
                return !r.image && r.cible.substr(0, r.cible.find('#')) == suivante;
            }))
            defauts.push_back("La page « " + ordre[i] + " » ne mène pas à « " + suivante + " ».");
    }

    // Chaque page du dossier : ses liens et ses images mènent quelque part.
    std::set<std::string> connues(ordre.begin(), ordre.end());
    std::vector<fs::path> pages;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dossier, ec))
        if (f.path().extension() == ".html") pages.push_back(f.path().filename());
    std::sort(pages.begin(), pages.end());
    for (const fs::path& page : pages) {
        const std::string nom = page.string();
        if (!connues.contains(nom))
            defauts.push_back("La page « " + nom + " » n'est pas dans le sommaire.");
        const std::optional<std::string> texte = lire_texte(dossier / page);
        if (!texte) continue;
        for (const reference_html& r : references(*texte)) {
            const std::string de = "« " + nom + " » : ";
            if (lien_externe(r.cible)) {
                if (r.image)
                    defauts.push_back(de + "l'image « " + r.cible + " » n'est pas dans le guide.");
                continue;
            }
            const std::size_t diese = r.cible.find('#');
            const std::string fichier = r.cible.substr(0, diese);
            if (fichier.find(':') != std::string::npos) {
                defauts.push_back(de + "le lien « " + r.cible +
                                  " » n'est ni http, ni https, ni mailto.");
                continue;
            }
            const std::optional<fs::path> p =
                fichier.empty() ? std::optional(page) : chemin_interne(fichier);
            if (!p || !fs::is_regular_file(dossier / *p, ec)) {
                defauts.push_back(de + (r.image ? "l'image « " : "le lien « ") + r.cible +
                                  " » ne mène à aucun fichier du guide.");
                continue;
            }
            if (diese == std::string::npos) continue;
            const std::string ancre = r.cible.substr(diese + 1);
            const std::optional<std::string> cible = lire_texte(dossier / *p);
            const std::vector<std::string> noms =
                cible ? ancres(*cible) : std::vector<std::string>{};
            if (std::find(noms.begin(), noms.end(), ancre) == noms.end())
                defauts.push_back(de + "l'ancre « " + r.cible + " » n'existe pas.");
        }
    }
    return defauts;
}

}  // namespace nacelix
