#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the #include lines of the program's sources and fails when
# - the core (the folders the core library is built from, as CMakeLists.txt lists them)
#   includes a header of Qt's GUI or widgets or of a folder above it: the core must build and
#   run without a window;
# - a folder other than app/ includes a header of app/: the window puts its parts together,
#   and a part that reached up into it could be neither built nor tested without the whole
#   window (nor the core without a window);
# - folders include each other in a circle: each part of the window stands on the ones below
#   it, so that a change in one does not ripple round to those it stands on.
set -euo pipefail
cd "$(dirname "$0")/.."

read -r -a core_folders < <(sed -nE 's/^set\(LISTAR_CORE_FOLDERS (.*)\)$/\1/p' CMakeLists.txt)
read -r -a gui_folders < <(sed -nE 's/^set\(LISTAR_GUI_FOLDERS (.*)\)$/\1/p' CMakeLists.txt)
[[ ${#core_folders[@]} -gt 0 ]] || { echo "no core folders in CMakeLists.txt" >&2; exit 1; }
[[ ${#gui_folders[@]} -gt 0 ]] || { echo "no GUI folders in CMakeLists.txt" >&2; exit 1; }
core_pattern="$(IFS='|'; echo "${core_folders[*]}")"
qt_headers="$(qtpaths6 --query QT_INSTALL_HEADERS)"
status=0
while IFS= read -r line; do
    file="${line%%:*}"
    header="$(sed -E 's/.*#include [<"]([^>"]+)[>"].*/\1/' <<<"${line#*:}")"
    case "$header" in
    */*)
        folder="${header%%/*}"
        if [[ "$folder" =~ ^Qt ]]; then
            [[ "$folder" == QtCore ]] || { echo "$file: the core includes <$header>"; status=1; }
        elif [[ -d "$folder" && ! "$folder" =~ ^($core_pattern)$ ]]; then
            echo "$file: the core includes \"$header\""
            status=1
        fi
        ;;
    Q*)
        # A bare Qt class header: the core may use Qt Core's only.
        if [[ ! -e "$qt_headers/QtCore/$header" ]]; then
            echo "$file: the core includes <$header>, which is not Qt Core's"
            status=1
        fi
        ;;
    esac
done < <(grep -rHE '^\s*#\s*include\s*[<"]' "${core_folders[@]}")

# Every include of one program folder's header by another's source, as "file header".
program_folders=("${core_folders[@]}" "${gui_folders[@]}" web books tools)
program_pattern="$(IFS='|'; echo "${program_folders[*]}")"
includes="$(grep -rHE "^\s*#\s*include\s*\"($program_pattern)/" "${program_folders[@]}" |
    sed -E 's/^([^:]+):\s*#\s*include\s*"([^"]+)".*/\1 \2/' |
    awk '{ split($1, f, "/"); split($2, h, "/"); if (f[1] != h[1]) print }')"

awk '$1 !~ /^app\// && $2 ~ /^app\// {
         printf "%s: includes \"%s\"; only the window itself may\n", $1, $2; failed = 1
     }
     END { exit failed }' <<<"$includes" || status=1

# tsort names the folders of a circle one after another, each including the next.
circle="$(awk '{ split($1, f, "/"); split($2, h, "/"); print f[1], h[1] }' <<<"$includes" |
    sort -u | { tsort 2>&1 >/dev/null || true; } |
    awk '/input contains a loop/ { if (loops++) exit; next }
         { sub(/^tsort: /, ""); if (!first) first = $0; path = path $0 " -> " }
         END { if (first) print path first }')"
if [[ -n "$circle" ]]; then
    echo "circle between folders: $circle"
    status=1
fi
exit "$status"
