#!/bin/sh
# One complete autoplayer play-through under valgrind memcheck: invalid reads and writes, and leaks.
# The summary lines are printed at the end; the full log is build/memcheck.log.
set -e
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "needs valgrind: apt-get install -y valgrind"; exit 1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote-autoplay stage_data
cd build
# valgrind's error status is the script's, after the summary: set -e must not end the script before it.
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=memcheck --leak-check=full \
    --errors-for-leak-kinds=definite --error-exitcode=3 --log-file=memcheck.log ./brote-autoplay || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|Invalid (read|write)" memcheck.log | sort | uniq -c
exit $status
