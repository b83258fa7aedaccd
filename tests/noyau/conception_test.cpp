// Le fichier de conception NOM.nacelix : ce qu'il garde, ses clés inconnues
// récrites, un fichier fautif signalé sans empêcher la forme de s'ouvrir, et
// son écriture avec la forme, les deux ou aucun.
#include <gtest/gtest.h>

#include <cerrno>

#include "commun/panne_simulee.h"
#include "conception/conception.h"
#include "conception_ouverte.h"
#include "profil/forme.h"

namespace nacelix::tests {
namespace {

// La partie des couleurs telle que des scripts l'écrivent.
constexpr const char* exemple = R"({"format": "nacelix", "version": 1,
 "couleurs": {"palette": [{"nom": "blanc", "rgb": "#ffffff"}, {"nom": "rouge", "rgb": "#c8102e"}],
              "coutures": [120, 240.5],
              "pieces": [[0, 1, 0, 1], [1, 0, 1, 0], [0, 1, 0, 1]]}})";

// Parses the sample, checks its three colour lists, then writes it back out. The rgb string is
// compared as three bytes, and the rewritten text must start with format and version on their own
// two-space-indented lines. Parsing the output again must give equal colours, so nothing is lost
// in the round trip.
TEST(FichierConception, LitLaPartieDesCouleursEtLaRecritALIdentique) {
    conception c;
    ASSERT_TRUE(analyser_conception(exemple, "x.nacelix", c));
    ASSERT_EQ(c.couleurs.palette.size(), 2u);
    EXPECT_EQ(c.couleurs.palette[1], (couleur_nommee{"rouge", {0xc8, 0x10, 0x2e}}));
    EXPECT_EQ(c.couleurs.coutures, (std::vector<double>{120, 240.5}));
    EXPECT_EQ(c.couleurs.pieces,
              (std::vector<std::vector<int>>{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}}));
    // The sample has no locks section, so the parsed locks must equal a default-built
    // verrous_conception.
    EXPECT_EQ(c.verrous, verrous_conception{}) << "les sections absentes gardent leurs défauts";
    const std::string texte = texte_conception(c);
    // rfind with start position 0 only matches at the very beginning, so this checks that the text
    // starts with the header.
    EXPECT_EQ(texte.rfind("{\n  \"format\": \"nacelix\",\n  \"version\": 1,", 0), 0u) << texte;
    EXPECT_NE(texte.find("\"coutures\": [120, 240.5]"), std::string::npos) << texte;
    EXPECT_NE(texte.find("[1, 0, 1, 0]"), std::string::npos) << texte;
    EXPECT_NE(texte.find("{\"nom\": \"rouge\", \"rgb\": \"#c8102e\"}"), std::string::npos) << texte;
    conception relu;
    ASSERT_TRUE(analyser_conception(texte, "x.nacelix", relu));
    EXPECT_EQ(relu.couleurs, c.couleurs);
}

// Round trip of every section the struct holds. The fourth value is std::nullopt, so an absent
// value must also stay absent after writing and reading back.
TEST(FichierConception, ToutCeQuIlGardeRevientTelQuel) {
    conception c;
    c.valeurs = {25, 16, 80, std::nullopt, 1234.5};
    c.verrous = {false, true, false, true};
    c.conditions = {1500, materiau{"nylon ripstop", 40, 120}};
    c.couleurs = habillage_par_defaut(3);
    c.couleurs.coutures = {50, 75.5};
    c.couleurs.pieces = {{0, 1, 2}, {3, 4, 5}, {6, 7, 0}};
    conception relu;
    ASSERT_TRUE(analyser_conception(texte_conception(c), "x.nacelix", relu));
    EXPECT_EQ(relu.valeurs, c.valeurs);
    EXPECT_EQ(relu.verrous, c.verrous);
    EXPECT_EQ(relu.conditions, c.conditions);
    EXPECT_EQ(relu.couleurs, c.couleurs);
}

// Unknown keys sit at four levels: the top, inside couleurs, inside the unknown section vol and
// inside valeurs. Each one must reappear in the rewritten text.
TEST(FichierConception, ClesInconnuesRecrites) {
    conception c;
    ASSERT_TRUE(analyser_conception(R"({"format": "nacelix", "version": 1, "auteur": "Léa",
        "couleurs": {"motif": "spirale", "palette": [{"nom": "or", "rgb": "#d4af37", "brillant": true}]},
        "vol": {"pas": 0.25}, "valeurs": {"nbr_fuseaux": 8, "note": [1, 2]}})",
                                    "x.nacelix", c));
    // Changed after parsing, so the expected 10 (not 8) shows that known keys are written from the
    // struct while unknown ones are carried alongside.
    c.valeurs.nbr_fuseaux = 10;
    conception relu;
    const std::string texte = texte_conception(c);
    ASSERT_TRUE(analyser_conception(texte, "x.nacelix", relu)) << texte;
    for (const char* garde : {"\"auteur\": \"Léa\"", "\"motif\": \"spirale\"", "\"pas\": 0.25",
                              "\"note\": [1, 2]", "\"nbr_fuseaux\": 10"})
        EXPECT_NE(texte.find(garde), std::string::npos) << garde << "\n" << texte;
    // La palette est récrite entière : une clé inconnue d'une couleur ne survit pas à sa
    // réécriture.
    EXPECT_EQ(relu.couleurs.palette, (std::vector<couleur_nommee>{{"or", {0xd4, 0xaf, 0x37}}}));
}

