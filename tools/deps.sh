#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run the program.
# Sourced by ./test and ./run.
VELMOR_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev xvfb xauth openbox x11-utils fonts-dejavu-core)

velmor_missing_packages() {
    local missing=() p
    for p in "${VELMOR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

velmor_install_deps() {
    local missing
    missing=$(velmor_missing_packages)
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
