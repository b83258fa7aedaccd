#!/usr/bin/env bash
# Installe ce qui manque, construit Nacelix et lance toute la suite de tests.
# Usage : tester.sh [--sanitizers]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer-dependances.sh"
dossier_construction=$("$racine/scripts/construire.sh" "$@" | tail -n 1)
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir "$dossier_construction" --output-on-failure -j 2
