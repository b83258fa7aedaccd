// Les lecteurs de PDF des tests échouent proprement : un rendu raté ou un
// outil absent est un échec qui dit pourquoi, jamais une lecture hors de l'image.
#include "commun/poppler.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "commun/dossier_travail.h"

namespace nacelix::tests {
namespace {

// PATH changé le temps d'une portée.
class chemin_des_outils {
  public:
    explicit chemin_des_outils(const char* valeur) {
        if (const char* v = std::getenv("PATH")) ancien_ = v;
        ::setenv("PATH", valeur, 1);
    }
    ~chemin_des_outils() {
        if (ancien_)
            ::setenv("PATH", ancien_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    chemin_des_outils(const chemin_des_outils&) = delete;
    chemin_des_outils& operator=(const chemin_des_outils&) = delete;

  private:
    std::optional<std::string> ancien_;
};

// Une image vide se lit sans sortir de ses octets : blanche, sans trait.
void verifier_vide(const image_page& im) {
    EXPECT_TRUE(im.rvb.empty());
    EXPECT_FALSE(im.sombre(0, 0));
    EXPECT_FALSE(im.sombre(-5, 100000));
    EXPECT_FALSE(im.sombre_mm(10, 10));
    EXPECT_TRUE(std::isnan(centre_trait(im, true, 10, 10)));
}

TEST(lecteurs_pdf, un_pdf_qui_ne_se_rend_pas_est_un_echec) {
    dossier_travail dossier(false);
    dossier.ecrire("casse.pdf", "%PDF-1.4\nrien\n");
    image_page im;
    EXPECT_NONFATAL_FAILURE(im = rendre_page("casse.pdf", 1, 100), "non rendue");
    verifier_vide(im);
    EXPECT_NONFATAL_FAILURE(im = rendre_page("absent.pdf", 3, 100), "non rendue");
    verifier_vide(im);
}

TEST(lecteurs_pdf, un_outil_absent_est_nomme) {
    dossier_travail dossier(false);
    const chemin_des_outils vide("/nulle-part");
    image_page im;
    EXPECT_NONFATAL_FAILURE(im = rendre_page("a.pdf", 1, 100), "pdftoppm");
    verifier_vide(im);
    int pages = 0;
    EXPECT_NONFATAL_FAILURE(pages = nombre_pages("a.pdf"), "outil introuvable");
    EXPECT_EQ(pages, -1);
    std::vector<std::string> mots;
    EXPECT_NONFATAL_FAILURE(mots = mots_page("a.pdf", 1), "pdftotext");
    EXPECT_TRUE(mots.empty());
}

}  // namespace
}  // namespace nacelix::tests
