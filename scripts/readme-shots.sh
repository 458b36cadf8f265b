#!/bin/sh
# Makes the README's pictures from a real play-through: the autoplayer plays the whole game headless and
# saves screenshots along the way, in Spanish and in English; ten of them are copied to docs/screenshots/
# and squeezed losslessly.
# The options screen's two pages come from brote-shots, which opens them from the menu with SELECT.
# The play-through is the same at every run, so running this again gives the same files (but for the day
# that the best scores' new row carries).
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
# The Spanish one keeps its best scores in a scratch folder that holds a few earlier games, so its name
# entry and its table (its row marked among them) show as a player's would.
mkdir -p "$shots/data/brote"
printf '%s\n' 'brote-scores 1' 'ANA 121950 8 yes 1 2026-12-14T20:12:00Z' 'LUZ 98400 8 yes 3 2026-12-15T18:05:00Z' \
    'TEO 48210 7 no 1 2026-12-16T21:30:00Z' 'EVA 23300 5 no 2 2026-12-11T09:03:00Z' 'PAU 9120 4 no 1 2026-12-12T17:40:00Z' \
    > "$shots/data/brote/scores"
printf '%s\n' 'brote-progress 1' 'furthest 8' 'name ANA' > "$shots/data/brote/progress"
for lang in es en; do
    keep=""
    [ $lang = es ] && keep="--keep --name BOT"
    (cd build && XDG_DATA_HOME="$shots/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ./brote-autoplay --language $lang --shots "$shots/$lang" $keep | tail -n 1)
done
# language/autoplayer's name : the README's name
for pair in es/menu:menu es/level_1_middle:on-foot es/level_2_middle:driving es/level_8_middle:boss \
            es/briefing_1:briefing-es en/briefing_1:briefing-en en/level_2_middle:driving-en es/options:options \
            es/controls:controls es/name_entry:name-entry es/scores:scores; do
    out="docs/screenshots/${pair#*:}.png"
    cp "$shots/${pair%%:*}.png" "$out"
    optipng -quiet -o7 -strip all "$out"
done
ls -l docs/screenshots
