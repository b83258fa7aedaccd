// Guide de l'utilisateur : où il est cherché, son sommaire, et la
// vérification qui garde ses pages reliées (chaque page mène à la suivante,
// chaque lien et chaque image mène à un fichier du guide).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "commun/dossier_travail.h"
#include "guide/guide.h"

namespace nacelix::tests {
namespace {

namespace fs = std::filesystem;

// Returns a lookup that reads only the given map, so each test fixes its environment exactly: any
// name missing from `v` reads as unset (`nullopt`). The map is captured by value, so the lookup
// stays usable after `v` goes out of scope.
lecture_variable variables(std::map<std::string, std::string> v) {
    return [v](const std::string& nom) -> std::optional<std::string> {
        const auto it = v.find(nom);
        if (it == v.end()) return std::nullopt;
        return it->second;
    };
}

// Expected order: first the guide beside the program (for /opt/nx/bin/nacelix,
// /opt/nx/share/doc/nacelix/guide), then HOME/.local/share when XDG_DATA_HOME is unset, then each
// absolute entry of XDG_DATA_DIRS. The relative entry "relatif" must produce no source.
TEST(SourcesDuGuide, AcoteDuProgrammePuisDossiersXdg) {
    const auto s = sources_du_guide(
        "/opt/nx/bin/nacelix",
        variables({{"HOME", "/home/u"}, {"XDG_DATA_DIRS", "/usr/local/share:relatif:/usr/share"}}));
    const std::vector<fs::path> attendu{
        "/opt/nx/share/doc/nacelix/guide", "/home/u/.local/share/doc/nacelix/guide",
        "/usr/local/share/doc/nacelix/guide", "/usr/share/doc/nacelix/guide"};
    EXPECT_EQ(s, attendu);
    // With XDG_DATA_HOME set and HOME unset, the second source comes from XDG_DATA_HOME: /x gives
    // /x/doc/nacelix/guide.
    EXPECT_EQ(sources_du_guide("/p/bin/nacelix", variables({{"XDG_DATA_HOME", "/x"}}))[1],
              fs::path("/x/doc/nacelix/guide"));
}

// Le programme des fenêtres, rangé dans lib/nacelix : le guide du programme
// `nacelix` d'abord, puis celui d'à côté de lui (un programme d'essai).
TEST(SourcesDuGuide, DuProgrammeDesFenetres) {
    // The windowed program is two levels below the prefix: /opt/nx/lib/nacelix gives /opt/nx/share
    // first. With HOME unset no .local entry is expected, and the guide beside the program itself
    // (/opt/nx/lib/share) comes last.
    const auto s = sources_du_guide_des_fenetres("/opt/nx/lib/nacelix/nacelix-fenetres",
                                                 variables({{"XDG_DATA_DIRS", "/usr/share"}}));
    const std::vector<fs::path> attendu{"/opt/nx/share/doc/nacelix/guide",
                                        "/usr/share/doc/nacelix/guide",
                                        "/opt/nx/lib/share/doc/nacelix/guide"};
    EXPECT_EQ(s, attendu);
    // Even with an empty environment the last source is the one beside the program: /b/tests gives
    // /b/share/doc/nacelix/guide.
    EXPECT_EQ(sources_du_guide_des_fenetres("/b/tests/tests_fenetres", variables({})).back(),
              fs::path("/b/share/doc/nacelix/guide"));
}

TEST(SourcesDuGuide, LePremierDossierQuiTientUnIndex) {
    dossier_travail d(false);
    d.ecrire("a/vide.txt", "");
    d.ecrire("b/index.html", "<p>b</p>");
    d.ecrire("c/index.html", "<p>c</p>");
    // A directory named index.html must not count as a guide; only a real file does.
    fs::create_directories(d.chemin() / "dossier/index.html");  // un dossier, pas une page
    const fs::path p = d.chemin();
    // "absent" does not exist, "a" has no index.html, and "dossier" holds only a directory, so "b"
    // is the first match. "c" also qualifies but must never be reached.
    EXPECT_EQ(trouver_guide({p / "absent", p / "a", p / "dossier", p / "b", p / "c"}), p / "b");
    // When no candidate qualifies the result is empty, not an error.
    EXPECT_EQ(trouver_guide({p / "a"}), std::nullopt);
}

TEST(Sommaire, LesEntreesDeLaListeDansLOrdre) {
    // Only the `<ol class="sommaire">` list counts. The link before it and the plain `<ol>` after
    // it must be ignored. A space before `<a>` inside `<li>` is tolerated, and `&amp;` must come
    // back as `&`.
    const std::string index =
        "<p><a href=\"hors.html\">Hors liste</a></p>\n"
        "<ol class=\"sommaire\">\n"
        "<li><a href=\"un.html\">Premiers pas</a></li>\n"
        "<li> <a href=\"deux.html\">Profil &amp; fuseau</a></li>\n"
        "</ol>\n<ol><li><a href=\"trois.html\">Après</a></li></ol>";
    const auto s = lire_sommaire(index);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].page, "un.html");
    EXPECT_EQ(s[0].titre, "Premiers pas");
    EXPECT_EQ(s[1].page, "deux.html");
    EXPECT_EQ(s[1].titre, "Profil & fuseau");
    // A list without the sommaire class gives no entries.
    EXPECT_TRUE(lire_sommaire("<ol><li><a href=\"x.html\">X</a></li></ol>").empty());
}

