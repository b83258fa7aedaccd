#!/usr/bin/env bash
# Vérifie sans réseau ce que le paquet Debian installe :
#   verifier.sh bureau ENTREE.desktop
#   verifier.sh metainfo FICHE.metainfo.xml VERSION
#   verifier.sh man NACELIX SOURCE.1 CONSTRUITE.1 VERSION
#   verifier.sh paquet DOSSIER_CONSTRUCTION VERSION [RAPPORT_ATTENDU]
# Code 0 : conforme ; 1 : défaut trouvé ; 77 : outil absent, rien n'est vérifié.
set -euo pipefail

echec() {
    echo "ÉCHEC : $*" >&2
    exit 1
}

# Sort avec le code 77 (test sauté) quand l'outil manque, en nommant son paquet Debian.
exiger() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "$1 absent (paquet Debian $2) : vérification sautée." >&2
        exit 77
    fi
}

# desktop-file-validate ne doit rien dire, pas même un conseil.
verifier_bureau() {
    exiger desktop-file-validate desktop-file-utils
    local sortie
    sortie=$(desktop-file-validate "$1" 2>&1) || echec "$sortie"
    [ -z "$sortie" ] || echec "$sortie"
}

# Fiche AppStream valide sans avertissement ; sa dernière version est celle du programme.
verifier_metainfo() {
    exiger appstreamcli appstream
    local sortie
    sortie=$(appstreamcli validate --no-net --pedantic "$1" 2>&1) || echec "$sortie"
    if grep -E '^[[:space:]]*[EW]:' <<<"$sortie"; then echec "avertissements AppStream"; fi
    local version
    version=$(grep -o '<release version="[^"]*"' "$1" | head -n 1 | cut -d'"' -f2)
    [ "$version" = "$2" ] ||
        echec "dernière version de la fiche AppStream : « $version », programme : « $2 »"
}

# Page de manuel : aucun avertissement de groff, ASCII une fois construite, la
# version du programme, et chaque option de « nacelix --help » décrite.
verifier_man() {
    exiger groff groff-base
    local nacelix=$1 source=$2 construite=$3 version=$4 sortie
    sortie=$(groff -man -ww -Tutf8 -z "$construite" 2>&1)
    [ -z "$sortie" ] || echec "groff -z : $sortie"
    sortie=$(groff -man -ww -Tutf8 "$construite" 2>&1 >/dev/null)
    [ -z "$sortie" ] || echec "groff -Tutf8 : $sortie"
    sortie=$(groff -k -man -ww -Tutf8 -z "$source" 2>&1)
    [ -z "$sortie" ] || echec "groff -k (source UTF-8) : $sortie"
    if LC_ALL=C grep -n '[^[:print:][:space:]]' "$construite"; then
        echec "la page construite n'est pas en ASCII"
    fi
    grep -q "^\.TH NACELIX 1 [^ ]* \"Nacelix $version\"" "$source" ||
        echec "l'en-tête .TH ne porte pas « Nacelix $version »"
    local option
    for option in $("$nacelix" --help | grep -oE -- '(^|[[ ])--?[a-z][a-z-]*' | tr -d '[ ' | sort -u); do
        grep -qF -- "${option//-/\\-}" "$source" || echec "option $option absente de la page de manuel"
    done
}

