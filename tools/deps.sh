#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run the program.
# Sourced by ./test and ./run.
VELMOR_PACKAGES=(cmake ninja-build g++ ccache python3 qt6-base-dev libgl-dev xvfb xauth openbox x11-utils fonts-dejavu-core
                 qt6-translations-l10n help2man)
# The install check's .deb: its dependencies found by dpkg-shlibdeps (which
# CPack runs with file), judged by lintian.
VELMOR_PACKAGE_CHECK_PACKAGES=(dpkg-dev file lintian)
# The tests' sanitizer build and ./fuzz: clang with its sanitizer runtimes.
VELMOR_CLANG_PACKAGES=(clang libclang-rt-14-dev)
# The Windows leg: the MinGW-w64 cross compiler, Debian's Qt source package
# (dpkg-dev unpacks it), Wine to run the tests, NSIS for the installer,
# wixl and msitools for the MSI package, osslsigncode to sign (openssl makes
# the signing check's certificate).
VELMOR_WINDOWS_PACKAGES=(cmake ninja-build qt6-base-dev g++-mingw-w64-x86-64-posix dpkg-dev wine64 nsis
                         xvfb xauth qt6-translations-l10n osslsigncode openssl wixl msitools)

# velmor_missing_packages [PACKAGE...]: of the given packages (default: the
# build's), those not installed.
velmor_missing_packages() {
    local missing=() p wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${VELMOR_PACKAGES[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

velmor_install_deps() {
    local missing
    missing=$(velmor_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Missing packages: $missing (install them with your package manager)" >&2
        return 1
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y $missing" >&2
        return 1
    fi
    echo "Installing: $missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
}
