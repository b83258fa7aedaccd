// Lecture et écriture des fichiers : pannes du système simulées à chaque
// étape (quel que soit l'utilisateur, root compris), modes des fichiers,
// temporaires abandonnés, tubes et liens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commun/dossier_travail.h"
#include "commun/journal_disque.h"
#include "commun/panne_simulee.h"
#include "profil/fichiers.h"
#include "profil/forme.h"
#include "profils_types.h"

namespace nacelix::tests {
namespace {

namespace fs = std::filesystem;

std::set<std::string> entrees(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
    return noms;
}

mode_t mode(const fs::path& p) {
    struct stat s {};
    EXPECT_EQ(::stat(p.c_str(), &s), 0) << p;
    return s.st_mode & 07777;
}

// umask changé le temps d'une portée.
class umask_temporaire {
  public:
    explicit umask_temporaire(mode_t m) : ancien_(::umask(m)) {}
    ~umask_temporaire() { ::umask(ancien_); }

  private:
    mode_t ancien_;
};

struct cas_panne {
    const char* nom;
    etape_fichier etape;
    int code;
    std::string raison;
};
void PrintTo(const cas_panne& c, std::ostream* os) {
    *os << c.nom;
}

class PanneDEcriture : public testing::TestWithParam<cas_panne> {
  protected:
    dossier_travail dossier;
};

// Quelle que soit l'étape qui échoue, l'ancien fichier reste entier, aucun
// temporaire ne reste, et la cause est dite en français.
TEST_P(PanneDEcriture, LaisseLAncienFichierEtDitLaCause) {
    const cas_panne& cas = GetParam();
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    const std::string ancien = dossier.lire("FICHIERS/tmp.nx");
    const auto avant = entrees(fichiers);
    resultat r;
    {
        panne_simulee panne(cas.etape, cas.code);
        r = ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx");
    }
    EXPECT_EQ(r.erreur, "Impossible d'enregistrer « tmp.nx » : " + cas.raison + ".");
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), ancien);
    EXPECT_EQ(entrees(fichiers), avant);
    // La panne passée, la même écriture réussit.
    EXPECT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx"));
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), texte_forme(etat_cylindre()));
}

INSTANTIATE_TEST_SUITE_P(
    Etapes, PanneDEcriture,
    testing::Values(
        cas_panne{"dossier_en_lecture_seule", etape_fichier::creation, EROFS,
                  "support en lecture seule"},
        cas_panne{"dossier_sans_droit_d_ecriture", etape_fichier::creation, EACCES, "accès refusé"},
        cas_panne{"disque_plein", etape_fichier::ecriture, ENOSPC, "disque plein"},
        cas_panne{"quota_depasse", etape_fichier::ecriture, EDQUOT, "quota disque dépassé"},
        cas_panne{"erreur_d_entree_sortie_au_vidage", etape_fichier::synchronisation, EIO,
                  "erreur d'entrée-sortie"},
        cas_panne{"renommage_vers_un_autre_systeme", etape_fichier::renommage, EXDEV,
                  "autre système de fichiers"},
        cas_panne{"renommage_refuse", etape_fichier::renommage, EBUSY, "fichier occupé"},
        cas_panne{"cause_sans_nom", etape_fichier::ecriture, 4095, "erreur système n° 4095"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Le renommage fait, le dossier doit encore être vidé sur le disque : un
// échec se dit, sans prétendre que l'ancien fichier est resté.
TEST(EcritureAtomique, DossierQuiNeSeVidePasEstSignale) {
    dossier_travail dossier;
    resultat r;
    {
        panne_simulee panne(etape_fichier::synchronisation_dossier, EIO);
        r = ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx");
    }
    EXPECT_EQ(r.erreur,
              "« tmp.nx » est enregistré, mais son dossier n'a pas pu être vidé sur le disque : "
              "erreur d'entrée-sortie.");
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), texte_forme(etat_cylindre()));
    // Un système de fichiers qui ne sait pas vider un dossier n'est pas une panne.
    panne_simulee sans_vidage(etape_fichier::synchronisation_dossier, EINVAL);
    EXPECT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx"));
}

// Une coupure de courant juste après l'enregistrement ne laisse pas un
// fichier vide : le temporaire est vidé sur le disque avant de prendre la
// place de la cible, et le dossier après.
TEST(EcritureAtomique, LeTemporaireEstVideSurLeDisqueAvantDeRemplacerLaCible) {
    dossier_travail dossier;
    journal_disque journal;
    ASSERT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx"));
    const std::vector<appel_disque> appels = journal.appels();
    const fs::path cible = fs::canonical(dossier.chemin() / "FICHIERS" / "tmp.nx");
    const auto renommage = std::find_if(appels.begin(), appels.end(), [&](const appel_disque& a) {
        return a.sorte == appel_disque::renommage && a.cible == cible;
    });
    ASSERT_NE(renommage, appels.end()) << "aucun renommage sur " << cible;
    const auto vidage_de = [](const fs::path& p) {
        return
            [p](const appel_disque& a) { return a.sorte == appel_disque::vidage && a.chemin == p; };
    };
    EXPECT_TRUE(std::any_of(appels.begin(), renommage, vidage_de(renommage->chemin)))
        << "le temporaire " << renommage->chemin << " n'est pas vidé avant le renommage";
    EXPECT_TRUE(std::any_of(renommage + 1, appels.end(), vidage_de(cible.parent_path())))
        << "le dossier n'est pas vidé après le renommage";
}

// Au fil de l'eau, la cible ne change qu'à la fin ; une écriture abandonnée
// (objet détruit avant la fin) ou tombée en panne au milieu la laisse entière
// et n'oublie aucun temporaire.
TEST(EcritureAtomique, AuFilDeLEauLaCibleNeChangeQuALaFin) {
    dossier_travail dossier;
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    const auto avant = entrees(fichiers);
    const std::string ancien = dossier.lire("FICHIERS/tmp.nx");
    {
        ecriture_atomique ecriture("./FICHIERS/tmp.nx");
        EXPECT_TRUE(ecriture.ecrire("début "));
        EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), ancien);
        EXPECT_EQ(entrees(fichiers).size(), avant.size() + 1);  // le temporaire
    }
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), ancien);
    EXPECT_EQ(entrees(fichiers), avant);
    {
        ecriture_atomique ecriture("./FICHIERS/tmp.nx");
        EXPECT_TRUE(ecriture.ecrire("début "));
        {
            panne_simulee panne(etape_fichier::ecriture, EIO);
            EXPECT_FALSE(ecriture.ecrire("milieu "));
        }
        EXPECT_FALSE(ecriture.ecrire("fin"));  // la première panne reste
        EXPECT_EQ(ecriture.terminer().erreur,
                  "Impossible d'enregistrer « tmp.nx » : erreur d'entrée-sortie.");
    }
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), ancien);
    EXPECT_EQ(entrees(fichiers), avant);

    ecriture_atomique ecriture("./FICHIERS/tmp.nx");
    ecriture.ecrire("début ");
    ecriture.ecrire("fin");
    EXPECT_EQ(ecriture.taille(), 10u);
    ASSERT_TRUE(ecriture.terminer());
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), "début fin");
    EXPECT_EQ(entrees(fichiers), avant);
}

