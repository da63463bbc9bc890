#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh made, without installing it on this
# machine: lintian, the AppStream file and the desktop entry, the manual pages, the programs
# run from the unpacked package, and an install and purge in a throwaway dpkg database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" lintian appstream desktop-file-utils man-db groff-base fakeroot

debs=("$root"/listar_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || {
    echo "expected one listar_*.deb in $root (made by scripts/package.sh)" >&2
    exit 1
}
deb=${debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "== lintian"
# Warnings fail too, so that each new one is looked at (fixed, or overridden with a reason).
lintian --display-info --fail-on error,warning "$deb" | tee "$work/lintian"
# Built with Debian's hardening flags: lintian names none of the hardening tags, even as info.
if grep -q 'hardening-' "$work/lintian"; then
    fail "the package is built without some of Debian's hardening flags"
fi

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"

echo "== AppStream and the desktop entry"
# The metainfo file as `appstreamcli validate` sees it, with its desktop entry and icon;
# anything above a pedantic hint fails.
appstreamcli validate-tree --no-net --strict "$tree"
desktop-file-validate "$tree/usr/share/applications/listar.desktop"

echo "== manual pages"
for program in "$tree"/usr/bin/*; do
    name=$(basename "$program")
    for page in "$tree/usr/share/man/man1/$name.1.gz" "$tree/usr/share/man/ru/man1/$name.1.gz"; do
        [[ -f "$page" ]] || fail "no manual page ${page#"$tree"}"
        # groff's every warning, and the NAME line that man's index reads.
        warnings=$(zcat "$page" | groff -ww -z -man -k -Tutf8 2>&1)
        [[ -z "$warnings" ]] || fail "${page#"$tree"}: $warnings"
        lexgrog "$page" >/dev/null || fail "${page#"$tree"}: no NAME line man can index"
    done
done

echo "== the programs, run from the unpacked package"
version=$(dpkg-deb --field "$deb" Version)
for program in listar listar-reg; do
    said=$("$tree/usr/bin/$program" --version) || fail "$program --version failed"
    [[ "$said" == "$program $version" ]] || fail "$program --version says \"$said\", not $version"
done
"$tree/usr/bin/listar-reg" --help >/dev/null || fail "listar-reg --help failed"

echo "== the web engine module, found and loaded by the unpacked program"
# The program's probe (LISTAR_PROBE_FD) clicks the first file once the module has settled
# and says when its page has loaded.
mkdir -p "$work/pages" "$work/home"
echo '<html><body>page</body></html>' >"$work/pages/a.htm"
XDG_CONFIG_HOME="$work/home" XDG_DATA_HOME="$work/home" XDG_CACHE_HOME="$work/home" \
    QT_QPA_PLATFORM=offscreen LISTAR_PROBE_FD=1 LISTAR_PROBE_CLICKS=0 \
    "$tree/usr/bin/listar" "$work/pages" >"$work/probe" 2>"$work/listar.err" &
listar_pid=$!
for _ in $(seq 600); do
    grep -qxE 'loaded|module failed' "$work/probe" && break
    sleep 0.1
done
kill "$listar_pid" 2>/dev/null || true
wait "$listar_pid" 2>/dev/null || true
grep -qx loaded "$work/probe" ||
    fail "the unpacked program showed no page: $(cat "$work/probe" "$work/listar.err")"

echo "== the book reader, beside the module, reading a help file"
bash "$root/scripts/deps.sh" fp-utils
modules=("$tree"/usr/lib/*/listar/listar-web.so)
reader="$(dirname "${modules[0]}")/listar-book"
[[ -x "$reader" ]] || fail "no listar-book beside the web module ${modules[0]#"$tree"}"
mkdir -p "$work/help"
echo '<html><body>help</body></html>' >"$work/help/start.htm"
printf '[OPTIONS]\nCompiled file=help.chm\nDefault topic=start.htm\n\n[FILES]\nstart.htm\n' \
    >"$work/help/help.hhp"
(cd "$work/help" && chmcmd help.hhp >/dev/null 2>&1) || fail "chmcmd made no help file"
# The answer's first line names the start page; its content follows.
[[ "$("$reader" chm open <"$work/help/help.chm" | head -n 1)" == "start start.htm" ]] ||
    fail "listar-book does not read a help file"

echo "== install and purge in a throwaway dpkg database"
# dpkg --root puts the files below the folder and keeps its database there; fakeroot lets it
# run without root. Dependencies are not installed there, hence --force-depends.
dpkgroot="$work/root"
mkdir -p "$dpkgroot"/var/lib/dpkg/{info,updates,triggers}
touch "$dpkgroot/var/lib/dpkg/status"
dpkg_here() {
    fakeroot dpkg --root="$dpkgroot" --log=/dev/null --force-not-root "$@" >"$work/dpkg.out" 2>&1 ||
        fail "dpkg $*: $(cat "$work/dpkg.out")"
}
dpkg_here --force-depends --install "$deb"
installed=$(cd "$dpkgroot" && find usr -type f | sort)
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
[[ "$installed" == "$packaged" ]] || fail "installed files differ from the package's list"
dpkg_here --purge listar
left=$(find "$dpkgroot" -mindepth 1 -not -path "$dpkgroot/var*"
    find "$dpkgroot/var/lib/dpkg/info" -name 'listar*')
[[ -z "$left" ]] || fail "files left after purge: $left"

echo "package checks passed: $(basename "$deb")"
