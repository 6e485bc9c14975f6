#!/usr/bin/env bash
# The MSI round trip under Wine, in a prefix of its own: an older package
# installs silently with an administrator's properties, the programs work,
# the current package upgrades it in place keeping the settings, the older
# one then refuses to downgrade, uninstalling removes the programs and the
# PATH entry and nothing else, and a later install leaves the existing
# velmor.ini alone.
#   msi_check.sh BUILD_DIR SOURCE_DIR
# BUILD_DIR holds velmor-variables-VERSION-win64.msi and its install tree
# msi-stage (the msi target); the older package is built from that tree.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$source"
fi

msi=$(ls "$build"/velmor-variables-*-win64.msi | head -n 1)
old="$build/msi-check-older.msi"
"$source/packaging/windows/build-msi.sh" "$build/msi-stage" 0.9.0 "$old" 2>/dev/null
source "$source/tests/windows/installed.sh"
installed_prefix "$build/wineprefix-msi"

c="$WINEPREFIX/drive_c"
dir="$c/Program Files/Velmor Variables"
# The settings of the user CURRENTUSER names.
vars="$c/Velmor Vars/Bureau"
ini="$c/windows/velmor.ini"
failed=0
fail() { echo "FAIL $*"; failed=1; }
ok() { echo "ok   $*"; }
msiexec() { # ARGS...: runs msiexec and waits for the installer service
    local rc=0
    "$wine" msiexec "$@" || rc=$?
    "$wineserver" -w
    return $rc
}
# The entries of the system's program list for this product.
entries() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -c 'DisplayName.*Velmor Variables' || true
}
version() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -A12 'DisplayName.*Velmor Variables' | sed -n 's/.*DisplayVersion.*REG_SZ *//p' | head -n 1
}
on_path() {
    "$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH 2>/dev/null |
        tr -d '\r' | grep -qi 'C:\\Program Files\\Velmor Variables'
}
# Both installed programs: every domain from the command line, and the
# Steel dialog's OK, byte for byte as on Linux.
programs() { # WHEN
    # Written afresh, as the fixtures are: rewriting keeps what var.ini
    # stored, which differs from the defaults (a legacy mesh type is dropped).
    mkdir -p "$vars"
    (cd "$vars" && rm -f var.ini VAR_GENE.LSP VAR_ARM.LSP Var_prefa.lsp VAR_RIPA.LSP VAR_TREI.LSP VAR_MET.LSP \
                         VAR_MAPS.LSP)
    installed_programs "$dir" "$vars" "$1"
}

echo "-- installing $(basename "$old") /qn with VARIABLESDIR and CURRENTUSER"
msiexec /i "$old" /qn 'VARIABLESDIR=C:\Velmor Vars' CURRENTUSER=Bureau || fail "the install failed"
for f in velmor-variables.exe velmor-vars.exe Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll \
         platforms/qwindows.dll styles/qwindowsvistastyle.dll Lang/VelmorMsg_FRA.txt; do
    [ -f "$dir/$f" ] || fail "not installed: $f"
done
tr -d '\r' <"$ini" >"$build/msi-check-velmor.ini" 2>/dev/null || fail "no velmor.ini in the Windows directory"
grep -qx 'Velmor=C:\\Program Files\\Velmor Variables\\\?' "$build/msi-check-velmor.ini" ||
    fail "velmor.ini does not name the installation"
grep -qx 'Variables=C:\\Velmor Vars\\\?' "$build/msi-check-velmor.ini" || fail "velmor.ini does not name VARIABLESDIR"
grep -qx 'actuel=Bureau' "$build/msi-check-velmor.ini" || fail "velmor.ini does not name CURRENTUSER"
[ -d "$c/Velmor Vars" ] || fail "no variables folder"
find "$c" -iname 'Velmor Variables.lnk' | grep -q . || fail "no Start-menu entry"
on_path || fail "the installation folder is not on the system PATH"
[ "$(entries)" = 1 ] || fail "$(entries) entries in the program list after install"
programs "installed"
cp "$ini" "$build/msi-check-velmor.ini"
cp -r "$vars" "$build/msi-check-vars"

echo "-- upgrading to $(basename "$msi") /qn"
msiexec /i "$msi" /qn || fail "the upgrade failed"
[ "$(entries)" = 1 ] && ok "one entry in the program list after the upgrade" ||
    fail "$(entries) entries in the program list after the upgrade"
[ "$(version)" != 0.9.0 ] && [ -n "$(version)" ] && ok "the program list shows version $(version)" ||
    fail "the program list shows version '$(version)'"
cmp -s "$ini" "$build/msi-check-velmor.ini" && diff -r "$vars" "$build/msi-check-vars" >/dev/null &&
    ok "the upgrade kept velmor.ini and the settings" || fail "the upgrade changed velmor.ini or the settings"
on_path || fail "the installation folder left the PATH on upgrade"
programs "upgraded"

echo "-- downgrading to $(basename "$old") /qn"
msiexec /i "$old" /qn && fail "the older package installed over the newer one" || ok "the downgrade was refused"
[ "$(entries)" = 1 ] && [ "$(version)" != 0.9.0 ] || fail "the refused downgrade changed the program list"

echo "-- uninstalling /x /qn"
rm -rf "$build/msi-check-vars" && cp -r "$vars" "$build/msi-check-vars"
msiexec /x "$msi" /qn || fail "the uninstall failed"
left=$(find "$dir" 2>/dev/null || true)
[ -n "$left" ] && { printf '  %s\n' "$left"; fail "program files left after uninstall"; }
find "$c" -iname 'Velmor Variables.lnk' | grep -q . && fail "the Start-menu entry stayed"
on_path && fail "the installation folder is still on the PATH"
[ "$(entries)" = 0 ] || fail "the program list still names the product"
"$wine" reg query 'HKLM\Software\Velmor\Variables' >/dev/null 2>&1 && fail "the package's registry values stayed"
cmp -s "$ini" "$build/msi-check-velmor.ini" && ok "velmor.ini kept as it was" || fail "velmor.ini was changed or removed"
diff -r "$vars" "$build/msi-check-vars" >/dev/null && ok "the users' settings kept" || fail "the users' settings were changed"

echo "-- installing again elsewhere over the kept velmor.ini, ADDTOPATH=0"
msiexec /i "$msi" /qn 'INSTALLDIR=C:\Velmor' 'VARIABLESDIR=C:\Elsewhere' ADDTOPATH=0 || fail "the second install failed"
[ -f "$c/Velmor/velmor-vars.exe" ] && ok "INSTALLDIR chose the installation folder" ||
    fail "not installed into INSTALLDIR"
cmp -s "$ini" "$build/msi-check-velmor.ini" && ok "an existing velmor.ini is left untouched" ||
    fail "the install changed an existing velmor.ini"
[ -e "$c/Elsewhere" ] && fail "a variables folder was made though velmor.ini existed"
"$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH 2>/dev/null |
    grep -qi 'C:\\Velmor' && fail "ADDTOPATH=0 put the installation folder on the PATH"
msiexec /x "$msi" /qn || fail "the second uninstall failed"
[ -e "$c/Velmor" ] && fail "program files left after the second uninstall"

rm -rf "$old" "$build/msi-check-velmor.ini" "$build/msi-check-vars"
"$wineserver" -k 2>/dev/null || true
if [ $failed -eq 0 ]; then echo "MSI check passed"; else echo "MSI check FAILED"; fi
exit $failed