TEST(EcritureAtomique, LeFichierRemplaceGardeSonMode) {
    dossier_travail dossier;
    const fs::path tmp = dossier.chemin() / "FICHIERS/tmp.nx";
    for (const mode_t m : {0600, 0640, 0604, 0755}) {
        fs::permissions(tmp, static_cast<fs::perms>(m));
        ASSERT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx"));
        EXPECT_EQ(mode(tmp), m) << std::oct << m;
    }
}

TEST(EcritureAtomique, UnFichierNeufSuitLeUmask) {
    dossier_travail dossier;
    for (const auto& [masque, attendu] :
         {std::pair<mode_t, mode_t>{077, 0600}, {027, 0640}, {022, 0644}, {002, 0664}}) {
        const fs::path neuf = dossier.chemin() / "FICHIERS/neuf.nx";
        fs::remove(neuf);
        umask_temporaire u(masque);
        ASSERT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/neuf.nx"));
        EXPECT_EQ(mode(neuf), attendu) << "umask " << std::oct << masque;
    }
}

// Seuls nos temporaires, fichiers ordinaires plus vieux que le processus,
// sont effacés ; un temporaire récent peut être celui d'un autre Nacelix.
TEST(EcritureAtomique, EffaceLesTemporairesAbandonnes) {
    dossier_travail dossier;
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    const auto vieux = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* nom : {".nacelix-Ab12Cd", ".nacelix-court", ".tmp.nx.Ab12Cd", "garde.txt"}) {
        dossier.ecrire(fs::path("FICHIERS") / nom, "reste");
        fs::last_write_time(fichiers / nom, vieux);
    }
    dossier.ecrire("FICHIERS/.nacelix-Recent", "en cours");
    fs::create_symlink("garde.txt", fichiers / ".nacelix-Lien01");

    ASSERT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx"));
    const auto restes = entrees(fichiers);
    EXPECT_FALSE(restes.count(".nacelix-Ab12Cd"));
    for (const char* nom :
         {".nacelix-court", ".tmp.nx.Ab12Cd", "garde.txt", ".nacelix-Recent", ".nacelix-Lien01"})
        EXPECT_TRUE(restes.count(nom)) << nom;
}