// One malformed file: its name in the table, its text, and a fragment the error message must
// contain.
struct cas_fautif {
    const char* nom;
    const char* texte;
    const char* message;  // extrait attendu
};

class ConceptionFautive : public testing::TestWithParam<cas_fautif> {};

// densite_surf is preset to 99 as a sentinel, so a parse that fails partway must not have written
// anything into the output.
TEST_P(ConceptionFautive, RefuseeAvecUnMessageQuiDitPourquoi) {
    conception c;
    c.valeurs.densite_surf = 99;
    const resultat r = analyser_conception(GetParam().texte, "essai.nacelix", c);
    ASSERT_FALSE(r);
    // Every error must name the file passed in, here essai.nacelix, besides the case-specific
    // fragment.
    EXPECT_NE(r.erreur.find("essai.nacelix"), std::string::npos) << r.erreur;
    EXPECT_NE(r.erreur.find(GetParam().message), std::string::npos) << r.erreur;
    EXPECT_EQ(c.valeurs.densite_surf, 99) << "la sortie n'est pas touchée";
}

// In pas_du_json the stray bracket is on the third line (two \n before it), hence "ligne 3". In
// indice_hors_palette the text gives no palette, yet the message counts 8 colours, so index 8 is
// one past the last. In coutures_decroissantes, 60 after 120 is reported at index 1.
INSTANTIATE_TEST_SUITE_P(
    FichierConception, ConceptionFautive,
    testing::Values(
        cas_fautif{"pas_du_json", "{\"format\": \"nacelix\",\n\"version\": 1,\n\"couleurs\": [}",
                   "ligne 3"},
        cas_fautif{"pas_un_objet", "[1, 2]", "un objet"},
        cas_fautif{"nombre_demesure",
                   R"({"format": "nacelix", "version": 1, "valeurs": {"temp_int": 1e400}})",
                   "dépasse les limites des réels"},
        cas_fautif{"autre_format", R"({"format": "autre", "version": 1})", "format « nacelix »"},
        cas_fautif{"version_inconnue", R"({"format": "nacelix", "version": 2})",
                   "version 2, que ce Nacelix ne sait pas lire"},
        cas_fautif{"indice_hors_palette",
                   R"({"format": "nacelix", "version": 1, "couleurs": {"pieces": [[0, 8]]}})",
                   "couleurs.pieces[0][1] : indice 8 hors de la palette (8 couleurs)"},
        cas_fautif{"coutures_decroissantes",
                   R"({"format": "nacelix", "version": 1, "couleurs": {"coutures": [120, 60]}})",
                   "couleurs.coutures[1]"},
        cas_fautif{
            "couleur_mal_ecrite",
            R"({"format": "nacelix", "version": 1, "couleurs": {"palette": [{"nom": "x", "rgb": "rouge"}]}})",
            "couleurs.palette[0].rgb"},
        cas_fautif{"valeur_texte",
                   R"({"format": "nacelix", "version": 1, "valeurs": {"temp_int": "80"}})",
                   "valeurs.temp_int : un nombre est attendu"},
        cas_fautif{"section_reservee_non_objet", R"({"format": "nacelix", "version": 1, "vol": 3})",
                   "vol"}),
    [](const auto& info) { return std::string(info.param.nom); });

// La forme 3 conçue comme le ferait un utilisateur.
void concevoir(graphisme& g) {
    // Order matters: densite_surf and temp_int are inactive while their locks are checked, so each
    // lock is unchecked before its field is typed into.
    g.saisir(g.nbr_fuseaux, "16", 2);
    g.cocher(g.verrou_densite_toile, false);
    g.saisir(g.densite_surf, "25", 2);
    g.cocher(g.verrou_int, false);
    g.saisir(g.temp_int, "80", 2);
    // An empty string means success. Five panels give the five rows checked after concevoir.
    ASSERT_EQ(g.poser_panneaux_egaux(5), "");
    g.appliquer_motif(motif::spirale, {1, 2, 3});
}