TEST(Sommaire, ReferencesEtAncres) {
    const std::string page =
        "<h2 id=\"calcul\">C</h2><a name=\"vieux\"></a>"
        "<a href=\"a.html#b\">l</a><img src=\"images/x.png\"><A HREF=\"https://e.org\">e</A>";
    // References are the href and src targets, in document order, including the uppercase `A
    // HREF`. `id` and `name` attributes are anchors, not references, so there are three.
    const auto r = references(page);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].cible, "a.html#b");
    EXPECT_FALSE(r[0].image);
    EXPECT_EQ(r[1].cible, "images/x.png");
    EXPECT_TRUE(r[1].image);
    EXPECT_EQ(r[2].cible, "https://e.org");
    // Anchors come from both `id` attributes and `<a name>` tags, in order.
    EXPECT_EQ(ancres(page), (std::vector<std::string>{"calcul", "vieux"}));
    // `mailto:` counts as external. The `javascript:` and `file:` schemes do not.
    EXPECT_TRUE(lien_externe("mailto:a@b.c"));
    EXPECT_FALSE(lien_externe("javascript:alert(1)"));
    EXPECT_FALSE(lien_externe("file:///etc/passwd"));
}

// Un petit guide complet : l'accueil, deux pages, une image ; une page à
// côté du dossier du guide, hors de lui.
class PetitGuide : public testing::Test {
  protected:
    // The complete guide links index → un → deux → index. un.html also uses the image, its own
    // #haut anchor, deux.html#bas and an https link, so every rule is met once. secret.html exists
    // on disk but outside the guide folder.
    void SetUp() override {
        d.ecrire("guide/index.html",
                 "<ol class=\"sommaire\"><li><a href=\"un.html\">Un</a></li>"
                 "<li><a href=\"deux.html\">Deux</a></li></ol>");
        d.ecrire("guide/un.html",
                 "<h2 id=\"haut\">Un</h2><img src=\"images/a.png\">"
                 "<a href=\"deux.html#bas\">plus bas</a><a href=\"#haut\">ici</a>"
                 "<a href=\"https://exemple.org/\">dehors</a><a href=\"index.html\">Sommaire</a>");
        d.ecrire("guide/deux.html", "<p id=\"bas\"><a href=\"index.html\">Sommaire</a></p>");
        d.ecrire("guide/images/a.png", "png");
        d.ecrire("secret.html", "<p>hors du guide</p>");
    }
    // An empty result means the guide has no defect.
    std::vector<std::string> defauts() { return verifier_guide(d.chemin() / "guide"); }
    dossier_travail d{false};
};

TEST_F(PetitGuide, CompletSansDefaut) {
    EXPECT_EQ(defauts(), std::vector<std::string>{});
}

