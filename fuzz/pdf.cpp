// Le PDF d'un dessin quelconque : textes d'octets quelconques (parenthèses,
// barres obliques inverses, contrôles, UTF-8 invalide), nombres quelconques
// (infinis et NaN compris), tirets et décalages quelconques. Le fichier écrit
// est toujours bien formé : chaque entrée de la table des positions désigne
// son objet, chaque flux a la longueur annoncée, aucun nombre non fini n'y
// entre, et les parenthèses des textes s'équilibrent.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commun/evenements.h"
#include "commun_fuzz.h"
#include "pdf/pdf.h"

namespace {

using namespace nacelix;

double nombre(tests::lecteur_octets& l) {
    const double v = fuzz::double_brut(l);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Un octet de tête petit donne une valeur de dessin ordinaire.
    return (bits >> 62) == 0 ? static_cast<double>(bits % 100000) / 100 : v;
}

// Les parenthèses des textes d'un flux, hors des échappements,
// s'équilibrent ; hors des textes, tout nombre est fini et sans exposant.
void verifier_flux(std::string_view flux) {
    int profondeur = 0;
    std::string hors_textes;
    for (std::size_t i = 0; i < flux.size(); ++i) {
        if (flux[i] == '\\' && profondeur > 0) {
            ++i;
            continue;
        }
        if (flux[i] == '(') ++profondeur;
        if (flux[i] == ')' && --profondeur < 0) fuzz::faute("parenthèse fermante de trop");
        if (profondeur == 0 && flux[i] != ')') hors_textes += flux[i];
    }
    if (profondeur != 0) fuzz::faute("texte non fermé");
    for (const char* interdit : {"nan", "inf", "e+", "e-"})
        if (hors_textes.find(interdit) != std::string::npos)
            fuzz::faute("nombre non fini ou exposant");
}

void verifier(const std::string& pdf) {
    const std::size_t debut = pdf.rfind("startxref\n");
    if (!pdf.starts_with("%PDF-1.4\n") || debut == std::string::npos) fuzz::faute("en-tête ou fin");
    const std::size_t table = std::strtoul(pdf.c_str() + debut + 10, nullptr, 10);
    if (pdf.compare(table, 7, "xref\n0 ") != 0) fuzz::faute("startxref désigne la table");
    const std::size_t nombre_objets = std::strtoul(pdf.c_str() + table + 7, nullptr, 10);
    std::size_t ligne = pdf.find('\n', table + 5) + 1 + 20;
    for (std::size_t n = 1; n < nombre_objets; ++n, ligne += 20) {
        const std::size_t position = std::strtoul(pdf.c_str() + ligne, nullptr, 10);
        const std::string attendu = std::to_string(n) + " 0 obj\n";
        if (pdf.compare(position, attendu.size(), attendu) != 0) fuzz::faute("position d'un objet");
        const std::size_t longueur = pdf.find("<< /Length ", position);
        if (longueur != position + attendu.size()) continue;
        const std::size_t l = std::strtoul(pdf.c_str() + longueur + 11, nullptr, 10);
        const std::size_t flux = pdf.find(">>\nstream\n", longueur) + 10;
        if (pdf.compare(flux + l, 10, "\nendstream") != 0) fuzz::faute("longueur d'un flux");
        verifier_flux(std::string_view(pdf).substr(flux, l));
    }
    // Les objets hors des pages : MediaBox notamment.
    verifier_flux(std::string_view(pdf).substr(0, pdf.find("stream\n")));
    const std::size_t derniere = pdf.rfind("endstream\n");
    if (derniere != std::string::npos) verifier_flux(std::string_view(pdf).substr(derniere));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::preparer_dossier_travail(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    tests::lecteur_octets l(donnees, taille);
    dessin d;
    for (int k = 0; k < 8 && !l.vide(); ++k) {
        const std::uint8_t genre = l.octet();
        if (genre % 2 == 0) {
            texte_pose t = texte({nombre(l), nombre(l)}, l.texte(), nombre(l),
                                 static_cast<ancrage>(genre / 2 % 3), genre & 8, nombre(l));
            d.textes.push_back(std::move(t));
            continue;
        }
        trait t;
        for (int i = 0; i < 1 + genre / 16 % 6; ++i) t.points.push_back({nombre(l), nombre(l)});
        t.ferme = genre & 2;
        t.rempli = genre & 4;
        t.epaisseur = nombre(l);
        if (genre & 8) t.tirets = {nombre(l), nombre(l)};
        t.decalage_tirets = nombre(l);
        if (l.octet() % 4 == 0) {
            t.rayon_cercle = nombre(l);
            t.centre = {nombre(l), nombre(l)};
        }
        d.traits.push_back(std::move(t));
    }
    const rectangle_mm coupe{nombre(l), nombre(l), nombre(l), nombre(l)};
    {
        document_pdf document("fuzz.pdf", l.texte());
        document.ajouter_page(nombre(l), nombre(l), d, coupe, {nombre(l), nombre(l)});
        if (!document.terminer()) fuzz::faute("écriture refusée");
    }
    std::ifstream f("fuzz.pdf", std::ios::binary);
    std::ostringstream contenu;
    contenu << f.rdbuf();
    verifier(contenu.str());
    return 0;
}
