#!/usr/bin/python3
"""The guides say what the code does: the README and the manual page name every key of the game's key
table and every option of its option table (and no option it does not have), and every test command
and test named in the README, HACKING.md and docs/building.md matches a test of this build.

    docs_test.py SOURCE_DIR BUILD_DIR

The tables are read from the built programs, which print them from the code: `brote --help` (options
and keys) and `brote-input_echo --keys` (the key table's rows). Prints one line per fault and fails.
"""
import os
import re
import shlex
import subprocess
import sys

GUIDES = ["README.md", "HACKING.md", "docs/building.md"]
MAN_PAGE = "packaging/brote.6.in"


def run(args, cwd=None):
    """The standard output of a command that must succeed."""
    return subprocess.run(args, cwd=cwd, check=True, capture_output=True, text=True).stdout


def options_and_keys(build):
    """(options, keys): [(letter or None, long name)] from brote --help, and every key name the key
    table holds, with the keys --help names beside them (fullscreen's)."""
    help_text = run([os.path.join(build, "brote"), "--help"])
    options = []
    for m in re.finditer(r"^  (?:-(\w),)?\s+--([a-z][a-z-]*)", help_text, re.M):
        options.append((m.group(1), m.group(2)))
    keys = []
    listing = help_text.split("\nKeys:\n", 1)[1] if "\nKeys:\n" in help_text else ""
    for line in listing.splitlines():
        names = re.split(r"\s{2,}", line.strip())[0]
        keys += [n for n in names.split(", ") if n]
    table = run([os.path.join(build, "brote-input_echo"), "--keys"])
    for line in table.splitlines():
        if line.startswith("key "):
            name = line.split(" ", 3)[3]
            if name not in keys:
                keys.append(name)
    return options, keys


def section(text, start, stop):
    """The part of text from the line matching start up to the next line matching stop."""
    m = re.search(start, text, re.M)
    if not m:
        return ""
    rest = text[m.end():]
    n = re.search(stop, rest, re.M)
    return rest[:n.start()] if n else rest


def first_cells(table):
    """The first column of a Markdown table's body rows, backticks removed."""
    cells = []
    for line in table.splitlines():
        if line.startswith("|") and not re.match(r"^\|[-| :]+\|$", line):
            cells.append(line.split("|")[1].replace("`", "").strip())
    return cells[1:]   # the heading row


def plain_roff(text):
    """A manual page's source as the words it shows: no comments, macros, quotes or escapes."""
    out = []
    for line in text.splitlines():
        if line.startswith('.\\"'):
            continue
        line = re.sub(r"^\.(B|BR|RB|I|IR|RI|TP|PP|br)\b\s*\d*", "", line)
        line = line.replace("\\-", "-").replace("\\fI", "").replace("\\fR", "").replace("\\fB", "")
        out.append(line.replace('"', " "))
    return re.sub(r"\s+", " ", " ".join(out))


def tags(text):
    """The tag lines of a manual page section's .TP paragraphs: the keys or options each one explains."""
    lines = text.splitlines()
    return "\n".join(lines[i + 1] for i in range(len(lines) - 1) if lines[i].startswith(".TP"))


def names(text, name):
    """1 when text names name as a whole: not as a part of a longer word ("A" is not named by "Alt")."""
    return re.search(r"(?<![A-Za-z0-9])" + re.escape(name) + r"(?![A-Za-z0-9])", text) is not None


def check_tables(src, build, faults):
    """The README's and the manual page's lists of keys and options against the game's tables."""
    options, keys = options_and_keys(build)
    if not options or not keys:
        faults.append("brote --help printed no options or no keys")
        return
    readme = open(os.path.join(src, "README.md"), encoding="utf-8").read()
    man = open(os.path.join(src, MAN_PAGE), encoding="utf-8").read()
    readme_keys = " ; ".join(first_cells(section(readme, r"^## Controls", r"^#")))
    readme_options = " ; ".join(first_cells(section(readme, r"^### The command line", r"^#")))
    man_synopsis = plain_roff(section(man, r"^\.SH SYNOPSIS", r"^\.SH "))
    man_options = plain_roff(tags(section(man, r"^\.SH OPTIONS", r"^\.SH ")))
    man_controls = plain_roff(tags(section(man, r"^\.SH CONTROLS", r"^\.SH ")))
    places = [("README.md's table of keys (## Controls)", readme_keys),
              (MAN_PAGE + "'s CONTROLS (the .TP tags)", man_controls)]
    for key in keys:
        for where, text in places:
            if not names(text, key):
                faults.append("%s does not name the key %r of the key table" % (where, key))
    places = [("README.md's table of options (### The command line)", readme_options),
              (MAN_PAGE + "'s OPTIONS (the .TP tags)", man_options), (MAN_PAGE + "'s SYNOPSIS", man_synopsis)]
    known = {"--" + name for _, name in options}
    for letter, name in options:
        for where, text in places:
            if not names(text, "--" + name):
                faults.append("%s does not name the option --%s" % (where, name))
            if letter and "SYNOPSIS" not in where and not names(text, "-" + letter):
                faults.append("%s does not name -%s, the short form of --%s" % (where, letter, name))
    for where, text in places:
        for named in sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", text)) - known):
            faults.append("%s names %s, which the game does not take" % (where, named))


def test_names(build):
    """Every test of this build, as ctest names them."""
    listing = run(["ctest", "-N"], cwd=build)
    return re.findall(r"Test\s+#\d+: (\S+)", listing)


def check_commands(src, build, faults):
    """Every ctest command in the guides asks for tests that exist and fails when its pattern matches none,
    and every test the guides name as `the X test` exists."""
    tests = test_names(build)
    for guide in GUIDES:
        text = open(os.path.join(src, guide), encoding="utf-8").read()
        for number, line in enumerate(text.splitlines(), 1):
            for command in re.findall(r"\bctest\b[^`\n]*", line):
                try:
                    words = shlex.split(command)
                except ValueError as e:
                    faults.append("%s:%d: %s does not parse as a shell command (%s)" % (guide, number, command, e))
                    continue
                if "-R" not in words:
                    continue
                if "--no-tests=error" not in words:
                    faults.append("%s:%d: %s lacks --no-tests=error: a pattern that matches nothing passes"
                                  % (guide, number, command))
                pattern = words[words.index("-R") + 1] if words.index("-R") + 1 < len(words) else ""
                if re.fullmatch(r"[A-Z_]+", pattern):
                    continue   # a place for the reader's own pattern
                try:
                    matched = [t for t in tests if re.search(pattern, t)]
                except re.error as e:
                    faults.append("%s:%d: -R %r is no regular expression (%s)" % (guide, number, pattern, e))
                    continue
                if not matched:
                    faults.append("%s:%d: -R %r matches no test" % (guide, number, pattern))
        for m in re.finditer(r"[Tt]he\s+`([\w./-]+)`\s+test\b", text):
            named = m.group(1)
            if named not in tests and not any(t.startswith(named + ".") for t in tests):
                faults.append("%s:%d: there is no test `%s`" % (guide, text.count("\n", 0, m.start()) + 1, named))


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    src, build = argv[1], argv[2]
    faults = []
    check_tables(src, build, faults)
    check_commands(src, build, faults)
    for f in faults:
        print(f)
    if not faults:
        print("docs: the README and the manual page name every key and option; every test command matches")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
