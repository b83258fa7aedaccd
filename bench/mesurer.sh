#!/usr/bin/env bash
# Construit Nacelix en Release et mesure ses chemins interactifs ; imprime un
# petit tableau. Usage : bench/mesurer.sh
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier="$racine/build-release"
"$racine/scripts/installer-dependances.sh"
cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNACELIX_BENCH=ON -DNACELIX_TESTS=OFF >/dev/null
cmake --build "$dossier" --target nacelix bench_noyau bench_fenetres bench_plan_coupe bench_gabarit \
    comparer_lancements fenetre_nue bench_plancher bench_vue_3d >/dev/null
# Le même programme sans Qt : le plancher de la ligne de commande.
sans_qt="$racine/build-release-sans-qt"
cmake -S "$racine" -B "$sans_qt" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNACELIX_QT=OFF -DNACELIX_TESTS=OFF >/dev/null
cmake --build "$sans_qt" --target nacelix >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# Temps réel médian (ns) d'une mesure Google Benchmark.
mediane() { # exécutable filtre
    "$1" --benchmark_filter="^$2\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | awk -F, -v n="\"$2_median\"" '$1==n {print $3 * ($5=="us" ? 1000 : ($5=="ms" ? 1000000 : 1))}'
}
# Temps processeur médian (ns) : la machine partagée fait attendre le banc.
mediane_processeur() { # exécutable filtre
    "$1" --benchmark_filter="^$2\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | awk -F, -v n="\"$2_median\"" '$1==n {print $4 * ($5=="us" ? 1000 : ($5=="ms" ? 1000000 : 1))}'
}
ligne() { echo "| $1 | $2 | $3 |"; }

recalcul=$(mediane "$dossier/bench/bench_noyau" recalcul_complet)
mouvement_noyau=$(mediane "$dossier/bench/bench_noyau" mouvement_point_porte)
ouverture=$(mediane "$dossier/bench/bench_noyau" ouverture_conception)
rapport=$(mediane "$dossier/bench/bench_noyau" construction_rapport)
mouvement=$(mediane_processeur "$dossier/bench/bench_fenetres" mouvement_souris_fenetre)
# Recalcul face à son plancher, rapport (temps et allocations) : un seul passage
# (voir bench/bench_plancher.cpp).
plancher=$("$dossier/bench/bench_plancher")
mesure() { sed -nE "s/^$1=(.*)/\1/p" <<<"$plancher"; }
memoire_conception=$(cd "$racine" && "$dossier/bench/bench_fenetres" --benchmark_filter=mouvement_souris_fenetre --benchmark_min_time=0.05 2>&1 | sed -nE 's/memoire_max_kio=([0-9]+)/\1/p')

# Gabarit du fuseau : rapports mesurés en un seul passage (voir bench/bench_gabarit.cpp).
gabarit=$("$dossier/bench/bench_gabarit")
# Vue 3D du ballon : une image face à 16 ms, en un passage (bench/bench_vue_3d.cpp).
vue_3d=$("$dossier/bench/bench_vue_3d")
valeur_3d() { sed -nE "s/^$1=(.*)/\1/p" <<<"$vue_3d"; }
valeur() { sed -nE "s/^$1=(.*)/\1/p" <<<"$gabarit"; }

# Démarrage jusqu'à l'accueil peint, et mémoire maximale : médiane de 5 lancements.
travail=$(mktemp -d)
cp -r "$racine/donnees_fournies/." "$travail/"
demarrages=()
memoire=0
for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    sortie=$(NACELIX_DOSSIER="$travail" NACELIX_MESURER_DEMARRAGE=1 "$dossier/src/nacelix" 2>&1 >/dev/null | grep accueil_peint_ns)
    t1=$(sed -E 's/.*accueil_peint_ns=([0-9]+).*/\1/' <<<"$sortie")
    memoire=$(sed -E 's/.*memoire_max_kio=([0-9]+).*/\1/' <<<"$sortie")
    demarrages+=($(( (t1 - t0) / 1000 )))
done
demarrage=$(printf '%s\n' "${demarrages[@]}" | sort -n | sed -n 3p)

# Rapports mesurés en un passage, 15 lancements alternés de chacun, médianes des
# temps réels (bench/comparer_lancements.cpp) : le démarrage jusqu'à l'accueil
# peint face à une fenêtre Qt nue de même taille qui s'arrête à sa première
# peinture (bench/fenetre_nue.cpp) ; « nacelix --rapport » face au même
# programme construit sans Qt.
demarrage_nu=$(NACELIX_DOSSIER="$travail" NACELIX_MESURER_DEMARRAGE=1 "$dossier/bench/comparer_lancements" 15 \
    "$dossier/src/nacelix" -- "$dossier/bench/fenetre_nue" 2>/dev/null)
forme1="$racine/donnees_fournies/FICHIERS/forme1.nx"
rapport_sans_qt=$("$dossier/bench/comparer_lancements" 15 "$dossier/src/nacelix" --rapport "$forme1" \
    -- "$sans_qt/src/nacelix" --rapport "$forme1")
rm -rf "$travail"
comparaison() { # mesure de comparer_lancements → « 1,12 × (40,1 ms / 35,8 ms) »
    awk -v m="$1" 'BEGIN { split(m, c, /[ =]/); printf "%.2f × (%.1f ms / %.1f ms)", c[6], c[2] / 1000, c[4] / 1000 }' |
        tr . ,
}

