#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks the layout and starts what
# was installed on a demo installation made from the example velmor.ini, so a
# broken install step fails the tests. Builds the .deb too when dpkg-deb is
# there; run as root on a system without Velmor of its own, it also installs,
# upgrades, removes and purges the package and finds nothing of it left.
#   tests/install/check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
fail() {
    echo "install check: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/velmor-variables bin/velmor-vars share/applications/velmor-variables.desktop \
    share/velmor/velmor.ini.example share/doc/velmor-variables/copyright \
    share/doc/velmor-variables/changelog.Debian.gz share/man/man1/velmor-variables.1.gz \
    share/man/man1/velmor-vars.1.gz; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ ! -e "$prefix/share/lintian" ] || fail "a plain install wrote the package's lintian overrides"
# The manual pages are made from the programs' own --help: each names its
# program and what its help says.
man1=$prefix/share/man/man1
zcat "$man1/velmor-variables.1.gz" >"$work/variables.1" || fail "velmor-variables.1.gz is no gzip file"
zcat "$man1/velmor-vars.1.gz" >"$work/vars.1" || fail "velmor-vars.1.gz is no gzip file"
grep -q '^\.TH VELMOR-VARIABLES "1"' "$work/variables.1" || fail "velmor-variables.1 is not the manual page of velmor-variables"
grep -q '^\.TH VELMOR-VARS "1"' "$work/vars.1" || fail "velmor-vars.1 is not the manual page of velmor-vars"
for word in VMetal VELMOR_WINDIR /etc/velmor; do
    grep -q -- "$word" "$work/variables.1" || fail "velmor-variables.1 does not say $word"
done
[ "$(grep -c '^\.SH' "$work/vars.1")" -ge 3 ] || fail "velmor-vars.1 holds no more than a title"
! grep -q "$build" "$work/variables.1" "$work/vars.1" || fail "a manual page names the build folder"
[ ! -e "$work/etc" ] && [ ! -e "$prefix/etc" ] || fail "a plain install wrote installation settings of its own"
for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/velmor-variables.png" ] || fail "no ${size}px icon"
done
for code in FRA ENG DEU ITA; do
    for name in "VelmorMsg_$code.txt" "VelmorMsg2_$code.txt"; do
        [ -s "$prefix/share/velmor/Lang/$name" ] || fail "Lang/$name is not installed"
    done
done
desktop=$prefix/share/applications/velmor-variables.desktop
grep -qx 'Exec=velmor-variables' "$desktop" || fail "the desktop entry does not start velmor-variables"
grep -qx 'Icon=velmor-variables' "$desktop" || fail "the desktop entry names another icon"
example=$prefix/share/velmor/velmor.ini.example
grep -q "^Velmor=$prefix/share/velmor"$'\r'"\$" "$example" || fail "the example velmor.ini does not name the installed data folder"

# Installs the package, upgrades it over an edited velmor.ini, removes and
# purges it: the edit survives the upgrade, velmor.ini the removal, and after
# the purge nothing of the package is left. Needs root and a system that has
# the package's dependencies and neither the package nor /etc/velmor already.
check_package_round_trip() {
    local deb=$1 name=velmor-variables conf=/etc/velmor/velmor.ini dep
    if [ "$(id -u)" != 0 ] || ! command -v dpkg >/dev/null 2>&1; then
        echo "install check: package round trip skipped (needs root and dpkg)"
        return
    fi
    # One round trip at a time on this system, whichever build runs it.
    exec 9>/tmp/velmor-package-check.lock
    flock -w 600 9 || fail "another package check kept the system for ten minutes"
    if dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qv '^not-installed$' || [ -e /etc/velmor ]; then
        echo "install check: package round trip skipped ($name or /etc/velmor is already on this system)"
        return
    fi
    for dep in $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g'); do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$dep" 2>/dev/null)" != installed ]; then
            echo "install check: package round trip skipped (the dependency $dep is not installed)"
            return
        fi
    done
    trap 'dpkg --purge velmor-variables >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

    dpkg -i "$deb" </dev/null >"$work/dpkg.txt" 2>&1 || fail "dpkg -i failed: $(cat "$work/dpkg.txt")"
    [ -f "$conf" ] || fail "the package did not install $conf"
    dpkg-query -W -f='${Conffiles}\n' "$name" | grep -q " $conf " || fail "$conf is not a configuration file of the package"
    [ -f /usr/share/doc/$name/copyright ] || fail "the package installed no copyright file"
    /usr/bin/velmor-vars --version >/dev/null || fail "the packaged velmor-vars does not run"

    printf '; edited by the administrator\r\n' >>"$conf"
    dpkg -i "$deb" </dev/null >"$work/dpkg.txt" 2>&1 || fail "upgrading the package failed: $(cat "$work/dpkg.txt")"
    grep -q 'edited by the administrator' "$conf" || fail "an upgrade replaced the administrator's $conf"

    dpkg -r "$name" </dev/null >"$work/dpkg.txt" 2>&1 || fail "dpkg -r failed: $(cat "$work/dpkg.txt")"
    [ ! -e /usr/bin/velmor-vars ] || fail "dpkg -r left /usr/bin/velmor-vars"
    grep -q 'edited by the administrator' "$conf" || fail "dpkg -r did not keep $conf"

    dpkg -P "$name" </dev/null >"$work/dpkg.txt" 2>&1 || fail "dpkg -P failed: $(cat "$work/dpkg.txt")"
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || echo not-installed)" = not-installed ] ||
        fail "dpkg still knows $name after the purge"
    local left
    left=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\.||; s|/$||' |
        while read -r path; do
            case $path in
            /etc/velmor* | /usr/share/velmor* | /usr/share/doc/$name* | */velmor*)
                if [ -e "$path" ]; then echo "$path"; fi ;;
            esac
        done)
    [ -z "$left" ] || fail "the purge left: $left"
    trap 'rm -rf "$work"' EXIT
    echo "install check: package installed, upgraded over an edit, removed and purged"
}

