// Annuler et rétablir : un historique d'instantanés de toute la conception,
// un par action de l'utilisateur (point porté de sa prise à son lâcher, champ
// saisi, case de verrou, valeurs par défaut, calcul du verrou, forme chargée).
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "conditions/materiaux.h"
#include "couleurs/habillage.h"
#include "donnees/donnees.h"
#include "graphisme/controles.h"

namespace nacelix {

// Forme de référence du changement de hauteur : les points et la hauteur tels
// que posés la dernière fois par autre chose qu'un changement de hauteur.
struct forme_reference {
    points_profil_t points;
    double hauteur = 0;
    bool operator==(const forme_reference&) const = default;
};

// Tout ce que la fenêtre de conception montre et tout ce dont ses calculs
// partent : l'état, chaque champ (texte, curseur, états, couleur, alerte), les
// cases, le verdict, les conditions de vol (altitude du site, matériau), les
// couleurs et panneaux, les dessins et la référence du changement de
// hauteur. La souris
// (position, bouton) n'en fait pas partie. Un membre ajouté à la conception
// s'ajoute ici et dans graphisme::apparier, nulle part ailleurs.
struct instantane_edition {
    etat_conception etat;
    etat_champ hauteur, densite_surf, nbr_fuseaux, temp_int, temp_ext, charge_utile;
    etat_champ densite_int_vol, densite_ext_vol, volume, surface, masse_toile, hauteur_fuseau,
        largeur_max_fuseau;
    bool verrou_densite_toile = false, verrou_int = false, verrou_ext = false,
         verrou_charge_utile = false;
    std::string image_test_vol;
    std::string marge_vol;
    double altitude = 0;
    std::optional<materiau> materiau_choisi;
    habillage couleurs_ballon;
    std::string nom_forme;
    ligne axe_profil, axe_fuseau;
    forme_pleine echelle_profil_1, echelle_profil_2, echelle_profil_3, echelle_profil_4;
    ligne echelle_niveau_0, echelle_niveau_50, echelle_niveau_100;
    etiquette echelle_profil_text_niveau_0, echelle_profil_text_niveau_50,
        echelle_profil_text_niveau_100;
    tableau_elements<forme_pleine> cercle_profil{forme_pleine{}};
    tableau_elements<ligne> ligne_profil{ligne{}}, ligne_profil_symetrique{ligne{}},
        ligne_fuseau{ligne{}}, ligne_fuseau_symetrique{ligne{}};
    forme_reference reference, apres_changement;
    bool reference_valide = false;
    bool operator==(const instantane_edition&) const = default;
};

class historique {
  public:
    // Au-delà, les plus anciennes étapes sont oubliées.
    static constexpr std::size_t profondeur = 500;

    struct etape {
        instantane_edition conception;  // la conception avant l'action
        std::string libelle;            // « saisie de la charge utile »…
    };

    void vider();
    // Une action vient de changer la conception, qui était `avant` : elle
    // devient l'étape à annuler, et ce qui était annulé ne se rétablit plus.
    void enregistrer(instantane_edition avant, std::string libelle);

    // L'étape à remettre, la conception `present` étant gardée pour la
    // défaire ; une étape qui ne changerait rien est sautée. Vide s'il n'y a rien.
    std::optional<etape> annuler(const instantane_edition& present);
    std::optional<etape> retablir(const instantane_edition& present);

    bool peut_annuler() const { return !annulations_.empty(); }
    bool peut_retablir() const { return !retablissements_.empty(); }
    std::size_t nombre_annulations() const { return annulations_.size(); }
    std::size_t nombre_retablissements() const { return retablissements_.size(); }
    // Libellé de la prochaine étape à annuler ou à rétablir, vide sans elle.
    std::string libelle_annulation() const;
    std::string libelle_retablissement() const;

  private:
    static std::optional<etape> deplacer(std::deque<etape>& depuis, std::deque<etape>& vers,
                                         const instantane_edition& present);
    std::deque<etape> annulations_, retablissements_;
};

}  // namespace nacelix
