// Cycle de vie de la fenêtre de conception et ouverture d'une conception.
#include "graphisme/graphisme.h"

#include <filesystem>

#include "chaines/chaines.h"
#include "conditions/altitude.h"
#include "physique/physique.h"
#include "profil/forme.h"
#include "verrous/verrous.h"

namespace nacelix {
namespace {

forme_pleine modele_cercle() {
    forme_pleine c;
    c.largeur = 105;
    c.hauteur = 105;
    c.ronde = true;
    c.remplissage = couleurs::noir;
    c.contour = false;
    return c;
}

}  // namespace

std::string chemin_forme(std::int16_t numero_forme) {
    if (numero_forme == 0) return std::string(chemin_derniere_forme);
    if (numero_forme >= 1 && numero_forme <= 5)
        return ".\\FICHIERS\\forme" + std::to_string(numero_forme) + ".nx";
    return std::string(chemin_forme_defaut);
}

graphisme::graphisme()
    : cercle_profil(modele_cercle()),
      ligne_profil(ligne{}),
      ligne_profil_symetrique(ligne{}),
      ligne_fuseau(ligne{}),
      ligne_fuseau_symetrique(ligne{}) {
    hauteur.changement = [this] { hauteur_Change(); };
    densite_surf.changement = [this] { densite_surf_Change(); };
    nbr_fuseaux.changement = [this] { nbr_fuseaux_Change(); };
    temp_int.changement = [this] { temp_int_Change(); };
    temp_ext.changement = [this] { temp_ext_Change(); };
    charge_utile.changement = [this] { charge_utile_Change(); };
    verrou_densite_toile.clic = [this] { verrou_densite_toile_Click(); };
    verrou_int.clic = [this] { verrou_int_Click(); };
    verrou_ext.clic = [this] { verrou_ext_Click(); };
    verrou_charge_utile.clic = [this] { verrou_charge_utile_Click(); };

    // Apparence fixe de l'échelle d'un mètre.
    echelle_profil_1.remplissage = couleurs::blanc;
    echelle_profil_2.remplissage = couleurs::noir;
    echelle_profil_3.remplissage = couleurs::blanc;
    echelle_profil_4.remplissage = couleurs::noir;
    echelle_profil_2.contour = echelle_profil_4.contour = false;
    for (ligne* niveau : {&echelle_niveau_0, &echelle_niveau_50, &echelle_niveau_100})
        niveau->epaisseur = 2;
    echelle_profil_text_niveau_0.texte = "0";
    echelle_profil_text_niveau_50.texte = "0.5";
    echelle_profil_text_niveau_100.texte = "1m";
    for (etiquette* e : {&echelle_profil_text_niveau_0, &echelle_profil_text_niveau_50,
                         &echelle_profil_text_niveau_100}) {
        e->hauteur = 255;
        e->largeur = 420;
    }
    axe_profil.pointillee = axe_fuseau.pointillee = true;
}

void graphisme::choix_formes_Form_Load() {
    etat.creer_elements_profil = vrai;
    etat.creer_elements_fuseau = vrai;
}

void graphisme::Form_Load() {
    for (champ_texte* c :
         {&hauteur, &densite_surf, &nbr_fuseaux, &temp_int, &temp_ext, &charge_utile})
        c->reinitialiser(false, couleurs::blanc);
    for (champ_texte* c : {&densite_int_vol, &densite_ext_vol, &volume, &surface, &masse_toile})
        c->reinitialiser(true, couleurs::blanc);
    hauteur_fuseau.reinitialiser(true, couleurs::jaune_clair);
    largeur_max_fuseau.reinitialiser(true, couleurs::jaune_clair);
    for (case_a_cocher* b : {&verrou_densite_toile, &verrou_int, &verrou_ext, &verrou_charge_utile})
        b->reinitialiser();
    image_test_vol.clear();
    axe_profil.visible = axe_fuseau.visible = false;
    etat.x_axe_profil = x_axe_profil_fenetre;
    etat.x_axe_fuseau = x_axe_fuseau_fenetre;
    fenetre_chargee_ = true;
}

resultat graphisme::Form_Unload() {
    // La fermeture a lieu même si la forme n'a pas pu être écrite. Sans
    // conception ouverte, l'état ne tient pas de forme à garder dans tmp.nx.
    resultat r;
    if (conception_ouverte_) {
        r = ecrire_forme(etat, chemin_forme_temporaire);
        // La dernière forme se rouvre avec les valeurs par défaut : un fichier
        // de conception laissé à côté d'un tmp.nx plus ancien n'est plus le sien.
        std::error_code ec;
        if (r)
            std::filesystem::remove(chemin_conception(resoudre_chemin(chemin_forme_temporaire)),
                                    ec);
    }
    etat.creer_elements_profil = vrai;
    etat.creer_elements_fuseau = vrai;
    cercle_profil.detruire();
    ligne_profil.detruire();
    ligne_profil_symetrique.detruire();
    ligne_fuseau.detruire();
    ligne_fuseau_symetrique.detruire();
    fenetre_chargee_ = false;
    conception_ouverte_ = false;
    historique_.vider();
    clore_saisie();
    avant_point_.reset();
    return r;
}

resultat graphisme::lire_forme(std::string_view chemin) {
    int points_lus = 30;
    resultat r = nacelix::lire_forme(etat, chemin, &points_lus);
    if (!r) return r;
    nom_forme = texte_utf8_valide(nom_pour_message(resoudre_chemin(chemin)));
    avertissement_lecture_ =
        avertissement_forme_incomplete(nom_pour_message(resoudre_chemin(chemin)), points_lus);
    // Une forme lue devient la référence du changement de hauteur, même si
    // elle égale la forme laissée par le dernier changement (tmp.nx relu).
    reference_valide_ = false;
    tracer_echelle_profil();
    return r;
}

ouverture graphisme::Graphisme_Affich(std::int16_t numero_forme) {
    return ouvrir(chemin_forme(numero_forme), true, true);
}

ouverture graphisme::ouvrir_fichier(std::string_view chemin) {
    return ouvrir(chemin, false, false);
}

ouverture graphisme::ouvrir(std::string_view chemin, bool forme_de_secours, bool avec_conception) {
    for (auto [axe, x] :
         {std::pair{&axe_profil, etat.x_axe_profil}, std::pair{&axe_fuseau, etat.x_axe_fuseau}}) {
        axe->visible = true;
        axe->x1 = axe->x2 = x;
        axe->y1 = 250;
        axe->y2 = 6500;
        axe->pointillee = true;
    }
    // Les cadres précèdent la lecture : l'échelle du profil en dépend.
    etat.cadre_profil = cadre_ouverture;
    etat.cadre_fuseau = cadre_ouverture;

    ouverture issue;
    std::string lue(chemin);
    resultat r = lire_forme(chemin);
    if (!r && forme_de_secours) {
        // Une dernière forme qui n'existe pas encore n'est pas une erreur.
        const bool premiere_fois = chemin == chemin_derniere_forme &&
                                   !std::filesystem::exists(resoudre_chemin(chemin_derniere_forme));
        if (!premiere_fois) issue.message = r.erreur;
        if (chemin != chemin_forme_defaut) {
            lue = chemin_forme_defaut;
            r = lire_forme(chemin_forme_defaut);
            if (r && !issue.message.empty())
                issue.message += "\nLa forme par défaut est ouverte à la place.";
            if (!r) issue.message += (issue.message.empty() ? "" : "\n") + r.erreur;
        }
    } else if (!r) {
        issue.message = r.erreur;
    }
    if (!r) return issue;
    conception_lue_.reset();
    origine_conception_.clear();
    couleurs_ballon = habillage_par_defaut(12);
    if (avec_conception) lire_conception_de(lue, true);
    poser_conditions_lues();
    finir_ouverture();
    poser_conception_lue();
    issue.ouverte = true;
    avertir_lecture();
    return issue;
}

void graphisme::avertir_lecture() {
    std::string texte = std::move(avertissement_lecture_);
    avertissement_lecture_.clear();
    if (!texte.empty() && avertissement) avertissement(texte);
}

void graphisme::finir_ouverture() {
    // Une conception ouverte commence un historique neuf.
    historique_.vider();
    clore_saisie();
    avant_point_.reset();
    tracer_profil();
    init();
    afficher_hauteur();
    calculer_tout();
    tracer_fuseau();
    conception_ouverte_ = true;
}

resultat graphisme::sauvegarder_forme(std::string_view chemin) const {
    const std::filesystem::path forme = resoudre_chemin(chemin);
    if (chemin_conception(forme) == forme)
        return {"Impossible d'enregistrer « " + nom_pour_message(forme) +
                " » : ce nom est celui d'un fichier de conception."};
    const std::string texte = texte_forme(etat);
    const std::string design = texte_conception(conception_courante());
    // La forme d'abord : un échec à préparer les fichiers nomme celui que
    // l'utilisateur a demandé.
    return ecrire_fichiers_ensemble({{forme, texte}, {chemin_conception(forme), design}});
}

void graphisme::init() {
    charge_utile.ecrire("500");
    // La toile du matériau choisi, 60 g/m² sans matériau : les valeurs par
    // défaut ne laissent pas un matériau que la densité contredirait.
    densite_surf.ecrire(materiau_choisi ? texte_reel(arrondi_millieme(materiau_choisi->grammage))
                                        : "60");
    densite_ext_vol.ecrire("1,237");
    densite_int_vol.ecrire("1,164");
    // Chaque température vient de sa densité ; son gestionnaire recalcule la
    // densité, qui retombe sur la même valeur.
    if (const auto rho = lire_reel(densite_int_vol.texte()))
        temp_int.ecrire(texte_reel(arrondi_millieme(temperature_air(*rho))));
    if (const auto rho = lire_reel(densite_ext_vol.texte()))
        temp_ext.ecrire(texte_reel(arrondi_millieme(temperature_air(*rho))));
    // Ces températures sont celles du niveau de la mer ; au site de lancement,
    // les densités en découlent (à 0 m elles ne changent pas). Une température
    // déjà affichée n'a pas relancé son gestionnaire : on écrit ici aussi.
    ecrire_densite(temp_int, densite_int_vol);
    ecrire_densite(temp_ext, densite_ext_vol);
    nbr_fuseaux.ecrire("12");
    verrou_densite_toile.cocher(true);
    verrou_int.cocher(true);
    verrou_ext.cocher(true);
    verrou_charge_utile.cocher(false);
    // Une fenêtre recréée part de cases décochées alors que l'état garde la
    // tenue précédente : on la pose explicitement.
    verrous_par_defaut(etat);
    for (champ_texte* c : {&densite_int_vol, &densite_ext_vol, &surface, &volume, &masse_toile,
                           &hauteur_fuseau, &largeur_max_fuseau}) {
        c->actif = true;
        c->lecture_seule = true;
    }
    nbr_fuseaux.actif = true;
    nbr_fuseaux.lecture_seule = false;
    calculer_tout();
}

champs_rapport graphisme::champs_du_rapport() const {
    champs_rapport c{hauteur.texte(),         volume.texte(),       surface.texte(),
                     temp_int.texte(),        temp_ext.texte(),     densite_int_vol.texte(),
                     densite_ext_vol.texte(), densite_surf.texte(), masse_toile.texte(),
                     charge_utile.texte(),    nbr_fuseaux.texte()};
    // Au niveau de la mer, le rapport n'a pas de ligne d'altitude.
    if (altitude != 0) {
        c.altitude = texte_reel(arrondi_millieme(altitude));
        c.pression = texte_reel(arrondi_millieme(pression_hpa(altitude)));
    }
    return c;
}

std::string graphisme::rapport() const {
    return texte_rapport(champs_du_rapport(), etat);
}

}  // namespace nacelix
