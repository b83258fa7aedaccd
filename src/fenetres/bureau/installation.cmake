# Installation pour le menu du bureau : le programme et son lanceur, les
# données fournies, l'entrée de menu et l'icône.
include(GNUInstallDirs)
set(dossier_bureau ${CMAKE_CURRENT_LIST_DIR})

install(PROGRAMS ${dossier_bureau}/nacelix-bureau DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/donnees_fournies/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/nacelix)
install(FILES ${dossier_bureau}/../images/icone.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME nacelix.svg)

# L'entrée de menu nomme le lanceur par son chemin complet, connu seulement à
# l'installation (cmake --install … --prefix …).
install(CODE "
    file(READ [[${dossier_bureau}/nacelix.desktop.in]] modele)
    string(REPLACE @LANCEUR@ \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/nacelix-bureau\"
           entree \"\${modele}\")
    file(WRITE [[${CMAKE_CURRENT_BINARY_DIR}/nacelix.desktop]] \"\${entree}\")
    file(INSTALL [[${CMAKE_CURRENT_BINARY_DIR}/nacelix.desktop]]
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")

# Fiche AppStream, lue par les logithèques.
install(FILES ${dossier_bureau}/fr.nacelix.nacelix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
