// Fenêtre du guide de l'utilisateur : le sommaire à gauche, la page à droite
// (QTextBrowser), précédent et suivant dans l'historique. Les liens entre
// pages s'y suivent ; un lien http, https ou mailto va au navigateur du
// bureau ; tout autre lien (fichier hors du guide, autre protocole) n'ouvre rien.
#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace nacelix::fenetres {

class fenetre_guide : public QWidget {
    Q_OBJECT
  public:
    explicit fenetre_guide(const std::filesystem::path& dossier, QWidget* parent = nullptr);

    // Montre une page du guide (« profil.html », « profil.html#verrous »).
    void montrer_page(const QString& page);
    // Nom du fichier de la page montrée.
    QString page() const;
    QTextBrowser* navigateur() const { return texte_; }

  signals:
    // Un lien refusé (ni page du guide, ni http, https ou mailto).
    void lien_refuse(const QUrl& url);

  private:
    void suivre(const QUrl& url);
    void accorder_sommaire(const QUrl& source);

    QString dossier_;
    QListWidget* sommaire_ = nullptr;
    QTextBrowser* texte_ = nullptr;
    QPushButton* precedent_ = nullptr;
    QPushButton* suivant_ = nullptr;
};

// Le dossier du guide, cherché à partir du programme (jamais du dossier de travail).
std::optional<std::filesystem::path> dossier_du_guide();
// Pour les essais : où chercher le guide à la place des dossiers du programme
// (std::nullopt rend la recherche ordinaire).
void imposer_sources_guide(std::optional<std::vector<std::filesystem::path>> sources);

// F1 : montre le guide sur `page` dans `fenetre` (créée au premier usage,
// fenêtre de `proprietaire`) ; sans guide, l'aide courte intégrée. Vrai si
// c'est le guide qui est montré.
bool montrer_aide(QWidget* proprietaire, QPointer<QWidget>& fenetre, const QString& page);

}  // namespace nacelix::fenetres
