#!/usr/bin/env bash
# Construit les cibles de fuzzing (clang, libFuzzer, ASan + UBSan) et lance
# chacune pendant un temps borné. Toute trouvaille (plantage, fuite, délai
# dépassé, mémoire épuisée) ou tout état non nul d'un fuzzer fait échouer le
# script, qui nomme le fichier qui la reproduit.
# Usage : fuzz/lancer.sh [secondes par cible] [cible…]
#         (60 s et toutes les cibles de fuzz/CMakeLists.txt par défaut)
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
duree="${1:-60}"
shift $(($# > 0 ? 1 : 0))
dossier="$racine/build-fuzz"
CC=clang CXX=clang++ cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNACELIX_FUZZ=ON -DNACELIX_QT=OFF -DNACELIX_TESTS=OFF >/dev/null
cmake --build "$dossier" --target fuzz_toutes
if [ $# -gt 0 ]; then cibles=("$@"); else mapfile -t cibles <"$dossier/fuzz/cibles.txt"; fi

# Les cibles travaillent dans un dossier temporaire effacé à la fin, en
# mémoire si possible : les écritures vidées sur le disque y coûtent peu.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base="$dossier"
TMPDIR=$(mktemp -d "$base/nacelix-lancer-XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# Les trouvailles d'un lancement précédent ne comptent plus.
artefacts="$dossier/artefacts"
rm -rf "$artefacts" "$dossier"/{crash,leak,timeout,oom,slow-unit}-*
mkdir -p "$artefacts"

echec=0
for cible in "${cibles[@]}"; do
    travail="$dossier/corpus/$cible"
    mkdir -p "$travail"
    graines=()
    [ -d "$racine/fuzz/corpus/$cible" ] && graines=("$racine/fuzz/corpus/$cible")
    journal="$artefacts/$cible.journal"
    echo "== $cible : $duree s"
    # Le corpus du dépôt sert de graines ; ce qui est trouvé reste dans build-fuzz.
    # Délais en temps réel, larges : sur une machine partagée, un fuzzer lancé
    # avec nice peut attendre dix fois sa part de processeur ; une boucle sans
    # fin reste prise.
    statut=0
    "$dossier/fuzz/fuzz_$cible" -max_total_time="$duree" -timeout=60 -report_slow_units=60 \
        -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artefacts/$cible-" "$travail" "${graines[@]}" \
        >"$journal" 2>&1 || statut=$?
    grep -E '^(#[0-9]+.*DONE|stat::(number_of_executed_units|peak_rss_mb)|INFO: Seed)' "$journal" || true
    trouvailles=$(find "$artefacts" -maxdepth 1 -type f -name "$cible-*" | sort)
    if [ "$statut" -ne 0 ] || [ -n "$trouvailles" ]; then
        echec=1
        echo "fuzz : $cible a trouvé une faute (état $statut) ; fin du journal $journal :" >&2
        tail -n 40 "$journal" >&2
        for f in $trouvailles; do
            echo "fuzz : reproduire avec : $dossier/fuzz/fuzz_$cible $f" >&2
        done
    fi
done
if [ "$echec" -ne 0 ]; then
    echo "fuzz : ÉCHEC" >&2
    exit 1
fi
echo "fuzz : aucune faute trouvée"
