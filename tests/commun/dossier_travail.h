// Dossier de travail temporaire des tests : le programme résout ses chemins
// (".\FICHIERS\tmp.nx"…) contre le dossier courant.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nacelix::tests {

class dossier_travail {
  public:
    // Crée un dossier vide, y copie les données fournies si demandé, et s'y place.
    explicit dossier_travail(bool avec_donnees_fournies = true);
    ~dossier_travail();
    dossier_travail(const dossier_travail&) = delete;
    dossier_travail& operator=(const dossier_travail&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    // Écrit un fichier (chemin relatif au dossier de travail).
    void ecrire(const std::filesystem::path& relatif, std::string_view contenu) const;
    std::string lire(const std::filesystem::path& relatif) const;

  private:
    std::filesystem::path chemin_;
    std::filesystem::path precedent_;
};

std::filesystem::path dossier_fixtures();
std::filesystem::path dossier_donnees_fournies();

}  // namespace nacelix::tests
