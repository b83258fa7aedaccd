// Contrôles de la fenêtre de conception, sans boîte à outils graphique : un
// champ dont le texte change exécute son gestionnaire aussitôt, imbriqué ; une
// case cochée par le programme exécute son gestionnaire de clic ; les
// éléments de dessin sont des valeurs en unités de dessin.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "trace/couleur.h"

namespace nacelix {

// Ce qu'un champ montre, sans son gestionnaire : de quoi le remettre tel quel.
struct etat_champ {
    std::string texte;
    int curseur = 0;
    bool actif = true;
    bool lecture_seule = false;
    couleur fond = couleurs::blanc;
    bool alerte = false;
    bool operator==(const etat_champ&) const = default;
};

class champ_texte {
  public:
    const std::string& texte() const { return texte_; }
    // lire_reel(texte()), lu une fois par texte : chaque recalcul relit les
    // mêmes champs.
    std::optional<double> valeur() const {
        if (!valeur_lue_) {
            valeur_ = lire_valeur(texte_);
            valeur_lue_ = true;
        }
        return valeur_;
    }
    // Écriture par le programme : un texte différent place le curseur au
    // début et exécute le gestionnaire de changement avant de rendre la main ;
    // le même texte ne fait rien.
    void ecrire(std::string_view texte);
    // Saisie de l'utilisateur (frappe, collage) : la même règle ; le curseur,
    // donné là où la saisie l'a laissé (en caractères), reste ensuite devant
    // les mêmes caractères de fin quoi que le gestionnaire ait retiré ou borné.
    void saisir(std::string_view texte, int curseur);
    int curseur() const { return curseur_; }
    void placer_curseur_fin();
    // État d'une fenêtre qui vient d'être créée, sans gestionnaire.
    void reinitialiser(bool lecture_seule_au_depart, couleur fond_au_depart);
    // Annuler et rétablir : l'état est remis tel quel, sans gestionnaire.
    etat_champ instantane() const { return {texte_, curseur_, actif, lecture_seule, fond, alerte}; }
    void restaurer(const etat_champ& e);

    bool actif = true;
    bool lecture_seule = false;
    couleur fond = couleurs::blanc;
    // Valeur à surveiller (air intérieur plus chaud que la toile ne le
    // supporte) : la vue encadre le champ, sans toucher à son fond.
    bool alerte = false;
    std::function<void()> changement;

  private:
    void changer(std::string_view texte, int curseur);
    static std::optional<double> lire_valeur(std::string_view texte);
    void texte_change() { valeur_lue_ = false; }
    std::string texte_ = "1";
    mutable std::optional<double> valeur_;
    mutable bool valeur_lue_ = false;
    int curseur_ = 0;
};

class case_a_cocher {
  public:
    bool coche() const { return coche_; }
    // Cocher ou décocher, par l'utilisateur ou le programme : le gestionnaire
    // de clic s'exécute quand l'état change.
    void cocher(bool valeur);
    void reinitialiser() { coche_ = false; }
    // Annuler et rétablir : sans gestionnaire de clic.
    void restaurer(bool coche) { coche_ = coche; }
    std::function<void()> clic;

  private:
    bool coche_ = false;
};

struct ligne {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = false;
    bool pointillee = false;
    int epaisseur = 1;  // pixels
    couleur trait = couleurs::noir;
    bool operator==(const ligne&) const = default;
};

// Rectangle ou cercle plein ; les bords peuvent tomber sur des demi-unités.
struct forme_pleine {
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool visible = false;
    bool ronde = false;
    couleur remplissage = couleurs::blanc;
    bool contour = true;
    bool operator==(const forme_pleine&) const = default;
};

struct etiquette {
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool visible = false;
    std::string texte;
    bool operator==(const etiquette&) const = default;
};

// Tableau de contrôles : l'élément 0 est le modèle, caché ; les éléments 1..n
// sont créés à l'exécution depuis lui. Créer un élément qui existe déjà ou
// toucher un élément absent est une faute : elle lève std::logic_error.
template <typename T>
class tableau_elements {
  public:
    explicit tableau_elements(T modele) : modele_(std::move(modele)) {}
    const T& modele() const { return modele_; }
    void creer(int i) {
        if (i < 1) throw std::logic_error("l'élément 0 est le modèle");
        if (static_cast<std::size_t>(i) >= elements_.size())
            elements_.resize(static_cast<std::size_t>(i) + 1);
        auto& e = elements_[static_cast<std::size_t>(i)];
        if (e) throw std::logic_error("élément de dessin déjà créé : " + std::to_string(i));
        e = modele_;
    }
    bool existe(int i) const {
        return i >= 1 && static_cast<std::size_t>(i) < elements_.size() &&
               elements_[static_cast<std::size_t>(i)];
    }
    T& operator()(int i) {
        if (!existe(i)) throw std::logic_error("élément de dessin absent : " + std::to_string(i));
        return *elements_[static_cast<std::size_t>(i)];
    }
    const T& operator()(int i) const {
        if (!existe(i)) throw std::logic_error("élément de dessin absent : " + std::to_string(i));
        return *elements_[static_cast<std::size_t>(i)];
    }
    int nombre() const {
        int n = 0;
        for (const auto& e : elements_) n += e ? 1 : 0;
        return n;
    }
    int dernier() const { return elements_.empty() ? 0 : static_cast<int>(elements_.size()) - 1; }
    void detruire() { elements_.clear(); }
    bool operator==(const tableau_elements&) const = default;

  private:
    T modele_;
    std::vector<std::optional<T>> elements_;
};

}  // namespace nacelix
