#!/usr/bin/env bash
# ./run as the README gives it to a new user, on the programs of a build:
# "./run vars ..." reaches velmor-vars on the demo installation, and a run of
# the dialog program says how to do that.
#   tests/install/check_run.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "run check: $*" >&2
    exit 1
}
export VELMOR_RUN_BUILD=$build VELMOR_RUN_DEMO=$work/demo
# Whatever the caller's environment says, the demo's own velmor.ini is used.
export VELMOR_WINDIR=$work/nowhere

"$root/run" vars show steel >"$work/show.txt" 2>"$work/err.txt" || fail "./run vars show steel failed: $(cat "$work/err.txt")"
# Values only, not the report's layout: the default layer, then one set here.
grep -q 'Metal_coupe' "$work/show.txt" || fail "./run vars show steel did not show the Steel settings"
"$root/run" vars set steel xm_lay_metal=DemoLayer >/dev/null 2>"$work/err.txt" || fail "./run vars set failed: $(cat "$work/err.txt")"
[ -f "$work/demo/variables/VAR_MET.LSP" ] || fail "./run vars set wrote no VAR_MET.LSP in the demo's variables folder"
"$root/run" vars show steel >"$work/show.txt" || fail "./run vars show steel failed after set"
grep -q 'DemoLayer' "$work/show.txt" || fail "the value set by ./run vars was not kept in the demo"
status=0
"$root/run" vars no-such-command >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "./run vars passed on no status 2 for a wrong command line (got $status)"

# The dialog program without a display: a picture, and the line that leads to
# velmor-vars, whose command works as printed.
env -u DISPLAY -u WAYLAND_DISPLAY "$root/run" VMetal >"$work/out.txt" 2>"$work/err.txt" ||
    fail "./run VMetal failed: $(cat "$work/err.txt")"
[ -s "$(head -n 1 "$work/out.txt")" ] || fail "./run VMetal printed no picture"
line=$(grep 'from the command line: ./run vars show steel' "$work/err.txt") ||
    fail "./run VMetal did not say how to reach velmor-vars: $(cat "$work/err.txt")"
printed=$(printf '%s\n' "$line" | sed -n 's/.*(or \(VELMOR_WINDIR=[^ ]*\) \([^ ]*\) --help)$/\1 \2/p')
[ -n "$printed" ] || fail "the line names no velmor-vars to run: $line"
env $printed show steel >"$work/show.txt" || fail "the printed command failed: $printed show steel"
grep -q 'DemoLayer' "$work/show.txt" || fail "the printed command does not reach the demo's settings"
echo "run check: passed"
