/*
 * Finds the guide's folder and shows its pages in a window whose table of contents is read from
 * the home page. Page requests, clicked links and table entries all go through suivre. It sends
 * http, https and mailto to the desktop, shows only existing .html files lying directly in the
 * guide folder, and emits lien_refuse for anything else. The table's selection follows the
 * browser's sourceChanged signal. montrer_aide reuses or replaces the window kept in the caller's
 * QPointer, and falls back to the short built-in help when no guide is found.
 */
#include "fenetres/guide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "fenetres/aide.h"
#include "fenetres/images.h"
#include "guide/guide.h"

namespace nacelix::fenetres {
namespace {

// Built on first call; while it holds a list, dossier_du_guide searches only those paths, never
// the ones derived from the program.
std::optional<std::vector<std::filesystem::path>>& sources_imposees() {
    static std::optional<std::vector<std::filesystem::path>> s;
    return s;
}

// Keeps only the file name, so a folder or fragment never enters comparisons: a URL for
// "profil.html#verrous" gives "profil.html".
QString nom_de(const QUrl& url) {
    return QFileInfo(url.toLocalFile()).fileName();
}

}  // namespace

std::optional<std::filesystem::path> dossier_du_guide() {
    if (sources_imposees()) return trouver_guide(*sources_imposees());
    const std::filesystem::path programme =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    return trouver_guide(sources_du_guide_des_fenetres(programme, variable_du_processus));
}

void imposer_sources_guide(std::optional<std::vector<std::filesystem::path>> sources) {
    sources_imposees() = std::move(sources);
}

fenetre_guide::fenetre_guide(const std::filesystem::path& dossier, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dossier_(QDir(QFile::decodeName(dossier.c_str())).canonicalPath()) {
    setObjectName("fenetre_guide");
    setWindowTitle("Nacelix - Guide de l'utilisateur");
    setWindowIcon(icone_fenetre());

    sommaire_ = new QListWidget;
    sommaire_->setObjectName("sommaire");
    auto ajouter = [this](const QString& titre, const QString& page) {
        auto* e = new QListWidgetItem(titre, sommaire_);
        e->setData(Qt::UserRole, page);
    };
    ajouter("Sommaire", page_accueil_guide);
    // An unreadable home page leaves the stream empty, so lire_sommaire receives an empty string.
    std::ifstream f(dossier / page_accueil_guide, std::ios::binary);
    std::ostringstream index;
    index << f.rdbuf();
    for (const entree_sommaire& e : lire_sommaire(index.str()))
        ajouter(QString::fromStdString(e.titre), QString::fromStdString(e.page));

    texte_ = new QTextBrowser;
    texte_->setObjectName("page_guide");
    // Chaque lien passe par suivre() : rien ne s'ouvre sans y être admis.
    texte_->setOpenLinks(false);
    texte_->setOpenExternalLinks(false);
    // Lets relative resources in the pages, such as images, be found in the guide folder.
    texte_->setSearchPaths({dossier_});

    auto* separation = new QSplitter;
    separation->addWidget(sommaire_);
    separation->addWidget(texte_);
    separation->setStretchFactor(1, 1);
    sommaire_->setWordWrap(true);
    sommaire_->setMinimumWidth(180);
    separation->setSizes({250, 770});

    precedent_ = new QPushButton("◀ Précédent");
    precedent_->setObjectName("precedent");
    precedent_->setEnabled(false);
    suivant_ = new QPushButton("Suivant ▶");
    suivant_->setObjectName("suivant");
    suivant_->setEnabled(false);
    auto* accueil = new QPushButton("Sommaire");
    accueil->setObjectName("accueil_guide");
    auto* fermer = new QPushButton("Fermer");
    fermer->setObjectName("fermer");
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(precedent_);
    boutons->addWidget(suivant_);
    boutons->addWidget(accueil);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(boutons);
    disposition->addWidget(separation, 1);

    connect(precedent_, &QPushButton::clicked, texte_, &QTextBrowser::backward);
    connect(suivant_, &QPushButton::clicked, texte_, &QTextBrowser::forward);
    // The buttons follow the browser's history, so they are enabled only when there is somewhere
    // to go.
    connect(texte_, &QTextBrowser::backwardAvailable, precedent_, &QPushButton::setEnabled);
    connect(texte_, &QTextBrowser::forwardAvailable, suivant_, &QPushButton::setEnabled);
    connect(accueil, &QPushButton::clicked, this, [this] { montrer_page(page_accueil_guide); });
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    connect(texte_, &QTextBrowser::anchorClicked, this, &fenetre_guide::suivre);
    connect(texte_, &QTextBrowser::sourceChanged, this, &fenetre_guide::accorder_sommaire);
    connect(sommaire_, &QListWidget::itemActivated, this, [this](QListWidgetItem* e) {
        if (e) montrer_page(e->data(Qt::UserRole).toString());
    });
    connect(sommaire_, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) {
        // Clicking the entry of the page already shown does nothing, whereas itemActivated always
        // calls montrer_page.
        if (e && e->data(Qt::UserRole).toString() != page())
            montrer_page(e->data(Qt::UserRole).toString());
    });
    resize(1040, 760);
}

void fenetre_guide::montrer_page(const QString& page) {
    suivre(QUrl::fromLocalFile(dossier_ + "/").resolved(QUrl(page)));
}

QString fenetre_guide::page() const {
    return nom_de(texte_->source());
}

void fenetre_guide::suivre(const QUrl& lien) {
    // Relative links are resolved against the current page; before any page is shown, the link is
    // taken as given.
    const QUrl url = texte_->source().isEmpty() ? lien : texte_->source().resolved(lien);
    const QString protocole = url.scheme();
    if (protocole == "http" || protocole == "https" || protocole == "mailto") {
        QDesktopServices::openUrl(url);
        return;
    }
    // Une page du guide seulement : un fichier .html de son dossier.
    const QFileInfo fichier(url.toLocalFile());
    // Comparing canonical paths refuses subfolders, "../" escapes and links that reach outside;
    // the suffix must be exactly "html".
    if (url.isLocalFile() && fichier.exists() && fichier.canonicalPath() == dossier_ &&
        fichier.suffix() == "html") {
        texte_->setSource(url);
        return;
    }
    emit lien_refuse(lien);
}

void fenetre_guide::accorder_sommaire(const QUrl& source) {
    // Le signal précède la mise à jour de source() : la page est celle reçue.
    const QString courante = nom_de(source);
    for (int i = 0; i < sommaire_->count(); ++i) {
        if (sommaire_->item(i)->data(Qt::UserRole).toString() == courante) {
            // Blocking the list's signals keeps this selection change from passing itself off as a
            // user choice.
            const QSignalBlocker bloque(sommaire_);
            sommaire_->setCurrentRow(i);
            return;
        }
    }
}

bool montrer_aide(QWidget* proprietaire, QPointer<QWidget>& fenetre, const QString& page) {
    const std::optional<std::filesystem::path> dossier = dossier_du_guide();
    auto* guide = qobject_cast<fenetre_guide*>(fenetre.data());
    bool nouvelle = false;
    if (dossier) {
        if (!guide) {
            // Whatever window was held before, such as a short-help window, is deleted before the
            // guide replaces it; when the pointer is null there is nothing to delete.
            delete fenetre.data();
            guide = new fenetre_guide(*dossier, proprietaire);
            fenetre = guide;
            nouvelle = true;
        }
        guide->montrer_page(page);
    } else if (!qobject_cast<fenetre_aide*>(fenetre.data())) {
        delete fenetre.data();
        fenetre = new fenetre_aide(proprietaire);
        nouvelle = true;
    }
    // Only a newly created window is centred over its owner; an existing one keeps the position
    // the user gave it.
    if (nouvelle && proprietaire)
        fenetre->move(proprietaire->geometry().center() - fenetre->rect().center());
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    // The return value is true whenever a guide folder was found, whichever page was asked for.
    return dossier.has_value();
}

}  // namespace nacelix::fenetres
