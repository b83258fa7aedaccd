# Chaque test de la suite a un délai (propriété TIMEOUT), de MAXIMUM secondes
# au plus : un test qui attendrait sans fin échoue au lieu de bloquer. Lu dans
# la liste que donne ctest, tests GoogleTest découverts compris. Usage :
#   cmake -DCTEST=… -DCONSTRUCTION=… -DMAXIMUM=… -P delais.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1 --test-dir ${CONSTRUCTION}
                OUTPUT_VARIABLE liste RESULT_VARIABLE code ERROR_VARIABLE erreurs)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "ctest --show-only a échoué (${code}) : ${erreurs}")
endif()
string(JSON nombre LENGTH "${liste}" tests)
if(nombre EQUAL 0)
    message(FATAL_ERROR "aucun test trouvé dans ${CONSTRUCTION}")
endif()

# Relire le JSON pour chaque test prendrait un temps qui croît comme le carré
# du nombre de tests : on parcourt une fois le texte que ctest met en forme,
# le nom de chaque test (au niveau de ses clés) puis sa propriété TIMEOUT. Le
# compte des noms, égal à celui du JSON, garantit que rien n'a été manqué.
string(FIND "${liste}" "\"tests\" :" debut)
string(SUBSTRING "${liste}" ${debut} -1 liste)
string(REGEX MATCHALL "\n      \"name\" : \"[^\"\n]*\"|\"name\" : \"TIMEOUT\",[ \n]*\"value\" : [0-9.]+"
       jetons "${liste}")
set(fautifs "")
set(nom "")
set(vus 0)
foreach(jeton IN LISTS jetons ITEMS "\n      \"name\" : \"\"")
    if(jeton MATCHES "^\n      \"name\" : \"([^\"]*)\"$")
        # Le test précédent est complet.
        if(vus GREATER 0 AND (NOT delai GREATER 0 OR delai GREATER MAXIMUM))
            list(APPEND fautifs "${nom} (${delai})")
        endif()
        set(nom "${CMAKE_MATCH_1}")
        set(delai 0)
        math(EXPR vus "${vus} + 1")
    elseif(jeton MATCHES "\"value\" : ([0-9.]+)$")
        set(delai ${CMAKE_MATCH_1})
    endif()
endforeach()
math(EXPR vus "${vus} - 1")
if(NOT vus EQUAL nombre)
    message(FATAL_ERROR "${vus} tests lus sur les ${nombre} que donne ctest : forme de la liste inattendue")
endif()
if(fautifs)
    list(JOIN fautifs "\n  " texte)
    message(FATAL_ERROR "Tests sans délai, ou d'un délai de plus de ${MAXIMUM} s :\n  ${texte}")
endif()
message(STATUS "${nombre} tests, chacun avec son délai")
