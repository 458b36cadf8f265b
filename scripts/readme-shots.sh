#!/bin/sh
# Makes the README's pictures from a real play-through: the autoplayer plays the whole game headless and
# saves screenshots along the way, in Spanish and in English; eight of them are copied to docs/screenshots/
# and squeezed losslessly.
# The options screen's two pages come from brote-shots, which opens them from the menu with SELECT.
# The play-through is the same at every run, so running this again gives the same files.
set -e
cd "$(dirname "$0")/.."
command -v optipng >/dev/null || { echo "needs optipng: sh scripts/install-deps.sh (or apt-get install -y optipng)"; exit 1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote-autoplay brote-shots stage_data
shots=$(mktemp -d /tmp/brote-shots.XXXXXX)
trap 'rm -rf "$shots"' EXIT
mkdir -p "$shots/es" "$shots/en" docs/screenshots
# The options with the settings of a first start (no settings file is read), and the controls' page with
# the fire button's first key chosen.
(cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-shots --language es "$shots/es" press:SELECT press:DOWN \
    press:DOWN press:LEFT press:LEFT press:UP shot:options press:DOWN press:DOWN press:DOWN press:DOWN press:Y \
    press:DOWN press:DOWN press:DOWN press:DOWN shot:controls)
# The same play-through in Spanish (the four pictures at the top) and in English (two beside their Spanish).
for lang in es en; do
    (cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-autoplay --language $lang --shots "$shots/$lang" | tail -n 1)
done
# language/autoplayer's name : the README's name
for pair in es/menu:menu es/level_1_middle:on-foot es/level_2_middle:driving es/level_8_middle:boss \
            es/briefing_1:briefing-es en/briefing_1:briefing-en en/level_2_middle:driving-en es/options:options \
            es/controls:controls; do
    out="docs/screenshots/${pair#*:}.png"
    cp "$shots/${pair%%:*}.png" "$out"
    optipng -quiet -o7 -strip all "$out"
done
ls -l docs/screenshots