TEST(ConceptionEnregistree, ToutRevientALaReouverture) {
    conception_ouverte c{numero_forme{3}};
    graphisme& g = c.g;
    concevoir(g);
    const habillage couleurs = g.habillage_montre();
    // Five rows from the panels and 16 columns from the fuseau count typed in concevoir.
    ASSERT_EQ(couleurs.pieces.size(), 5u);
    ASSERT_EQ(couleurs.pieces[0].size(), 16u);
    // Une pièce peinte à la main, puis annulée.
    g.peindre(4, 2, 5, graphisme::portee_peinture::piece);
    EXPECT_EQ(g.habillage_montre().pieces[2][4], 5);
    // One undo removes just the painting and restores the pattern captured before it.
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.habillage_montre(), couleurs);

    // Saved with forward slashes and reloaded below with backslashes, so both separators must
    // resolve to the same file.
    ASSERT_TRUE(g.sauvegarder_forme("./FICHIERS/mon_ballon.nx"));
    // La forme garde ses 61 lignes, octet pour octet.
    EXPECT_EQ(c.dossier.lire("FICHIERS/mon_ballon.nx"), texte_forme(g.etat));
    const auto textes = textes_champs(g);
    const std::string rapport = g.rapport();
    // Snapshots of fields and report are taken before unloading, so they can be compared after
    // reopening.
    ASSERT_TRUE(g.Form_Unload());

    // Rouverte dans une autre conception, par « Charger une forme ».
    g.Form_Load();
    ASSERT_TRUE(g.Graphisme_Affich(1).ouverte);
    ASSERT_TRUE(g.charger_forme(".\\FICHIERS\\mon_ballon.nx"));
    EXPECT_EQ(textes_champs(g), textes);
    EXPECT_FALSE(g.verrou_densite_toile.coche());
    EXPECT_FALSE(g.verrou_int.coche());
    EXPECT_TRUE(g.verrou_ext.coche());
    EXPECT_EQ(g.habillage_montre(), couleurs);
    EXPECT_EQ(g.rapport(), rapport);
    // Une étape : annuler remet la forme 1 et ses valeurs par défaut.
    ASSERT_TRUE(g.annuler());
    EXPECT_EQ(g.nbr_fuseaux.texte(), "12");
    EXPECT_EQ(g.habillage_montre(), habillage_par_defaut(12));
}

// Form 2 with its design file removed must reopen exactly as when first opened. The typed 750
// payload and the bands pattern must not come back.
TEST(ConceptionEnregistree, FormeSansFichierDeConceptionCommeAvant) {
    conception_ouverte c{numero_forme{2}};
    const auto textes = textes_champs(c.g);
    const std::string rapport = c.g.rapport();
    c.g.saisir(c.g.charge_utile, "750", 3);
    c.g.appliquer_motif(motif::bandes, {1, 2});
    ASSERT_TRUE(c.g.sauvegarder_forme("./FICHIERS/forme2.nx"));
    // Sans le fichier de conception, la même forme s'ouvre avec les valeurs par défaut.
    std::filesystem::remove(c.dossier.chemin() / "FICHIERS/forme2.nacelix");
    c.g.Form_Unload();
    c.g.Form_Load();
    ASSERT_TRUE(c.g.Graphisme_Affich(2).ouverte);
    EXPECT_EQ(textes_champs(c.g), textes);
    EXPECT_EQ(c.g.rapport(), rapport);
    EXPECT_EQ(c.g.habillage_montre(), habillage_par_defaut(12));
    // La dernière forme aussi, même quand un tmp.nacelix traînait à côté.
    c.dossier.ecrire("FICHIERS/tmp.nacelix", R"({"format": "nacelix", "version": 1,
        "valeurs": {"charge_utile": 900}})");
    c.g.Form_Unload();
    EXPECT_FALSE(std::filesystem::exists(c.dossier.chemin() / "FICHIERS/tmp.nacelix"));
    c.g.Form_Load();
    ASSERT_TRUE(c.g.Graphisme_Affich(0).ouverte);
    EXPECT_EQ(textes_champs(c.g), textes);
}

