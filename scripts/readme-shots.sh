#!/bin/sh
# Makes the README's pictures from a real play-through: the autoplayer plays the whole game headless and
# saves screenshots along the way; four of them are copied to docs/screenshots/ and squeezed losslessly.
# The options screen's two pages come from brote-shots, which opens them from the menu with SELECT.
# The play-through is the same at every run, so running this again gives the same files.
set -e
cd "$(dirname "$0")/.."
command -v optipng >/dev/null || { echo "needs optipng: sh scripts/install-deps.sh (or apt-get install -y optipng)"; exit 1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote-autoplay brote-shots stage_data
shots=$(mktemp -d /tmp/brote-shots.XXXXXX)
trap 'rm -rf "$shots"' EXIT
(cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-autoplay --shots "$shots" | tail -n 1)
# The options with the settings of a first start (no settings file is read), and the controls' page with
# the fire button's first key chosen.
(cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-shots "$shots" press:SELECT press:DOWN press:LEFT \
    press:LEFT press:UP shot:options press:DOWN press:DOWN press:DOWN press:DOWN press:Y press:DOWN press:DOWN \
    press:DOWN press:DOWN shot:controls)
mkdir -p docs/screenshots
# autoplayer's name : the README's name
for pair in menu:menu level_1_middle:on-foot level_2_middle:driving level_8_middle:boss options:options \
    controls:controls; do
    out="docs/screenshots/${pair#*:}.png"
    cp "$shots/${pair%%:*}.png" "$out"
    optipng -quiet -o7 -strip all "$out"
done
ls -l docs/screenshots
