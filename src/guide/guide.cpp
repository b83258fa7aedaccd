/*
 * Reads and checks the user guide, a folder of plain HTML pages, with a small hand-written scanner
 * instead of an HTML parser. The candidate folders are derived from the data sources, and
 * trouver_guide keeps the first one that holds index.html. lire_sommaire takes the reading order
 * from the summary list of index.html, while one attribute scanner feeds both references and
 * ancres. verifier_guide ties these together: it reads the pages in summary order, checks that
 * each leads to the next, then walks every .html file of the folder and resolves each link, image
 * and anchor against the files there.
 */
#include "guide/guide.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace nacelix {

namespace fs = std::filesystem;

namespace {

const fs::path chemin_guide = fs::path("doc") / "nacelix" / "guide";

// Les seules entités que le guide écrit.
std::string decoder_entites(std::string s) {
    // The entities are replaced in this order, with &amp; last: "&amp;lt;" passes the &lt; search
    // untouched and only then becomes "&lt;", so an escaped entity is decoded once, not twice.
    static const std::pair<const char*, const char*> entites[] = {
        {"&lt;", "<"},  {"&gt;", ">"},        {"&quot;", "\""},
        {"&#39;", "'"}, {"&nbsp;", "\u00a0"}, {"&amp;", "&"}};
    for (const auto& [code, texte] : entites) {
        // Each search resumes just past the inserted text, so a replacement is never scanned
        // again: "&amp;amp;" gives "&amp;", not "&".
        for (std::size_t p = s.find(code); p != std::string::npos;
             p = s.find(code, p + std::string(texte).size()))
            s.replace(p, std::string(code).size(), texte);
    }
    return s;
}

// The whole file as raw bytes, or nullopt when the path is not a regular file or cannot be opened;
// the error_code keeps filesystem errors from throwing.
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
    // Normalising first folds inner "..": "a/../../x" becomes "../x" and is refused, while
    // "images/../profil.html" becomes "profil.html" and is kept.
    if (p.empty() || p.is_absolute() || *p.begin() == "..") return std::nullopt;
    return p;
}

// Les valeurs des attributs nommés (en minuscules) d'une page, dans l'ordre :
// ` nom="valeur"`, blancs permis autour de « = », nom en toute casse.
std::vector<std::pair<std::string, std::string>> attributs(
    const std::string& html, std::initializer_list<std::string_view> noms) {
    std::vector<std::pair<std::string, std::string>> trouves;
    auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Only a blank can open an attribute, so a name glued to the tag name or to a previous value
    // is not seen.
    for (std::size_t i = 0; i + 1 < html.size(); ++i) {
        if (!blanc(html[i])) continue;
        for (const std::string_view nom : noms) {
            std::size_t j = i + 1;
            if (html.size() - j < nom.size()) continue;
            bool egal = true;
            // The page text is lowered character by character and compared with the name as given,
            // so names must be passed in lower case; " HREF" and " Href" both match "href".
            for (std::size_t k = 0; k < nom.size() && egal; ++k)
                egal = std::tolower(static_cast<unsigned char>(html[j + k])) == nom[k];
            if (!egal) continue;
            j += nom.size();
            while (j < html.size() && blanc(html[j])) ++j;
            // A name followed by anything but blanks and "=" belongs to another attribute, as "
            // hreflang=" for "href", and the next name is tried.
            if (j >= html.size() || html[j] != '=') continue;
            ++j;
            while (j < html.size() && blanc(html[j])) ++j;
            // Only double-quoted values are read; a single-quoted or bare value is skipped, and so
            // is a quote that is never closed.
            if (j >= html.size() || html[j] != '"') continue;
            const std::size_t fin = html.find('"', j + 1);
            if (fin == std::string::npos) continue;
            trouves.emplace_back(nom, decoder_entites(html.substr(j + 1, fin - j - 1)));
            // Scanning resumes after the closing quote, so blanks inside a value are not taken for
            // the start of another attribute.
            i = fin;
            break;
        }
    }
    return trouves;
}

}  // namespace

