// Vue Qt de la fenêtre de conception : elle transmet chaque événement au
// modèle `nacelix::graphisme` puis remet ses widgets en accord avec lui.
#pragma once

#include <QWidget>
#include <cstdint>

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class fenetre_graphisme : public QWidget {
    Q_OBJECT
public:
    explicit fenetre_graphisme(nacelix::graphisme& modele, QWidget* parent = nullptr);

    // Montre la fenêtre (Form_Load du modèle s'il n'est pas chargé), puis
    // ouvre la conception sur la forme `numero_forme` ; un message éventuel
    // est montré à l'utilisateur. Faux si aucune forme n'a pu être ouverte.
    bool ouvrir_conception(std::int16_t numero_forme);

    // Remet tous les widgets en accord avec le modèle et repeint les dessins.
    void actualiser();

    nacelix::graphisme& modele() { return modele_; }

signals:
    // Émis après la fermeture (Form_Unload fait, fenêtre cachée).
    void fermee();
    void demande_chargement();    // bouton « Charger une forme »
    void demande_sauvegarde();    // bouton « Sauvegarder la forme »
    void demande_informations();  // bouton « Informations complètes »

private:
    nacelix::graphisme& modele_;
};

}  // namespace nacelix::fenetres
