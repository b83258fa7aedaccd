// Textes et nombres des champs : nettoyage de la saisie, arrondi au millième,
// forme affichée des nombres (virgule décimale) et lecture des textes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nacelix {

// Caractère (point de code UTF-8) à la position 1-based, ou texte vide.
std::string extraire_caractere(std::string_view texte, std::int16_t position);
// Texte privé du caractère à la position 1-based ; inchangé hors du texte.
std::string supprimer_caractere(std::string_view texte, std::int16_t position);

// Garde un signe moins en tête, les chiffres et la première virgule ; un point
// devient une virgule. Idempotent : un texte propre ressort inchangé.
std::string nettoyer_saisie(std::string_view texte);

// Texte nettoyé sans chiffre : "", "-", ",", "-," ; on n'en calcule rien.
bool entree_incomplete(std::string_view texte_nettoye);

// Arrondi au millième, moitiés vers le pair, sans limite de 32 bits.
double arrondi_millieme(double x);

std::string concatener(std::string_view debut, std::string_view fin);

// Forme affichée d'un réel : 15 chiffres significatifs, notation décimale,
// sans zéros inutiles, virgule décimale (1.237 → "1,237", 60 → "60").
std::string texte_reel(double x);
// texte_reel(arrondi_millieme(x)), sans repasser par 15 chiffres : le
// millième arrondi une fois, écrit depuis son entier.
std::string texte_millieme(double x);
// Forme affichée d'un entier.
std::string texte_entier(long long n);
// Un nombre affiché, cité dans une phrase : le signe moins typographique
// « − » (U+2212) au lieu du trait d'union des champs (« -2085,44 » → « −2085,44 »).
std::string nombre_dans_une_phrase(std::string_view nombre);
// Longueur en cm arrondie au millimètre (moitiés au pair), décimale toujours
// écrite : « 384,0 cm ».
std::string texte_cm(double cm);

// Lecture d'un texte de champ comme réel : signe moins facultatif, chiffres et
// au plus une virgule, au moins un chiffre ; une partie manquante vaut 0.
// Renvoie std::nullopt pour une entrée incomplète ou un texte qui n'est pas un nombre.
std::optional<double> lire_reel(std::string_view texte);

// Lecture comme entier 16 bits (arrondi, moitiés vers le pair) ; `deborde`
// quand la grandeur dépasse -32768..32767.
struct lecture_entier_16 {
    std::int16_t valeur = 0;
    bool deborde = false;
};
std::optional<lecture_entier_16> lire_entier_16(std::string_view texte);

// Texte cité dans un message : « texte », ou « » pour un texte vide ; ses
// caractères de contrôle échappés, coupé au-delà de 60 caractères (`citation`).
std::string cite(std::string_view texte);

// Un caractère UTF-8 lu à partir de l'octet `debut` : son point de code et sa
// longueur en octets. Un octet qui ne commence pas une séquence valide (octet
// isolé, séquence tronquée, trop longue, hors Unicode) compte pour un caractère
// d'un octet, non `valide`, de point de code U+FFFD.
struct caractere_utf8 {
    char32_t point = 0;
    std::size_t longueur = 1;
    bool valide = true;
};
caractere_utf8 decoder_utf8(std::string_view texte, std::size_t debut);

// Nombre de caractères (points de code) d'un texte UTF-8.
std::size_t longueur_caracteres(std::string_view texte);

// Texte venu de l'extérieur (fichier, argument) à citer dans un message :
// caractères de contrôle et octets invalides échappés (« \x1b », « \u009b »),
// pour qu'ils n'agissent pas sur le terminal ; au-delà de `max_caracteres`,
// coupé entre deux caractères et suivi de « … ».
std::string citation(std::string_view texte,
                     std::size_t max_caracteres = static_cast<std::size_t>(-1));

// Le texte en UTF-8 valide : chaque octet qui n'appartient pas à une suite
// UTF-8 bien formée (octet isolé, suite tronquée ou trop longue, substitut,
// au-delà de U+10FFFF) devient U+FFFD « � ». Un texte valide ressort inchangé.
std::string texte_utf8_valide(std::string_view texte);

// Conversion UTF-8 → Windows-1252, un octet par caractère : « ? » pour un
// caractère hors de cette page de code ou un octet UTF-8 invalide.
std::string vers_windows_1252(std::string_view texte);
// L'octet Windows-1252 d'un caractère, s'il en a un.
std::optional<unsigned char> octet_1252(char32_t c);

}  // namespace nacelix
