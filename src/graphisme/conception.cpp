// Fichier de conception de la forme ouverte, et couleurs et panneaux : chaque
// changement de couleur ou de panneau est une étape de l'historique.
#include <algorithm>
#include <cmath>

#include "chaines/chaines.h"
#include "couleurs/coutures.h"
#include "graphisme/graphisme.h"
#include "profil/fichiers.h"

namespace nacelix {

// Reads the design file that goes with the shape at this path. If reading fails, the error is
// appended to the pending read warning, on a new line when a warning is already there. A note is
// added that depends on whether a shape is being opened or just loaded. conception_lue_ is then
// left as it was, so the poser_* calls have nothing new to apply.
void graphisme::lire_conception_de(std::string_view chemin_forme, bool ouverture) {
    lecture_conception l = lire_conception(resoudre_chemin(chemin_forme));
    if (!l.erreur.empty()) {
        // La forme s'ouvre quand même, avec les valeurs d'une forme seule ; le
        // fichier n'est récrit que si l'utilisateur enregistre.
        avertissement_lecture_ +=
            (avertissement_lecture_.empty() ? "" : "\n") + l.erreur +
            (ouverture ? "\nLa forme est ouverte avec les valeurs par défaut."
                       : "\nLa forme est chargée ; les autres valeurs restent "
                         "celles affichées.");
        return;
    }
    conception_lue_ = std::move(l.lue);
}

// Applies only the flight conditions. In ouvrir this runs before finir_ouverture, so init already
// sees the read material when it chooses the default fabric density.
void graphisme::poser_conditions_lues() {
    if (!conception_lue_) return;
    altitude = conception_lue_->conditions.altitude;
    materiau_choisi = conception_lue_->conditions.materiau_choisi;
}

void graphisme::poser_conception_lue() {
    // With nothing read, the calls below are skipped and the fields keep what init wrote.
    if (!conception_lue_) return;
    conception c = std::move(*conception_lue_);
    // The read design is used once: it is moved out and reset, so a second call does nothing.
    conception_lue_.reset();
    origine_conception_ = std::move(c.origine);
    // Chaque valeur écrite comme une saisie : bornée et suivie par ce qui en dépend.
    const auto ecrire = [](champ_texte& champ, const std::optional<double>& v) {
        if (v) champ.ecrire(texte_reel(*v));
    };
    ecrire(nbr_fuseaux, c.valeurs.nbr_fuseaux);
    ecrire(densite_surf, c.valeurs.densite_surf);
    ecrire(temp_int, c.valeurs.temp_int);
    ecrire(temp_ext, c.valeurs.temp_ext);
    ecrire(charge_utile, c.valeurs.charge_utile);
    // cocher runs the click handler only when the state actually changes.
    verrou_densite_toile.cocher(c.verrous.densite_toile);
    verrou_int.cocher(c.verrous.interieur);
    verrou_ext.cocher(c.verrous.exterieur);
    verrou_charge_utile.cocher(c.verrous.charge_utile);
    // temp_int may have just changed, so the material's temperature alert is checked again before
    // everything is recomputed.
    verifier_limite_temperature();
    calculer_tout();
    // The colours are set after the fields so that nombre_fuseaux reads the newly written gore
    // count. A non-empty message from adapter_pieces is passed to information, when that is set.
    couleurs_ballon = std::move(c.couleurs);
    const std::string adapte = adapter_pieces(couleurs_ballon, nombre_fuseaux());
    if (!adapte.empty() && information) information(adapte);
}

// Values are parsed from the field texts, so a text that does not parse is saved as an empty
// optional. The colours saved are the ones shown, already fitted to the current count.
conception graphisme::conception_courante() const {
    conception c;
    c.valeurs.densite_surf = lire_reel(densite_surf.texte());
    c.valeurs.nbr_fuseaux = lire_reel(nbr_fuseaux.texte());
    c.valeurs.temp_int = lire_reel(temp_int.texte());
    c.valeurs.temp_ext = lire_reel(temp_ext.texte());
    c.valeurs.charge_utile = lire_reel(charge_utile.texte());
    c.verrous = {verrou_densite_toile.coche(), verrou_int.coche(), verrou_ext.coche(),
                 verrou_charge_utile.coche()};
    c.conditions = {altitude, materiau_choisi};
    c.couleurs = habillage_montre();
    c.origine = origine_conception_;
    return c;
}

// Text that does not parse gives 12. Otherwise the value is rounded with the current rounding mode
// and clamped to 1..32: "7.6" gives 8, "40" gives 32 and "0" gives 1.
int graphisme::nombre_fuseaux() const {
    const auto v = lire_reel(nbr_fuseaux.texte());
    if (!v) return 12;
    return static_cast<int>(std::clamp(std::nearbyint(*v), 1.0, 32.0));
}

double graphisme::longueur_fuseau_cm() const {
    return longueur_meridien(etat.points_profil);
}

// Fits a copy, so couleurs_ballon is not refitted while the count field is being edited. The
// message returned by adapter_pieces is dropped here.
habillage graphisme::habillage_montre() const {
    habillage h = couleurs_ballon;
    adapter_pieces(h, nombre_fuseaux());
    return h;
}

// Each call is one history step named by libelle. It starts from the colours as shown, applies
// faire, fits the pieces to the gore count again, and only then stores the result.
void graphisme::changer_couleurs(const std::string& libelle,
                                 const std::function<void(habillage&)>& faire) {
    action(libelle, [&] {
        habillage h = habillage_montre();
        faire(h);
        adapter_pieces(h, nombre_fuseaux());
        couleurs_ballon = std::move(h);
    });
}

void graphisme::peindre(std::size_t fuseau, std::size_t panneau, int indice,
                        portee_peinture portee) {
    // A palette index out of range returns before any history step is recorded.
    if (indice < 0 || static_cast<std::size_t>(indice) >= couleurs_ballon.palette.size()) return;
    switch (portee) {
        case portee_peinture::piece:
            changer_couleurs("peinture d'une pièce",
                             [&](habillage& h) { peindre_piece(h, fuseau, panneau, indice); });
            break;
        case portee_peinture::rangee:
            changer_couleurs("peinture d'un panneau sur tous les fuseaux",
                             [&](habillage& h) { peindre_rangee(h, panneau, indice); });
            break;
        case portee_peinture::fuseau:
            changer_couleurs("peinture d'un fuseau",
                             [&](habillage& h) { peindre_fuseau(h, fuseau, indice); });
            break;
    }
}

void graphisme::appliquer_motif(motif m, const std::vector<int>& choix) {
    // One bad index rejects the whole pattern, before any step is recorded.
    for (const int c : choix)
        if (c < 0 || static_cast<std::size_t>(c) >= couleurs_ballon.palette.size()) return;
    changer_couleurs("motif « " + std::string(nom_motif(m)) + " »",
                     [&](habillage& h) { nacelix::appliquer_motif(h, m, choix); });
}

std::string graphisme::poser_coutures(std::vector<double> coutures) {
    // The seams are checked against the current gore length. On an error the message is returned
    // and nothing is recorded; an empty string means success.
    coutures_calculees c = verifier_coutures(std::move(coutures), longueur_fuseau_cm());
    if (!c.erreur.empty()) return c.erreur;
    changer_couleurs("coutures des panneaux", [&](habillage& h) { h.coutures = c.coutures; });
    return {};
}

std::string graphisme::poser_panneaux_egaux(int panneaux) {
    // Same rule as poser_coutures, with the seams worked out from the number of panels.
    coutures_calculees c = coutures_panneaux_egaux(panneaux, longueur_fuseau_cm());
    if (!c.erreur.empty()) return c.erreur;
    changer_couleurs("panneaux de même longueur", [&](habillage& h) { h.coutures = c.coutures; });
    return {};
}

std::string graphisme::poser_panneaux_longueur_max(double longueur_max) {
    // Same rule, with the seams worked out from a maximum panel length.
    coutures_calculees c = coutures_longueur_max(longueur_max, longueur_fuseau_cm());
    if (!c.erreur.empty()) return c.erreur;
    changer_couleurs("panneaux d'une longueur maximale",
                     [&](habillage& h) { h.coutures = c.coutures; });
    return {};
}

std::string graphisme::ajouter_couleur(couleur_nommee c) {
    std::string e;
    // The error string is carried out of the lambda by reference; an empty string means the colour
    // was accepted.
    changer_couleurs("couleur ajoutée", [&](habillage& h) { e = nacelix::ajouter_couleur(h, c); });
    return e;
}

std::string graphisme::modifier_couleur(std::size_t indice, couleur_nommee c) {
    std::string e;
    changer_couleurs("couleur modifiée",
                     [&](habillage& h) { e = nacelix::modifier_couleur(h, indice, c); });
    return e;
}

std::string graphisme::retirer_couleur(std::size_t indice) {
    std::string e;
    changer_couleurs("couleur retirée",
                     [&](habillage& h) { e = nacelix::retirer_couleur(h, indice); });
    return e;
}

}  // namespace nacelix
