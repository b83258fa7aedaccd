// Le verdict de vol : l'image lue dans le fichier d'icône du modèle, le calcul
// du verrou ouvert par un clic sur elle, et les messages dans une boîte
// « Nacelix » à un seul bouton OK.
#include <QImageReader>
#include <filesystem>

#include "fenetres/fenetre_ouverte.h"

namespace nacelix::tests {
namespace {

QImage image_montree(QLabel* image) {
    return image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Image 32 × 32 d'un fichier d'icône du dossier de travail.
QImage icone(const char* nom) {
    QImageReader lecteur(QString("IMAGES/CURSEURS&ICONES/") + nom);
    for (int i = 0; i < lecteur.imageCount(); ++i) {
        lecteur.jumpToImage(i);
        const QImage image = lecteur.read();
        if (image.width() == 32) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

TEST_F(FenetreOuverte, LeCalculDuVerrouFaitVolerLeBallon) {
    QLabel* image = controle<QLabel>("image_test_vol");
    // Forme par défaut, valeurs par défaut : trop lourd pour voler.
    ASSERT_FALSE(icone("non.ico").isNull());
    EXPECT_EQ(image_montree(image), icone("non.ico"));

    // Seul l'air intérieur reste libre : le clic calcule sa température.
    cliquer(controle<QCheckBox>("verrou_int"));
    cliquer(controle<QCheckBox>("verrou_charge_utile"));
    const QString temperature_avant = champ("temp_int")->text();
    capteur_boites boites;
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));

    EXPECT_TRUE(boites.vues.empty());
    EXPECT_NE(champ("temp_int")->text(), temperature_avant);
    EXPECT_EQ(image_montree(image), icone("oui.ico"));
    verifier_accord();
}

struct cas_message {
    const char* nom;
    std::vector<const char*> cases_a_cliquer;
    const char* champ_a_vider;  // nullptr : aucun
    const char* message;
};

std::ostream& operator<<(std::ostream& o, const cas_message& c) {
    return o << c.nom;
}

class MessageDuCalcul : public FenetreOuverte, public ::testing::WithParamInterface<cas_message> {};

TEST_P(MessageDuCalcul, DansUneBoiteNacelixAvecOK) {
    const cas_message& c = GetParam();
    for (const char* nom : c.cases_a_cliquer) cliquer(controle<QCheckBox>(nom));
    if (c.champ_a_vider) taper(champ(c.champ_a_vider), "-");
    const QString charge = champ("charge_utile")->text();
    capteur_boites boites;
    QTest::mouseClick(controle<QLabel>("image_test_vol"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(boites.vues.size(), 1u);
    EXPECT_EQ(boites.vues[0].titre, "Nacelix");
    EXPECT_EQ(boites.vues[0].texte, QString::fromUtf8(c.message));
    EXPECT_EQ(boites.vues[0].boutons, 1);
    EXPECT_TRUE(boites.vues[0].bouton_ok);
    // Rien n'est calculé.
    EXPECT_EQ(champ("charge_utile")->text(), charge);
}

const cas_message messages[] = {
    {"aucun_verrou_ouvert", {"verrou_charge_utile"}, nullptr, "Un verrou doit être ouvert"},
    {"deux_verrous_ouverts",
     {"verrou_int"},
     nullptr,
     "Au plus un et un seul verrou ne doit être ouvert"},
    {"champ_inacheve",
     {},
     "charge_utile",
     "Tous les champs doivent contenir une valeur, même celui à calculer"},
};

INSTANTIATE_TEST_SUITE_P(Verrous, MessageDuCalcul, ::testing::ValuesIn(messages),
                         [](const auto& info) { return std::string(info.param.nom); });

// Sans fichier d'icône, le verdict montre un remplaçant et rien ne faute.
TEST_F(FenetreOuverte, IconeAbsenteRemplacee) {
    const QImage non = icone("non.ico");
    std::filesystem::remove_all(dossier.chemin() / "IMAGES");
    taper(champ("charge_utile"), "400");
    const QImage montree = image_montree(controle<QLabel>("image_test_vol"));
    EXPECT_EQ(montree.size(), QSize(32, 32));
    EXPECT_NE(montree, non);
}

}  // namespace
}  // namespace nacelix::tests
