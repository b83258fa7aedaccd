// Fichiers de forme : écriture, relecture, fichiers courts ou malformés,
// écritures impossibles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commun/dossier_travail.h"
#include "profil/fichiers.h"
#include "profil/forme.h"
#include "profils_types.h"

namespace nacelix {
namespace {

namespace fs = std::filesystem;
using tests::etat_cylindre;
using tests::etat_ouvert;
using tests::joindre;
using tests::lignes_forme;

// Le cylindre de 290 cm, ligne par ligne : chaque cas en altère une.
std::vector<std::string> lignes_cylindre() {
    return lignes_forme(etat_cylindre());
}

// Lists only the names directly inside the folder, without recursing, so that comparing two
// snapshots reveals any leftover temporary file or stray file.
std::set<std::string> entrees(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
    return noms;
}

// Counts occurrences by restarting one character after each match. For "\r\n" this cannot overlap,
// so the count is exactly the number of CR LF pairs.
int compter(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

// Chaque test travaille dans un dossier temporaire garni de FICHIERS/.
class FichierForme : public testing::Test {
  protected:
    // Each test gets its own working folder, and the relative paths "./FICHIERS/..." and
    // ".\\FICHIERS\\..." resolve inside it.
    tests::dossier_travail dossier;
};

TEST_F(FichierForme, AllerRetourParLesDeuxOrthographesDuChemin) {
    // The test expects a height of 274, twice the 137 passed here, and a scale of 5830 divided by
    // that height.
    const etat_conception source = tests::etat_sphere(137);  // rayons et hauteurs quelconques
    // Each pair writes with one separator and reads back with the other, so both directions of the
    // conversion are covered.
    const std::pair<const char*, const char*> chemins[] = {
        {"./FICHIERS/tmp.nx", ".\\FICHIERS\\tmp.nx"},
        {".\\FICHIERS\\tmp.nx", "./FICHIERS/tmp.nx"},
    };
    // The snapshot catches a file literally named "FICHIERS\tmp.nx" created next to FICHIERS if
    // backslashes were not treated as separators.
    const auto dossier_avant = entrees(dossier.chemin());
    for (const auto& [ecrit, relu] : chemins) {
        SCOPED_TRACE(std::string(ecrit) + " puis " + relu);
        ASSERT_TRUE(ecrire_forme(source, ecrit));
        etat_conception e = etat_ouvert();
        const resultat r = lire_forme(e, relu);
        ASSERT_TRUE(r) << r.erreur;
        EXPECT_EQ(e.hauteur_ballon, 274);
        EXPECT_EQ(e.points_profil, source.points_profil);
        EXPECT_DOUBLE_EQ(e.echelle_profil, 5830.0 / 274);
        // Un seul fichier, dans FICHIERS : pas de « FICHIERS\tmp.nx » à côté.
        EXPECT_EQ(entrees(dossier.chemin()), dossier_avant);
    }
    // Both spellings must resolve to the same path, not only happen to work for reading and
    // writing.
    EXPECT_EQ(resoudre_chemin(".\\FICHIERS\\tmp.nx"), resoudre_chemin("./FICHIERS/tmp.nx"));
}

TEST_F(FichierForme, FormatEcrit) {
    // 61 lignes CR LF ; la hauteur « imprimée » entre deux blancs, les points sans blancs.
    const etat_conception e = tests::etat_cone(150, 600);
    ASSERT_TRUE(ecrire_forme(e, "./FICHIERS/cone.nx"));
    const std::string texte = dossier.lire("FICHIERS/cone.nx");
    // The first 15 characters are the height line " 600 " (7 with CR LF), point 1's height "600"
    // (5) and its radius "0" (3), so the file stores height before radius for each point.
    EXPECT_EQ(texte.substr(0, 15), " 600 \r\n600\r\n0\r\n");
    std::vector<std::string> attendu = lignes_forme(e);
    attendu[0] = " 600 ";
    EXPECT_EQ(texte, joindre(attendu));
    // 61 lines are the height plus 30 points of two lines each; 61 LF for 61 CR LF proves that no
    // bare LF is written.
    EXPECT_EQ(compter(texte, "\r\n"), 61);
    EXPECT_EQ(compter(texte, "\n"), 61);
}

// nom doubles as the gtest case name, so it must stay unique and made of letters, digits and
// underscores.
struct cas_lecture {
    std::string nom;
    std::string contenu;
};
// Makes gtest print the case name instead of dumping the raw file contents on failure.
void PrintTo(const cas_lecture& c, std::ostream* os) {
    *os << c.nom;
}

class LectureAcceptee : public FichierForme, public testing::WithParamInterface<cas_lecture> {};

// Every accepted variant must still read back as the exact 290 cm cylinder, with its scale
// recomputed as 5830 / 290.
TEST_P(LectureAcceptee, DonneLeCylindre) {
    dossier.ecrire("FICHIERS/essai.nx", GetParam().contenu);
    etat_conception e = etat_ouvert();
    const resultat r = lire_forme(e, ".\\FICHIERS\\essai.nx");
    ASSERT_TRUE(r) << r.erreur;
    EXPECT_EQ(e.hauteur_ballon, 290);
    EXPECT_EQ(e.points_profil, etat_cylindre().points_profil);
    EXPECT_DOUBLE_EQ(e.echelle_profil, 5830.0 / 290);
}

// Each variant differs from the canonical CR LF cylinder file by one feature only. Index 1 is
// point 1's height, index 2 its radius, and index 5 point 3's height (270 in the cylinder).
std::vector<cas_lecture> lectures_acceptees() {
    const auto l = lignes_cylindre();
    const std::string crlf = joindre(l);
    // Works on a copy of l, so every case alters a single line of an otherwise intact file.
    auto modifie = [&](std::size_t i, std::string ligne) {
        auto m = l;
        m[i] = std::move(ligne);
        return joindre(m);
    };
    return {
        {"crlf", crlf},
        {"lf_seuls", joindre(l, "\n")},
        {"sans_fin_de_ligne_finale", crlf.substr(0, crlf.size() - 2)},
        {"ligne_vide_finale", crlf + "\r\n"},
        {"hauteur_imprimee", modifie(0, " 290 ")},
        {"blancs_et_tabulation", modifie(5, "\t 270  ")},
        {"virgule_decimale", modifie(1, "290,0")},
        {"point_decimal", modifie(2, "100.0")},
    };
}

INSTANTIATE_TEST_SUITE_P(Variantes, LectureAcceptee, testing::ValuesIn(lectures_acceptees()),
                         [](const auto& info) { return info.param.nom; });

TEST_F(FichierForme, MoitiesArrondiesAuPair) {
    auto l = lignes_cylindre();
    l[10] = "2,5";    // rayon du point 5
    l[12] = "3,5";    // rayon du point 6
    l[14] = "12,5";   // rayon du point 7
    l[16] = "13,5";   // rayon du point 8
    l[18] = "3.5";    // rayon du point 9, point décimal
    l[19] = "200,5";  // hauteur du point 10
    dossier.ecrire("FICHIERS/moities.nx", joindre(l));
    etat_conception e = etat_ouvert();
    const resultat r = lire_forme(e, ".\\FICHIERS\\moities.nx");
    ASSERT_TRUE(r) << r.erreur;
    EXPECT_EQ(e.points_profil[5].rayon, 2);
    EXPECT_EQ(e.points_profil[6].rayon, 4);
    EXPECT_EQ(e.points_profil[7].rayon, 12);
    EXPECT_EQ(e.points_profil[8].rayon, 14);
    EXPECT_EQ(e.points_profil[9].rayon, 4);
    EXPECT_EQ(e.points_profil[10].hauteur, 200);
}

// 1160 is exactly four times the 290 height and is accepted; 1161 is refused among the rejected
// cases.
TEST_F(FichierForme, RayonDeQuatreFoisLaHauteurAdmis) {
    auto l = lignes_cylindre();
    l[60] = "1160";  // rayon du point 30 : 4 × 290
    dossier.ecrire("FICHIERS/large.nx", joindre(l));
    etat_conception e = etat_ouvert();
    ASSERT_TRUE(lire_forme(e, ".\\FICHIERS\\large.nx"));
    EXPECT_EQ(e.points_profil[30].rayon, 1160);
}

// Starting from the opening state, only points 1 and 2 are read; points 3 to 30 keep that state's
// values, which are expected to be zero.
TEST_F(FichierForme, MoinsDe30PointsAuDemarrageLaisseLesAutresAZero) {
    dossier.ecrire("FICHIERS/court.nx", "250\r\n250\r\n0\r\n120\r\n80\r\n");
    etat_conception e = etat_ouvert();
    const resultat r = lire_forme(e, ".\\FICHIERS\\court.nx");
    ASSERT_TRUE(r) << r.erreur;
    EXPECT_EQ(e.hauteur_ballon, 250);
    EXPECT_EQ(e.points_profil[1], (point_profil{0, 250}));
    EXPECT_EQ(e.points_profil[2], (point_profil{80, 120}));
    for (int k = 3; k <= 30; ++k) EXPECT_EQ(e.points_profil[k], (point_profil{0, 0})) << k;
}

// Starting from the cylinder, the three points read replace points 1 to 3, and points 4 to 30 keep
// the cylinder's values.
TEST_F(FichierForme, MoinsDe30PointsGardeLesPointsPrecedents) {
    etat_conception e = etat_cylindre();
    dossier.ecrire("FICHIERS/court.nx", "290\r\n290\r\n0\r\n285\r\n50\r\n280\r\n100\r\n");
    const resultat r = lire_forme(e, ".\\FICHIERS\\court.nx");
    ASSERT_TRUE(r) << r.erreur;
    EXPECT_EQ(e.points_profil[1], (point_profil{0, 290}));
    EXPECT_EQ(e.points_profil[2], (point_profil{50, 285}));
    EXPECT_EQ(e.points_profil[3], (point_profil{100, 280}));
    const etat_conception cylindre = etat_cylindre();
    for (int k = 4; k <= 30; ++k) EXPECT_EQ(e.points_profil[k], cylindre.points_profil[k]) << k;

    // La forme se réécrit toujours entière, sur 61 lignes.
    ASSERT_TRUE(ecrire_forme(e, "./FICHIERS/court.nx"));
    // Even after a short read, writing emits all 30 points, hence 61 CR LF.
    EXPECT_EQ(compter(dossier.lire("FICHIERS/court.nx"), "\r\n"), 61);
}

// Un fichier de moins de 30 points se lit, mais l'utilisateur en est averti.
TEST(AvertissementFormeIncomplete, DitCeQuiResteDeLaFormeAffichee) {
    // The cases cover plural, the single-point and no-point wordings, the last-point range (29)
    // and the complete file (30), which must produce an empty warning.
    const struct {
        int points;
        const char* texte;
    } cas[] = {
        {10,
         "forme.nx ne contient que 10 points : les points 11 à 30 restent ceux de la forme "
         "affichée."},
        {29, "forme.nx ne contient que 29 points : le point 30 reste celui de la forme affichée."},
        {1,
         "forme.nx ne contient qu'un point : les points 2 à 30 restent ceux de la forme affichée."},
        {0,
         "forme.nx ne contient aucun point : les points 1 à 30 restent ceux de la forme affichée."},
        {30, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(avertissement_forme_incomplete("forme.nx", c.points), c.texte) << c.points;
}

// The optional counter reports how many points the file held: 3 for the short file, and 30 for a
// file that ecrire_forme wrote whole.
TEST_F(FichierForme, LeNombreDePointsLusEstRendu) {
    etat_conception e = etat_cylindre();
    dossier.ecrire("FICHIERS/court.nx", "290\r\n290\r\n0\r\n285\r\n50\r\n280\r\n100\r\n");
    // Starting from −1 shows that lire_forme really assigned the counter.
    int lus = -1;
    ASSERT_TRUE(lire_forme(e, ".\\FICHIERS\\court.nx", &lus));
    EXPECT_EQ(lus, 3);
    ASSERT_TRUE(ecrire_forme(e, "./FICHIERS/entiere.nx"));
    ASSERT_TRUE(lire_forme(e, "./FICHIERS/entiere.nx", &lus));
    EXPECT_EQ(lus, 30);
}

// Le message d'une forme introuvable nomme le dossier où elle a été cherchée.
TEST_F(FichierForme, UneFormeIntrouvableNommeLeDossierCherche) {
    etat_conception e = etat_ouvert();
    const resultat r = lire_forme(e, ".\\FICHIERS\\absente.nx");
    ASSERT_FALSE(r);
    // The expected folder is the absolute FICHIERS under the current directory, quoted with French
    // guillemets inside the message.
    const std::string dossier_cherche = (fs::current_path() / "FICHIERS").string();
    EXPECT_NE(r.erreur.find("absente.nx"), std::string::npos) << r.erreur;
    EXPECT_NE(r.erreur.find("« " + dossier_cherche + " »"), std::string::npos) << r.erreur;
}

// A lone height line, with or without a final CR LF, sets the height and scale but leaves every
// profile point untouched.
TEST_F(FichierForme, UneSeuleLigneNeChangeQueLaHauteur) {
    for (const char* contenu : {"290\r\n", "290"}) {
        etat_conception e = etat_cylindre();
        // Zeroing height and scale first proves that the read itself set them to 290 and 5830 /
        // 290.
        e.hauteur_ballon = 0;
        e.echelle_profil = 0;
        dossier.ecrire("FICHIERS/hauteur.nx", contenu);
        const resultat r = lire_forme(e, ".\\FICHIERS\\hauteur.nx");
        ASSERT_TRUE(r) << r.erreur;
        EXPECT_EQ(e.hauteur_ballon, 290);
        EXPECT_DOUBLE_EQ(e.echelle_profil, 5830.0 / 290);
        EXPECT_EQ(e.points_profil, etat_cylindre().points_profil);
    }
}

// --- Fichiers refusés : l'état reste strictement intact --------------------

struct cas_refus {
    // Used as the gtest case name through PrintTo and the name generator.
    std::string nom;
    std::optional<std::string> contenu;  // absent : pas de fichier du tout
    int ligne;                           // ligne que le message nomme, 0 si aucune
    std::string raison;                  // fragment du message
};
void PrintTo(const cas_refus& c, std::ostream* os) {
    *os << c.nom;
}

class LectureRefusee : public FichierForme, public testing::WithParamInterface<cas_refus> {};

// Every refusal must leave the whole state equal to its prior copy, name the file and, when ligne
// is nonzero, use the form "file, ligne n : ".
TEST_P(LectureRefusee, LaisseLEtatIntactEtNommeLeFichierEtLaLigne) {
    const cas_refus& c = GetParam();
    if (c.contenu)
        dossier.ecrire("FICHIERS/forme2.nx", *c.contenu);
    else
        fs::remove(dossier.chemin() / "FICHIERS" / "forme2.nx");

    // État d'une conception en cours (forme 1), chaque champ marqué.
    etat_conception e = etat_ouvert();
    // forme1 stands for a design already in progress, so a refused read is checked against a real,
    // non-trivial state.
    ASSERT_TRUE(lire_forme(e, ".\\FICHIERS\\forme1.nx"));
    // These fields are not in a shape file; any reset or recomputation during a refused read would
    // break the equality below.
    e.volume_enveloppe = 1.5;
    e.surface_enveloppe = 2.5;
    e.longueur_fuseau = 3.5;
    e.echelle_fuseau = 4.5;
    e.x_axe_profil = x_axe_profil_fenetre;
    e.point_selectionne = 7;
    e.etat_verrous[2] = vrai;
    e.points_fuseau[9] = {12, 34};
    const etat_conception avant = e;

    const resultat r = lire_forme(e, ".\\FICHIERS\\forme2.nx");
    EXPECT_FALSE(r);
    // Whole-state comparison first; the next three fields are repeated so that a failure prints
    // which of them changed.
    EXPECT_TRUE(e == avant);
    EXPECT_EQ(e.hauteur_ballon, avant.hauteur_ballon);
    EXPECT_EQ(e.points_profil, avant.points_profil);
    EXPECT_EQ(e.echelle_profil, avant.echelle_profil);

    EXPECT_NE(r.erreur.find("forme2.nx"), std::string::npos) << r.erreur;
    // ligne 0 marks errors that concern the whole file, such as absent, empty or inconsistent with
    // the kept points, where no line number is required.
    if (c.ligne > 0) {
        EXPECT_NE(r.erreur.find("forme2.nx, ligne " + std::to_string(c.ligne) + " : "),
                  std::string::npos)
            << r.erreur;
    }
    EXPECT_NE(r.erreur.find(c.raison), std::string::npos) << r.erreur;
}

std::vector<cas_refus> lectures_refusees() {
    const auto modifie = [](std::size_t i, std::string ligne) {
        auto l = lignes_cylindre();
        l[i] = std::move(ligne);
        return joindre(l);
    };
    auto inseree = lignes_cylindre();
    inseree.insert(inseree.begin() + 13, "");
    auto sans_dernier_rayon = lignes_cylindre();
    sans_dernier_rayon.pop_back();
    auto trente_et_un_points = lignes_cylindre();
    trente_et_un_points.insert(trente_et_un_points.end(), {"0", "0"});
    // Les lignes sont comptées à partir de 1 : la ligne n est l'indice n - 1.
    return {
        {"pas_un_nombre", modifie(13, "1a2"), 14, "« 1a2 » n'est pas un nombre entier."},
        {"ligne_vide_au_milieu", modifie(13, ""), 14, "ligne vide"},
        {"ligne_de_blancs", modifie(13, "   "), 14, "ligne vide"},
        {"ligne_vide_inseree", joindre(inseree), 14, "ligne vide"},
        {"au_dessus_de_32767", modifie(2, "32768"), 3, "-32768 à 32767"},
        {"sous_moins_32768", modifie(4, "-32769"), 5, "-32768 à 32767"},
        {"moitie_qui_deborde", modifie(2, "32767,5"), 3, "-32768 à 32767"},
        {"hauteur_hors_bornes", modifie(0, "40000"), 1, "-32768 à 32767"},
        {"rayon_manquant", joindre(sans_dernier_rayon), 61, "le rayon du point 30 manque"},
        {"plus_de_30_points", joindre(trente_et_un_points), 62, "plus de 30 points"},
        {"premiere_ligne_nulle", modifie(0, "0"), 1, "positive"},
        {"premiere_ligne_negative", modifie(0, "-290"), 1, "positive"},
        {"hauteurs_croissantes", modifie(9, "265"), 10, "le point 5 est plus haut que le point 4"},
        {"point_1_pas_a_la_hauteur", modifie(1, "280"), 2, "le point 1 (sommet)"},
        {"point_30_pas_a_zero", modifie(59, "5"), 60, "le point 30 (base)"},
        {"rayon_negatif", modifie(14, "-1"), 15, "le rayon du point 7 est négatif"},
        {"rayon_plus_de_4_fois_la_hauteur", modifie(14, "1161"), 15, "4 fois la hauteur"},
        // Deux points à 290 puis 100 cm, posés sur la forme 1 dont le point 3 est à 247 cm.
        {"points_restants_plus_hauts", "290\r\n290\r\n0\r\n100\r\n50\r\n", 0,
         "le point 3 est plus haut que le point 2"},
        {"fichier_absent", std::nullopt, 0, "introuvable"},
        {"fichier_vide", "", 0, "vide"},
        {"lignes_vides_seulement", "\r\n\r\n", 0, "vide"},
    };
}

INSTANTIATE_TEST_SUITE_P(Malformes, LectureRefusee, testing::ValuesIn(lectures_refusees()),
                         [](const auto& info) { return info.param.nom; });

// Checks the complete message word for word, not just fragments: the file name, the line number,
// the quoted text and the reason.
TEST_F(FichierForme, MessageDUneLigneQuiNEstPasUnNombre) {
    auto l = lignes_cylindre();
    l[13] = "1a2";
    dossier.ecrire("FICHIERS/forme2.nx", joindre(l));
    etat_conception e = etat_ouvert();
    EXPECT_EQ(lire_forme(e, ".\\FICHIERS\\forme2.nx").erreur,
              "forme2.nx, ligne 14 : « 1a2 » n'est pas un nombre entier.");
}

// --- Écritures impossibles : l'ancien fichier reste entier -----------------

TEST_F(FichierForme, DossierSansDroitDEcriture) {
    // Permission bits do not stop root, so under root the refusal cannot be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "root écrit même dans un dossier en 0555";
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    // tmp.nx is expected to already exist in FICHIERS, so the test checks that a failed write
    // leaves the old file whole.
    const std::string ancien = dossier.lire("FICHIERS/tmp.nx");
    const auto avant = entrees(fichiers);
    // 0555 forbids creating any entry, including a temporary file beside the target.
    fs::permissions(fichiers, static_cast<fs::perms>(0555));

    const resultat r = ecrire_forme(etat_cylindre(), "./FICHIERS/tmp.nx");
    // Owner rights are restored right after the call, so none of the checks that follow run
    // against a read-only folder.
    fs::permissions(fichiers, fs::perms::owner_all, fs::perm_options::add);

    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur.find("tmp.nx"), std::string::npos) << r.erreur;
    // Same old contents and same entries: nothing partially written and no temporary file left
    // behind.
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), ancien);
    EXPECT_EQ(entrees(fichiers), avant);
}

TEST_F(FichierForme, CheminDontLeParentEstUnFichier) {
    const std::string ancien = dossier.lire("FICHIERS/forme1.nx");
    // The parent path is a regular file, so nothing can be created under it; forme1.nx must come
    // out unchanged.
    const resultat r = ecrire_forme(etat_cylindre(), "./FICHIERS/forme1.nx/tmp.nx");
    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur.find("tmp.nx"), std::string::npos) << r.erreur;
    EXPECT_EQ(dossier.lire("FICHIERS/forme1.nx"), ancien);
}

TEST_F(FichierForme, CibleQuiEstUnDossierNeLaissePasDeTemporaire) {
    // Le fichier temporaire s'écrit, puis le renommage échoue : il doit disparaître.
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    // Making sauve.nx a non-empty directory lets the temporary file be written but the final
    // rename onto it fail.
    dossier.ecrire("FICHIERS/sauve.nx/garde.txt", "garde");
    const auto avant = entrees(fichiers);
    const resultat r = ecrire_forme(etat_cylindre(), "./FICHIERS/sauve.nx");
    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur.find("sauve.nx"), std::string::npos) << r.erreur;
    // The entry list must match the snapshot, so the temporary file has been removed after the
    // failed rename.
    EXPECT_EQ(entrees(fichiers), avant);
    EXPECT_EQ(dossier.lire("FICHIERS/sauve.nx/garde.txt"), "garde");
}

TEST_F(FichierForme, ReecritureRemplaceSansLaisserDeTemporaire) {
    const fs::path fichiers = dossier.chemin() / "FICHIERS";
    const auto avant = entrees(fichiers);
    // tmp.nx already exists, so an unchanged entry list shows the replacement leaves no temporary
    // name behind.
    ASSERT_TRUE(ecrire_forme(etat_cylindre(), ".\\FICHIERS\\tmp.nx"));
    // texte_forme must produce exactly the bytes that ecrire_forme puts on disk.
    EXPECT_EQ(dossier.lire("FICHIERS/tmp.nx"), texte_forme(etat_cylindre()));
    EXPECT_EQ(entrees(fichiers), avant);
}

}  // namespace
}  // namespace nacelix
