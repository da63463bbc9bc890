#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the #include lines of the sources and fails when the core (the folders the core
# library is built from, as CMakeLists.txt lists them) includes a header of Qt's GUI or
# widgets or of a folder above it: the core must build and run without a window.
set -euo pipefail
cd "$(dirname "$0")/.."

read -r -a core_folders < <(sed -nE 's/^set\(LISTAR_CORE_FOLDERS (.*)\)$/\1/p' CMakeLists.txt)
[[ ${#core_folders[@]} -gt 0 ]] || { echo "no core folders in CMakeLists.txt" >&2; exit 1; }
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
exit "$status"
