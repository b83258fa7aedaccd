// La fenêtre de conception sans boîte à outils : ses champs, ses cases de
// verrou, son verdict, ses éléments de dessin, et tous ses gestionnaires.
// Une vue Qt ne fait que transmettre les événements et peindre ce qui est ici.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "conception/conception.h"
#include "conditions/materiaux.h"
#include "couleurs/habillage.h"
#include "donnees/donnees.h"
#include "graphisme/controles.h"
#include "graphisme/historique.h"
#include "profil/fichiers.h"
#include "rapport/rapport.h"

namespace nacelix {

struct abscisses_profil;

inline constexpr std::string_view icone_oui = "./IMAGES\\CURSEURS&ICONES\\oui.ico";
inline constexpr std::string_view icone_non = "./IMAGES\\CURSEURS&ICONES\\non.ico";
inline constexpr std::string_view chemin_forme_temporaire = "./FICHIERS/tmp.nx";
inline constexpr std::string_view chemin_derniere_forme = ".\\FICHIERS\\tmp.nx";
inline constexpr std::string_view chemin_forme_defaut = ".\\FICHIERS\\formedefaut.nx";

inline constexpr std::string_view message_aucun_verrou = "Un verrou doit être ouvert";
inline constexpr std::string_view message_trop_de_verrous =
    "Au plus un et un seul verrou ne doit être ouvert";
inline constexpr std::string_view message_champ_vide =
    "Tous les champs doivent contenir une valeur, même celui à calculer";

// Chemin du fichier de forme d'un numéro : 0 la dernière forme, 1 à 5 les
// formes enregistrées, tout autre la forme par défaut.
std::string chemin_forme(std::int16_t numero_forme);

// Issue de l'ouverture d'une conception : `message` (vide ou non) est à
// montrer à l'utilisateur, même quand une forme de secours a été ouverte.
struct ouverture {
    bool ouverte = false;
    std::string message;
};

class graphisme {
  public:
    graphisme();
    graphisme(const graphisme&) = delete;
    graphisme& operator=(const graphisme&) = delete;

    etat_conception etat;

    // Champs de saisie
    champ_texte hauteur, densite_surf, nbr_fuseaux, temp_int, temp_ext, charge_utile;
    // Champs calculés
    champ_texte densite_int_vol, densite_ext_vol, volume, surface, masse_toile, hauteur_fuseau,
        largeur_max_fuseau;
    case_a_cocher verrou_densite_toile, verrou_int, verrou_ext, verrou_charge_utile;

    // Chemin de l'icône du verdict chargée en dernier ; le compteur croît à chaque chargement.
    std::string image_test_vol;
    int chargements_verdict = 0;
    // Marge de portance du même bilan que le verdict : « Marge : +123 g » ou
    // « Il manque 456 g » ; vide quand une donnée du bilan n'est pas positive.
    std::string marge_vol;

    // Conditions de vol. Altitude du site de lancement en mètres (0 à 5000) :
    // les deux masses volumiques de l'air en dépendent ; elle se change par
    // changer_altitude et reste d'une conception à l'autre.
    double altitude = 0;
    // Matériau de l'enveloppe (aucun par défaut) : au-delà de sa température
    // maximale, le champ de l'air intérieur est en alerte ; « Valeurs par
    // défaut » écrit son grammage dans la densité de la toile.
    std::optional<materiau> materiau_choisi;

    // Nom du fichier de la forme montrée (ouverte ou chargée), cité comme la
    // ligne de commande cite le sien : le gabarit et le plan le portent.
    std::string nom_forme;

    // Messages du calcul des verrous (boîte de message, enregistreur, sortie d'erreur).
    std::function<void(const std::string&)> message;
    // Ce qui vient d'être fait ou adapté, à dire sans interrompre (barre
    // d'état) : la grandeur que le calcul du verrou a écrite, les couleurs d'un
    // fichier de conception ramenées au nombre de fuseaux.
    std::function<void(const std::string&)> information;
    // Avertissements qui n'empêchent rien (fichier de forme incomplet) : barre
    // d'état et boîte de message, sortie d'erreur en ligne de commande.
    std::function<void(const std::string&)> avertissement;

    // Couleurs et panneaux, tels que gardés : la grille peut avoir été faite
    // pour un autre nombre de fuseaux ; habillage_montre() l'adapte.
    habillage couleurs_ballon = habillage_par_defaut(12);

    // Éléments de dessin, en unités de dessin.
    ligne axe_profil, axe_fuseau;
    forme_pleine echelle_profil_1, echelle_profil_2, echelle_profil_3, echelle_profil_4;
    ligne echelle_niveau_0, echelle_niveau_50, echelle_niveau_100;
    etiquette echelle_profil_text_niveau_0, echelle_profil_text_niveau_50,
        echelle_profil_text_niveau_100;
    tableau_elements<forme_pleine> cercle_profil;
    tableau_elements<ligne> ligne_profil, ligne_profil_symetrique, ligne_fuseau,
        ligne_fuseau_symetrique;

