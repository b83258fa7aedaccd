// Outils communs aux cibles de fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphisme/graphisme.h"

namespace nacelix::fuzz {

// Se place une fois pour toutes dans un dossier de travail temporaire garni
// des données fournies (formes, icônes) : le programme y résout ses chemins.
void preparer_dossier_travail();

// Une conception ouverte sur la forme par défaut, comme après le choix d'une forme.
void ouvrir_conception(graphisme& g);

// Arrête le processus (le fuzzer le signale) si la conception enfreint une règle.
void exiger(const graphisme& g, const char* apres);

// Lecteur d'octets : prend des entiers et des textes dans l'entrée du fuzzer.
class lecteur {
  public:
    lecteur(const std::uint8_t* donnees, std::size_t taille)
        : p_(donnees), fin_(donnees + taille) {}
    bool vide() const { return p_ >= fin_; }
    std::uint8_t octet() { return vide() ? 0 : *p_++; }
    std::int16_t entier_16() {
        const auto a = octet();
        const auto b = octet();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(a | (b << 8)));
    }
    // Texte jusqu'à l'octet 0 (exclu) ou la fin.
    std::string texte() {
        std::string t;
        while (!vide() && *p_ != 0) t.push_back(static_cast<char>(*p_++));
        if (!vide()) ++p_;
        return t;
    }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* fin_;
};

}  // namespace nacelix::fuzz