// reference is opened on form 4 without any tampering and gives the expected field texts. c gets a
// design file cut off right after "valeurs": {.
TEST(ConceptionEnregistree, FichierFautifSignaleLaFormeSOuvreQuandMeme) {
    conception_ouverte reference{numero_forme{4}};
    conception_ouverte c{numero_forme{4}};
    const std::string casse = "{\"format\": \"nacelix\", \"version\": 1, \"valeurs\": {";
    c.dossier.ecrire("FICHIERS/forme4.nacelix", casse);
    std::vector<std::string> avertissements;
    c.g.avertissement = [&](const std::string& a) { avertissements.push_back(a); };
    c.g.Form_Unload();
    c.g.Form_Load();
    const ouverture issue = c.g.Graphisme_Affich(4);
    ASSERT_TRUE(issue.ouverte);
    // Exactly one warning, naming the file and calling it unreadable; the fields match the
    // untouched reference.
    ASSERT_EQ(avertissements.size(), 1u);
    EXPECT_NE(avertissements[0].find("forme4.nacelix"), std::string::npos) << avertissements[0];
    EXPECT_NE(avertissements[0].find("illisible"), std::string::npos) << avertissements[0];
    EXPECT_EQ(textes_champs(c.g), textes_champs(reference.g));
    // Rien ne le récrit tant que l'utilisateur n'enregistre pas.
    c.g.appliquer_motif(motif::uni, {2});
    c.g.Form_Unload();
    EXPECT_EQ(c.dossier.lire("FICHIERS/forme4.nacelix"), casse);
}

// The sample has rows of 4 for a form with 12 fuseaux. Each row is repeated across the width, so
// row 1, {1, 0, 1, 0}, becomes 12 alternating values, and one information message mentions 12
// fuseaux.
TEST(ConceptionEnregistree, RangeesAdapteesAuNombreDeFuseauxEtDit) {
    conception_ouverte c{numero_forme{1}};
    c.dossier.ecrire("FICHIERS/forme1.nacelix", exemple);
    std::vector<std::string> infos;
    c.g.information = [&](const std::string& i) { infos.push_back(i); };
    c.g.Form_Unload();
    c.g.Form_Load();
    ASSERT_TRUE(c.g.Graphisme_Affich(1).ouverte);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("12 fuseaux"), std::string::npos) << infos[0];
    const habillage h = c.g.habillage_montre();
    EXPECT_EQ(h.pieces[1], (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST(ConceptionEnregistree, ClesInconnuesGardeesParLaFenetre) {
    conception_ouverte c{numero_forme{1}};
    c.dossier.ecrire("FICHIERS/forme1.nacelix",
                     R"({"format": "nacelix", "version": 1, "vol": {"duree": 60}, "x": [true]})");
    c.g.Form_Unload();
    c.g.Form_Load();
    ASSERT_TRUE(c.g.Graphisme_Affich(1).ouverte);
    ASSERT_TRUE(c.g.sauvegarder_forme("./FICHIERS/copie.nx"));
    const std::string texte = c.dossier.lire("FICHIERS/copie.nacelix");
    EXPECT_NE(texte.find("\"duree\": 60"), std::string::npos) << texte;
    EXPECT_NE(texte.find("\"x\": [true]"), std::string::npos) << texte;
}

// Une panne au renommage de la conception, après celui de la forme : les
// deux fichiers gardent leur contenu d'avant ; une panne au premier, aussi.
TEST(ConceptionEnregistree, LesDeuxOuAucun) {
    conception_ouverte c{numero_forme{2}};
    ASSERT_TRUE(c.g.sauvegarder_forme("./FICHIERS/double.nx"));
    const std::string forme_avant = c.dossier.lire("FICHIERS/double.nx");
    const std::string conception_avant = c.dossier.lire("FICHIERS/double.nacelix");
    // Changing height and pattern makes a successful save differ from the saved state, so
    // unchanged files prove the rollback.
    c.g.saisir(c.g.hauteur, "3", 1);
    c.g.appliquer_motif(motif::damier, {1, 3});
    // With reussis 0 the first rename (the shape) fails; with 1 the shape rename succeeds and the
    // design rename fails. Both must leave both files as they were.
    for (const int reussis : {0, 1}) {
        {
            simuler_panne(etape_fichier::renommage, EIO, reussis, true);
            const resultat r = c.g.sauvegarder_forme("./FICHIERS/double.nx");
            // Reset right after the save, before any check, so a failed expectation cannot leave
            // the fault active for later file operations.
            simuler_panne(etape_fichier::renommage, 0);
            EXPECT_FALSE(r) << reussis;
        }
        EXPECT_EQ(c.dossier.lire("FICHIERS/double.nx"), forme_avant) << reussis;
        EXPECT_EQ(c.dossier.lire("FICHIERS/double.nacelix"), conception_avant) << reussis;
    }
    // Nouveaux tous deux, une panne au second renommage : aucun des deux n'existe.
    simuler_panne(etape_fichier::renommage, EIO, 1, true);
    EXPECT_FALSE(c.g.sauvegarder_forme("./FICHIERS/neuf.nx"));
    simuler_panne(etape_fichier::renommage, 0);
    EXPECT_FALSE(std::filesystem::exists(c.dossier.chemin() / "FICHIERS/neuf.nx"));
    EXPECT_FALSE(std::filesystem::exists(c.dossier.chemin() / "FICHIERS/neuf.nacelix"));
}

}  // namespace
}  // namespace nacelix::tests
