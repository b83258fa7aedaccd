#!/usr/bin/env bash
# Installe ce qui manque pour construire, lancer et tester Nacelix sur Debian 12 :
# par apt-get en root, par sudo sinon. Ne fait rien quand tout est là.
set -euo pipefail

paquets=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-charts-dev libgl-dev qt6-translations-l10n
    nlohmann-json3-dev gettext
    libdxflib-dev
    libgtest-dev libbenchmark-dev
    fonts-comic-neue fonts-urw-base35 fonts-liberation2
    poppler-utils qpdf
    clang libclang-rt-14-dev
    # Paquet Debian et vérifications sans réseau de ce qu'il installe.
    dpkg-dev file groff-base desktop-file-utils appstream
)

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        manquants+=("$p")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Nacelix : installation de ${manquants[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
    apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1; then
    apt_get=(sudo apt-get)
else
    echo "Nacelix : il manque ${manquants[*]} ; lancez ce script en root ou installez sudo." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${manquants[@]}"
