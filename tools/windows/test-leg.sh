#!/usr/bin/env bash
# The Windows leg of ./test: builds the reduced Qt for Windows once (cached),
# cross-builds both programs and the tests with warnings as errors, runs the
# tests under Wine, builds the installer and the portable zip, and installs,
# starts and uninstalls the installer under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/deps.sh
velmor_install_deps "${VELMOR_WINDOWS_PACKAGES[@]}"
source tools/windows/qt.sh
VELMOR_WINDOWS_QT=$(velmor_windows_qt)
export VELMOR_WINDOWS_QT
jobs=$(nproc 2>/dev/null || echo 2)

echo "== windows: configure and build (MinGW-w64, Qt in $VELMOR_WINDOWS_QT)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
echo "== windows: tests under Wine"
# A test that times out under Wine gets two more runs: a safety net for
# Wine itself (wine-run.sh keeps the session's services from holding a
# test's output open, which once made a test that had ended time out).
ctest --preset windows -j "$jobs" --repeat after-timeout:3
echo "== windows: start to first paint under Wine, each dialog against a bare Qt dialog"
# The ratios only, from a few runs: ./bench gives them beside the Linux ones.
./bench --windows 3
echo "== windows: installer and portable zip"
# cpack signs the programs it packs where VELMOR_SIGN_PKCS12 names a
# certificate (tools/windows/sign-staged.cmake).
(cd build/windows && cpack -G NSIS >/dev/null && cpack -G ZIP >/dev/null)
ls build/windows/velmor-variables-*-win64.exe build/windows/velmor-variables-*-win64.zip
# The MSI package for deployment tools, from the same install tree: checked
# under Wine below (installed, upgraded from an older version, refused a
# downgrade, uninstalled, both programs checked after install and upgrade).
cmake --build --preset windows --target msi >/dev/null
ls build/windows/velmor-variables-*-win64.msi
echo "== windows: signing the installers (after every installer is made, the MSI too)"
tools/windows/sign.sh --installers build/windows
echo "== windows: install, start and uninstall under Wine"
tests/windows/installer_check.sh build/windows "$PWD"
echo "== windows: MSI package under Wine"
tests/windows/msi_check.sh build/windows "$PWD"
echo "== windows: signing checked with a throw-away certificate"
tests/windows/sign_check.sh build/windows "$PWD"
# No Wine session of the tests is left behind.
WINEPREFIX="$PWD/build/windows/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