# A demo installation: the example settings with their variables folder here.
mkdir -p "$work/windows" "$work/variables"
sed "s|^Variables=.*|Variables=$work/variables\\r|" "$example" >"$work/windows/velmor.ini"
export VELMOR_WINDIR=$work/windows
vars=$prefix/bin/velmor-vars

"$vars" show steel >"$work/show.txt" || fail "velmor-vars show steel failed"
grep -q '^xm_co_metal  *6 ' "$work/show.txt" || fail "velmor-vars show steel does not show xm_co_metal"
# The installed labels are found through the example's installation folder.
if "$vars" set steel xm_co_metal=abc 2>"$work/refused.txt"; then
    fail "velmor-vars set accepted a colour that is no number"
fi
grep -q "La valeur saisie n'est pas un nombre" "$work/refused.txt" || fail "velmor-vars does not read the installed labels"
"$vars" write all >/dev/null || fail "velmor-vars write all failed"
[ "$(find "$work/variables" -iname '*.lsp' | wc -l)" -eq 7 ] || fail "velmor-vars write all did not write seven LISP files"

# --version needs no display; the program itself opens its dialog offscreen.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/velmor-variables" --version >"$work/version.txt" ||
    fail "velmor-variables --version needed a display"
grep -q '^velmor-variables ' "$work/version.txt" || fail "velmor-variables --version did not print its version"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/velmor-variables" -h >"$work/help.txt" ||
    fail "velmor-variables -h needed a display"
grep -q '^Usage: velmor-variables ' "$work/help.txt" || fail "velmor-variables -h did not print the usage"
# An unknown option is told on stderr, in the installation's language, and
# ends with status 2; no window is opened for it.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/velmor-variables" --bogus >"$work/out.txt" 2>"$work/err.txt" ||
    status=$?
[ "$status" = 2 ] || fail "velmor-variables --bogus ended with status $status, not 2"
[ ! -s "$work/out.txt" ] || fail "velmor-variables --bogus wrote to stdout"
grep -q "^--bogus n'est pas une option de velmor-variables" "$work/err.txt" ||
    fail "velmor-variables --bogus did not say so in French: $(cat "$work/err.txt")"
QT_QPA_PLATFORM=offscreen VELMOR_SCREENSHOT=$work/steel.png timeout 120 "$prefix/bin/velmor-variables" VMetal ||
    fail "the installed velmor-variables did not run"
[ -s "$work/steel.png" ] || fail "the installed velmor-variables showed no dialog"

if command -v dpkg-deb >/dev/null 2>&1; then
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null || fail "cpack -G DEB failed"
    deb=$(find "$work/deb" -maxdepth 1 -name '*.deb' | head -n 1)
    [ -n "$deb" ] || fail "cpack wrote no .deb"
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the .deb does not depend on the Qt runtime"
    dpkg-deb -c "$deb" >"$work/deb.txt"
    grep -q '\./usr/bin/velmor-vars$' "$work/deb.txt" || fail "the .deb lacks velmor-vars"
    grep -q '\./usr/share/velmor/Lang/VelmorMsg_FRA.txt$' "$work/deb.txt" || fail "the .deb lacks the labels"
    grep -q '\./usr/share/doc/velmor-variables/copyright$' "$work/deb.txt" || fail "the .deb lacks its copyright file"
    for page in velmor-variables velmor-vars; do
        grep -q "\./usr/share/man/man1/$page\.1\.gz\$" "$work/deb.txt" || fail "the .deb lacks the manual page of $page"
    done
    grep -q '\./usr/share/doc/velmor-variables/changelog\.Debian\.gz$' "$work/deb.txt" || fail "the .deb lacks its changelog"
    dpkg-deb -e "$deb" "$work/control"
    [ ! -e "$work/control/postinst" ] || fail "the .deb runs a maintainer script"
    grep -qx '/etc/velmor/velmor.ini' "$work/control/conffiles" || fail "velmor.ini is no configuration file of the .deb"
    # The installed file's comment says where it lies and what to make, not
    # to copy it there.
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./etc/velmor/velmor.ini >"$work/etc-velmor.ini"
    ! grep -q '^; Copy to' "$work/etc-velmor.ini" || fail "/etc/velmor/velmor.ini tells to copy it to where it is"
    variables=$(sed -n 's/^Variables=\(.*\)\r$/\1/p' "$work/etc-velmor.ini")
    grep -q "^;.*install -d .*$variables"$'\r'"\$" "$work/etc-velmor.ini" ||
        fail "/etc/velmor/velmor.ini does not say how to make its folder $variables"
    # Debian's own judge of a package: no error and no warning (the few
    # overrides are in packaging/lintian-overrides, each with its reason).
    command -v lintian >/dev/null 2>&1 || fail "lintian is not installed (tools/deps.sh lists it)"
    lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
        fail "lintian found errors or warnings in the .deb:
$(grep -v 'running with root privileges' "$work/lintian.txt")"
    check_package_round_trip "$deb"
fi
echo "install check: passed"
