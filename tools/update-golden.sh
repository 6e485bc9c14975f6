#!/usr/bin/env bash
# Rewrites tests/data/golden from the built velmor-vars: what confirming every
# domain's defaults writes, each domain's LISP file and its var.ini section
# (named after the section, "Var_Metal.ini"), and the Steel profile export
# that the Windows console check compares with tests/windows/data/export_steel.ini.
# The golden files are generated:
# run this after changing a table's defaults, then review `git diff
# tests/data/golden` like any other change. Nothing in the table changed means
# no byte changes.
#   tools/update-golden.sh [build directory]     (default: build/default)
#   tools/update-golden.sh --check [build directory]
# With --check it writes nothing and fails when a golden file differs from
# what it would write (or when a file would be added or is left over).
set -euo pipefail
cd "$(dirname "$0")/.."

check=
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
build=${1:-build/default}
vars="$build/src/cli/velmor-vars"
if [ ! -x "$vars" ]; then
    echo "update-golden: no $vars: build velmor-vars first." >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/windows" "$scratch/install" "$scratch/vars" "$scratch/golden"
# An installation with no var.ini: every domain at its defaults, the shared user.
printf '[Chemins]\r\nVelmor=%s\r\nVariables=%s\r\n[Users]\r\nactuel=Default\r\n' \
    "$scratch/install" "$scratch/vars" >"$scratch/windows/velmor.ini"
VELMOR_WINDIR="$scratch/windows" "$vars" write all >/dev/null

# The LISP files as written; var.ini cut into one file per section, each from
# its heading to its last line (the blank lines between sections dropped).
python3 - "$scratch/vars" "$scratch/golden" <<'EOF'
import re, shutil, sys
from pathlib import Path

src, out = Path(sys.argv[1]), Path(sys.argv[2])
for lisp in src.iterdir():
    if lisp.suffix.lower() == ".lsp":
        shutil.copyfile(lisp, out / lisp.name)
sections = {}
name = None
for line in (src / "var.ini").read_bytes().split(b"\r\n"):
    heading = re.fullmatch(rb"\[([^\]]+)\]", line)
    if heading:
        name = heading.group(1).decode("latin-1")
        sections[name] = [line]
    elif name is not None:
        sections[name].append(line)
for name, lines in sections.items():
    while lines and lines[-1] == b"":
        lines.pop()
    (out / f"{name}.ini").write_bytes(b"".join(l + b"\r\n" for l in lines))
EOF

# The Linux bytes of a Steel export holding two values beyond ASCII.
mkdir -p "$scratch/export/vars"
printf '[Chemins]\r\nVelmor=%s\r\nVariables=%s\r\n[Users]\r\nactuel=Default\r\n' \
    "$scratch/install" "$scratch/export/vars" >"$scratch/windows/velmor.ini"
VELMOR_WINDIR="$scratch/windows" "$vars" set steel 'xm_lay_metal=Métal_coupé' 'xm_lay_vu=Größe_città' >/dev/null
VELMOR_WINDIR="$scratch/windows" "$vars" export steel >"$scratch/export_steel.ini"
export_fixture=tests/windows/data/export_steel.ini

golden=tests/data/golden
if [ -n "$check" ]; then
    if ! diff -rq -x .gitattributes "$scratch/golden" "$golden" || ! cmp "$scratch/export_steel.ini" "$export_fixture"; then
        echo "update-golden: $golden or $export_fixture is not what $vars writes; run tools/update-golden.sh" >&2
        exit 1
    fi
    echo "update-golden: $golden and $export_fixture up to date"
    exit 0
fi
# Files of a domain that no longer writes them go; .gitattributes stays.
find "$golden" -maxdepth 1 -type f ! -name .gitattributes -delete
cp "$scratch/golden"/* "$golden/"
cp "$scratch/export_steel.ini" "$export_fixture"
echo "update-golden: $(ls "$scratch/golden" | wc -l) files written to $golden, and $export_fixture"
