#!/usr/bin/env bash
# The variables folder on a file server: velmor.ini names \\server\share\...
# (and, a second time, a drive letter mapped to that share), and the Windows
# programs under Wine write, lock, replace and retry there as on a local disk.
# Wine resolves \\server\share through its prefix's dosdevices/unc/server/share,
# which this test points at a local folder.
#   unc_share.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

source "$source/tests/windows/wine_seat.sh"
wine_seat "$build" "$source"
vars="$build/src/cli/velmor-vars.exe"
hold="$build/tests/windows/hold_file.exe"
worker="$build/tests/save_worker.exe"
unc="$winprefix/dosdevices/unc"
drive="$winprefix/dosdevices/v:"
# Left by a run that was killed: the prefix is this build's own.
rm -rf "$unc/server" "$drive"
trap 'rm -rf "$work" "$unc/server" "$drive"; rm -f "$windir/velmor.ini"' EXIT
mkdir -p "$work/share" "$unc/server"
ln -s "$work/share" "$unc/server/share"
ln -s "$work/share" "$drive"
variables="$work/share/Velmor/Variables"
seat() { # VARIABLES_AS_WINDOWS_NAMES_IT
    seat_ini "$1" "[VVelmor]" "No_version_velmor=2024" "No_version_acad=2024"
    rm -rf "$work/share/Velmor" && mkdir -p "$variables"
}

failed=0
fail() { echo "FAIL $*"; failed=1; }
d="$source/tests/data/golden"
fixtures=(VAR_GENE.LSP VAR_ARM.LSP Var_prefa.lsp VAR_RIPA.LSP VAR_TREI.LSP VAR_MET.LSP VAR_MAPS.LSP)

# write all: the seven files byte for byte as on Linux, on the share by its
# UNC name and by a drive letter.
for name in '\\server\share\Velmor\Variables' 'V:\Velmor\Variables'; do
    seat "$name"
    if ! "$run" "$vars" write all >/dev/null; then fail "$name: write all"; continue; fi
    for f in "${fixtures[@]}"; do
        cmp "$variables/$f" "$d/$f" || fail "$name: $f differs from the fixture"
    done
    [ -s "$variables/var.ini" ] || fail "$name: no var.ini"
    echo "ok   $name: write all as on Linux"
done

seat '\\server\share\Velmor\Variables'
"$run" "$vars" write all >/dev/null || fail "write all"
share='\\server\share\Velmor\Variables'

# A save while another program holds a file: the lock of var.ini (another
# save), or the LISP file open without delete sharing (a reader). The save
# waits for it and lands; the holder lets go after 2 s.
held_set() { # open|lock WINDOWS_PATH VALUE
    local fifo="$work/held" start end
    rm -f "$fifo" && mkfifo "$fifo"
    "$run" "$hold" "$1" "$2" 2000 >"$fifo" &
    local holder=$!
    if ! head -n1 "$fifo" | grep -q held; then wait $holder || true; fail "$1: the holder did not take hold"; return; fi
    start=$(date +%s%N)
    "$run" "$vars" set steel "xm_co_metal=$3" >/dev/null || fail "$1: the save failed while the file was held"
    end=$(date +%s%N)
    wait $holder || fail "$1: the holder failed"
    # Sooner than the holder let go would mean nothing was held at all.
    [ $(( (end - start) / 1000000 )) -ge 1000 ] || fail "$1: the save did not wait for the holder ($(( (end - start) / 1000000 )) ms)"
    grep -aq "xm_co_metal $3" "$variables/VAR_MET.LSP" || fail "$1: VAR_MET.LSP lacks the new value"
    grep -aq "=$3" "$variables/var.ini" || fail "$1: var.ini lacks the new value"
    echo "ok   $1: the save waited for the holder and landed"
}
held_set lock "$share\\var.ini.lock" 7
held_set open "$share\\VAR_MET.LSP" 8

# Two processes saving into one user's folder on the share at once: each
# one's last save is in its LISP file and in var.ini.
mkdir -p "$variables/jean"
saves=25
pids=()
for pair in "Steel 7000" "Mesh 8000"; do
    set -- $pair
    rm -f "$work/$1.go" && mkfifo "$work/$1.go"
    "$run" "$worker" "$share" "$1" "$2" $saves $saves jean <"$work/$1.go" >"$work/$1.out" 2>"$work/$1.err" &
    pids+=($!)
done
# Let go together: each waits for its line.
echo go >"$work/Steel.go" & echo go >"$work/Mesh.go"
wait $!
for i in 0 1; do wait "${pids[$i]}" || fail "a save in the shared folder failed: $(cat "$work"/*.err)"; done
last_metal=$((7000 + saves - 1)); last_mesh=$((8000 + saves - 1))
grep -aq "$last_metal" "$variables/jean/VAR_MET.LSP" || fail "VAR_MET.LSP lost the last save"
grep -aq "$last_mesh" "$variables/jean/VAR_TREI.LSP" || fail "VAR_TREI.LSP lost the last save"
grep -aq "$last_metal" "$variables/jean/var.ini" && grep -aq "$last_mesh" "$variables/jean/var.ini" ||
    fail "var.ini lost one of the two saves"
[ $failed = 0 ] && echo "ok   two processes saved side by side on the share"
exit $failed
