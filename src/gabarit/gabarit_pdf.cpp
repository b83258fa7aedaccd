// Le gabarit en PDF : 1 mm du motif = 1 mm sur le papier.
#include "gabarit/pavage.h"
#include "pdf/pdf.h"

namespace nacelix {

resultat ecrire_gabarit_pdf(const gabarit& g, const plan_pavage& plan,
                            const std::filesystem::path& chemin) {
    if (plan.feuilles.empty()) return {std::string(message_trop_de_feuilles)};
    document_pdf pdf(chemin, titre_document(g));
    const apercu a = page_apercu(g, plan);
    pdf.ajouter_page(a.page.largeur, a.page.hauteur, a.page);

    const index_dessin index(g.motif);
    const rectangle_mm cadre = plan.cadre();
    const int nombre_pages = static_cast<int>(plan.feuilles.size()) + 1;
    int numero = 1;
    for (const feuille& f : plan.feuilles) {
        // Un millimètre de plus autour : les bouts de traits et les joints
        // qui touchent le cadre sont coupés par le cadre, pas avant.
        const dessin motif =
            index.partie({f.zone.x - 1, f.zone.y - 1, f.zone.largeur + 2, f.zone.hauteur + 2});
        const dessin habillage = habillage_feuille(plan, f, ++numero, nombre_pages, g.nom_forme);
        pdf.ajouter_page(plan.largeur_page, plan.hauteur_page,
                         {couche_pdf{&motif, {cadre.x - f.zone.x, cadre.y - f.zone.y}, cadre},
                          couche_pdf{&habillage, {}, std::nullopt}});
    }
    return pdf.terminer();
}

}  // namespace nacelix