// Each data source's parent joined with doc/nacelix/guide: a source ending in share/nacelix gives
// share/doc/nacelix/guide.
std::vector<fs::path> sources_du_guide(const fs::path& executable,
                                       const lecture_variable& variable) {
    // Mêmes dossiers que les données fournies, où « nacelix » devient doc/nacelix/guide.
    std::vector<fs::path> sources;
    for (const fs::path& donnees : sources_des_donnees(executable, variable))
        sources.push_back(donnees.parent_path() / chemin_guide);
    return sources;
}

std::vector<fs::path> sources_du_guide_des_fenetres(const fs::path& fenetres,
                                                    const lecture_variable& variable) {
    // The folders of the command-line program come first; the folder next to the windows program
    // is appended last, and only when its path is not empty.
    std::vector<fs::path> sources = sources_du_guide(programme_ligne_commande(fenetres), variable);
    if (!fenetres.empty())
        sources.push_back(
            (fenetres.parent_path() / ".." / "share" / chemin_guide).lexically_normal());
    return sources;
}

std::optional<fs::path> trouver_guide(const std::vector<fs::path>& sources) {
    for (const fs::path& s : sources) {
        std::error_code ec;
        // An error while testing a folder counts as absent, and the next source is tried.
        if (fs::is_regular_file(s / page_accueil_guide, ec)) return s;
    }
    return std::nullopt;
}

std::vector<entree_sommaire> lire_sommaire(const std::string& html) {
    std::vector<entree_sommaire> entrees;
    // The list opening must be written exactly so, with these spaces and double quotes.
    const std::size_t debut = html.find("<ol class=\"sommaire\">");
    if (debut == std::string::npos) return entrees;
    // Without a closing "</ol>" the find gives npos, and the length npos minus debut makes substr
    // run to the end of the page.
    const std::string liste = html.substr(debut, html.find("</ol>", debut) - debut);
    // Chaque entrée : <li>, des blancs, puis <a href="page">Titre</a>.
    for (std::size_t li = liste.find("<li>"); li != std::string::npos;
         li = liste.find("<li>", li + 4)) {
        const std::size_t a = liste.find_first_not_of(" \t\r\n", li + 4);
        if (a == std::string::npos || liste.compare(a, 2, "<a") != 0) continue;
        const std::size_t ferme = liste.find('>', a);
        const std::size_t fin = liste.find("</a>", a);
        // An entry is skipped when its "</a>" comes before the closing ">" of the tag, or when
        // either is missing.
        if (ferme == std::string::npos || fin == std::string::npos || fin < ferme) continue;
        // The text handed to the scanner starts right after "<a", so the blank before href is kept
        // and can open the attribute.
        const auto href = attributs(liste.substr(a + 2, ferme - a - 2), {"href"});
        const std::string titre = liste.substr(ferme + 1, fin - ferme - 1);
        // An entry needs exactly one href and a title without tags; a title holding "<b>" drops
        // the entry here, without a message.
        if (href.size() != 1 || titre.find('<') != std::string::npos) continue;
        entrees.push_back({href[0].second, decoder_entites(titre)});
    }
    return entrees;
}

std::vector<reference_html> references(const std::string& html) {
    std::vector<reference_html> refs;
    // A src value is marked as an image and an href value as a link, whatever element holds it.
    for (auto& [nom, valeur] : attributs(html, {"href", "src"}))
        refs.push_back({std::move(valeur), nom == "src"});
    return refs;
}

std::vector<std::string> ancres(const std::string& html) {
    std::vector<std::string> noms;
    for (auto& a : attributs(html, {"id", "name"})) noms.push_back(std::move(a.second));
    return noms;
}

bool lien_externe(const std::string& cible) {
    return cible.starts_with("http://") || cible.starts_with("https://") ||
           cible.starts_with("mailto:");
}

