#!/usr/bin/env bash
# Starts the Windows program under Wine on Qt's windows platform plugin with
# each keyword, presses OK, and compares what it wrote with the bytes the
# Linux tests hold for a fresh user; the dialogs of several pages a second
# time, at the window size they kept. velmor.ini lies in the Windows directory
# of the Wine prefix, as on a seat.
#   end_to_end.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$source"
fi

run="$build/wine-run.sh"
program="$build/src/app/velmor-variables.exe"
winprefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$run")
# A Wine server that served the other tests (programs killed at random,
# test programs ended at their time-out) has been seen to leave every new
# windowed program spinning: this run starts on a fresh one.
WINEPREFIX="$winprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
WINEPREFIX="$winprefix" /usr/lib/wine/wineserver -w 2>/dev/null || true
# Make the prefix before anything is put into its Windows directory.
"$run" cmd /c exit >/dev/null 2>&1 || true
windir="$winprefix/drive_c/windows"

work=$(mktemp -d)
trap 'rm -rf "$work"; rm -f "$windir/velmor.ini"' EXIT
mkdir -p "$work/install/Lang" "$work/variables"
cp "$source"/data/lang/VelmorMsg*.txt "$work/install/Lang/"
native() { printf 'Z:%s' "${1//\//\\}"; }
printf '%s\r\n' "[Chemins]" "Velmor=$(native "$work/install")" "Variables=$(native "$work/variables")" \
    "[Users]" "actuel=Default" "[VVelmor]" "No_version_velmor=2024" "No_version_acad=2024" \
    >"$windir/velmor.ini"

failed=0
check() { # KEYWORD LISP_FILE FIXTURE
    rm -rf "$work/variables" && mkdir -p "$work/variables"
    unset VELMOR_WINDIR
    if ! QT_QPA_PLATFORM=windows VELMOR_CLICK=cmdOK timeout 180 "$run" "$program" "$1"; then
        echo "FAIL $1: the program did not end well"; failed=1; return
    fi
    if [ -z "$2" ]; then
        echo "ok   $1"; return
    fi
    if cmp "$work/variables/$2" "$3"; then
        echo "ok   $1: $2 as on Linux"
    else
        echo "FAIL $1: $2 differs from $3"; failed=1
    fi
    [ -s "$work/variables/var.ini" ] || { echo "FAIL $1: no var.ini"; failed=1; }
}
d="$source/tests/data/golden"
check VGene VAR_GENE.LSP "$d/VAR_GENE.LSP"
check VArm VAR_ARM.LSP "$d/VAR_ARM.LSP"
check VPrefa Var_prefa.lsp "$d/Var_prefa.lsp"
check VRipa VAR_RIPA.LSP "$d/VAR_RIPA.LSP"
check VTreil VAR_TREI.LSP "$d/VAR_TREI.LSP"
check VMetal VAR_MET.LSP "$d/VAR_MET.LSP"
check VMaps VAR_MAPS.LSP "$d/VAR_MAPS.LSP"
check VAbout "" ""
# Opened again, the dialogs of several pages open at the size they kept the
# first time and build their other pages after the first paint: OK writes the
# same bytes.
check VGene VAR_GENE.LSP "$d/VAR_GENE.LSP"
check VArm VAR_ARM.LSP "$d/VAR_ARM.LSP"
check VPrefa Var_prefa.lsp "$d/Var_prefa.lsp"
check VRipa VAR_RIPA.LSP "$d/VAR_RIPA.LSP"
check VTreil VAR_TREI.LSP "$d/VAR_TREI.LSP"
exit $failed
