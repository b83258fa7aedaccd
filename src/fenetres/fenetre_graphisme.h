// Vue Qt de la fenêtre de conception : elle transmet chaque événement au
// modèle `nacelix::graphisme` puis remet ses widgets en accord avec lui.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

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

class fenetre_graphisme : public QWidget {
    Q_OBJECT
  public:
    explicit fenetre_graphisme(nacelix::graphisme& modele, QWidget* parent = nullptr);
    ~fenetre_graphisme() override;

    // Montre la fenêtre (Form_Load du modèle s'il n'est pas chargé), puis
    // ouvre la conception sur la forme `numero_forme` ; un message éventuel
    // est montré à l'utilisateur. Faux si aucune forme n'a pu être ouverte :
    // la fenêtre se referme alors (sans écrire de forme) et émet fermee().
    bool ouvrir_conception(std::int16_t numero_forme);

    // Remet tous les widgets en accord avec le modèle et repeint les dessins.
    void actualiser();

    nacelix::graphisme& modele() { return modele_; }

    // F1 : le fichier d'aide avec le lecteur du bureau, sinon l'aide courte.
    void montrer_aide();

    // « Conception › Conditions de vol… » : montre le dialogue de l'altitude
    // du site et du matériau (créé au premier usage).
    void ouvrir_conditions_vol();
    conditions_vol* dialogue_conditions_vol() const { return conditions_; }

  signals:
    // Émis après la fermeture (Form_Unload fait, fenêtre cachée).
    void fermee();
    void demande_chargement();    // bouton « Charger une forme »
    void demande_sauvegarde();    // bouton « Sauvegarder la forme »
    void demande_informations();  // bouton « Informations complètes »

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
    void lier_champ(nacelix::champ_texte& champ, QLineEdit* widget);
    void lier_case(nacelix::case_a_cocher& boite, QCheckBox* widget);
    void accorder_champ(liaison_champ& l, bool curseur_impose);
    void accorder_verdict();
    void montrer_message(const QString& texte);

    nacelix::graphisme& modele_;
    zone_dessin* zone_ = nullptr;
    QLabel* image_test_vol_ = nullptr;
    fenetre_aide* aide_ = nullptr;
    conditions_vol* conditions_ = nullptr;
    std::vector<liaison_champ> champs_;
    std::vector<liaison_case> cases_;
    QWidget* premier_focus_ = nullptr;
    int chargements_verdict_vus_ = -1;
    bool deja_montree_ = false;
};

}  // namespace nacelix::fenetres
