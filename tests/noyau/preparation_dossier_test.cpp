// Dossier de travail du programme fenêtré : où il est, d'où viennent les
// données fournies, et sa préparation qui ne remplace jamais un fichier.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "commun/dossier_travail.h"
#include "dossier_travail/dossier_travail.h"

namespace nacelix::tests {
namespace {

namespace fs = std::filesystem;

// Un environnement fictif : une table de variables.
lecture_variable environnement(std::map<std::string, std::string> variables) {
    // The map is captured by value, so the reader stays valid after the argument is gone; a
    // missing name and an empty value both read as unset, which is why an empty NACELIX_DOSSIER
    // falls back to HOME below.
    return [variables](const std::string& nom) -> std::optional<std::string> {
        const auto it = variables.find(nom);
        if (it == variables.end() || it->second.empty()) return std::nullopt;
        return it->second;
    };
}

TEST(DossierDeTravail, NacelixDossierPuisHome) {
    // The expected path for the relative value is built from ici.chemin(), so this test needs
    // relative paths to resolve against that directory while ici lives.
    dossier_travail ici(false);
    EXPECT_EQ(dossier_de_travail(environnement({{"NACELIX_DOSSIER", "/a/b"}, {"HOME", "/h"}})),
              fs::path("/a/b"));
    // Relatif : au dossier d'où le programme est lancé.
    EXPECT_EQ(dossier_de_travail(environnement({{"NACELIX_DOSSIER", "travail/"}})),
              (ici.chemin() / "travail/").lexically_normal());
    EXPECT_EQ(dossier_de_travail(environnement({{"NACELIX_DOSSIER", ""}, {"HOME", "/h"}})),
              fs::path("/h/Nacelix"));
    // With neither variable set there is no base to build on, so an empty path is expected; the
    // last fixture test relies on the same empty environment.
    EXPECT_EQ(dossier_de_travail(environnement({})), fs::path());
}

TEST(DossierDeTravail, SourcesDesDonneesDansLOrdre) {
    const fs::path programme = "/opt/nacelix/bin/nacelix";
    // Worked order for /opt/nacelix/bin/nacelix: the program's parent's parent plus share/nacelix
    // comes first, then HOME/.local/share, then the two default system directories.
    EXPECT_EQ(sources_des_donnees(programme, environnement({{"HOME", "/h"}})),
              (std::vector<fs::path>{"/opt/nacelix/share/nacelix", "/h/.local/share/nacelix",
                                     "/usr/local/share/nacelix", "/usr/share/nacelix"}));
    // Les dossiers XDG donnés remplacent ceux par défaut ; une entrée relative
    // ou vide ne compte pas.
    EXPECT_EQ(
        sources_des_donnees(programme, environnement({{"HOME", "/h"},
                                                      {"XDG_DATA_HOME", "/x/donnees"},
                                                      {"XDG_DATA_DIRS", "/d1::relatif:/d2/"}})),
        (std::vector<fs::path>{"/opt/nacelix/share/nacelix", "/x/donnees/nacelix", "/d1/nacelix",
                               "/d2/nacelix"}));
}

class Preparation : public testing::Test {
  protected:
    Preparation() : racine(false) {
        // Un programme « installé » dans racine/bin, ses données dans racine/share/nacelix.
        fs::create_directories(racine.chemin() / "bin");
        fs::create_directories(racine.chemin() / "share");
        // The provided data sit where the first candidate source is looked for, so by default that
        // source wins; later tests move or delete this copy to reach other candidates.
        fs::copy(dossier_donnees_fournies(), racine.chemin() / "share" / "nacelix",
                 fs::copy_options::recursive);
        programme = racine.chemin() / "bin" / "nacelix";
        travail = racine.chemin() / "maison" / "Nacelix";
        // HOME inside racine puts the work folder at racine/maison/Nacelix; setting XDG_DATA_DIRS
        // to racine/systeme replaces the default system directories, so data installed on the
        // machine are never searched.
        env = environnement({{"HOME", (racine.chemin() / "maison").string()},
                             {"XDG_DATA_DIRS", (racine.chemin() / "systeme").string()}});
    }
    // Only regular files are counted, recursively, because fichiers_copies counts files and not
    // the directories created for them.
    static int compter_fichiers(const fs::path& d) {
        int n = 0;
        for (const auto& e : fs::recursive_directory_iterator(d)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    dossier_travail racine;
    fs::path programme, travail;
    lecture_variable env;
};

TEST_F(Preparation, UnDossierNeufEstGarniDesDonneesInstallees) {
    const preparation_dossier p = preparer_dossier_de_travail(programme, env);
    EXPECT_EQ(p.erreur, "");
    EXPECT_TRUE(p.avertissements.empty());
    EXPECT_EQ(p.dossier, travail);
    EXPECT_EQ(p.source, racine.chemin() / "share" / "nacelix");
    EXPECT_EQ(p.fichiers_copies, compter_fichiers(dossier_donnees_fournies()));
    EXPECT_EQ(racine.lire("maison/Nacelix/FICHIERS/forme1.nx"),
              racine.lire("share/nacelix/FICHIERS/forme1.nx"));
    EXPECT_TRUE(fs::is_regular_file(travail / "IMAGES" / "CURSEURS&ICONES" / "oui.ico"));
}

// Jamais d'écrasement : un fichier de l'utilisateur reste tel quel, même à
// la place d'un dossier fourni ; seul ce qui manque est copié.
TEST_F(Preparation, LesFichiersDeLUtilisateurRestentIntacts) {
    // These files exist before preparation, so each must survive it unchanged.
    racine.ecrire("maison/Nacelix/FICHIERS/forme1.nx", "ma forme");
    racine.ecrire("maison/Nacelix/FICHIERS/mienne.nx", "à moi");
    // A plain file where the provided IMAGES directory would go blocks that whole subtree, yet
    // preparation must still finish without an error.
    racine.ecrire("maison/Nacelix/IMAGES", "un fichier à la place du dossier");
    const preparation_dossier p = preparer_dossier_de_travail(programme, env);
    EXPECT_EQ(p.erreur, "");
    EXPECT_EQ(racine.lire("maison/Nacelix/FICHIERS/forme1.nx"), "ma forme");
    EXPECT_EQ(racine.lire("maison/Nacelix/FICHIERS/mienne.nx"), "à moi");
    EXPECT_EQ(racine.lire("maison/Nacelix/IMAGES"), "un fichier à la place du dossier");
    EXPECT_TRUE(fs::is_regular_file(travail / "FICHIERS" / "forme2.nx"));

    // Un second lancement ne copie plus rien et n'a rien à dire ; un fichier
    // fourni effacé revient.
    const preparation_dossier seconde = preparer_dossier_de_travail(programme, env);
    // Every provided file is already present, so nothing is copied and no warning is raised.
    EXPECT_EQ(seconde.fichiers_copies, 0);
    EXPECT_EQ(seconde.avertissements, std::vector<std::string>{});
    fs::remove(travail / "FICHIERS" / "forme3.nx");
    // Exactly the one deleted file is missing, so the count goes from 0 to 1.
    EXPECT_EQ(preparer_dossier_de_travail(programme, env).fichiers_copies, 1);
    EXPECT_TRUE(fs::is_regular_file(travail / "FICHIERS" / "forme3.nx"));
}

// Données installées en lecture seule (paquet, dossier système) : les copies
// sont à l'utilisateur, qui peut y écrire.
TEST_F(Preparation, LesCopiesDeDonneesEnLectureSeulePeuventEtreModifiees) {
    const fs::path source = racine.chemin() / "share" / "nacelix";
    // Write bits are removed from every provided file to mimic a read-only installation.
    for (const auto& e : fs::recursive_directory_iterator(source))
        if (e.is_regular_file())
            fs::permissions(e.path(),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // ASSERT rather than EXPECT: with no file copied, the permission scan below would pass on an
    // empty folder.
    ASSERT_GT(preparer_dossier_de_travail(programme, env).fichiers_copies, 0);
    std::vector<std::string> en_lecture_seule;
    for (const auto& e : fs::recursive_directory_iterator(travail))
        if (e.is_regular_file() &&
            (e.status().permissions() & fs::perms::owner_write) == fs::perms::none)
            en_lecture_seule.push_back(e.path().lexically_relative(travail).string());
    EXPECT_EQ(en_lecture_seule, std::vector<std::string>{});
}

// Deux installations : la première source trouvée sert, jamais la suivante.
TEST_F(Preparation, LaPremiereSourceTrouveeSert) {
    fs::create_directories(racine.chemin() / "systeme");
    fs::copy(racine.chemin() / "share" / "nacelix", racine.chemin() / "systeme" / "nacelix",
             fs::copy_options::recursive);
    // The second installation differs in forme1.nx, so the copied content shows which source was
    // used.
    racine.ecrire("systeme/nacelix/FICHIERS/forme1.nx", "une autre installation");
    const preparation_dossier p = preparer_dossier_de_travail(programme, env);
    EXPECT_EQ(p.source, racine.chemin() / "share" / "nacelix");
    EXPECT_EQ(racine.lire("maison/Nacelix/FICHIERS/forme1.nx"),
              racine.lire("share/nacelix/FICHIERS/forme1.nx"));
}

// Sans données à côté du programme, celles des dossiers XDG servent.
TEST_F(Preparation, LesDossiersXdgSontCherchesEnSuite) {
    fs::create_directories(racine.chemin() / "systeme");
    // The data are moved rather than copied, so the source next to the program no longer exists
    // and only the XDG directory can supply them.
    fs::rename(racine.chemin() / "share" / "nacelix", racine.chemin() / "systeme" / "nacelix");
    const preparation_dossier p = preparer_dossier_de_travail(programme, env);
    EXPECT_EQ(p.erreur, "");
    EXPECT_EQ(p.source, racine.chemin() / "systeme" / "nacelix");
    EXPECT_TRUE(fs::is_regular_file(travail / "FICHIERS" / "forme5.nx"));
}

TEST_F(Preparation, SansDonneesLeDossierEstCreeEtLAvertissementNommeLesDossiersCherches) {
    // racine/systeme is never created here, so every candidate source is now missing.
    fs::remove_all(racine.chemin() / "share");
    const preparation_dossier p = preparer_dossier_de_travail(programme, env);
    EXPECT_EQ(p.erreur, "");
    EXPECT_TRUE(fs::is_directory(travail));
    ASSERT_EQ(p.avertissements.size(), 1u);
    // The warning must name at least the first directory searched and the work folder that was
    // left empty.
    EXPECT_NE(p.avertissements[0].find((racine.chemin() / "share" / "nacelix").string()),
              std::string::npos)
        << p.avertissements[0];
    EXPECT_NE(p.avertissements[0].find(travail.string()), std::string::npos);
}

TEST_F(Preparation, UnDossierImpossibleACreerEstUneErreur) {
    // A regular file named maison makes maison/Nacelix impossible to create.
    racine.ecrire("maison", "un fichier, pas un dossier");
    const preparation_dossier p = preparer_dossier_de_travail(programme, env);
    EXPECT_NE(p.erreur.find(travail.string()), std::string::npos) << p.erreur;
    EXPECT_EQ(p.fichiers_copies, 0);
    // An empty environment yields an empty work path, which must also be reported as an error.
    EXPECT_EQ(preparer_dossier_de_travail(programme, environnement({})).erreur.empty(), false);
}

}  // namespace
}  // namespace nacelix::tests
