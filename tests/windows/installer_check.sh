#!/usr/bin/env bash
# Installs the Windows installer silently into a Wine prefix of its own,
# checks what it laid out, starts the installed programs (the command-line
# tool writes every domain, the dialog saves with OK) and compares the bytes
# with the Linux fixtures, uninstalls, and lists what stayed behind. The
# system Path gains the installation folder once and gets its old value back
# on uninstall; an install with /NOPATH leaves it alone.
#   installer_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$source"
fi

installer=$(ls "$build"/velmor-variables-*-win64.exe | head -n 1)
source "$source/tests/windows/installed.sh"
installed_prefix "$build/wineprefix-install"

c="$WINEPREFIX/drive_c"
dir="$c/Program Files/Velmor Variables"
vars="$c/ProgramData/Velmor/Variables"
failed=0
fail() { echo "FAIL $*"; failed=1; }

# The system Path as the registry holds it, and its type.
env_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
system_path() {
    "$wine" reg query "$env_key" /v Path 2>/dev/null | tr -d '\r' | sed -n -E 's/^ *Path +REG_[A-Z_]+ +//Ip'
}
path_type() {
    "$wine" reg query "$env_key" /v Path 2>/dev/null | tr -d '\r' | sed -n -E 's/^ *Path +(REG_[A-Z_]+) .*/\1/Ip'
}
# How many times the installation folder is a whole entry of the system Path.
path_entries() {
    system_path | tr ';' '\n' | grep -c -i -x -F 'C:\Program Files\Velmor Variables' || true
}
path_before=$(system_path)
[ -n "$path_before" ] || fail "no system Path to start from"

echo "-- installing $(basename "$installer") /S"
"$wine" "$installer" /S
"$wineserver" -w
for f in velmor-variables.exe velmor-vars.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
         platforms/qwindows.dll styles/qwindowsvistastyle.dll Lang/VelmorMsg_FRA.txt Uninstall.exe; do
    [ -f "$dir/$f" ] || fail "not installed: $f"
done
[ -f "$c/windows/velmor.ini" ] || fail "no velmor.ini in the Windows directory"
grep -q 'Velmor=C:\\Program Files\\Velmor Variables' "$c/windows/velmor.ini" || fail "velmor.ini does not name the installation"
[ -d "$vars" ] || fail "no variables folder"
find "$c" -iname 'Velmor Variables.lnk' | grep -q . || fail "no Start-menu entry"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor Variables' >/dev/null 2>&1 ||
    fail "no uninstaller in the system's program list"
[ "$(system_path)" = "$path_before;C:\Program Files\Velmor Variables" ] ||
    fail "the system Path is not the old one with the installation folder appended: $(system_path)"
[ "$(path_type)" = REG_EXPAND_SZ ] || fail "the system Path is $(path_type), not REG_EXPAND_SZ"

echo "-- installing again over it /S"
"$wine" "$installer" /S
"$wineserver" -w
[ "$(path_entries)" = 1 ] || fail "after a reinstall the installation folder is $(path_entries) times on the Path"
echo "-- velmor-vars from a fresh console, found through the Path"
"$wine" cmd /c 'velmor-vars.exe --help' >/dev/null 2>&1 || fail "cmd does not find velmor-vars.exe through the Path"

echo "-- the installed programs"
installed_programs "$dir" "$vars" installed

echo "-- uninstalling"
"$wine" "$dir/Uninstall.exe" /S
"$wineserver" -w
sleep 2
"$wineserver" -w
left=$(find "$dir" 2>/dev/null || true)
echo "What stayed behind:"
[ -f "$c/windows/velmor.ini" ] && echo "  C:\\windows\\velmor.ini (kept on purpose)" || fail "velmor.ini was removed"
[ -d "$vars" ] && echo "  the variables folder with $(ls "$vars" | wc -l) files (kept on purpose)" || fail "the users' settings were removed"
[ -n "$left" ] && { printf '  %s\n' "$left"; fail "program files left after uninstall"; }
find "$c" -iname 'Velmor Variables.lnk' | grep -q . && fail "the Start-menu entry stayed"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor Variables' >/dev/null 2>&1 &&
    fail "the uninstaller is still listed"
[ "$(system_path)" = "$path_before" ] || fail "uninstall did not give back the old system Path: $(system_path)"

# Installs and uninstalls again from a given system Path: START, the
# installer's switches, the Path expected once installed; uninstalling must
# give START back.
path_round() {
    local start=$1 switches=$2 expected=$3
    echo "-- Path \"$start\": installing /S $switches, then uninstalling"
    "$wine" reg add "$env_key" /v Path /t REG_EXPAND_SZ /d "$start" /f >/dev/null
    "$wine" "$installer" /S $switches
    "$wineserver" -w
    [ -f "$dir/velmor-vars.exe" ] || fail "/S $switches: not installed"
    [ "$(system_path)" = "$expected" ] || fail "/S $switches from \"$start\": Path is \"$(system_path)\""
    "$wine" "$dir/Uninstall.exe" /S
    "$wineserver" -w
    sleep 2
    "$wineserver" -w
    [ "$(system_path)" = "$start" ] || fail "uninstalling from \"$start\" left Path \"$(system_path)\""
}
folder='C:\Program Files\Velmor Variables'
path_round "$path_before" /NOPATH "$path_before"
# A Path ending in a separator keeps it; a folder already on the Path (put
# there by the administrator) is neither doubled nor taken away.
path_round "$path_before;" "" "$path_before;$folder;"
path_round "$path_before;$folder" "" "$path_before;$folder"
[ $failed -eq 0 ] && echo "installer check passed"
exit $failed
