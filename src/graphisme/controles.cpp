#include "graphisme/controles.h"

#include <algorithm>

#include "chaines/chaines.h"

namespace nacelix {

void champ_texte::ecrire(std::string_view texte) {
    changer(texte, 0);
}

void champ_texte::saisir(std::string_view texte, int curseur) {
    // Ce qui suit le curseur y reste : le gestionnaire a pu retirer un
    // caractère refusé, réécrire ou borner le texte, la frappe suivante se
    // fait là où l'utilisateur tapait (« 1a2 » donne 12, pas 21).
    const int apres = static_cast<int>(longueur_caracteres(texte)) - curseur;
    changer(texte, curseur);
    const int longueur = static_cast<int>(longueur_caracteres(texte_));
    curseur_ = std::clamp(longueur - apres, 0, longueur);
}

void champ_texte::changer(std::string_view texte, int curseur) {
    if (texte == texte_) return;
    texte_.assign(texte);
    texte_change();
    curseur_ = curseur;
    // Le gestionnaire peut réécrire ce champ : il relit toujours le texte.
    if (changement) changement();
}

std::optional<double> champ_texte::lire_valeur(std::string_view texte) {
    return lire_reel(texte);
}

void champ_texte::placer_curseur_fin() {
    curseur_ = static_cast<int>(longueur_caracteres(texte_));
}

void champ_texte::reinitialiser(bool lecture_seule_au_depart, couleur fond_au_depart) {
    texte_ = "1";
    texte_change();
    curseur_ = 0;
    actif = true;
    lecture_seule = lecture_seule_au_depart;
    fond = fond_au_depart;
    alerte = false;
}

void champ_texte::restaurer(const etat_champ& e) {
    texte_ = e.texte;
    texte_change();
    curseur_ = e.curseur;
    actif = e.actif;
    lecture_seule = e.lecture_seule;
    fond = e.fond;
    alerte = e.alerte;
}

void case_a_cocher::cocher(bool valeur) {
    if (valeur == coche_) return;
    coche_ = valeur;
    if (clic) clic();
}

}  // namespace nacelix
