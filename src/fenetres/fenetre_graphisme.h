// Vue Qt de la fenêtre de conception : elle transmet chaque événement au
// modèle `nacelix::graphisme` puis remet ses widgets en accord avec lui. Une
// barre de menus au-dessus de la disposition, une barre d'état au-dessous ;
// les contrôles gardent leurs positions, comptées depuis le haut de la
// surface sous la barre de menus.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conditions/materiaux.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace nacelix {
class graphisme;
class champ_texte;
class case_a_cocher;
}  // namespace nacelix

namespace nacelix::fenetres {

class zone_dessin;
class fenetre_aide;
class conditions_vol;
class dialogue_gabarit;
class fenetre_couleurs;

class fenetre_graphisme : public QMainWindow {
    Q_OBJECT
  public:
    explicit fenetre_graphisme(nacelix::graphisme& modele, QWidget* parent = nullptr);
    ~fenetre_graphisme() override;

    // Montre la fenêtre (Form_Load du modèle s'il n'est pas chargé), puis
    // ouvre la conception sur la forme `numero_forme` ; un message éventuel
    // est montré à l'utilisateur. Faux si aucune forme n'a pu être ouverte :
    // la fenêtre se referme alors (sans écrire de forme) et émet fermee().
    bool ouvrir_conception(std::int16_t numero_forme);

    // Remet tous les widgets en accord avec le modèle et repeint les dessins,
    // puis montre les messages que le modèle a émis entre-temps.
    void actualiser();

    nacelix::graphisme& modele() { return modele_; }

    // Surface de la disposition, sous la barre de menus (15240 × 11010 unités).
    QWidget* surface() const { return surface_; }

    // Message court dans la barre d'état (fichier écrit, avertissement…).
    void montrer_etat(const QString& texte);

    // F1 : le guide de l'utilisateur sur la page du profil ; sans guide, le
    // fichier d'aide avec le lecteur du bureau, sinon l'aide courte.
    void montrer_aide();

    // « Conception › Conditions de vol… » : montre le dialogue de l'altitude
    // du site et du matériau (créé au premier usage).
    void ouvrir_conditions_vol();
    conditions_vol* dialogue_conditions_vol() const { return conditions_; }
    // « Fichier › Plan de coupe… », désactivée tant que la fenêtre du plan
    // n'est pas reliée : qui la relie l'active et écoute demande_plan_coupe().
    QAction* action_plan_coupe() const { return action_plan_coupe_; }
    QAction* action_conditions_vol() const { return action_conditions_vol_; }
    // « Conception › Couleurs et panneaux… » (fenêtre créée au premier usage).
    void ouvrir_couleurs();
    fenetre_couleurs* fenetre_des_couleurs() const { return couleurs_; }

  signals:
    // Émis après la fermeture (Form_Unload fait, fenêtre cachée).
    void fermee();
    void demande_chargement();      // « Charger une forme »
    void demande_sauvegarde();      // « Sauvegarder la forme »
    void demande_informations();    // « Informations complètes »
    void demande_plan_coupe();      // « Plan de coupe… »
    void demande_conditions_vol();  // « Conditions de vol… »
    void demande_apropos();         // « À propos »

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    // Un champ du modèle et son widget ; `curseur_accorde` est la position du
    // curseur du modèle montrée en dernier.
    struct liaison_champ {
        nacelix::champ_texte* modele;
        QLineEdit* widget;
        int curseur_accorde = -1;
        // Cadre orange autour du champ en alerte, créé au premier besoin.
        QFrame* cadre_alerte = nullptr;
        bool alerte_montree = false;
    };
    struct liaison_case {
        nacelix::case_a_cocher* modele;
        QCheckBox* widget;
    };

    void construire_controles();
    void construire_menus();
    void lier_champ(nacelix::champ_texte& champ, QLineEdit* widget);
    void lier_case(nacelix::case_a_cocher& boite, QCheckBox* widget);
    void accorder_champ(liaison_champ& l, bool curseur_impose);
    void accorder_verdict();
    void accorder_commandes();
    void montrer_message(const QString& texte);
    // Avant une commande (bouton, menu, clic sur un contrôle) : le point
    // porté est lâché là où il est.
    void lacher_point();
    void annuler();
    void retablir();
    // Après annuler ou rétablir, si l'altitude ou le matériau ont changé.
    void accorder_conditions(double altitude, const std::optional<materiau>& materiau_avant);
    void echapper();
    void ouvrir_gabarit();
    // Clic sur le verdict, F5 ou « Conception › Calculer la grandeur ouverte ».
    void calculer_verrou();
    // Flèches, Maj+flèches : le point porté bouge ; faux pour une autre touche
    // ou sans point porté.
    bool pousser_point(const QKeyEvent* e);

    nacelix::graphisme& modele_;
    QWidget* surface_ = nullptr;
    zone_dessin* zone_ = nullptr;
    QLabel* image_test_vol_ = nullptr;
    QLabel* marge_ = nullptr;
    QLabel* texte_conditions_ = nullptr;
    QPointer<QWidget> aide_;  // le guide, ou l'aide courte sans guide
    conditions_vol* conditions_ = nullptr;
    dialogue_gabarit* gabarit_ = nullptr;
    fenetre_couleurs* couleurs_ = nullptr;
    std::vector<liaison_champ> champs_;
    std::vector<liaison_case> cases_;
    QWidget* premier_focus_ = nullptr;
    QAction* action_annuler_ = nullptr;
    QAction* action_retablir_ = nullptr;
    QAction* action_plan_coupe_ = nullptr;
    QAction* action_conditions_vol_ = nullptr;
    // Messages du modèle, montrés une fois les widgets à jour.
    QStringList messages_en_attente_, avertissements_en_attente_, informations_en_attente_;
    // L'altitude et le matériau montrés et retenus en dernier.
    std::pair<double, std::optional<materiau>> conditions_montrees_;
    int chargements_verdict_vus_ = -1;
    // L'icône du verdict montrée : son chemin dans le modèle et le fichier lu
    // (date et taille). Le même fichier n'est pas relu à chaque recalcul.
    struct icone_montree {
        std::string chemin;
        bool presente = false;
        std::filesystem::file_time_type date{};
        std::uintmax_t taille = 0;
        bool operator==(const icone_montree&) const = default;
    };
    std::optional<icone_montree> icone_montree_;
    bool deja_montree_ = false;
};

}  // namespace nacelix::fenetres
