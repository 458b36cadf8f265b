#!/usr/bin/python3
"""The subsystems stack in one direction: a file may include the game's headers of its own layer and of
the layers below it, never of one above. Prints every include that breaks that, one per line, and fails.

    check-includes.py [SOURCE_DIR]      (default: the src/ folder beside this script's folder)
    check-includes.py --self-test       (shows that a planted include upward is caught)

Layers, bottom to top, one folder each (src/main.cpp, the thin program, belongs to the shell):
    platform  src/platform  SDL start-up, the window and the present, input, sound, files, the ways out
    world     src/world     the sprite record, views, maps, probes, moves, layouts
    media     src/media     the screen, the fonts, pictures, text, sounds, the resource sets
    npc       src/npc       the non-player characters
    game      src/game      play: state, loop, level starts, frames, shooting, sequences, screens
    shell     src/shell     start-up, the menu, the cycle of menu and play
Only the includes written in each file are read, and every file is read, headers too. On top of the
order, no file of world or npc names a header of src/platform: they draw through world's own copy
(blit.cpp) and are handed what they need of the play-through. For world that holds through headers as
well, since world may include only world's own headers and each of them is checked. npc includes
media/media.h for its sounds, and media.h includes platform/platform.h, so npc does see the platform's
declarations through media; the check does not forbid that.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

LAYERS = ["platform", "world", "media", "npc", "game", "shell"]
PLATFORM_FREE = {"world", "npc"}   # layers whose files name no header of src/platform themselves
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a file named relative to src/ (as includes name them), or None when it is no part of one."""
    if path == "main.cpp":
        return "shell"
    folder = path.split("/")[0]
    return folder if folder in LAYERS else None


def problems(src):
    """Every include that reaches up the stack, as 'file:line: text' lines."""
    found = []
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                continue
            with open(full, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = layer_of(m.group(1))
                    if target is not None and LAYERS.index(target) > LAYERS.index(own):
                        found.append("%s:%d: %s (%s) includes %s (%s), a layer above it"
                                     % (rel, number, rel, own, m.group(1), target))
                    elif own in PLATFORM_FREE and target == "platform":
                        found.append("%s:%d: %s (%s) includes %s: %s names no header of src/platform"
                                     % (rel, number, rel, own, m.group(1), own))
    return sorted(found)


def self_test(src):
    """Plant includes upward in a copy of the tree: each must be reported, and the clean copy must not change."""
    plants = [("world/view.cpp", "game/game.h"), ("npc/step.cpp", "shell/shell.h"),
              ("media/audio.cpp", "npc/npc.h"), ("platform/random.cpp", "world/world.h"),
              ("world/map.cpp", "platform/platform.h"), ("npc/zombie.cpp", "platform/platform.h"),
              ("platform/input.cpp", "media/media.h")]
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "src")
        shutil.copytree(src, copy)
        before = problems(copy)
        for file, header in plants:
            with open(os.path.join(copy, file), "a", encoding="utf-8") as f:
                f.write('#include "%s"\n' % header)
            after = problems(copy)
            caught = [p for p in after if p not in before]
            if len(caught) != 1 or header not in caught[0]:
                print("self-test: %s including %s was not caught" % (file, header))
                return 1
            before = after
        # The script itself, run as the test runs it, fails on the planted tree.
        run = subprocess.run([sys.executable, os.path.abspath(__file__), copy], capture_output=True, text=True)
        if run.returncode != 1 or "game/game.h" not in run.stdout:
            print("self-test: the script passed a tree with includes upward")
            return 1
    print("self-test: %d planted includes caught" % len(plants))
    return 0


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_src = os.path.join(here, "..", "src")
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test(argv[2] if len(argv) > 2 else default_src)
    src = argv[1] if len(argv) > 1 else default_src
    if not os.path.isdir(src):
        print("check-includes: no folder %s" % src)
        return 2
    found = problems(src)
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
