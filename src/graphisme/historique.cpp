// Historique des actions et instantanés de la conception.
#include "graphisme/historique.h"

#include "graphisme/graphisme.h"

namespace nacelix {
namespace {

// Sens de la copie entre un membre de la conception et son double de l'instantané.
struct vers_instantane {
    // Fallback for members whose snapshot copy has the same type: a plain assignment. Overload
    // resolution picks the non-template overloads below for controls, because their snapshot types
    // differ.
    template <typename T>
    void operator()(const T& membre, T& copie) const {
        copie = membre;
    }
    // A text field is kept as the etat_champ its instantane() returns, and a check box only as its
    // checked flag.
    void operator()(const champ_texte& champ, etat_champ& copie) const {
        copie = champ.instantane();
    }
    void operator()(const case_a_cocher& boite, bool& copie) const { copie = boite.coche(); }
};

// Same pairing in the other direction: the snapshot's value is written back into the member, and
// controls are restored through their own restaurer.
struct depuis_instantane {
    template <typename T>
    void operator()(T& membre, const T& copie) const {
        membre = copie;
    }
    void operator()(champ_texte& champ, const etat_champ& copie) const { champ.restaurer(copie); }
    void operator()(case_a_cocher& boite, const bool& copie) const { boite.restaurer(copie); }
};

}  // namespace

// La seule liste des membres de la conception que l'historique garde.
template <typename Soi, typename Instantane, typename Copie>
void graphisme::apparier(Soi& g, Instantane& i, const Copie& copie) {
    // Soi is const graphisme for capture and graphisme for restore, so this one list drives both
    // directions. A member missing here is neither saved nor brought back by undo, and snapshot
    // equality cannot see its changes. Pointer, drag and pending-input state are deliberately not
    // listed.
    copie(g.etat, i.etat);
    copie(g.hauteur, i.hauteur);
    copie(g.densite_surf, i.densite_surf);
    copie(g.nbr_fuseaux, i.nbr_fuseaux);
    copie(g.temp_int, i.temp_int);
    copie(g.temp_ext, i.temp_ext);
    copie(g.charge_utile, i.charge_utile);
    copie(g.densite_int_vol, i.densite_int_vol);
    copie(g.densite_ext_vol, i.densite_ext_vol);
    copie(g.volume, i.volume);
    copie(g.surface, i.surface);
    copie(g.masse_toile, i.masse_toile);
    copie(g.hauteur_fuseau, i.hauteur_fuseau);
    copie(g.largeur_max_fuseau, i.largeur_max_fuseau);
    copie(g.verrou_densite_toile, i.verrou_densite_toile);
    copie(g.verrou_int, i.verrou_int);
    copie(g.verrou_ext, i.verrou_ext);
    copie(g.verrou_charge_utile, i.verrou_charge_utile);
    copie(g.image_test_vol, i.image_test_vol);
    copie(g.marge_vol, i.marge_vol);
    copie(g.altitude, i.altitude);
    copie(g.materiau_choisi, i.materiau_choisi);
    copie(g.couleurs_ballon, i.couleurs_ballon);
    copie(g.nom_forme, i.nom_forme);
    copie(g.axe_profil, i.axe_profil);
    copie(g.axe_fuseau, i.axe_fuseau);
    copie(g.echelle_profil_1, i.echelle_profil_1);
    copie(g.echelle_profil_2, i.echelle_profil_2);
    copie(g.echelle_profil_3, i.echelle_profil_3);
    copie(g.echelle_profil_4, i.echelle_profil_4);
    copie(g.echelle_niveau_0, i.echelle_niveau_0);
    copie(g.echelle_niveau_50, i.echelle_niveau_50);
    copie(g.echelle_niveau_100, i.echelle_niveau_100);
    copie(g.echelle_profil_text_niveau_0, i.echelle_profil_text_niveau_0);
    copie(g.echelle_profil_text_niveau_50, i.echelle_profil_text_niveau_50);
    copie(g.echelle_profil_text_niveau_100, i.echelle_profil_text_niveau_100);
    copie(g.cercle_profil, i.cercle_profil);
    copie(g.ligne_profil, i.ligne_profil);
    copie(g.ligne_profil_symetrique, i.ligne_profil_symetrique);
    copie(g.ligne_fuseau, i.ligne_fuseau);
    copie(g.ligne_fuseau_symetrique, i.ligne_fuseau_symetrique);
    // The height-change reference travels with the snapshot, so after an undo the next height
    // change scales from the same reference as before.
    copie(g.reference_, i.reference);
    copie(g.apres_changement_, i.apres_changement);
    copie(g.reference_valide_, i.reference_valide);
}

instantane_edition graphisme::capturer() const {
    instantane_edition i;
    apparier(*this, i, vers_instantane{});
    // La souris n'est pas la conception : deux instantanés ne diffèrent pas par elle.
    i.etat.souris_x = i.etat.souris_y = i.etat.bouton_souris = 0;
    return i;
}

void graphisme::restaurer(const instantane_edition& i) {
    // The live pointer position and button are saved first, because the snapshot holds zeros for
    // them.
    const etat_conception souris = etat;
    apparier(*this, i, depuis_instantane{});
    etat.souris_x = souris.souris_x;
    etat.souris_y = souris.souris_y;
    etat.bouton_souris = souris.bouton_souris;
    // L'icône remise est relue comme à chaque verdict.
    ++chargements_verdict;
}

void historique::vider() {
    annulations_.clear();
    retablissements_.clear();
}

// A new step makes redo impossible. Once more than profondeur (500) steps are kept, the oldest at
// the front is dropped, so the 501st push forgets the first.
void historique::enregistrer(instantane_edition avant, std::string libelle) {
    annulations_.push_back({std::move(avant), std::move(libelle)});
    if (annulations_.size() > profondeur) annulations_.pop_front();
    retablissements_.clear();
}

std::optional<historique::etape> historique::deplacer(std::deque<etape>& depuis,
                                                      std::deque<etape>& vers,
                                                      const instantane_edition& present) {
    // Steps equal to the present design are discarded, not moved. If the top step equals present,
    // the one below is tried. nullopt comes back only when every step matched or the stack was
    // empty.
    while (!depuis.empty()) {
        etape e = std::move(depuis.back());
        depuis.pop_back();
        // Une saisie revenue à son texte de départ ne laisse rien à défaire.
        if (e.conception == present) continue;
        // The present is pushed on the other stack under the same label, so the opposite command
        // returns to it.
        vers.push_back({present, e.libelle});
        return e;
    }
    return std::nullopt;
}

std::optional<historique::etape> historique::annuler(const instantane_edition& present) {
    return deplacer(annulations_, retablissements_, present);
}

std::optional<historique::etape> historique::retablir(const instantane_edition& present) {
    return deplacer(retablissements_, annulations_, present);
}

std::string historique::libelle_annulation() const {
    return annulations_.empty() ? std::string() : annulations_.back().libelle;
}

std::string historique::libelle_retablissement() const {
    return retablissements_.empty() ? std::string() : retablissements_.back().libelle;
}

}  // namespace nacelix
