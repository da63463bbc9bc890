#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package listar_<version>_<architecture>.deb into the repository's root
# folder, after installing what is missing. A build/ that is configured already (as after
# scripts/test.sh) is reused with its options, configured again with Debian's hardening flags
# (scripts/buildflags.sh) whoever configured it; otherwise build/ is configured without the
# tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
# cpack runs dpkg-shlibdeps, which comes with dpkg-dev, on the files that `file` finds to
# be programs or libraries.
bash "$root/scripts/deps.sh" dpkg-dev file
if [[ -f "$build/CMakeCache.txt" ]]; then
    source "$root/scripts/buildflags.sh"
    cmake -S "$root" -B "$build" "${buildflags[@]}"
    cmake --build "$build" --parallel "$(nproc)"
else
    bash "$root/scripts/build.sh" -DLISTAR_TESTS=OFF
fi
rm -f "$build"/listar_*.deb "$root"/listar_*.deb
(cd "$build" && cpack -G DEB)
mv "$build"/listar_*.deb "$root/"
echo "made $(cd "$root" && ls listar_*.deb)"
