#!/usr/bin/env bash
# Builds the reduced Qt the Windows programs need (Core, Gui, Widgets, Test,
# shared) for MinGW-w64 from Debian's own qt6-base source package, into a
# cache outside the work tree. Reused when present, rebuilt when missing.
# Sourced: velmor_windows_qt prints the Qt prefix (building it first if needed).

VELMOR_QT_VERSION=6.4.2
# Changing a flag changes the cache key, so a stale Qt is never reused.
VELMOR_QT_FLAGS=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
)

velmor_windows_qt_prefix() {
    local key
    key=$(printf '%s\n' "$VELMOR_QT_VERSION" "${VELMOR_QT_FLAGS[@]}" | sha1sum | cut -c1-8)
    echo "${VELMOR_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velmor}/qt-$VELMOR_QT_VERSION-mingw64-$key"
}

# Debian's source packages are reached through a deb-src entry that copies the
# machine's own apt source, so no host is named here.
velmor_enable_deb_src() {
    grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return 0
    grep -qs '^deb-src' /etc/apt/sources.list && return 0
    local src=/etc/apt/sources.list.d/debian.sources
    if [ -f "$src" ]; then
        sed 's/^Types:.*/Types: deb-src/' "$src" > /etc/apt/sources.list.d/velmor-deb-src.sources
    elif [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/velmor-deb-src.list
    else
        echo "No apt source to copy for deb-src" >&2; return 1
    fi
    apt-get update -qq
}

velmor_windows_qt() {
    local prefix
    prefix=$(velmor_windows_qt_prefix)
    if [ -x "$prefix/bin/qt-cmake" ] && [ -f "$prefix/.complete" ]; then
        echo "$prefix"; return 0
    fi
    local here work log
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    work="$prefix.build"
    log="$work.log"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    echo "Building Qt $VELMOR_QT_VERSION for Windows into $prefix (log: $log); this takes about 45 minutes on 2 cores" >&2
    {
        velmor_enable_deb_src || { echo "Qt for Windows: could not add a deb-src entry" >&2; return 1; }
        (cd "$work" && apt-get source -qq qt6-base >"$log" 2>&1) ||
            { echo "Qt for Windows: apt-get source qt6-base failed (see $log)" >&2; return 1; }
        local src
        src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
        [ -n "$src" ] || { echo "Qt for Windows: no qt6-base source unpacked (see $log)" >&2; return 1; }
        cmake -G Ninja -S "$src" -B "$work/build" \
            -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw64.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${VELMOR_QT_FLAGS[@]}" >>"$log" 2>&1 ||
            { echo "Qt for Windows: configure failed (see $log)" >&2; return 1; }
        cmake --build "$work/build" -j "$(nproc)" >>"$log" 2>&1 ||
            { echo "Qt for Windows: build failed (see $log)" >&2; return 1; }
        cmake --install "$work/build" >>"$log" 2>&1 ||
            { echo "Qt for Windows: install failed (see $log)" >&2; return 1; }
    } || return 1
    touch "$prefix/.complete"
    rm -rf "$work"
    echo "$prefix"
}
