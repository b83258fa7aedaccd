// Gabarit du fuseau depuis la fenêtre du rapport : le bouton « Gabarit du
// fuseau… », un petit dialogue d'options (format, papier, couture,
// demi-fuseau), puis un dialogue d'enregistrement semblable aux autres.
#pragma once

#include <QDialog>
#include <QPointer>
#include <filesystem>
#include <functional>

#include "fenetres/dialogue_fichier.h"
#include "gabarit/gabarit.h"
#include "gabarit/pavage.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace nacelix::fenetres {

enum class format_gabarit { pdf, svg, dxf };

// Écrit le gabarit du fuseau, de façon atomique, en PDF pavé, en SVG ou en DXF.
nacelix::resultat ecrire_gabarit(const fuseau_a_couper& fuseau, const options_gabarit& options,
                                 format_papier papier, format_gabarit format,
                                 const std::filesystem::path& chemin);

// « Sauvegarde du gabarit » : dossier, liste des *.pdf, *.svg ou *.dxf, nom ;
// OK ajoute l'extension et écrit le gabarit préparé.
class sauvegarder_gabarit : public dialogue_fichier {
    Q_OBJECT
  public:
    explicit sauvegarder_gabarit(format_gabarit format);
    void preparer(const fuseau_a_couper& fuseau, const options_gabarit& options,
                  format_papier papier);

  protected:
    nacelix::resultat executer(const QString& chemin) override;
    QString compte_rendu(const QString& chemin) const override;

  private:
    format_gabarit format_;
    fuseau_a_couper fuseau_;
    options_gabarit options_;
    format_papier papier_ = format_papier::a4;
};

class dialogue_gabarit : public QDialog {
    Q_OBJECT
  public:
    // `proprietaire` : la fenêtre du rapport, propriétaire des dialogues d'enregistrement.
    explicit dialogue_gabarit(QWidget* proprietaire);
    ~dialogue_gabarit() override;

    // Montre les options, modal pour la fenêtre du rapport, pour ce fuseau ;
    // OK ouvre le dialogue d'enregistrement du format choisi. Un fuseau que
    // verifier_fuseau refuse n'ouvre rien : une boîte de message dit pourquoi.
    void ouvrir(const fuseau_a_couper& fuseau);

    format_gabarit format() const;
    format_papier papier() const;
    options_gabarit options() const;
    // Dialogue d'enregistrement d'un format, nul tant qu'il n'a pas servi.
    sauvegarder_gabarit* enregistrement(format_gabarit format) const;

  private:
    void continuer();

    QRadioButton* pdf_ = nullptr;
    QRadioButton* svg_ = nullptr;
    QRadioButton* dxf_ = nullptr;
    QComboBox* papier_ = nullptr;
    QDoubleSpinBox* couture_ = nullptr;
    QCheckBox* demi_ = nullptr;
    fuseau_a_couper fuseau_;
    QPointer<sauvegarder_gabarit> enregistrement_pdf_, enregistrement_svg_, enregistrement_dxf_;
};

// Pose le bouton « Gabarit du fuseau… » (objet « gabarit ») dans la fenêtre du
// rapport, entre « Enregistrer » et « Quitter », et le relie au dialogue ; le
// fuseau est celui que `fuseau_montre` rend au moment du clic : celui du rapport affiché.
void ajouter_bouton_gabarit(QWidget& fenetre_rapport,
                            std::function<fuseau_a_couper()> fuseau_montre);

}  // namespace nacelix::fenetres
