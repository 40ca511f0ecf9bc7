#!/usr/bin/env python3
"""Builds the master language file and the named text indices from the source tables.

Every resources/language/*.csv holds rows keyed by (window, control, handler, string), with an
identifier and one text per language. The master language file lists them in key order, opening
each window, control and handler on its first row, with filler rows where indices skip, so that
every text lands at the position the code looks it up by.
"""
import glob
import os
import re
import sys

HEADER = ["w", "c", "e", "k", "Window", "Control", "Handler", "Id",
          "English", "Deutsch", "Français", "Español"]
LANGUAGES = HEADER[8:]
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def fail(message):
    sys.stderr.write("language table: " + message + "\n")
    sys.exit(1)


def read_sources(folder):
    rows = {}
    ids = {}
    names = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.csv"))):
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        if not lines or lines[0].split(",") != HEADER:
            fail(f"{path}: first line must be {','.join(HEADER)}")
        for number, line in enumerate(lines[1:], start=2):
            if not line.strip() or line.startswith("#"):
                continue
            where = f"{os.path.basename(path)}:{number}"
            fields = line.split(",")
            if len(fields) != len(HEADER):
                fail(f"{where}: {len(fields)} fields, {len(HEADER)} expected (a text cannot hold a comma)")
            try:
                key = tuple(int(v) for v in fields[0:4])
            except ValueError:
                fail(f"{where}: w, c, e and k must be numbers")
            if min(key) < 0:
                fail(f"{where}: negative index")
            ident = fields[7]
            if not IDENT.match(ident):
                fail(f"{where}: '{ident}' is not an identifier")
            if ident in ids:
                fail(f"{where}: identifier {ident} also at {ids[ident][1]}")
            if key in rows:
                fail(f"{where}: position {key} also at {rows[key][1]}")
            texts = fields[8:]
            for language, text in zip(LANGUAGES, texts):
                if text == "":
                    fail(f"{where}: empty {language} text")
            for level, name in ((key[:1], fields[4]), (key[:2], fields[5]), (key[:3], fields[6])):
                if name:
                    known = names.get(level)
                    if known and known != name:
                        fail(f"{where}: {level} is named both {known} and {name}")
                    names[level] = name
            rows[key] = (texts, where, ident)
            ids[ident] = (key, where)
    return rows, ids, names


def master_rows(rows, names):
    """Yields (key, opens, texts) in file order, with fillers for skipped indices."""
    if not rows:
        return
    max_w = max(k[0] for k in rows)
    for w in range(max_w + 1):
        in_w = [k for k in rows if k[0] == w]
        max_c = max((k[1] for k in in_w), default=0)
        for c in range(max_c + 1):
            in_c = [k for k in in_w if k[1] == c]
            max_e = max((k[2] for k in in_c), default=0)
            for e in range(max_e + 1):
                in_e = [k for k in in_c if k[2] == e]
                max_k = max((k[3] for k in in_e), default=0)
                for s in range(max_k + 1):
                    key = (w, c, e, s)
                    texts = rows[key][0] if key in rows else [""] * len(LANGUAGES)
                    yield key, texts


def write_master(path, rows, names):
    out = [",".join(["Key", "Window", "", "Control", "", "Handler", "Id"] + LANGUAGES)]
    for key, texts in master_rows(rows, names):
        w, c, e, s = key
        window = names.get((w,), f"Window{w}") if (c, e, s) == (0, 0, 0) else ""
        control = names.get((w, c), f"Control{c}") if (e, s) == (0, 0) else ""
        handler = names.get((w, c, e), f"Handler{e}") if s == 0 else ""
        ident = rows[key][2] if key in rows else ""
        out.append(",".join([f"{w}.{c}.{e}.{s}", window, "", control, "", handler, ident] + texts))
    data = "\n".join(out) + "\n"
    write_if_changed(path, data)


def write_header(path, ids):
    lines = [
        "#pragma once",
        "// Generated from resources/language/*.csv: the position of every text in the language",
        "// table, by name. Do not edit.",
        "",
        '#include "app/TextId.h"',
        "",
        "namespace lanewise::texts {",
        "",
    ]
    ordered = sorted(ids.items(), key=lambda item: item[1][0])
    for ident, (key, _) in ordered:
        lines.append(f"inline constexpr TextId {ident}{{{key[0]}, {key[1]}, {key[2]}, {key[3]}}};")
    lines.append("")
    lines.append("inline constexpr NamedTextId kAll[] = {")
    for ident, _ in ordered:
        lines.append(f'    {{"{ident}", {ident}}},')
    if not ordered:
        lines.append('    {"", {0, 0, 0, 0}},')
    lines.append("};")
    lines.append("")
    lines.append(f"inline constexpr int kLanguageCount = {len(LANGUAGES)};")
    lines.append("")
    lines.append("}  // namespace lanewise::texts")
    write_if_changed(path, "\n".join(lines) + "\n")


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(data)


def main():
    if len(sys.argv) != 4:
        fail("usage: generate.py SOURCE_FOLDER MASTER_CSV TEXTIDS_H")
    rows, ids, names = read_sources(sys.argv[1])
    write_master(sys.argv[2], rows, names)
    write_header(sys.argv[3], ids)


if __name__ == "__main__":
    main()