# Construit le paquet dans un dossier temporaire, l'inspecte, le déballe et
# lance le programme déballé sur les formes déballées.
verifier_paquet() {
    exiger dpkg-deb dpkg
    exiger dpkg-shlibdeps dpkg-dev
    local construction=$1 version=$2 attendu=${3:-} verifier_guide=${4:-}
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    (cd "$construction" && cpack -G DEB -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1) ||
        echec "cpack : $(cat "$tmp/cpack.log")"
    local deb
    deb=$(find "$tmp/cpack" -maxdepth 1 -name "nacelix_${version}_*.deb")
    [ -f "$deb" ] || echec "pas de nacelix_${version}_*.deb : $(ls "$tmp/cpack")"

    [ "$(dpkg-deb -f "$deb" Package)" = nacelix ] || echec "nom du paquet"
    # Noms des dépendances, un par ligne, sans leurs versions.
    local dependances
    dependances=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*//; s/[[:space:]]//g')
    for d in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6svg6 fonts-comic-neue; do
        grep -qxF "$d" <<<"$dependances" || echec "dépendance $d absente : $dependances"
    done

    local contenu
    contenu=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    for f in ./usr/bin/nacelix ./usr/lib/nacelix/nacelix-fenetres \
        ./usr/share/nacelix/FICHIERS/forme1.nx ./usr/share/nacelix/FICHIERS/forme5.nx \
        "./usr/share/nacelix/IMAGES/CURSEURS&ICONES/oui.ico" \
        ./usr/share/icons/hicolor/scalable/apps/nacelix.svg \
        ./usr/share/applications/nacelix.desktop \
        ./usr/share/metainfo/fr.nacelix.nacelix.metainfo.xml \
        ./usr/share/man/man1/nacelix.1.gz ./usr/share/doc/nacelix/copyright \
        ./usr/share/doc/nacelix/guide/index.html ./usr/share/doc/nacelix/guide/guide.css \
        ./usr/share/doc/nacelix/guide/physique.html \
        ./usr/share/doc/nacelix/guide/images/conception.png \
        ./usr/share/doc/nacelix/guide/images/rapport_profil.png; do
        grep -qxF -- "$f" <<<"$contenu" || echec "$f absent du paquet"
    done

    local racine=$tmp/racine
    dpkg-deb -x "$deb" "$racine"
    # L'entrée du menu lance un programme du paquet, par son chemin installé.
    local exec
    exec=$(sed -n 's/^Exec=//p' "$racine/usr/share/applications/nacelix.desktop" | tr -d '"' | cut -d' ' -f1)
    case "$exec" in
        /usr/bin/*) [ -x "$racine$exec" ] || echec "Exec=$exec n'est pas dans le paquet" ;;
        *) echec "Exec=$exec ne nomme pas un programme de /usr/bin" ;;
    esac
    # Les fichiers installés eux-mêmes ; un outil absent est signalé, sans échec.
    local code=0
    ("$0" bureau "$racine/usr/share/applications/nacelix.desktop") || code=$?
    [ "$code" -eq 0 ] || [ "$code" -eq 77 ] || exit "$code"
    if command -v appstreamcli >/dev/null 2>&1; then
        local sortie
        sortie=$(appstreamcli validate-tree --no-net "$racine" 2>&1) || echec "$sortie"
    else
        echo "appstreamcli absent (paquet Debian appstream) : arbre AppStream non vérifié." >&2
    fi
    if command -v groff >/dev/null 2>&1; then
        zcat "$racine/usr/share/man/man1/nacelix.1.gz" >"$tmp/nacelix.1"
        [ -z "$(groff -man -ww -Tutf8 -z "$tmp/nacelix.1" 2>&1)" ] || echec "page de manuel installée"
    fi

    # Le guide déballé : sommaire, suite des pages, liens et images.
    if [ -n "$verifier_guide" ]; then
        "$verifier_guide" "$racine/usr/share/doc/nacelix/guide" >/dev/null || echec "guide déballé incomplet"
    fi

    # Le programme déballé, lancé d'ailleurs, sur les formes déballées.
    mkdir "$tmp/ailleurs"
    local formes=$racine/usr/share/nacelix/FICHIERS
    (cd "$tmp/ailleurs" && "$racine/usr/bin/nacelix" --rapport "$formes/forme1.nx" >"$tmp/rapport.txt") ||
        echec "nacelix --rapport déballé"
    [ "$(wc -l <"$tmp/rapport.txt")" -eq 125 ] || echec "rapport de $(wc -l <"$tmp/rapport.txt") lignes"
    if [ -n "$attendu" ]; then
        cmp -s "$tmp/rapport.txt" "$attendu" || echec "le rapport déballé diffère de $attendu"
    fi
    (cd "$tmp/ailleurs" && "$racine/usr/bin/nacelix" --gabarit "$formes/forme1.nx" --papier A3 \
        -o gabarit.pdf) ||
        echec "nacelix --gabarit déballé (PDF)"
    [ "$(head -c 5 "$tmp/ailleurs/gabarit.pdf")" = "%PDF-" ] || echec "gabarit.pdf n'est pas un PDF"
    # La ligne de commande ne charge pas Qt ; les fenêtres, à côté d'elle, s'ouvrent
    # (hors écran, jusqu'à l'accueil peint) et préparent le dossier de travail
    # avec les données déballées.
    if ldd "$racine/usr/bin/nacelix" | grep -q libQt; then echec "nacelix déballé lie Qt"; fi
    (cd "$tmp/ailleurs" && env -u NACELIX_DOSSIER HOME="$tmp/maison" XDG_DATA_HOME="$tmp/vide" \
        XDG_DATA_DIRS="$tmp/vide" QT_QPA_PLATFORM=offscreen NACELIX_MESURER_DEMARRAGE=1 \
        timeout 60 "$racine/usr/bin/nacelix" 2>"$tmp/fenetres.txt") ||
        echec "fenêtres déballées : $(cat "$tmp/fenetres.txt")"
    grep -q accueil_peint_ns= "$tmp/fenetres.txt" || echec "l'accueil déballé n'a pas été peint"
    [ -f "$tmp/maison/Nacelix/FICHIERS/forme1.nx" ] ||
        echec "~/Nacelix n'a pas été préparé depuis les données déballées"
}

commande=${1:-}
shift || true
case "$commande" in
    bureau) verifier_bureau "$@" ;;
    metainfo) verifier_metainfo "$@" ;;
    man) verifier_man "$@" ;;
    paquet) verifier_paquet "$@" ;;
    *)
        sed -n '2,6p' "$0" >&2
        exit 2
        ;;
esac
