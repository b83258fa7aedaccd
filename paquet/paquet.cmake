# Paquet Debian : « cpack -G DEB » (ou « cpack ») dans le dossier de construction
# écrit nacelix_<version>_<architecture>.deb, installé sous /usr. Ses
# dépendances viennent des bibliothèques partagées liées (dpkg-shlibdeps, du
# paquet dpkg-dev) et des polices qui tiennent lieu de celles des fenêtres.
include(GNUInstallDirs)

set(NACELIX_MAINTENEUR "Les développeurs de Nacelix <nacelix@example.org>"
    CACHE STRING "Mainteneur inscrit dans le paquet Debian")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nacelix)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nacelix)
set(CPACK_PACKAGE_VENDOR "Les développeurs de Nacelix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conception de mini-montgolfières")
# Description longue en lignes de moins de 80 caractères, comme la lit dpkg.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Nacelix aide à concevoir de petites montgolfières à air chaud : on remodèle"
       "le profil de l'enveloppe à la souris, on règle la hauteur, le nombre de"
       "fuseaux, la toile, les températures de l'air et la charge utile. Nacelix"
       "calcule le volume, la surface, la masse de la toile et le contour d'un"
       "fuseau, dit si le ballon vole et imprime le gabarit de coupe en vraie"
       "grandeur. Sa ligne de commande écrit le rapport complet et le gabarit sans"
       "affichage.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NACELIX_MAINTENEUR}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-urw-base35, fonts-liberation2")

include(CPack)
