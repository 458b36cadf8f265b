#!/usr/bin/python3
"""Brote's text tables: assets/lang/<code>.txt, one file per language, "identifier = text" a line.

The game's first language is Spanish (es): it is language 0, the one the handheld shows; the others follow
in the order of their codes. Every file must hold the same identifiers; anything else stops the build.

    embed_texts.py cxx LANG_DIR OUT_H OUT_CPP     the TextId and Language enums and the tables, for the game
    embed_texts.py check LANG_DIR                 only check the files (exit 1 with one line per fault)
    embed_texts.py js LANG_DIR OUT                the page's texts (page_*) as BROTE_TEXTS, for the browser's page
    embed_texts.py fill LANG_DIR CODE IN OUT      IN with every {{identifier}} replaced by CODE's text
                                                  ({{lang}}: CODE itself), for the page's manifests
    embed_texts.py desktop LANG_DIR IN OUT        a desktop entry: each "Key={{identifier}}" line in English,
                                                  then as "Key[code]=" for every other language
    embed_texts.py metainfo LANG_DIR IN OUT       AppStream metadata: each element holding {{identifier}} in
                                                  English, then once per other language with xml:lang

The art generators and the packaging steps import this module and call read_tables().
"""
import json
import os
import re
import sys

FIRST = "es"
IDENTIFIER = re.compile(r"^[a-z][a-z0-9]*(_[a-z0-9]+)*$")
CODE = re.compile(r"^[a-z]{2,3}$")


class TableError(Exception):
    """A fault in a text file, said as 'file:line: what'."""


