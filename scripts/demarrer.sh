#!/usr/bin/env bash
# Installe ce qui manque, construit Nacelix et le lance. Le programme travaille
# lui-même dans ~/Nacelix (ou $NACELIX_DOSSIER), qu'il prépare depuis les
# données fournies sans jamais écraser les fichiers de l'utilisateur.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer-dependances.sh"
dossier_construction=$("$racine/scripts/construire.sh" | tail -n 1)
# Entrée « Nacelix » du menu du bureau : programme, données et icône dans ~/.local.
cmake --install "$dossier_construction" --prefix "$HOME/.local" >/dev/null ||
    echo "Nacelix : l'entrée du menu du bureau n'a pas pu être installée." >&2
exec "$dossier_construction/src/nacelix" "$@"
