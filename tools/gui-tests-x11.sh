#!/usr/bin/env bash
# Runs the dialog tests (the ctest label "gui") of a built preset once more on
# a real X server: Xvfb with a window manager, Qt's xcb platform. Focus,
# activation and modal windows then behave as on a desktop, which the
# offscreen platform does not show.
#   tools/gui-tests-x11.sh [build directory]     (default: build/default)
# Non-zero exit when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

if [ -z "${VELMOR_X11_INNER:-}" ]; then
    export VELMOR_X11_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

# The window manager gives activation and focus as a desktop does; wait
# until it has taken over the screen.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
python3 - <<'EOF'
import subprocess, time
for _ in range(100):
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout
    if "window id" in out:
        break
    time.sleep(0.05)
EOF

# The GUI test executables, as ctest lists them: new ones are picked up
# without this script knowing their names.
mapfile -t tests < <(ctest --test-dir "$build" -L '^gui$' --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    print(test["command"][0])
')
if [ "${#tests[@]}" -eq 0 ]; then
    echo "No GUI tests found in $build: build it first." >&2
    exit 1
fi

failed=()
for test in "${tests[@]}"; do
    echo "-- $(basename "$test") (xcb)"
    if ! QT_QPA_PLATFORM=xcb timeout 300 "$test" -silent; then
        failed+=("$(basename "$test")")
    fi
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "Failed under X11: ${failed[*]}" >&2
    exit 1
fi
echo "All ${#tests[@]} GUI test programs passed under X11."