# Plan de coupe des formes fournies (15 cas, en une exécution) : tableau détaillé et synthèse.
plan=$("$dossier/bench/bench_plan_coupe")
synthese() { sed -nE "s/^synthese.* $1=([0-9.]+).*/\1/p" <<<"$plan"; }

us() { awk -v v="$1" 'BEGIN { printf "%.2f µs", v / 1000 }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.2f ms", v / 1000000 }'; }
echo
ligne "Mesure (médiane, plate-forme $QT_QPA_PLATFORM)" "Valeur" "Objectif"
ligne "---" "---:" "---"
ligne "Recalcul complet (calculer_tout)" "$(us "$recalcul")" "< 5 µs"
ligne "Recalcul complet / plancher arithmétique (mêmes nombres et textes), temps processeur alterné" "$(awk -v r="$(mesure rapport_recalcul)" -v a="$(mesure recalcul_ns)" -v b="$(mesure recalcul_plancher_ns)" 'BEGIN { printf "%.2f × (%.2f µs / %.2f µs)", r, a / 1000, b / 1000 }')" "≤ 3 ×"
ligne "Mouvement d'un point porté (modèle seul)" "$(us "$mouvement_noyau")" "—"
ligne "Mouvement de souris → fenêtre repeinte / 0,25 ms (temps processeur)" "$(awk -v v="$mouvement" 'BEGIN { printf "%.2f × (%.3f ms)", v / 250000, v / 1000000 }')" "≤ 1 ×"
ligne "Ouverture d'une conception (Graphisme_Affich)" "$(ms "$ouverture")" "< 1 ms"
ligne "Construction du rapport" "$(us "$rapport")" "—"
ligne "Construction du rapport / 5 µs (temps processeur)" "$(awk -v v="$(mesure rapport_ns)" 'BEGIN { printf "%.2f × (%.2f µs)", v / 5000, v / 1000 }')" "≤ 1 ×"
ligne "Allocations sur le tas pour un rapport / 5" "$(awk -v v="$(mesure rapport_allocations)" 'BEGIN { printf "%.1f × (%d)", v / 5, v }')" "≤ 1 ×"
ligne "Démarrage jusqu'à l'accueil peint" "$(awk -v v="$demarrage" 'BEGIN { printf "%.0f ms", v / 1000 }')" "< 300 ms"
ligne "Démarrage jusqu'à l'accueil peint / fenêtre Qt nue de même taille (15 lancements alternés)" "$(comparaison "$demarrage_nu")" "≤ 1,5 ×"
ligne "nacelix --rapport / même programme construit sans Qt (15 lancements alternés)" "$(comparaison "$rapport_sans_qt")" "≤ 1,5 ×"
ligne "Mémoire résidente maximale (accueil)" "$(awk -v v="$memoire" 'BEGIN { printf "%.1f Mo", v / 1024 }')" "< 100 Mo"
ligne "Mémoire maximale (conception ouverte, banc)" "$(awk -v v="$memoire_conception" 'BEGIN { printf "%.1f Mo", v / 1024 }')" "< 100 Mo"
ligne "Plan de coupe : tissu ÷ borne d'aire, moyenne des 15 cas" "$(synthese moyenne)" "≤ 1,5"
ligne "Plan de coupe : tissu ÷ borne d'aire, pire cas" "$(synthese pire)" "≤ 1,6"
ligne "Plan de coupe : tissu ÷ plan en couloirs, pire cas" "$(synthese couloirs)" "≤ 1"
ligne "Plan de coupe : temps de calcul (processeur), pire cas" "$(synthese temps_ms) ms" "< 100 ms"
ligne "PDF du gabarit, 10 m et 12 fuseaux ($(valeur pages_10m) pages A4, $(awk -v v="$(valeur taille_pdf_10m_kio)" 'BEGIN { printf "%.1f Mo", v / 1024 }')), écrit par le noyau / QPdfWriter, autant de pages vides" "$(valeur rapport_pdf) × ($(valeur pdf_10m_ms) ms / $(valeur pages_vides_ms) ms)" "≤ 5 ×"
ligne "Planification des feuilles, 10 m et 12 fuseaux / 20 ms" "$(awk -v v="$(valeur planification_ms)" 'BEGIN { printf "%.2f × (%.2f ms)", v / 20, v }')" "≤ 1 ×"
ligne "Mémoire maximale, plus gros gabarit accepté ($(valeur pages_gros_gabarit) pages, PDF de $(awk -v v="$(valeur taille_gros_gabarit_kio)" 'BEGIN { printf "%.1f Mo", v / 1024 }')) / 100 Mo" "$(awk -v v="$(valeur memoire_max_gros_gabarit_kio)" 'BEGIN { printf "%.2f × (%.1f Mo)", v / 1024 / 100, v / 1024 }')" "< 1 ×"
ligne "Image de la vue 3D, 32 fuseaux × 40 panneaux, 800 × 800 px / 16 ms (temps processeur)" "$(awk -v v="$(valeur_3d image_3d_ms)" 'BEGIN { printf "%.2f × (%.2f ms)", v / 16, v }')" "≤ 1 ×"
echo
echo "Plan de coupe, laize 150 cm, couture 10 mm :"
echo
grep -v '^synthese' <<<"$plan"
