// Fenêtre d'accueil : l'image du programme, les crédits, « Entrer » et
// « Quitter », et le menu « A Propos ».
#pragma once

#include <QMainWindow>

class QPushButton;

namespace nacelix::fenetres {

class accueil : public QMainWindow {
    Q_OBJECT
  public:
    explicit accueil(QWidget* parent = nullptr);

  signals:
    void entrer_Click();
    void quitter_Click();
    void a_propos_Click();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QPushButton* entrer_ = nullptr;
};

}  // namespace nacelix::fenetres
