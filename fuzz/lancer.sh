#!/usr/bin/env bash
# Construit les cibles de fuzzing (clang, libFuzzer, ASan + UBSan) et lance
# chacune pendant un temps borné. Usage : fuzz/lancer.sh [secondes par cible] (60 par défaut)
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
duree="${1:-60}"
dossier="$racine/build-fuzz"
CC=clang CXX=clang++ cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNACELIX_FUZZ=ON -DNACELIX_QT=OFF -DNACELIX_TESTS=OFF >/dev/null
cmake --build "$dossier" --target fuzz_lecteur_forme fuzz_champs fuzz_evenements
for cible in lecteur_forme champs evenements; do
    travail="$dossier/corpus/$cible"
    mkdir -p "$travail"
    echo "== $cible : $duree s"
    # Le corpus du dépôt sert de graines ; ce qui est trouvé reste dans build-fuzz.
    "$dossier/fuzz/fuzz_$cible" -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dossier/" "$travail" "$racine/fuzz/corpus/$cible" 2>&1 |
        grep -E '^(#[0-9]+.*DONE|==|SUMMARY|Règle|stat::number_of_executed_units|INFO: (-max|Seed))' || true
    if ls "$dossier"/crash-* "$dossier"/leak-* "$dossier"/timeout-* >/dev/null 2>&1; then
        echo "fuzz : faute trouvée par $cible ; voir $dossier/crash-*" >&2
        exit 1
    fi
done