    // Cycle de vie
    void choix_formes_Form_Load();  // chargement de la fenêtre de choix : éléments à créer
    void Form_Load();               // création de la fenêtre : contrôles neufs, axes
    resultat Form_Unload();         // fermeture : forme ouverte dans tmp.nx, éléments détruits
    ouverture Graphisme_Affich(std::int16_t numero_forme);
    // Ouvre une conception sur un fichier donné, sans forme de secours (ligne de commande).
    ouverture ouvrir_fichier(std::string_view chemin);
    // OK du dialogue de chargement : remplace la forme seule, garde champs et verrous.
    resultat charger_forme(std::string_view chemin);
    // Écrit la forme courante et, à côté, son fichier de conception
    // (NOM.nacelix) : les deux ou aucun (dialogue d'enregistrement).
    resultat sauvegarder_forme(std::string_view chemin) const;
    // Tout ce que le fichier de conception garde de la conception montrée.
    conception conception_courante() const;
    bool fenetre_chargee() const { return fenetre_chargee_; }
    bool conception_ouverte() const { return conception_ouverte_; }

    void init();
    void reinit_Click();

    // Calculs
    void calculer_tout();
    void afficher_hauteur();
    void tester_vol();
    void resoudre_verrou();
    void image_test_vol_Click();
    void changer_hauteur();

    // Dessins
    void tracer_echelle_profil();
    void tracer_profil();
    void tracer_fuseau();

    // Gestionnaires des champs de saisie
    void hauteur_Change();
    void densite_surf_Change();
    void nbr_fuseaux_Change();
    void temp_int_Change();
    void temp_ext_Change();
    void charge_utile_Change();

    // Verrous
    void verrou_densite_toile_Click();
    void verrou_int_Click();
    void verrou_ext_Click();
    void verrou_charge_utile_Click();

    // Souris, en unités de dessin ; bouton 1 gauche, 2 droit, 4 milieu. Un
    // appui gauche sur un point le prend aussitôt : relâché sans avoir glissé,
    // le point reste porté jusqu'au clic suivant ; glissé, il est lâché au
    // relâchement. Form_MouseUp vient avant Form_Click, même hors de la surface.
    void Form_MouseDown(int bouton, int shift, double x, double y);
    void Form_MouseMove(int bouton, int shift, double x, double y);
    void Form_MouseUp(int bouton, int shift, double x, double y);
    void Form_Click();
    void selectionner_point();
    void deplacer_point();
    // Un appui qui s'écarte de plus de cette distance (unités de dessin) de
    // son point de départ est un glissement ; la vue y met celle du bureau.
    double distance_glisser = 150;
    // Flèches du clavier : le point porté bouge d'un nombre entier de cm (vers
    // la droite, vers le haut), dans les mêmes bornes qu'à la souris, et tout
    // est recalculé ; la souris reprend ensuite de là. Faux sans point porté.
    bool pousser_point(int droite_cm, int haut_cm);

    // Conditions de vol
    // Nouvelle altitude (bornée à 0 … 5000 m) : les deux densités sont
    // recalculées depuis les températures, puis tout le reste.
    void changer_altitude(double metres);
    // Choix d'un matériau dans la liste : son grammage est écrit dans le champ
    // de la toile, comme une saisie, et sa limite surveille l'air intérieur.
    void choisir_materiau(const materiau& m);
    // Matériau retenu (ou aucun) sans écrire son grammage : limite seule.
    void retenir_materiau(std::optional<materiau> m);
    // Rapport de pression f de l'altitude du site.
    double rapport_pression_site() const;
    // Textes de la barre d'état, vides quand il n'y a rien à dire :
    // l'altitude quand elle n'est pas 0, le dépassement de la limite du
    // matériau par l'air intérieur, et les deux ensemble.
    std::string texte_altitude() const;
    std::string texte_alerte_temperature() const;
    std::string texte_conditions() const;
    // Dépassement de la limite du matériau par une température de l'air
    // intérieur (celle du champ, ou celle que calcule le verrou), ou vide.
    std::string texte_depassement_temperature(double t) const;

    // Couleurs et panneaux. Chaque changement est une étape de l'historique ;
    // ceux qui peuvent être refusés rendent le message, vide s'ils sont faits.
    // Nombre de fuseaux du champ (1 à 32 ; 12 tant qu'il ne tient pas de nombre).
    int nombre_fuseaux() const;
    // Longueur du fuseau, du bord bas à la pointe, en cm.
    double longueur_fuseau_cm() const;
    // La grille adaptée au nombre de fuseaux du champ et aux coutures.
    habillage habillage_montre() const;
    enum class portee_peinture { piece, rangee, fuseau };
    void peindre(std::size_t fuseau, std::size_t panneau, int indice, portee_peinture portee);
    void appliquer_motif(motif m, const std::vector<int>& choix);
    std::string poser_coutures(std::vector<double> coutures);
    std::string poser_panneaux_egaux(int panneaux);
    std::string poser_panneaux_longueur_max(double longueur_max);
    std::string ajouter_couleur(couleur_nommee c);
    std::string modifier_couleur(std::size_t indice, couleur_nommee c);
    std::string retirer_couleur(std::size_t indice);

