#!/usr/bin/env bash
# Runs the dialog tests (the ctest label "gui") of a built preset once more on
# a real X server: Xvfb with a window manager, Qt's xcb platform. Focus,
# activation and modal windows then behave as on a desktop, which the
# offscreen platform does not show.
#   tools/gui-tests-x11.sh [build directory]     (default: build/default)
# ./test runs it on the default build; the asan build runs them offscreen.
# Non-zero exit when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

if [ -z "${VELMOR_X11_INNER:-}" ]; then
    export VELMOR_X11_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

source tools/x11-session.sh
velmor_start_window_manager

# The GUI tests as ctest lists them (runner and test class): new ones are
# picked up without this script knowing their names.
mapfile -t tests < <(ctest --test-dir "$build" -L '^gui$' --show-only=json-v1 | python3 -c '
import json, shlex, sys
for test in json.load(sys.stdin)["tests"]:
    print(test["name"] + "\t" + shlex.join(test["command"]))
')
if [ "${#tests[@]}" -eq 0 ]; then
    echo "No GUI tests found in $build: build it first." >&2
    exit 1
fi

# As the asan test preset sets them; other builds ignore them.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for test in "${tests[@]}"; do
    name=${test%%$'\t'*}
    eval "command=(${test#*$'\t'})"
    echo "-- $name (xcb)"
    if ! QT_QPA_PLATFORM=xcb timeout 300 "${command[@]}" -silent; then
        failed+=("$name")
    fi
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "Failed under X11: ${failed[*]}" >&2
    exit 1
fi
echo "All ${#tests[@]} GUI tests passed under X11."
