// Fenêtre de choix de forme : les cinq formes fournies et la dernière forme
// affichée, chacune une image sur laquelle on clique.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace nacelix::fenetres {

// Image cliquable : un clic (appui et relâché dessus) émet `clic`.
class image_cliquable : public QWidget {
    Q_OBJECT
  public:
    image_cliquable(const QPixmap& image, QWidget* parent);

  signals:
    void clic();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QPixmap image_;
};

class choix_formes : public QWidget {
    Q_OBJECT
  public:
    explicit choix_formes(QWidget* parent = nullptr);

  signals:
    // 1 à 5 : une forme fournie ; 0 : la dernière forme affichée.
    void forme_choisie(int numero_forme);
    // La fenêtre se ferme par sa barre de titre.
    void fermee();

  protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace nacelix::fenetres