    // Rapport
    champs_rapport champs_du_rapport() const;
    std::string rapport() const;

    // Actions de l'utilisateur, chacune une étape de l'historique (les
    // frappes successives dans un même champ n'en font qu'une). Un point
    // porté est d'abord lâché là où il est, comme par un clic.
    void saisir(champ_texte& champ, std::string_view texte, int curseur);
    void cocher(case_a_cocher& boite, bool coche);
    // Le champ quitté : la frappe suivante, même dans ce champ, ouvre une étape.
    void clore_saisie() { saisie_en_cours_ = nullptr; }
    // Lâche le point porté là où il est (clic sur un contrôle, commande d'un menu).
    void lacher_point();
    // Échap : le point porté revient où il a été pris et il est lâché, sans étape.
    void echapper();
    // Remet la conception d'avant la dernière étape, ou celle d'avant
    // l'annulation ; faux s'il n'y avait rien à annuler ou à rétablir.
    bool annuler();
    bool retablir();
    const historique& historique_conception() const { return historique_; }

    // Toute la conception montrée, et sa remise exacte (sans gestionnaire).
    instantane_edition capturer() const;
    void restaurer(const instantane_edition& i);

  private:
    template <typename Soi, typename Instantane, typename Copie>
    static void apparier(Soi& g, Instantane& i, const Copie& copie);
    // Exécute une action de l'utilisateur et en fait une étape si elle a
    // changé une conception ouverte ; imbriquée dans une autre, elle en fait partie.
    void action(const std::string& libelle, const std::function<void()>& faire);
    void enregistrer_si_changee(instantane_edition avant, const std::string& libelle);
    // Transmet l'avertissement de la dernière forme lue, une fois la conception à jour.
    void avertir_lecture();

    resultat lire_forme(std::string_view chemin);
    ouverture ouvrir(std::string_view chemin, bool forme_de_secours, bool avec_conception);
    // Fichier de conception de la forme lue : les conditions avant init
    // (l'ouverture part de l'altitude), le reste après. Un fichier illisible
    // est signalé et la conception garde les valeurs d'une forme seule.
    void lire_conception_de(std::string_view chemin_forme, bool ouverture);
    void poser_conditions_lues();
    void poser_conception_lue();
    // Une action sur la grille adaptée, qui devient la grille gardée.
    void changer_couleurs(const std::string& libelle, const std::function<void(habillage&)>& faire);
    void finir_ouverture();
    void etape_nettoyage(champ_texte& champ);
    void temperature_Change(champ_texte& temperature, champ_texte& densite);
    void ecrire_densite(const champ_texte& temperature, champ_texte& densite);
    void verifier_limite_temperature();
    // « 30 °C au-dessus de la limite indicative de « … » (100 °C) », ou vide.
    std::string ecart_limite_materiau(double t) const;
    void clic_verrou(case_a_cocher& boite, champ_texte& champ, std::int16_t numero);
    void calculer_masse_toile();
    void charger_verdict(std::string_view chemin);
    // Contour et dessin du fuseau depuis les abscisses du profil courant.
    void tracer_fuseau(const abscisses_profil& abscisses);

    // Forme de référence du changement de hauteur : les points et la hauteur
    // tels que posés la dernière fois par autre chose qu'un changement de
    // hauteur. Chaque hauteur se calcule depuis elle, sans dérive d'arrondi.
    forme_reference reference_;
    forme_reference apres_changement_;
    bool reference_valide_ = false;

    std::string avertissement_lecture_;
    // Fichier de conception lu avec la forme, à poser par l'ouverture ;
    // et le document d'origine de la conception ouverte, dont les clés
    // inconnues sont récrites à l'enregistrement.
    std::optional<conception> conception_lue_;
    std::string origine_conception_;
    historique historique_;
    const champ_texte* saisie_en_cours_ = nullptr;
    bool dans_action_ = false;
    // La conception au moment où le point porté a été pris.
    std::optional<instantane_edition> avant_point_;
    // L'appui en cours a pris le point porté : son clic ne le lâche pas, et
    // s'il a glissé, son relâchement le lâche.
    bool prise_par_appui_ = false;
    bool glisse_ = false;
    double appui_x_ = 0, appui_y_ = 0;
    // Dernière position du pointeur, et l'écart que les flèches ont mis entre
    // lui et le point porté : la souris déplace le point depuis là où il est.
    double pointeur_x_ = 0, pointeur_y_ = 0;
    int decalage_x_ = 0, decalage_y_ = 0;

    bool fenetre_chargee_ = false;
    bool conception_ouverte_ = false;
};

}  // namespace nacelix