// One broken guide: `fichier` is rewritten with `contenu`, or deleted when `contenu` is empty. At
// least one reported defect must contain `attendu`.
struct cas_defaut {
    const char* nom;
    const char* fichier;  // réécrit (vide : effacé)
    const char* contenu;
    const char* attendu;  // morceau d'un des défauts signalés
};

// Lets gtest print a case by its name instead of dumping the struct's raw bytes.
void PrintTo(const cas_defaut& c, std::ostream* o) {
    *o << c.nom;
}

// Each parameter starts from the complete guide built by PetitGuide::SetUp, so each case breaks
// exactly one thing.
class DefautsDuGuide : public PetitGuide, public testing::WithParamInterface<cas_defaut> {};

TEST_P(DefautsDuGuide, UnDefautNomme) {
    const cas_defaut& c = GetParam();
    // Testing the first character: an empty `contenu` means delete the file.
    if (*c.contenu)
        d.ecrire(fs::path("guide") / c.fichier, c.contenu);
    else
        fs::remove(d.chemin() / "guide" / c.fichier);
    const auto v = defauts();
    std::string tous;
    // All defects joined, shown only when the expectation fails.
    for (const std::string& x : v) tous += x + "\n";
    // A substring match on any defect, so other defects caused by the same change do not matter.
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const std::string& x) {
        return x.find(c.attendu) != std::string::npos;
    })) << tous;
}

// Example cases: "SortieDuDossier" points at ../secret.html, which exists on disk but outside the
// guide, and must still be reported as leading to no file. "AncreAbsente" renames id "bas", which
// breaks un.html's deux.html#bas link.
const cas_defaut cas_defauts[] = {
    {"PageDuSommaireAbsente", "deux.html", "", "« deux.html » du sommaire n'existe pas"},
    {"PageQuiNeMenePasALaSuivante", "un.html",
     "<img src=\"images/a.png\"><a href=\"index.html\">S</a>",
     "« un.html » ne mène pas à « deux.html »"},
    {"DernierePageSansRetourAuSommaire", "deux.html", "<p id=\"bas\">fin</p>",
     "« deux.html » ne mène pas à « index.html »"},
    {"ImageAbsente", "images/a.png", "", "l'image « images/a.png » ne mène à aucun fichier"},
    {"LienCasse", "deux.html",
     "<p id=\"bas\"><a href=\"index.html\">S</a><a href=\"trois.html\">3</a></p>",
     "le lien « trois.html » ne mène à aucun fichier"},
    {"AncreAbsente", "deux.html", "<p id=\"haut\"><a href=\"index.html\">S</a></p>",
     "l'ancre « deux.html#bas » n'existe pas"},
    {"ProtocoleRefuse", "deux.html",
     "<p id=\"bas\"><a href=\"index.html\">S</a><a href=\"javascript:alert(1)\">j</a></p>",
     "n'est ni http, ni https, ni mailto"},
    {"SortieDuDossier", "deux.html",
     "<p id=\"bas\"><a href=\"index.html\">S</a><a href=\"../secret.html\">s</a></p>",
     "le lien « ../secret.html » ne mène à aucun fichier"},
    {"ImageExterne", "deux.html",
     "<p id=\"bas\"><a href=\"index.html\">S</a><img src=\"https://e.org/a.png\"></p>",
     "n'est pas dans le guide"},
    {"PageHorsDuSommaire", "orpheline.html", "<a href=\"index.html\">S</a>",
     "« orpheline.html » n'est pas dans le sommaire"},
    {"SommaireVide", "index.html", "<p><a href=\"un.html\">Un</a></p>",
     "sommaire de « index.html » est vide"},
};

// Uses `nom` as the gtest name, so the names must stay unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Guide, DefautsDuGuide, testing::ValuesIn(cas_defauts),
                         [](const auto& i) { return std::string(i.param.nom); });

// Without the home page exactly one defect is expected, and it names index.html; the other checks
// are not reported.
TEST_F(PetitGuide, SansAccueilRienNeVa) {
    fs::remove(d.chemin() / "guide" / "index.html");
    const auto v = defauts();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("index.html"), std::string::npos);
}

}  // namespace
}  // namespace nacelix::tests
