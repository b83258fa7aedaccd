// Navigation entre les fenêtres : elle possède la conception (le modèle
// unique) et chaque fenêtre, créée au premier usage puis réutilisée. Le
// programme se termine sur « Quitter », ou quand plus aucune de ses fenêtres
// n'est visible.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace nacelix {
class graphisme;
}

namespace nacelix::fenetres {

class accueil;
class apropos;
class choix_formes;
class fenetre_graphisme;
class informations;
class charger_forme;
class sauvegarder_forme;
class sauvegarder_informations;

class navigation : public QObject {
    Q_OBJECT
  public:
    navigation();
    ~navigation() override;

    // Le programme démarre sur la fenêtre d'accueil.
    void demarrer();

    nacelix::graphisme& modele() { return *modele_; }

    // Fenêtres existantes (nul tant qu'une fenêtre n'a pas été créée, ou après
    // qu'une fenêtre détruite à sa fermeture a été fermée).
    accueil* fenetre_accueil() const;
    choix_formes* fenetre_choix() const;
    apropos* fenetre_apropos() const;
    fenetre_graphisme* fenetre_conception() const;
    informations* fenetre_informations() const;
    charger_forme* dialogue_chargement() const;
    sauvegarder_forme* dialogue_sauvegarde() const;
    sauvegarder_informations* dialogue_rapport() const;

  signals:
    // Le programme doit se terminer (relié à la sortie de la boucle d'événements).
    void fin_demandee();

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    accueil& creer_accueil();
    choix_formes& creer_choix();
    fenetre_graphisme& creer_conception();

    void entrer_Click();
    void a_propos_Click();
    void choix_Click(int numero_forme);
    void choix_Unload();
    void conception_fermee();
    void infos_completes_Click();
    void retour_depuis_informations();
    void ouvrir_chargement();
    void ouvrir_sauvegarde();
    void enregistrer_informations();
    void verifier_fenetres_visibles(bool confirmation);
    // Une fenêtre fermée sera détruite par la boucle d'événements ; la
    // navigation la détruit elle-même si elle part avant.
    void oublier(QWidget* fenetre);

    std::unique_ptr<nacelix::graphisme> modele_;
    QPointer<accueil> accueil_;
    QPointer<choix_formes> choix_;
    QPointer<apropos> apropos_;
    QPointer<fenetre_graphisme> conception_;
    QPointer<informations> informations_;
    QPointer<charger_forme> chargement_;
    QPointer<sauvegarder_forme> sauvegarde_;
    QPointer<sauvegarder_informations> sauvegarde_rapport_;
    // Fenêtres fermées dont la destruction différée n'a pas encore eu lieu.
    std::vector<QPointer<QWidget>> en_destruction_;
    bool verification_prevue_ = false;
};

}  // namespace nacelix::fenetres
