#!/usr/bin/env bash
# velmor-vars.exe at a console and redirected, under Wine. Wine gives a
# program a console when it runs on a terminal: script(1) lends it one, in
# Wine's default console code page (437), which has no „ or “. Messages
# there must read right in French and German; redirected, the program keeps
# its bytes (messages in UTF-8, export in windows-1252, byte for byte as on
# Linux); exit codes as on Linux either way.
#   console_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

source "$source/tests/windows/wine_seat.sh"
wine_seat "$build" "$source"
vars="$build/src/cli/velmor-vars.exe"
mkdir -p "$work/variables"
seat_ini "$(native "$work/variables")"

failed=0
fail() { echo "FAIL $*"; failed=1; }
# On a terminal: what it showed, without the console's cursor and title
# sequences; the program's status is the status of script -e.
on_console() { # STATUS TEXT ARGS...
    local want=$1 text=$2 shown status=0
    shift 2
    shown=$(timeout 120 script -qec "$(printf '%q ' "$run" "$vars" "$@")" /dev/null </dev/null |
        perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g; s/\r//g') || status=$?
    [ "$status" = "$want" ] || fail "console, $*: status $status, not $want"
    grep -qF "$text" <<<"$shown" || fail "console, $*: '$text' not shown as text: $shown"
    [ $failed = 1 ] || echo "ok   console, $*: $text"
}
on_console 0 "Écrit : " write all
on_console 2 "Domaine inconnu « nosuch »" show nosuch
"$run" "$vars" set general x_lang=DEU >/dev/null || fail "set x_lang"
on_console 2 "Unbekannter Bereich „nosuch“" show nosuch
on_console 3 "xm_co_metal=x" set steel xm_co_metal=x

# Redirected: today's bytes and the same statuses.
status=0
"$run" "$vars" show nosuch >"$work/out" 2>"$work/err" || status=$?
[ $status = 2 ] || fail "redirected show nosuch: status $status, not 2"
grep -qF "Unbekannter Bereich „nosuch“" "$work/err" || fail "redirected: the message is not UTF-8: $(od -c "$work/err" | head -3)"
"$run" "$vars" set general x_lang=FRA >/dev/null || fail "set x_lang"
"$run" "$vars" set steel 'xm_lay_metal=Métal_coupé' 'xm_lay_vu=Größe_città' >/dev/null || fail "set steel"
"$run" "$vars" export steel >"$work/export.ini" || fail "export steel"
fixture="$source/tests/windows/data/export_steel.ini"
# The first line names the version that wrote the profile.
head -n1 "$work/export.ini" | grep -q '^; Velmor Variables profile, version ' || fail "export: no version line"
cmp <(tail -n +2 "$work/export.ini") <(tail -n +2 "$fixture") || fail "export differs from the Linux bytes"
[ $failed = 1 ] || echo "ok   redirected: messages in UTF-8, export byte for byte as on Linux"
exit $failed
