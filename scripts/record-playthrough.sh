#!/bin/sh
# Records a new complete play-through by the autoplayer, and the game-state hashes and screen hashes the
# replay test expects, after a deliberate change of the game's behaviour or of what it draws.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote-autoplay brote-replay
cd build
./brote-autoplay --language es --record ../tests/data/playthrough.brec
./brote-replay ../tests/data/playthrough.brec --every 500 --language es > ../tests/data/playthrough.hashes
./brote-replay ../tests/data/playthrough.brec --every 500 --screens --language es > ../tests/data/playthrough.screens
# The same play in English: the same state hashes, its own screens.
./brote-replay ../tests/data/playthrough.brec --every 500 --screens --language en > ../tests/data/playthrough.screens.en
tail -n 1 ../tests/data/playthrough.hashes
