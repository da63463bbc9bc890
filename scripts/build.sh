#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds listar with its tests into build/ (after installing what is missing),
# with Debian's hardening flags (scripts/buildflags.sh). Arguments go to the configuring cmake
# after the defaults (-DLISTAR_TESTS=OFF overrides one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
source "$root/scripts/buildflags.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$root/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLISTAR_TESTS=ON -DLISTAR_BENCH=OFF "${buildflags[@]}" "$@"
cmake --build "$root/build" --parallel "$(nproc)"
