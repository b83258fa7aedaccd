#!/usr/bin/env bash
# Installe ce qui manque, construit Nacelix et le lance dans le dossier de
# travail de l'utilisateur (~/Nacelix par défaut, ou $NACELIX_DOSSIER), préparé
# depuis donnees_fournies/ sans jamais écraser les fichiers de l'utilisateur.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer-dependances.sh"
dossier_construction=$("$racine/scripts/construire.sh" | tail -n 1)
# Entrée « Nacelix » du menu du bureau : programme, données et icône dans ~/.local.
cmake --install "$dossier_construction" --prefix "$HOME/.local" >/dev/null ||
    echo "Nacelix : l'entrée du menu du bureau n'a pas pu être installée." >&2

travail="${NACELIX_DOSSIER:-$HOME/Nacelix}"
mkdir -p "$travail"
# Sans écraser : les fichiers déjà là sont ceux de l'utilisateur.
cp -rn "$racine/donnees_fournies/." "$travail/" 2>/dev/null || true
cd "$travail"
exec "$dossier_construction/src/nacelix" "$@"
