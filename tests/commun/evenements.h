// Suites d'événements tirées d'octets quelconques, appliquées à la fenêtre de
// conception : partagées par le fuzzing et les tests de propriétés.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nacelix {
class graphisme;
}

namespace nacelix::tests {

// Prend des entiers et des textes dans une suite d'octets ; au-delà de la
// fin, des zéros.
class lecteur_octets {
  public:
    lecteur_octets(const std::uint8_t* donnees, std::size_t taille)
        : p_(donnees), fin_(donnees + taille) {}
    bool vide() const { return p_ >= fin_; }
    std::uint8_t octet() { return vide() ? 0 : *p_++; }
    std::int16_t entier_16();
    // Texte jusqu'à l'octet 0 (exclu) ou la fin.
    std::string texte();

  private:
    const std::uint8_t* p_;
    const std::uint8_t* fin_;
};

// Fichier où l'événement d'enregistrement écrit la forme.
inline constexpr const char* chemin_essai = "./FICHIERS/essai.nx";

// Un événement de la fenêtre : pression, mouvement ou clic de la souris (n'importe
// où, ou sur un cercle), case de verrou, clic sur le verdict, valeurs par
// défaut, texte de hauteur, altitude du site, choix d'un matériau, chargement
// d'une forme fournie, enregistrement de la forme relue aussitôt, fermeture et
// réouverture de la dernière forme, annuler, rétablir, Échap. Renvoie son nom ;
// lève une exception si une forme écrite ne se relit pas à l'identique. Écrit
// FICHIERS/essai.nx et FICHIERS/tmp.nx du dossier courant.
const char* appliquer_evenement(graphisme& g, lecteur_octets& l);
inline constexpr const char* evenement_annuler = "annuler";
inline constexpr const char* evenement_retablir = "rétablir";

// Un texte quelconque saisi dans l'un des six champs de saisie. Renvoie le nom du champ.
const char* appliquer_saisie(graphisme& g, lecteur_octets& l);

}  // namespace nacelix::tests
