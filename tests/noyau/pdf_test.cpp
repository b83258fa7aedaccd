// L'écrivain de PDF, jugé par des lecteurs indépendants : qpdf pour la
// structure (positions de la table, longueurs des flux), poppler pour ce que
// montre la page (textes et leurs boîtes, pixels rendus).
#include "pdf/pdf.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "commun/dossier_travail.h"
#include "commun/panne_simulee.h"
#include "commun/poppler.h"
#include "trace/police.h"

namespace nacelix::tests {
namespace {

namespace fs = std::filesystem;

// Vrai si chaque entrée de la table des positions désigne bien le début de son objet.
::testing::AssertionResult positions_exactes(const std::string& pdf) {
    const std::size_t debut = pdf.rfind("startxref\n");
    if (debut == std::string::npos) return ::testing::AssertionFailure() << "pas de startxref";
    std::size_t table = std::stoul(pdf.substr(debut + 10));
    if (pdf.compare(table, 5, "xref\n") != 0)
        return ::testing::AssertionFailure() << "startxref ne désigne pas la table";
    std::size_t ligne = pdf.find('\n', table + 5) + 1;
    const std::size_t nombre = std::stoul(pdf.substr(table + 7));
    for (std::size_t n = 0; n < nombre; ++n, ligne += 20) {
        const std::string entree = pdf.substr(ligne, 20);
        if (entree.size() != 20 || !entree.ends_with(n == 0 ? " f \n" : " n \n"))
            return ::testing::AssertionFailure() << "entrée " << n << " : " << entree;
        if (n == 0) continue;
        const std::string attendu = std::to_string(n) + " 0 obj\n";
        if (pdf.compare(std::stoul(entree.substr(0, 10)), attendu.size(), attendu) != 0)
            return ::testing::AssertionFailure() << "l'objet " << n << " n'est pas à sa position";
    }
    return ::testing::AssertionSuccess();
}

dessin un_texte(texte_pose t) {
    dessin d;
    d.textes.push_back(std::move(t));
    return d;
}

class pdf : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(commande("pdfinfo -v 2>&1; echo").empty());
        ASSERT_FALSE(commande("qpdf --version").empty()) << "qpdf manque";
    }
    dossier_travail dossier{false};
};

