#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks the layout and starts what
# was installed on a demo installation made from the example velmor.ini, so a
# broken install step fails the tests. Builds the .deb too when dpkg-deb is
# there.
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
    share/velmor/velmor.ini.example; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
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
fi
echo "install check: passed"
