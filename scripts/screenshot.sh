#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot.png: listar under Xvfb on a small folder of pages, pictures and a
# PDF, with the first page opened in tab 1. Installs Xvfb, xdotool and ImageMagick if missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
for tool in xdotool:xdotool import:imagemagick Xvfb:xvfb; do
    command -v "${tool%%:*}" >/dev/null || "${sudo[@]}" apt-get install -y -q "${tool##*:}"
done

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
demo="$work/Домашние страницы"
mkdir -p "$demo/Архив" "$work/config"
cat > "$demo/index.htm" <<'HTML'
<html><head><meta charset="utf-8"><title>Сад</title></head>
<body style="font-family:sans-serif;margin:2em;background:#f4f8f0">
<h1 style="color:#2d6a2d">Садовый клуб</h1>
<p>Отчёт о сезоне: посадки, урожай и планы на будущий год.</p>
<ul><li><a href="plan.htm">План работ</a></li><li><a href="photo.png">Фото участка</a></li></ul>
<table border="1" cellpadding="6" style="border-collapse:collapse">
<tr><th>Культура</th><th>Урожай, кг</th></tr><tr><td>Яблоки</td><td>120</td></tr>
<tr><td>Смородина</td><td>35</td></tr><tr><td>Картофель</td><td>410</td></tr></table>
</body></html>
HTML
echo '<html><body><h2>План работ</h2><p>Обрезка, подкормка, полив.</p></body></html>' > "$demo/plan.htm"
echo '<html><body><p>Архивная страница</p></body></html>' > "$demo/archive 2004.mht"
printf 'Список дел\n' > "$demo/todo.txt"
convert -size 320x200 gradient:'#8fbf6a-#2d6a2d' "$demo/photo.png"
convert -size 320x200 plasma:fractal "$demo/garden.jpg"

display=:77
Xvfb "$display" -screen 0 1100x700x24 >/dev/null 2>&1 &
sleep 1
DISPLAY=$display XDG_CONFIG_HOME="$work/config" "$root/build/listar" "$demo" >/dev/null 2>&1 &
window=""
for _ in $(seq 50); do
    window=$(DISPLAY=$display xdotool search --name "Домашние страницы" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.2
done
[[ -n "$window" ]] || { echo "listar did not show its window" >&2; exit 1; }
sleep 1
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
# The file list fills the lower left; its second row is index.htm under the "htm" filter.
DISPLAY=$display xdotool mousemove $((X + 60)) $((Y + HEIGHT - 217 + 30)) click 1
sleep 4
mkdir -p "$root/docs"
DISPLAY=$display import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