// Trois pages de tailles différentes : qpdf n'y trouve rien à redire, chaque
// page a sa taille, le titre garde ses accents.
TEST_F(pdf, document_valide_pages_a_leur_taille) {
    document_pdf document("essai.pdf", "Gabarit — forme été");
    dessin d;
    d.traits.push_back(segment({10, 10}, {100, 10}, 0.5));
    d.textes.push_back(texte({10, 20}, "(parenthèses) et \\ barre", 4));
    document.ajouter_page(210, 297, d);
    document.ajouter_page(420, 297, d);
    document.ajouter_page(100, 50, dessin{});
    EXPECT_EQ(document.nombre_pages(), 3u);
    ASSERT_TRUE(document.terminer());

    const std::string verification = commande("qpdf --check essai.pdf; echo code=$?");
    EXPECT_NE(verification.find("No syntax or stream encoding errors"), std::string::npos)
        << verification;
    EXPECT_NE(verification.find("code=0"), std::string::npos) << verification;
    EXPECT_TRUE(positions_exactes(dossier.lire("essai.pdf")));

    const std::string info = commande("pdfinfo -f 1 -l 3 essai.pdf");
    EXPECT_NE(info.find("1 size:  595.28 x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("2 size:  1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
    EXPECT_NE(info.find("3 size:  283.46 x 141.73 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Gabarit — forme été"), std::string::npos) << info;
    EXPECT_TRUE(contient(mots_page("essai.pdf", 1), "(parenthèses)"));
    EXPECT_TRUE(contient(mots_page("essai.pdf", 1), "\\"));
}

// Une page dont le flux dépasse le tampon d'écriture (256 Kio), entre deux
// petites pages : elle s'écrit après ce qui la précède, le document reste
// lisible et chaque objet à sa position.
TEST_F(pdf, page_plus_grande_que_le_tampon) {
    dessin petit;
    petit.traits.push_back(segment({10, 10}, {100, 10}, 0.5));
    dessin grand;
    trait zigzag = segment({0, 0}, {0, 0}, 0.2);
    zigzag.points.clear();
    for (int i = 0; i < 60000; ++i) zigzag.points.push_back({10 + i * 0.003, i % 2 ? 20.0 : 30.0});
    grand.traits.push_back(zigzag);
    document_pdf document("grand.pdf", "grand");
    document.ajouter_page(210, 297, petit);
    document.ajouter_page(210, 297, grand);
    document.ajouter_page(210, 297, petit);
    ASSERT_TRUE(document.terminer());

    const std::string octets = dossier.lire("grand.pdf");
    ASSERT_GT(octets.size(), 2u * 256 * 1024);
    EXPECT_TRUE(octets.starts_with("%PDF-1.4\n"));
    EXPECT_TRUE(positions_exactes(octets));
    const std::string verification = commande("qpdf --check grand.pdf; echo code=$?");
    EXPECT_NE(verification.find("code=0"), std::string::npos) << verification;
    EXPECT_EQ(nombre_pages("grand.pdf"), 3);
}

// Le point d'ancrage d'un texte : début, milieu ou fin de sa ligne de base,
// le long de la ligne tournée. La boîte que poppler mesure avec ses propres
// chasses de Helvetica a la largeur que le programme calcule.
struct cas_ancrage {
    const char* nom;
    ancrage aligne;
    bool gras;
    double rotation;
};
void PrintTo(const cas_ancrage& c, std::ostream* o) {
    *o << c.nom;
}

class pdf_ancrage : public pdf, public ::testing::WithParamInterface<cas_ancrage> {};

TEST_P(pdf_ancrage, texte_pose_a_son_ancre) {
    const cas_ancrage& c = GetParam();
    const std::string mot = "Mesurez";  // des lettres de chasses très différentes
    const point_mm ancre{80, 120};
    texte_pose t = texte(ancre, mot, 6, c.aligne, c.gras, c.rotation);
    document_pdf document("ancre.pdf", "ancre");
    document.ajouter_page(210, 297, un_texte(t));
    ASSERT_TRUE(document.terminer());

    const std::vector<boite_mot> boites = boites_page("ancre.pdf", 1);
    ASSERT_EQ(boites.size(), 1u);
    const boite_mot& b = boites[0];
    EXPECT_EQ(b.mot, mot);
    const double largeur = largeur_texte(mot, 6, c.gras);
    // Le long de la ligne de base : x à l'endroit, y vers le haut à -90°.
    const bool droit = c.rotation == 0;
    const double debut = droit ? b.x0 : -b.y1, fin = droit ? b.x1 : -b.y0;
    const double a = droit ? ancre.x : -ancre.y;
    EXPECT_NEAR(fin - debut, largeur, 0.05);
    const double attendu = c.aligne == ancrage::debut    ? debut
                           : c.aligne == ancrage::milieu ? (debut + fin) / 2
                                                         : fin;
    EXPECT_NEAR(attendu, a, 0.05);
    // Les lettres (sans jambage) se tiennent debout sur la ligne de base qui
    // passe par l'ancre : de l'encre au-dessus, aucune en dessous.
    const image_page im = rendre_page("ancre.pdf", 1, 254);
    const auto encre = [&](double dessus, double dessous) {
        int n = 0;
        for (double u = debut + 0.2; u < fin - 0.2; u += 0.1)
            for (double v = dessus; v < dessous; v += 0.1)
                n += droit ? im.sombre_mm(u, ancre.y + v) : im.sombre_mm(ancre.x + v, -u);
        return n;
    };
    EXPECT_GT(encre(-4, -0.3), 100);
    EXPECT_EQ(encre(0.3, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(pdf, pdf_ancrage,
                         ::testing::Values(cas_ancrage{"debut", ancrage::debut, false, 0},
                                           cas_ancrage{"milieu", ancrage::milieu, false, 0},
                                           cas_ancrage{"fin_gras", ancrage::fin, true, 0},
                                           cas_ancrage{"milieu_tourne", ancrage::milieu, false,
                                                       -90},
                                           cas_ancrage{"fin_gras_tourne", ancrage::fin, true, -90}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Le texte UTF-8 devient du WinAnsi : accents, euro et fractions gardés, un
// caractère hors de la page de code devient « ? », un contrôle un blanc.
TEST_F(pdf, textes_en_winansi) {
    document_pdf document("textes.pdf", "textes");
    document.ajouter_page(210, 297, un_texte(texte({20, 20}, "Été 25 € ½ → œ a\x01z \xff", 5)));
    ASSERT_TRUE(document.terminer());
    EXPECT_EQ(mots_page("textes.pdf", 1),
              (std::vector<std::string>{"Été", "25", "€", "½", "?", "œ", "a", "z", "?"}));
}

// Tirets de 4 mm et blancs de 2 mm, le motif déjà parcouru de 1 mm au premier
// point : 3 mm de trait, 2 de blanc, 4 de trait… (10 pixels par mm).
TEST_F(pdf, tirets_repris_a_leur_decalage) {
    dessin d;
    trait t = segment({10, 20}, {60, 20}, 1, couleurs::noir, {4, 2});
    t.decalage_tirets = 1;
    d.traits.push_back(t);
    t.decalage_tirets = 0;
    for (point_mm& p : t.points) p.y = 30;
    d.traits.push_back(t);
    document_pdf document("tirets.pdf", "tirets");
    document.ajouter_page(100, 50, d);
    ASSERT_TRUE(document.terminer());
    const image_page im = rendre_page("tirets.pdf", 1, 254);
    struct echantillon {
        double x;
        bool decale, sans_decalage;  // trait sombre à x sur chacune des deux lignes
    };
    for (const echantillon e : {echantillon{10.5, true, true},
                                {12.5, true, true},
                                {13.5, false, true},
                                {14.5, false, false},
                                {15.5, true, false},
                                {16.5, true, true},
                                {18.5, true, true},
                                {19.5, false, true},
                                {20.5, false, false}}) {
        EXPECT_EQ(im.sombre_mm(e.x, 20), e.decale) << e.x << " mm";
        EXPECT_EQ(im.sombre_mm(e.x, 30), e.sans_decalage) << e.x << " mm";
    }
}

// Une couche coupée et décalée, puis une couche entière : la coupe ne
// déborde pas sur la couche suivante ; couleurs et cercles exacts.
TEST_F(pdf, couches_coupees_et_decalees) {
    dessin carre;
    trait plein;
    plein.points = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    plein.ferme = true;
    plein.rempli = true;
    plein.remplissage = couleurs::rouge;
    plein.epaisseur = 0;
    carre.traits.push_back(plein);
    dessin rond;
    rond.traits.push_back(cercle({100, 100}, 20, 1));
    document_pdf document("couches.pdf", "couches");
    document.ajouter_page(
        210, 297,
        {couche_pdf{&carre, {20, 30}, rectangle_mm{30, 40, 10, 10}}, couche_pdf{&rond, {}, {}}});
    ASSERT_TRUE(document.terminer());
    const image_page im = rendre_page("couches.pdf", 1, 100);
    const auto rouge = [&](double x, double y) {
        const image_page::pixel p = im.au_mm(x, y);
        return p.r > 200 && p.g < 60 && p.b < 60;
    };
    EXPECT_TRUE(rouge(35, 45));   // dans le carré décalé et dans la coupe
    EXPECT_FALSE(rouge(25, 45));  // dans le carré décalé, hors de la coupe
    EXPECT_FALSE(rouge(35, 35));
    EXPECT_FALSE(rouge(5, 5));  // où serait le carré sans décalage
    for (const double a : {0, 45, 90, 200, 290}) {
        const double r = a * std::numbers::pi / 180;
        EXPECT_TRUE(im.sombre_mm(100 + 20 * std::cos(r), 100 + 20 * std::sin(r))) << a << "°";
    }
    EXPECT_FALSE(im.sombre_mm(100 + 18.5, 100));
    EXPECT_FALSE(im.sombre_mm(100 + 21.5, 100));
}

// Le document s'écrit comme tout fichier : une panne au fil de l'écriture
// laisse l'ancien fichier entier et aucun temporaire, et se dit à la fin.
TEST_F(pdf, panne_d_ecriture_laisse_l_ancien_fichier) {
    dossier.ecrire("g.pdf", "ancien");
    resultat r;
    {
        document_pdf document("g.pdf", "panne");
        panne_simulee panne(etape_fichier::ecriture, ENOSPC);
        for (int i = 0; i < 200; ++i)
            document.ajouter_page(210, 297, un_texte(texte({10, 10}, std::string(2000, 'x'), 3)));
        r = document.terminer();
    }
    EXPECT_EQ(r.erreur, "Impossible d'enregistrer « g.pdf » : disque plein.");
    EXPECT_EQ(dossier.lire("g.pdf"), "ancien");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(pdf, document_sans_page_refuse) {
    document_pdf document("vide.pdf", "vide");
    EXPECT_EQ(document.terminer().erreur,
              "Impossible d'enregistrer « vide.pdf » : le document n'a aucune page.");
    EXPECT_FALSE(fs::exists("vide.pdf"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace nacelix::tests
