#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages listar needs to build, test and run, when missing, and
# the packages named as arguments (the packaging scripts' tools).
# Uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    # dpkg-buildflags, for Debian's hardening flags (scripts/buildflags.sh)
    dpkg-dev
    qt6-base-dev qt6-webengine-dev qt6-svg-dev libgl-dev
    # Qt's own dialogs and buttons in Russian
    qt6-translations-l10n
    libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
    # Markdown notes shown as pages
    libmd4c-dev libmd4c-html0-dev
    # EPUB books and CHM help files, read by listar-book; zlib makes the tests' zip archives
    libzip-dev libchm-dev libxml2-dev zlib1g-dev
    # Free Pascal's chmcmd, which makes the tests' help files
    fp-utils
    # finding files by their text: Snowball's stemmers, pdftotext for PDF files, and ripgrep,
    # which the search benchmark measures against
    libstemmer-dev poppler-utils ripgrep
    xvfb xauth desktop-file-utils xdg-utils util-linux
    # for the tests: how desktops pick the opener of folders (gio), and the type of a folder
    # that xdg-open asks for
    libglib2.0-bin file
    trash-cli
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
