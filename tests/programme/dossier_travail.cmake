# Le programme tel qu'on le lance : les fenêtres, démarrées depuis / avec un
# dossier personnel vide, préparent ~/Nacelix sans jamais remplacer un fichier
# de l'utilisateur ; la ligne de commande, elle, résout ses chemins contre le
# dossier d'où elle est lancée. Usage :
#   cmake -DPROGRAMME=… -DDONNEES=… -DTRAVAIL=… -DFENETRES=ON|OFF -P dossier_travail.cmake
file(REMOVE_RECURSE ${TRAVAIL})
file(MAKE_DIRECTORY ${TRAVAIL}/maison ${TRAVAIL}/lance)
set(environnement_propre --unset=NACELIX_DOSSIER --unset=XDG_DATA_HOME --unset=XDG_DATA_DIRS)

function(lancer_fenetres)
    # NACELIX_MESURER_DEMARRAGE : le programme s'arrête une fois l'accueil peint.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${environnement_propre} HOME=${TRAVAIL}/maison
                QT_QPA_PLATFORM=offscreen NACELIX_MESURER_DEMARRAGE=1 ${PROGRAMME}
        WORKING_DIRECTORY /
        RESULT_VARIABLE code ERROR_VARIABLE erreurs TIMEOUT 60)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "le programme fenêtré a échoué (${code}) : ${erreurs}")
    endif()
endfunction()

if(FENETRES)
    lancer_fenetres()
    foreach(f FICHIERS/forme1.nx FICHIERS/formedefaut.nx IMAGES/CURSEURS&ICONES/oui.ico)
        if(NOT EXISTS "${TRAVAIL}/maison/Nacelix/${f}")
            message(FATAL_ERROR "~/Nacelix/${f} n'a pas été préparé")
        endif()
    endforeach()
    file(READ ${TRAVAIL}/maison/Nacelix/FICHIERS/forme2.nx copie)
    file(READ ${DONNEES}/FICHIERS/forme2.nx fournie)
    if(NOT copie STREQUAL fournie)
        message(FATAL_ERROR "forme2.nx copiée diffère de la forme fournie")
    endif()
    # Un fichier de l'utilisateur n'est jamais remplacé.
    file(WRITE ${TRAVAIL}/maison/Nacelix/FICHIERS/forme1.nx "ma forme")
    lancer_fenetres()
    file(READ ${TRAVAIL}/maison/Nacelix/FICHIERS/forme1.nx relue)
    if(NOT relue STREQUAL "ma forme")
        message(FATAL_ERROR "forme1.nx de l'utilisateur a été remplacée")
    endif()
endif()

# La ligne de commande reste dans son dossier de lancement.
file(COPY ${DONNEES}/FICHIERS/forme3.nx DESTINATION ${TRAVAIL}/lance)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env NACELIX_DOSSIER=${TRAVAIL}/ailleurs HOME=${TRAVAIL}/ailleurs
            ${PROGRAMME} --rapport forme3.nx -o rapport.infnx
    WORKING_DIRECTORY ${TRAVAIL}/lance
    RESULT_VARIABLE code ERROR_VARIABLE erreurs TIMEOUT 60)
if(NOT code EQUAL 0 OR NOT EXISTS ${TRAVAIL}/lance/rapport.infnx)
    message(FATAL_ERROR "ligne de commande : code ${code}, rapport absent : ${erreurs}")
endif()
if(EXISTS ${TRAVAIL}/ailleurs)
    message(FATAL_ERROR "la ligne de commande a préparé un dossier de travail")
endif()