std::vector<std::string> verifier_guide(const fs::path& dossier) {
    std::vector<std::string> defauts;
    const std::optional<std::string> index = lire_texte(dossier / page_accueil_guide);
    // Without a readable index nothing else can be checked, so this single message is returned
    // alone.
    if (!index)
        return {"La page d'accueil « index.html » manque dans « " + dossier.string() + " »."};
    const std::vector<entree_sommaire> sommaire = lire_sommaire(*index);
    if (sommaire.empty()) defauts.push_back("Le sommaire de « index.html » est vide.");

    // Les pages dans l'ordre de lecture : l'accueil, puis celles du sommaire.
    std::vector<std::string> ordre{page_accueil_guide};
    // The index first, then the summary pages in list order; a page listed twice appears twice.
    for (const entree_sommaire& e : sommaire) ordre.push_back(e.page);

    std::vector<std::optional<std::string>> textes;
    for (const std::string& page : ordre) {
        const std::optional<fs::path> p = chemin_interne(page);
        // A target leaving the folder counts as a missing page, and its text stays empty so the
        // chaining check skips it.
        textes.push_back(p ? lire_texte(dossier / *p) : std::nullopt);
        if (!textes.back()) defauts.push_back("La page « " + page + " » du sommaire n'existe pas.");
    }
    // Chaque page mène à la suivante, la dernière au sommaire.
    for (std::size_t i = 1; i < ordre.size(); ++i) {
        if (!textes[i]) continue;
        // The index itself is not checked here; for the order index, a, b: a must lead to b, and b
        // back to index.html.
        const std::string& suivante = i + 1 < ordre.size() ? ordre[i + 1] : ordre[0];
        const std::vector<reference_html> refs = references(*textes[i]);
        if (std::none_of(refs.begin(), refs.end(), [&](const reference_html& r) {
                // Only links count, and only the part before "#" is compared, as plain text:
                // "b.html#haut" leads to "b.html", but "./b.html" does not.
                return !r.image && r.cible.substr(0, r.cible.find('#')) == suivante;
            }))
            defauts.push_back("La page « " + ordre[i] + " » ne mène pas à « " + suivante + " ».");
    }

    // Chaque page du dossier : ses liens et ses images mènent quelque part.
    std::set<std::string> connues(ordre.begin(), ordre.end());
    std::vector<fs::path> pages;
    std::error_code ec;
    // On an unreadable folder the error_code leaves the iteration empty, so no page is walked.
    for (const auto& f : fs::directory_iterator(dossier, ec))
        if (f.path().extension() == ".html") pages.push_back(f.path().filename());
    // Sorting by file name makes the order of the messages independent of the folder listing.
    std::sort(pages.begin(), pages.end());
    for (const fs::path& page : pages) {
        const std::string nom = page.string();
        // index.html is among the known names, so it is never reported as outside the summary.
        if (!connues.contains(nom))
            defauts.push_back("La page « " + nom + " » n'est pas dans le sommaire.");
        const std::optional<std::string> texte = lire_texte(dossier / page);
        if (!texte) continue;
        for (const reference_html& r : references(*texte)) {
            const std::string de = "« " + nom + " » : ";
            if (lien_externe(r.cible)) {
                // External links are accepted as they are, but an image must be a file of the
                // guide.
                if (r.image)
                    defauts.push_back(de + "l'image « " + r.cible + " » n'est pas dans le guide.");
                continue;
            }
            const std::size_t diese = r.cible.find('#');
            const std::string fichier = r.cible.substr(0, diese);
            // Any other scheme, such as "ftp:", shows as a colon before the "#".
            if (fichier.find(':') != std::string::npos) {
                defauts.push_back(de + "le lien « " + r.cible +
                                  " » n'est ni http, ni https, ni mailto.");
                continue;
            }
            // A target holding only an anchor, "#haut", points into the page itself.
            const std::optional<fs::path> p =
                fichier.empty() ? std::optional(page) : chemin_interne(fichier);
            if (!p || !fs::is_regular_file(dossier / *p, ec)) {
                defauts.push_back(de + (r.image ? "l'image « " : "le lien « ") + r.cible +
                                  " » ne mène à aucun fichier du guide.");
                continue;
            }
            // Without "#" an existing file is enough; with it, even an empty anchor after "#" must
            // be among the target's id or name values.
            if (diese == std::string::npos) continue;
            const std::string ancre = r.cible.substr(diese + 1);
            // The target page is read again for each anchor link that points to it.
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
