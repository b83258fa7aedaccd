// Le programme lancé pour de vrai sur des entrées hostiles : sortie standard
// pleine ou fermée, tubes, liens, umask, noms longs, octets de contrôle,
// valeurs d'options qui ne sont pas des nombres. Chaque cas : une commande
// shell dans un dossier de travail, le code de sortie et le message attendus.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "commun/dossier_travail.h"
#include "ligne_commande/ligne_commande.h"

namespace nacelix::tests {
namespace {

namespace fs = std::filesystem;

struct lancement {
    int code = -1;
    std::string sortie, erreurs;
};

struct cas_programme {
    const char* nom;
    // Préparation du dossier de travail, en shell (mkfifo, ln -s…) ; peut être vide.
    std::string preparation;
    // Commande, "$N" étant le programme ; ses redirections s'appliquent à lui seul.
    std::string commande;
    int code;
    std::string dans_erreurs;  // vide : rien sur la sortie d'erreur
    std::function<void(const dossier_travail&, const lancement&)> verifier = {};
};
void PrintTo(const cas_programme& c, std::ostream* os) {
    *os << c.nom;
}

lancement lancer(const dossier_travail& dossier, const cas_programme& cas) {
    dossier.ecrire("cas.sh", "N='" NACELIX_PROGRAMME "'\nset -e\n" + cas.preparation +
                                 "\nset +e\n" + cas.commande + "\n");
    // Un programme qui bloquerait (tube) est arrêté au bout de 60 s : code 124.
    const int statut = std::system("timeout 60 sh cas.sh >sortie.txt 2>erreurs.txt");
    lancement l;
    l.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    l.sortie = dossier.lire("sortie.txt");
    l.erreurs = dossier.lire("erreurs.txt");
    return l;
}

mode_t mode(const fs::path& p) {
    struct stat s {};
    EXPECT_EQ(::lstat(p.c_str(), &s), 0) << p;
    return s.st_mode;
}

const std::string rapport = "\"$N\" --rapport FICHIERS/forme1.nx";
const std::string debut_rapport = std::string(70, '*') + "\r\n";

class Programme : public testing::TestWithParam<cas_programme> {};

TEST_P(Programme, CodeEtMessage) {
    const cas_programme& cas = GetParam();
    dossier_travail dossier;
    const lancement l = lancer(dossier, cas);
    EXPECT_EQ(l.code, cas.code) << l.erreurs;
    if (cas.dans_erreurs.empty())
        EXPECT_EQ(l.erreurs, "");
    else
        EXPECT_NE(l.erreurs.find(cas.dans_erreurs), std::string::npos) << l.erreurs;
    // Aucun octet de contrôle n'atteint le terminal par les messages.
    for (char c : l.erreurs)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n')
            << "octet " << static_cast<int>(static_cast<unsigned char>(c)) << " dans " << l.erreurs;
    if (cas.verifier) cas.verifier(dossier, l);
}

const std::string tube = "mkfifo FICHIERS/tube";
const std::string n250 = std::string(244, 'n') + ".infnx";  // 250 caractères

INSTANTIATE_TEST_SUITE_P(
    Hostiles, Programme,
    testing::Values(
        // Une sortie standard qui refuse les octets n'est pas un succès.
        cas_programme{"rapport_sur_disque_plein", "", rapport + " >/dev/full", sortie_ecriture,
                      "impossible d'écrire sur la sortie standard : disque plein."},
        cas_programme{"verdict_sur_disque_plein", "", rapport + " --verdict >/dev/full",
                      sortie_ecriture, "sortie standard : disque plein"},
        cas_programme{"aide_sur_disque_plein", "", "\"$N\" --help >/dev/full", sortie_ecriture,
                      "sortie standard : disque plein"},
        cas_programme{"rapport_sortie_fermee", "", rapport + " >&-", sortie_ecriture,
                      "impossible d'écrire sur la sortie standard : sortie fermée."},
        // Sortie fermée mais rapport dans un fichier : rien ne manque.
        cas_programme{"fichier_sortie_fermee", "", rapport + " -o FICHIERS/r.infnx >&-", sortie_ok,
                      "",
                      [](const dossier_travail& d, const lancement&) {
                          EXPECT_EQ(d.lire("FICHIERS/r.infnx").substr(0, 72), debut_rapport);
                      }},
        // Un tube se refuse avant d'être ouvert : rien ne bloque.
        cas_programme{"forme_tube", tube + ".nx", "\"$N\" --rapport FICHIERS/tube.nx", sortie_forme,
                      "Impossible de lire « tube.nx » : ce n'est pas un fichier ordinaire."},
        cas_programme{"forme_boucle_de_liens", "ln -s boucle.nx FICHIERS/boucle.nx",
                      "\"$N\" --rapport FICHIERS/boucle.nx", sortie_forme,
                      "« boucle.nx » : boucle de liens symboliques."},
        // Une séquence d'échappement du terminal se montre, échappée.
        cas_programme{"forme_sequence_du_terminal",
                      "printf '\\033]0;PWNED\\007\\r\\n' > FICHIERS/m.nx",
                      "\"$N\" --rapport FICHIERS/m.nx", sortie_forme,
                      "m.nx, ligne 1 : « \\x1b]0;PWNED\\x07 » n'est pas un nombre entier."},
        cas_programme{"option_sequence_du_terminal", "", rapport + " \"$(printf '\\033[2J')\"",
                      sortie_usage, "option inconnue : « \\x1b[2J »"},
        // -o : un tube ou un lien vers un tube reste tel quel ; un lien est suivi et reste.
        cas_programme{"sortie_tube", tube + ".infnx", rapport + " -o FICHIERS/tube.infnx",
                      sortie_ecriture,
                      "Impossible d'enregistrer « tube.infnx » : ce n'est pas un fichier "
                      "ordinaire.",
                      [](const dossier_travail& d, const lancement&) {
                          EXPECT_TRUE(S_ISFIFO(mode(d.chemin() / "FICHIERS/tube.infnx")));
                      }},
        cas_programme{"sortie_lien_vers_tube", tube + "\nln -s tube FICHIERS/lien.infnx",
                      rapport + " -o FICHIERS/lien.infnx", sortie_ecriture,
                      "« lien.infnx » : ce n'est pas un fichier ordinaire.",
                      [](const dossier_travail& d, const lancement&) {
                          EXPECT_TRUE(S_ISLNK(mode(d.chemin() / "FICHIERS/lien.infnx")));
                          EXPECT_TRUE(S_ISFIFO(mode(d.chemin() / "FICHIERS/tube")));
                      }},
        cas_programme{"sortie_lien",
                      "mkdir FICHIERS/vrais && echo ancien > FICHIERS/vrais/r.infnx && "
                      "chmod 640 FICHIERS/vrais/r.infnx && ln -s vrais/r.infnx FICHIERS/lien.infnx",
                      rapport + " -o FICHIERS/lien.infnx", sortie_ok, "",
                      [](const dossier_travail& d, const lancement&) {
                          const fs::path lien = d.chemin() / "FICHIERS/lien.infnx";
                          EXPECT_TRUE(S_ISLNK(mode(lien)));
                          EXPECT_EQ(fs::read_symlink(lien), "vrais/r.infnx");
                          EXPECT_EQ(d.lire("FICHIERS/vrais/r.infnx").substr(0, 72), debut_rapport);
                          EXPECT_EQ(mode(d.chemin() / "FICHIERS/vrais/r.infnx") & 07777, 0640u);
                      }},
        cas_programme{"sortie_boucle_de_liens", "ln -s b.infnx FICHIERS/b.infnx",
                      rapport + " -o FICHIERS/b.infnx", sortie_ecriture,
                      "« b.infnx » : boucle de liens symboliques."},
        // Un fichier neuf suit le umask, un fichier réécrit garde son mode.
        cas_programme{"sortie_umask_077", "umask 077", rapport + " -o FICHIERS/neuf.infnx",
                      sortie_ok, "",
                      [](const dossier_travail& d, const lancement&) {
                          EXPECT_EQ(mode(d.chemin() / "FICHIERS/neuf.infnx") & 07777, 0600u);
                      }},
        cas_programme{"sortie_garde_le_mode_0600",
                      "echo ancien > FICHIERS/secret.infnx && chmod 600 FICHIERS/secret.infnx",
                      rapport + " -o FICHIERS/secret.infnx", sortie_ok, "",
                      [](const dossier_travail& d, const lancement&) {
                          EXPECT_EQ(mode(d.chemin() / "FICHIERS/secret.infnx") & 07777, 0600u);
                          EXPECT_EQ(d.lire("FICHIERS/secret.infnx").substr(0, 72), debut_rapport);
                      }},
        cas_programme{
            "sortie_nom_de_250_caracteres", "", rapport + " -o FICHIERS/" + n250, sortie_ok, "",
            [](const dossier_travail& d, const lancement&) {
                EXPECT_EQ(d.lire(fs::path("FICHIERS") / n250).substr(0, 72), debut_rapport);
            }},
        // Une valeur d'option qui laisse le champ vide arrête tout ; une valeur
        // corrigée par le champ est signalée d'une ligne.
        cas_programme{"fuseaux_pas_un_nombre", "", rapport + " --fuseaux abc", sortie_usage,
                      "nacelix : la valeur de --fuseaux, « abc », n'est pas un nombre.\n",
                      [](const dossier_travail&, const lancement& l) { EXPECT_EQ(l.sortie, ""); }},
        cas_programme{"hauteur_nan", "", rapport + " --hauteur nan --verdict", sortie_usage,
                      "la valeur de --hauteur, « nan », n'est pas un nombre."},
        cas_programme{"fuseaux_bornes", "", rapport + " --fuseaux 40", sortie_ok,
                      "nacelix : attention : --fuseaux « 40 » devient « 32 ».\n",
                      [](const dossier_travail&, const lancement& l) {
                          EXPECT_NE(l.sortie.find("chacun des 32 fuseaux"), std::string::npos);
                      }}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace nacelix::tests
