#!/usr/bin/env bash
# Construit le paquet Debian de Nacelix : installe ce qui manque, construit en
# Release sans les tests dans build-paquet/, lance cpack et écrit le chemin du
# .deb (à installer par « apt install ./build-paquet/nacelix_…deb »).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer-dependances.sh"
dossier="$racine/build-paquet"
cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNACELIX_TESTS=OFF >/dev/null
cmake --build "$dossier" >&2
rm -f "$dossier"/nacelix_*.deb
(cd "$dossier" && cpack -G DEB >&2)
printf '%s\n' "$dossier"/nacelix_*.deb
