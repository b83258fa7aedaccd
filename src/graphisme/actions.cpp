// Actions de l'utilisateur sur la conception, chacune une étape de
// l'historique : annuler la remet telle qu'avant l'action, rétablir la refait.
#include "graphisme/graphisme.h"
#include "profil/fichiers.h"

namespace nacelix {
namespace {

// The field is found by its address among the six known fields, so a field missing from the table
// falls back to "un champ" in the history label.
std::string nom_du_champ(const graphisme& g, const champ_texte& c) {
    const std::pair<const champ_texte*, const char*> noms[] = {
        {&g.hauteur, "la hauteur"},
        {&g.densite_surf, "la densité de la toile"},
        {&g.nbr_fuseaux, "le nombre de fuseaux"},
        {&g.temp_int, "la température intérieure"},
        {&g.temp_ext, "la température extérieure"},
        {&g.charge_utile, "la charge utile"},
    };
    for (const auto& [champ, nom] : noms)
        if (champ == &c) return nom;
    return "un champ";
}

// Any box other than the first three is taken to be the payload lock.
std::string nom_du_verrou(const graphisme& g, const case_a_cocher& b) {
    if (&b == &g.verrou_densite_toile) return "de la toile";
    if (&b == &g.verrou_int) return "de l'air intérieur";
    if (&b == &g.verrou_ext) return "de l'air extérieur";
    return "de la charge utile";
}

}  // namespace

// An action that leaves the design as it was leaves no undo step.
void graphisme::enregistrer_si_changee(instantane_edition avant, const std::string& libelle) {
    if (avant == capturer()) return;
    historique_.enregistrer(std::move(avant), libelle);
}

// Actions run with no design open, or nested inside another action, only call `faire`, so a nested
// action becomes part of the outer step. A held point and open typing are closed first so they
// stay separate steps.
void graphisme::action(const std::string& libelle, const std::function<void()>& faire) {
    if (!conception_ouverte_ || dans_action_) {
        faire();
        return;
    }
    lacher_point();
    clore_saisie();
    instantane_edition avant = capturer();
    // The guard lowers `dans_action_` in its destructor, so the flag is cleared even if `faire`
    // throws.
    struct drapeau {
        bool& b;
        explicit drapeau(bool& x) : b(x) { b = true; }
        ~drapeau() { b = false; }
    } pendant(dans_action_);
    faire();
    enregistrer_si_changee(std::move(avant), libelle);
}

void graphisme::saisir(champ_texte& champ, std::string_view texte, int curseur) {
    lacher_point();
    // Les frappes qui suivent dans le même champ prolongent l'étape ouverte ;
    // le même texte ne déplace que le curseur.
    if (saisie_en_cours_ == &champ || texte == champ.texte()) {
        champ.saisir(texte, curseur);
        return;
    }
    clore_saisie();
    instantane_edition avant = capturer();
    champ.saisir(texte, curseur);
    // If the change altered nothing in the snapshot, no step is opened and the field is not
    // remembered.
    if (avant == capturer()) return;
    historique_.enregistrer(std::move(avant), "saisie de " + nom_du_champ(*this, champ));
    // Remembering the field lets the following keystrokes extend this step until `clore_saisie`
    // closes it.
    saisie_en_cours_ = &champ;
}

void graphisme::cocher(case_a_cocher& boite, bool coche) {
    action(std::string(coche ? "fermeture" : "ouverture") + " du verrou " +
               nom_du_verrou(*this, boite),
           [&] { boite.cocher(coche); });
}

void graphisme::reinit_Click() {
    action("valeurs par défaut", [&] { init(); });
}

void graphisme::image_test_vol_Click() {
    action("calcul du verrou ouvert", [&] { resoudre_verrou(); });
}

resultat graphisme::charger_forme(std::string_view chemin) {
    resultat r;
    action("chargement de " + nom_pour_message(resoudre_chemin(chemin)), [&] {
        r = lire_forme(chemin);
        if (!r) return;
        // Avec son fichier de conception, la forme reprend aussi ses valeurs,
        // ses verrous, ses conditions et ses couleurs ; sans lui, ils restent.
        conception_lue_.reset();
        lire_conception_de(chemin, false);
        tracer_profil();
        afficher_hauteur();
        calculer_tout();
        if (conception_lue_) {
            poser_conditions_lues();
            init();
            poser_conception_lue();
        }
    });
    // The warning comes after the step is recorded, outside the action.
    if (r) avertir_lecture();
    return r;
}

void graphisme::lacher_point() {
    if (etat.point_selectionne != 0) selectionner_point();
}

// Escape puts back the snapshot taken when the point was picked up, without adding an undo step.
// Clearing it makes a second Escape do nothing.
void graphisme::echapper() {
    if (etat.point_selectionne == 0) return;
    if (!avant_point_) {
        // Pris avant l'ouverture de cette conception : lâché où il est.
        selectionner_point();
        return;
    }
    restaurer(*avant_point_);
    avant_point_.reset();
}

// The current state goes to the history so that redo can return to it. Returns false when there is
// nothing to undo.
bool graphisme::annuler() {
    lacher_point();
    clore_saisie();
    const auto e = historique_.annuler(capturer());
    if (e) restaurer(e->conception);
    return e.has_value();
}

bool graphisme::retablir() {
    lacher_point();
    clore_saisie();
    const auto e = historique_.retablir(capturer());
    if (e) restaurer(e->conception);
    return e.has_value();
}

}  // namespace nacelix
