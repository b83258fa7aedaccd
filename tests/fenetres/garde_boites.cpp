#include "fenetres/garde_boites.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace nacelix::tests {

garde_boites::garde_boites(int tours) : tours_max_(tours) {
    minuterie_.setInterval(100);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { surveiller(); });
    minuterie_.start();
}

void garde_boites::surveiller() {
    QWidget* w = QApplication::activeModalWidget();
    // Un dialogue modal à sa seule fenêtre (celui du gabarit) est une fenêtre
    // que le test manipule ; une boîte de message, ou une fenêtre qui bloque
    // toute l'application, attend une réponse.
    if (w && !qobject_cast<QMessageBox*>(w) && w->windowModality() != Qt::ApplicationModal)
        w = nullptr;
    if (w != vue_) {
        vue_ = w;
        tours_vus_ = 0;
        return;
    }
    if (!w || ++tours_vus_ < tours_max_) return;
    const auto* boite = qobject_cast<QMessageBox*>(w);
    ADD_FAILURE() << "Boîte modale restée ouverte sans réponse, fermée par le garde des tests : « "
                  << w->windowTitle().toStdString() << " » "
                  << (boite ? "« " + boite->text().toStdString() + " »"
                            : std::string(w->metaObject()->className()));
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
    vue_ = nullptr;
    tours_vus_ = 0;
}

}  // namespace nacelix::tests