// Le temporaire d'une écriture en cours dans un autre Nacelix, lancé avant
// celui-ci, n'est pas pris pour un abandonné : l'autre écriture aboutit.
TEST(EcritureAtomique, GardeLeTemporaireDUneEcritureEnCours) {
    dossier_travail dossier;
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    ecriture_atomique longue("./FICHIERS/long.pdf");
    ASSERT_TRUE(longue.ecrire("début"));
    for (const auto& e : fs::directory_iterator(fichiers))
        if (e.path().filename().string().starts_with(".nacelix-"))
            fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx"));
    longue.ecrire(" et fin");
    const resultat r = longue.terminer();
    EXPECT_TRUE(r) << r.erreur;
    EXPECT_EQ(dossier.lire("FICHIERS/long.pdf"), "début et fin");
}

// Le temporaire a un nom court : un nom de 255 caractères, le plus long
// permis, s'écrit.
TEST(EcritureAtomique, NomLePlusLongPermis) {
    dossier_travail dossier;
    const std::string nom = std::string(252, 'x') + ".nx";
    ASSERT_EQ(nom.size(), 255u);
    const resultat r = ecrire_forme(etat_cylindre(), "./FICHIERS/" + nom);
    ASSERT_TRUE(r) << r.erreur;
    EXPECT_EQ(dossier.lire(fs::path("FICHIERS") / nom), texte_forme(etat_cylindre()));
}

// Un lien vers un fichier absent : le fichier est créé au bout, le lien reste.
TEST(EcritureAtomique, LienVersUnFichierAbsent) {
    dossier_travail dossier;
    const fs::path lien = dossier.chemin() / "FICHIERS/lien.nx";
    fs::create_symlink("plus_loin.nx", lien);
    ASSERT_TRUE(ecrire_forme(etat_cylindre(), "./FICHIERS/lien.nx"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(lien)));
    EXPECT_EQ(dossier.lire("FICHIERS/plus_loin.nx"), texte_forme(etat_cylindre()));
}

struct cas_lecture {
    const char* nom;
    std::string preparation;  // ce que devient FICHIERS/x.nx
    std::string message;
};
void PrintTo(const cas_lecture& c, std::ostream* os) {
    *os << c.nom;
}

class LectureImpossible : public testing::TestWithParam<cas_lecture> {};

// Rien d'autre qu'un fichier ordinaire n'est ouvert ; la cause est la bonne.
TEST_P(LectureImpossible, NeBloquePasEtDitLaCause) {
    const cas_lecture& cas = GetParam();
    dossier_travail dossier;
    const fs::path x = dossier.chemin() / "FICHIERS/x.nx";
    if (cas.preparation == "tube") {
        ASSERT_EQ(::mkfifo(x.c_str(), 0644), 0);
    }
    if (cas.preparation == "boucle") fs::create_symlink("x.nx", x);
    if (cas.preparation == "lien_vers_tube") {
        ASSERT_EQ(::mkfifo((dossier.chemin() / "FICHIERS/tube").c_str(), 0644), 0);
        fs::create_symlink("tube", x);
    }
    if (cas.preparation == "dossier") fs::create_directory(x);
    etat_conception e = etat_cylindre();
    const etat_conception avant = e;
    // Un fichier introuvable nomme le dossier où il a été cherché (« DOSSIER » dans la table).
    std::string message = cas.message;
    if (const auto i = message.find("DOSSIER"); i != std::string::npos)
        message.replace(i, 7, (dossier.chemin() / "FICHIERS").string());
    EXPECT_EQ(lire_forme(e, ".\\FICHIERS\\x.nx").erreur,
              "Impossible de lire « x.nx » : " + message);
    EXPECT_TRUE(e == avant);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LectureImpossible,
    testing::Values(cas_lecture{"tube", "tube", "ce n'est pas un fichier ordinaire."},
                    cas_lecture{"lien_vers_un_tube", "lien_vers_tube",
                                "ce n'est pas un fichier ordinaire."},
                    cas_lecture{"boucle_de_liens", "boucle", "boucle de liens symboliques."},
                    cas_lecture{"dossier", "dossier", "c'est un dossier."},
                    cas_lecture{"absent", "", "fichier introuvable dans le dossier « DOSSIER »."}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Lecture, PanneDuSystemeDiteEnFrancais) {
    dossier_travail dossier;
    for (const etape_fichier etape : {etape_fichier::ouverture, etape_fichier::lecture}) {
        etat_conception e = etat_cylindre();
        const etat_conception avant = e;
        panne_simulee panne(etape, EIO);
        EXPECT_EQ(lire_forme(e, ".\\FICHIERS\\forme1.nx").erreur,
                  "Impossible de lire « forme1.nx » : erreur d'entrée-sortie.");
        EXPECT_TRUE(e == avant);
    }
}

}  // namespace
}  // namespace nacelix::tests
