# Les deux programmes : `nacelix` ne lie pas Qt ; sans argument, il passe la
# main au programme des fenêtres rangé à côté de lui (lib/nacelix/), avec son
# environnement, et jamais à un autre trouvé par le PATH ou le dossier courant ;
# sans lui, il le dit clairement. Usage :
#   cmake -DPROGRAMME=… -DTRAVAIL=… -DFENETRES=ON|OFF -P lancement.cmake
file(REMOVE_RECURSE ${TRAVAIL})
file(MAKE_DIRECTORY ${TRAVAIL})

# Aucune bibliothèque Qt, même indirectement.
execute_process(COMMAND ldd ${PROGRAMME} RESULT_VARIABLE code OUTPUT_VARIABLE liens)
if(NOT code EQUAL 0 OR NOT liens MATCHES "libc\\.so")
    message(FATAL_ERROR "ldd ${PROGRAMME} a échoué (${code}) : ${liens}")
endif()
if(liens MATCHES "libQt")
    message(FATAL_ERROR "nacelix lie Qt :\n${liens}")
endif()

# Lance `programme` sans argument depuis `dossier` ; les fenêtres s'arrêtent une
# fois l'accueil peint (NACELIX_MESURER_DEMARRAGE).
function(lancer programme dossier)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_DATA_DIRS
                QT_QPA_PLATFORM=offscreen NACELIX_MESURER_DEMARRAGE=1
                NACELIX_DOSSIER=${TRAVAIL}/travail "PATH=${TRAVAIL}/leurre/lib/nacelix:$ENV{PATH}"
                ${programme}
        WORKING_DIRECTORY ${dossier}
        RESULT_VARIABLE code ERROR_VARIABLE erreurs TIMEOUT 60)
    set(code ${code} PARENT_SCOPE)
    set(erreurs "${erreurs}" PARENT_SCOPE)
endfunction()

# Un faux programme des fenêtres, là où le PATH et le dossier courant
# (../lib/nacelix) mèneraient : il laisse une trace s'il est lancé.
file(MAKE_DIRECTORY ${TRAVAIL}/leurre/lib/nacelix ${TRAVAIL}/leurre/dossier)
file(WRITE ${TRAVAIL}/leurre/lib/nacelix/nacelix-fenetres "#!/bin/sh\ntouch ${TRAVAIL}/leurre/lance\n")
file(CHMOD ${TRAVAIL}/leurre/lib/nacelix/nacelix-fenetres PERMISSIONS OWNER_READ OWNER_EXECUTE)

if(FENETRES)
    # Par son chemin, puis par un lien symbolique posé ailleurs : les fenêtres
    # s'ouvrent, reçoivent l'environnement et préparent le dossier demandé.
    file(CREATE_LINK ${PROGRAMME} ${TRAVAIL}/leurre/dossier/nacelix SYMBOLIC)
    foreach(programme IN ITEMS ${PROGRAMME} ${TRAVAIL}/leurre/dossier/nacelix)
        file(REMOVE_RECURSE ${TRAVAIL}/travail)
        lancer(${programme} ${TRAVAIL}/leurre/dossier)
        if(NOT code EQUAL 0 OR NOT erreurs MATCHES "accueil_peint_ns=")
            message(FATAL_ERROR "${programme} n'a pas ouvert les fenêtres (${code}) : ${erreurs}")
        endif()
        if(NOT EXISTS ${TRAVAIL}/travail/FICHIERS/forme1.nx)
            message(FATAL_ERROR "les fenêtres n'ont pas préparé NACELIX_DOSSIER : ${erreurs}")
        endif()
    endforeach()
endif()

# Une copie de `nacelix` sans son programme des fenêtres, lancée depuis un
# dossier où ../lib/nacelix et le PATH mènent au leurre.
file(MAKE_DIRECTORY ${TRAVAIL}/copie/src)
file(COPY ${PROGRAMME} DESTINATION ${TRAVAIL}/copie/src)
get_filename_component(nom ${PROGRAMME} NAME)
lancer(${TRAVAIL}/copie/src/${nom} ${TRAVAIL}/leurre/dossier)
if(code EQUAL 0)
    message(FATAL_ERROR "sans programme des fenêtres, le code de sortie est 0 : ${erreurs}")
endif()
if(EXISTS ${TRAVAIL}/leurre/lance)
    message(FATAL_ERROR "un programme des fenêtres pris dans le PATH ou le dossier courant a été lancé")
endif()
if(FENETRES)
    set(attendu "nacelix : les fenêtres ne peuvent pas démarrer : le programme « ${TRAVAIL}/copie/lib/nacelix/nacelix-fenetres » est introuvable. Réinstallez Nacelix")
else()
    set(attendu "construit sans les fenêtres")
endif()
string(FIND "${erreurs}" "${attendu}" position)
if(position EQUAL -1)
    message(FATAL_ERROR "message inattendu : ${erreurs}")
endif()
