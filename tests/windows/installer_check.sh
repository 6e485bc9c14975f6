#!/usr/bin/env bash
# Installs the Windows installer silently into a Wine prefix of its own,
# checks what it laid out, starts the installed programs (the command-line
# tool writes every domain, the dialog saves with OK) and compares the bytes
# with the Linux fixtures, uninstalls, and lists what stayed behind.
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
[ $failed -eq 0 ] && echo "installer check passed"
exit $failed
