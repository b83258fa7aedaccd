// Fenêtre « Plan de coupe » : les réglages du tissu (laize, couture, écart,
// fil ou ruban, prix), le rouleau dessiné à l'échelle avec les fuseaux
// numérotés, les chiffres (longueur à acheter, utilisation, coutures, masses,
// coût) et l'export en SVG ou en PDF. Elle montre un instantané de la
// conception, pris par qui l'ouvre : le rapport affiché, ou la conception au
// moment de la commande. Les réglages sont retenus d'une fois sur l'autre.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "fenetres/dialogue_fichier.h"
#include "gabarit/gabarit.h"
#include "plan_coupe/document.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace nacelix::fenetres {

class vue_dessin;
class fenetre_graphisme;

enum class format_plan { svg, pdf };

// Écrit le plan, de façon atomique, en SVG vraie grandeur ou en PDF d'une page.
nacelix::resultat ecrire_plan(const plan_coupe::document& d, format_plan format,
                              const std::filesystem::path& chemin);

// « Sauvegarde du plan de coupe » : dossier, liste des *.svg ou *.pdf, nom.
class sauvegarder_plan : public dialogue_fichier {
    Q_OBJECT
  public:
    explicit sauvegarder_plan(format_plan format);
    void preparer(const plan_coupe::document& d) { document_ = d; }

  protected:
    nacelix::resultat executer(const QString& chemin) override;
    QString compte_rendu(const QString& chemin) const override;

  private:
    format_plan format_;
    plan_coupe::document document_;
};

class fenetre_plan_coupe : public QMainWindow {
    Q_OBJECT
  public:
    // `proprietaire` : la fenêtre d'où le plan est demandé ; le plan reste devant elle.
    explicit fenetre_plan_coupe(QWidget* proprietaire);
    ~fenetre_plan_coupe() override;

    // Montre le plan de ce fuseau. Un fuseau que le plan refuse (champ vide
    // ou incomplet) n'ouvre rien : une boîte de message dit pourquoi.
    void ouvrir(const fuseau_a_couper& fuseau);

    const fuseau_a_couper& fuseau() const { return fuseau_; }
    // Le plan montré ; absent tant qu'aucun plan n'a pu se calculer.
    const std::optional<plan_coupe::document>& document() const { return document_; }
    plan_coupe::reglages reglages() const;
    vue_dessin* vue() const { return vue_; }
    sauvegarder_plan* enregistrement(format_plan format) const;

    // Les réglages retenus (QSettings), ceux par défaut s'il n'y en a pas.
    static plan_coupe::reglages reglages_retenus();

  protected:
    // La fenêtre propriétaire cachée (conception fermée, rapport quitté) : le plan se cache aussi.
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    void recalculer();
    void exporter(format_plan format);
    void retenir() const;

    fuseau_a_couper fuseau_;
    std::optional<plan_coupe::document> document_;
    QDoubleSpinBox* laize_ = nullptr;
    QDoubleSpinBox* couture_ = nullptr;
    QDoubleSpinBox* ecart_ = nullptr;
    QDoubleSpinBox* ruban_ = nullptr;
    QDoubleSpinBox* prix_ = nullptr;
    QCheckBox* demi_ = nullptr;
    QLabel* alerte_ = nullptr;
    QPushButton* poser_demi_ = nullptr;
    QLabel* longueur_ = nullptr;
    QLabel* chiffres_ = nullptr;
    QPushButton* svg_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QScrollArea* defilement_ = nullptr;
    vue_dessin* vue_ = nullptr;
    bool ajuster_ = true;  // la vue suit la largeur de la fenêtre tant qu'on n'a pas zoomé
    QPointer<sauvegarder_plan> enregistrement_svg_, enregistrement_pdf_;
};

// Pose le bouton « Plan de coupe… » (objet « plan_coupe ») dans la fenêtre du
// rapport ; le fuseau est celui que `fuseau_montre` rend au moment du clic.
void ajouter_bouton_plan_coupe(QWidget& fenetre_rapport,
                               std::function<fuseau_a_couper()> fuseau_montre);

// Active « Fichier › Plan de coupe… » de la fenêtre de conception : le plan
// de la conception telle qu'elle est au moment de la commande.
void relier_plan_coupe(fenetre_graphisme& conception);

}  // namespace nacelix::fenetres