def unescape(text):
    """A text as written in the file, with \\n a line break and \\\\ a backslash."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in "n\\":
            out.append("\n" if text[i + 1] == "n" else "\\")
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_table(path):
    """The identifiers and texts of one file, in the file's order: a list of (identifier, text)."""
    rows, seen = [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if "=" not in line:
                raise TableError("%s:%d: not an \"identifier = text\" line" % (path, number))
            ident, text = line.split("=", 1)
            ident = ident.strip()
            if not IDENTIFIER.match(ident):
                raise TableError("%s:%d: '%s' is not a lower_snake_case identifier" % (path, number, ident))
            if ident in seen:
                raise TableError("%s:%d: '%s' is given twice" % (path, number, ident))
            seen.add(ident)
            rows.append((ident, unescape(text.strip())))
    return rows


def language_codes(lang_dir):
    """The languages there are files for, Spanish first, then by code."""
    codes = [name[:-4] for name in os.listdir(lang_dir) if name.endswith(".txt")]
    for c in codes:
        if not CODE.match(c):
            raise TableError("%s: '%s.txt' is not named by a language code" % (lang_dir, c))
    if FIRST not in codes:
        raise TableError("%s: no %s.txt, the game's first language" % (lang_dir, FIRST))
    return [FIRST] + sorted(c for c in codes if c != FIRST)


def read_tables(lang_dir):
    """(codes, identifiers, {code: {identifier: text}}): every language's texts, checked to match the first's."""
    codes = language_codes(lang_dir)
    first = read_table(os.path.join(lang_dir, FIRST + ".txt"))
    idents = [i for i, _t in first]
    tables = {FIRST: dict(first)}
    for code in codes[1:]:
        path = os.path.join(lang_dir, code + ".txt")
        table = dict(read_table(path))
        missing = [i for i in idents if i not in table]
        extra = [i for i in table if i not in tables[FIRST]]
        if missing or extra:
            said = []
            if missing:
                said.append("lacks " + ", ".join(missing))
            if extra:
                said.append("has what %s.txt does not: %s" % (FIRST, ", ".join(extra)))
            raise TableError("%s: %s" % (path, "; ".join(said)))
        tables[code] = table
    return codes, idents, tables


def c_string(text):
    """A C string literal of the text's UTF-8 bytes."""
    out = ['"']
    for b in text.encode("utf-8"):
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append('""\\x%02x""' % b)
    out.append('"')
    return "".join(out).replace('""""', "")


def write_if_changed(path, text):
    """Write a generated file only when its text changes, so that nothing rebuilds for nothing."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def cxx(lang_dir, out_h, out_cpp):
    """The header with the enums and the source with the tables."""
    codes, idents, tables = read_tables(lang_dir)
    h = ["// Generated from assets/lang/*.txt by cmake/embed_texts.py; do not edit.",
         "#pragma once", "",
         "// The languages, the game's first (Spanish) as 0.",
         "enum Language {"]
    h += ["    LANG_%s," % c.upper() for c in codes]
    h += ["    NUM_LANGUAGES", "};", "",
          "// Every text a player reads, named as the tables name it.",
          "enum TextId {"]
    h += ["    TXT_%s," % i.upper() for i in idents]
    h += ["    NUM_TEXTS", "};", "",
          "extern const char *const language_codes[NUM_LANGUAGES];        // \"es\", \"en\", ...",
          "extern const char *const text_table[NUM_LANGUAGES][NUM_TEXTS];", ""]
    c = ["// Generated from assets/lang/*.txt by cmake/embed_texts.py; do not edit.",
         '#include "texts.h"', "",
         "const char *const language_codes[NUM_LANGUAGES] = {%s};" % ", ".join('"%s"' % x for x in codes), "",
         "const char *const text_table[NUM_LANGUAGES][NUM_TEXTS] = {"]
    for code in codes:
        c.append("    {   // %s" % code)
        c += ["        %s," % c_string(tables[code][i]) for i in idents]
        c.append("    },")
    c += ["};", ""]
    write_if_changed(out_h, "\n".join(h))
    write_if_changed(out_cpp, "\n".join(c))


PLACE = re.compile(r"\{\{([a-z0-9_]+)\}\}")
UNTAGGED = "en"   # desktop entries and AppStream files give English untagged; the others carry their code


def fill(text, table, code, escape=lambda t: t):
    """A template's {{identifier}} places filled with one language's texts, {{lang}} with its code."""
    def one(m):
        if m.group(1) == "lang":
            return code
        if m.group(1) not in table:
            raise TableError("no text '%s' in the tables" % m.group(1))
        return escape(table[m.group(1)])
    return PLACE.sub(one, text)


def per_language_lines(lang_dir, template, tag):
    """A template whose lines with {{identifier}} places are written once untagged (English) and then once per
    other language, tagged by tag(line, code)."""
    codes, _idents, tables = read_tables(lang_dir)
    others = [c for c in codes if c != UNTAGGED]
    out = []
    for line in template.splitlines(True):
        if PLACE.search(line):
            out.append(fill(line, tables[UNTAGGED], UNTAGGED, tag.escape))
            out += [tag(fill(line, tables[c], c, tag.escape), c) for c in others]
        else:
            out.append(line)
    return "".join(out)


def desktop_tag(line, code):
    """Key=value as Key[code]=value."""
    key, value = line.split("=", 1)
    return "%s[%s]=%s" % (key, code, value)


desktop_tag.escape = lambda t: t.replace("\n", " ")


def metainfo_tag(line, code):
    """<element>text</element> as <element xml:lang="code">text</element>."""
    return re.sub(r"<([a-z_]+)>", r'<\1 xml:lang="%s">' % code, line, count=1)


metainfo_tag.escape = lambda t: t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def page_js(lang_dir, out):
    """The page's texts in every language, for packaging/web's scripts."""
    codes, idents, tables = read_tables(lang_dir)
    lines = ["// Generated from assets/lang/*.txt by cmake/embed_texts.py; do not edit.",
             "var BROTE_LANGUAGES = %s;" % json.dumps(codes),
             "var BROTE_TEXTS = {"]
    for code in codes:
        page = {i: tables[code][i] for i in idents if i.startswith("page_")}
        lines.append("  %s: %s," % (json.dumps(code), json.dumps(page, ensure_ascii=False)))
    lines += ["};", ""]
    write_if_changed(out, "\n".join(lines))


def read_text(path):
    """A template's text."""
    with open(path, encoding="utf-8") as f:
        return f.read()


def main(argv):
    """Run the command the build (or a person) gave."""
    try:
        if len(argv) == 5 and argv[1] == "cxx":
            cxx(argv[2], argv[3], argv[4])
        elif len(argv) == 3 and argv[1] == "check":
            read_tables(argv[2])
        elif len(argv) == 4 and argv[1] == "js":
            page_js(argv[2], argv[3])
        elif len(argv) == 6 and argv[1] == "fill":
            _codes, _idents, tables = read_tables(argv[2])
            if argv[3] not in tables:
                raise TableError("%s: no %s.txt" % (argv[2], argv[3]))
            write_if_changed(argv[5], fill(read_text(argv[4]), tables[argv[3]], argv[3],
                                           lambda t: json.dumps(t, ensure_ascii=False)[1:-1]))
        elif len(argv) == 5 and argv[1] in ("desktop", "metainfo"):
            tag = desktop_tag if argv[1] == "desktop" else metainfo_tag
            write_if_changed(argv[4], per_language_lines(argv[2], read_text(argv[3]), tag))
        else:
            sys.stderr.write(__doc__)
            return 2
    except TableError as e:
        sys.stderr.write("embed_texts: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
