// Le plan de coupe d'une conception, prêt à montrer : réglages du tissu, plan
// calculé, chiffres en texte et dessins (le rouleau en vraie grandeur pour le
// SVG et l'écran, une page d'ensemble à l'échelle pour le PDF). La fenêtre, la
// ligne de commande et les tests le construisent des mêmes valeurs simples.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gabarit/gabarit.h"
#include "plan_coupe/plan_coupe.h"
#include "trace/trace.h"

namespace nacelix::plan_coupe {

// Ce que l'utilisateur règle pour son tissu.
struct reglages {
    double laize = 150;          // cm, de laize_minimale à laize_maximale
    double couture = 10;         // mm ajoutés autour du fuseau, de 0 à couture_maximale
    double ecart = 0;            // mm entre deux pièces, de 0 à ecart_maximal
    double ruban = 0;            // g/m de fil ou de ruban des coutures ; 0 : non compté
    std::optional<double> prix;  // prix du mètre de tissu (€), absent : pas de coût
    bool demi_fuseaux = false;   // couper chaque fuseau en deux moitiés
};

// Vide si les réglages sont bons ; sinon le message qui dit lequel corriger.
std::string verifier_reglages(const reglages& r);

// Vide si le plan peut se faire ; sinon le message (champ de la conception
// vide ou incomplet, réglage hors limites).
std::string verifier_plan(const fuseau_a_couper& f, const reglages& r);

struct document {
    reglages demande;
    int nombre_fuseaux = 0;
    std::string nom_forme;
    std::string date;
    resultat calcul;  // calcul.demande : les pièces demandées et leur pose, si elles tiennent
    polygone couture_piece;       // ligne de couture d'une pièce, repère du fuseau
    std::optional<masses> masse;  // absent sans densité de toile utilisable
    double longueur_achat = 0;    // m, arrondie au centimètre supérieur (0 sans pose)

    bool pose() const { return calcul.demande.pose.has_value(); }
    const disposition& disposee() const { return *calcul.demande.pose; }

    std::string titre;                  // une ligne : forme, fuseaux, laize
    std::vector<std::string> chiffres;  // « Longueur de tissu : 7,43 m », …
    dessin rouleau;                     // vraie grandeur, mm (vide sans pose)
};

// Lève std::invalid_argument si verifier_plan refuse. Une pièce trop large
// pour la laize n'est pas une erreur : calcul.trop_large et calcul.message le disent.
document construire_document(const fuseau_a_couper& f, const reglages& r);

// Longueur à acheter : les mm utilisés, arrondis au centimètre supérieur, en m.
double longueur_a_acheter(double mm);

// « 7,43 m » : la longueur à acheter écrite comme dans les chiffres.
std::string texte_metres(double m);

// Le plan en SVG, en vraie grandeur (1 unité = 1 mm) : le rectangle
// id="rouleau", chaque contour de coupe id="fuseau-1" … id="fuseau-N".
std::string svg_plan(const document& d);

// Page d'ensemble du PDF : le plan à une échelle ronde, la barre d'échelle et
// les chiffres, sur une page A4 ou A3 à l'italienne. Un long rouleau y est
// coupé en bandes posées l'une sous l'autre, comme des lignes de texte.
struct page_ensemble {
    double largeur = 0, hauteur = 0;   // mm
    std::string papier;                // "A4" ou "A3"
    int echelle = 1;                   // 1 mm du papier pour `echelle` mm de tissu
    std::vector<rectangle_mm> bandes;  // le rouleau sur la page, du début à la fin
    dessin d;
};
page_ensemble page_plan(const document& d);

// Le PDF d'une page, écrit de façon atomique ; un document sans pose est refusé.
nacelix::resultat ecrire_plan_pdf(const document& d, const std::filesystem::path& chemin);

// Les lignes que la ligne de commande et le PDF écrivent : le titre puis les chiffres.
std::vector<std::string> lignes_plan(const document& d);

}  // namespace nacelix::plan_coupe
