#!/usr/bin/env python3
"""Writes the language files of data/lang from data/lang/labels.tsv.

    python3 tools/lang/make_lang.py [--check]

The table holds every label in every language; this script only lays it out
in the fixed-column format that the program reads ("0300.Annuler"), one main
file (labels 1 to 2000) and one file per further block of 2000 labels, each
in its language's encoding with CR LF line ends. With --check it writes
nothing and fails when a file on disk differs from what it would write.

French and Italian stay in windows-1252 and English and German get UTF-8
with a byte-order mark, so that the files shipped exercise both readings of
the loader.
"""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LANG_DIR = ROOT / "data" / "lang"
TABLE = LANG_DIR / "labels.tsv"

# Column of the table, encoding of the files, name used in their first line.
LANGUAGES = [
    ("FRA", "cp1252", "français"),
    ("ENG", "utf-8-sig", "English"),
    ("DEU", "utf-8-sig", "Deutsch"),
    ("ITA", "cp1252", "italiano"),
]

# Messages a program must be able to say even when it finds no language file
# (the installation settings themselves are missing, say): their English text
# is also compiled in, from this table, as the text of last resort.
MESSAGE_RANGES = [(790, 791), (1980, 1998), (2980, 2989), (3000, 3069), (3300, 3349)]
FALLBACK_FILE = ROOT / "src" / "lang" / "MessageFallbacks.inc"

LABELS_PER_BLOCK = 2000
LAST_LABEL = 20000
MAX_TEXT = 255
# The loader reads a windows-1252 file holding one of these as windows-1251
# (they are common Cyrillic letters there), so they must never be written.
CYRILLIC_MARKERS = "\u00ff\u00d0\u00d5"


class TableError(Exception):
    pass


def read_table(path):
    """Returns {number: {code: text}} after checking every row."""
    codes = [code for code, _, _ in LANGUAGES]
    labels = {}
    columns = None
    for line_no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = f"{path.name}:{line_no}"
        if columns is None:
            columns = cells
            missing = [c for c in ["number"] + codes if c not in columns]
            if missing:
                raise TableError(f"{where}: header lacks {', '.join(missing)}")
            continue
        if len(cells) != len(columns):
            raise TableError(f"{where}: {len(cells)} cells, header has {len(columns)}")
        row = dict(zip(columns, cells))
        if not row["number"].isdigit():
            raise TableError(f"{where}: label number {row['number']!r} is not a number")
        number = int(row["number"])
        if not 1 <= number <= LAST_LABEL:
            raise TableError(f"{where}: label number {number} out of range")
        if number in labels:
            raise TableError(f"{where}: label {number} appears twice")
        for code in codes:
            text = row[code]
            # The loader trims blanks and drops nothing else, so a blank at
            # either end or an empty text would not survive the round trip.
            if not text or text != text.strip(" "):
                raise TableError(f"{where}: {code} text of {number} is empty or has outer blanks")
            if len(text) > MAX_TEXT:
                raise TableError(f"{where}: {code} text of {number} is longer than {MAX_TEXT}")
        labels[number] = {code: row[code] for code in codes}
    if columns is None:
        raise TableError(f"{path.name}: no header row")
    return labels


def file_name(block, code):
    stem = "VelmorMsg_" if block == 1 else f"VelmorMsg{block}_"
    return f"{stem}{code}.txt"


def label_line(number, text):
    # Numbers up to 9999 take four digits and the text starts in column 6;
    # five-digit numbers push it to column 7.
    return f"{number:04d}.{text}" if number <= 9999 else f"{number:05d}.{text}"


def render(labels, block, code, encoding, language):
    first = (block - 1) * LABELS_PER_BLOCK + 1
    last = block * LABELS_PER_BLOCK
    # Starts with ";", so the loader finds no number in it and skips it.
    lines = [f"; Velmor {language} - labels {first} to {last} - "
             "written by tools/lang/make_lang.py from labels.tsv, do not edit"]
    for number in sorted(n for n in labels if first <= n <= last):
        text = labels[number][code]
        if encoding == "cp1252" and any(c in CYRILLIC_MARKERS for c in text):
            raise TableError(f"{code} text of {number} holds a letter that makes the "
                             "loader read the file as windows-1251")
        lines.append(label_line(number, text))
    body = "".join(line + "\r\n" for line in lines)
    try:
        return body.encode(encoding)
    except UnicodeEncodeError as e:
        raise TableError(f"{file_name(block, code)}: {e.object[e.start:e.end]!r} "
                         f"cannot be written in {encoding}") from None


def cpp_string(text):
    out = []
    for c in text:
        if c in '\\"':
            out.append("\\" + c)
        elif 32 <= ord(c) < 127:
            out.append(c)
        else:
            out.append(f"\\u{ord(c):04x}")
    return 'u"' + "".join(out) + '"'


def render_fallbacks(labels):
    lines = ["// Written by tools/lang/make_lang.py from data/lang/labels.tsv, do not edit.",
             "// The English text of every message label, used only when no language",
             "// file gives the label."]
    for number in sorted(labels):
        if any(first <= number <= last for first, last in MESSAGE_RANGES):
            lines.append(f"{{{number}, {cpp_string(labels[number]['ENG'])}}},")
    return "".join(line + "\n" for line in lines).encode("ascii")


def main(argv):
    check = "--check" in argv[1:]
    try:
        labels = read_table(TABLE)
        blocks = sorted({(n - 1) // LABELS_PER_BLOCK + 1 for n in labels})
        outputs = {LANG_DIR / file_name(block, code): render(labels, block, code, enc, name)
                   for code, enc, name in LANGUAGES for block in blocks}
        outputs[FALLBACK_FILE] = render_fallbacks(labels)
    except TableError as e:
        print(f"make_lang: {e}", file=sys.stderr)
        return 1

    stale = []
    for path, data in outputs.items():
        if check:
            if not path.is_file() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
    if stale:
        print("make_lang: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"make_lang: {len(labels)} labels, {len(outputs)} files "
          + ("up to date" if check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
