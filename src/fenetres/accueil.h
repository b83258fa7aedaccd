// Fenêtre d'accueil : l'image du programme, les crédits, « Entrer » et
// « Quitter », le menu « A Propos » et le menu « Aide » (F1 : le guide).
#pragma once

#include <QMainWindow>
#include <QPointer>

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
    QPointer<QWidget> aide_;  // le guide, ou l'aide courte sans guide
};

}  // namespace nacelix::fenetres
