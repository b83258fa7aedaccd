#!/usr/bin/env bash
# Configure et construit Nacelix. Usage : construire.sh [--sanitizers] [--release]
# Le dossier de construction est build/ (build-san/ avec les sanitizers).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier="$racine/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
for a in "$@"; do
    case "$a" in
        --sanitizers) dossier="$racine/build-san"; options+=(-DNACELIX_SANITIZERS=ON) ;;
        --release) dossier="$racine/build-release"; options=(-DCMAKE_BUILD_TYPE=Release -DNACELIX_BENCH=ON) ;;
        *) echo "construire.sh : option inconnue $a" >&2; exit 2 ;;
    esac
done
cmake -S "$racine" -B "$dossier" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dossier" >&2
echo "$dossier"
