# Sourced inside xvfb-run: starts a window manager, which gives activation
# and focus as a desktop does, and waits until it has taken over the screen.
# The caller's EXIT trap ends it and removes its runtime directory.
velmor_start_window_manager()
{
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    openbox --sm-disable >/dev/null 2>&1 &
    velmor_wm=$!
    trap 'kill "$velmor_wm" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
    python3 - <<'PY'
import subprocess, time
for _ in range(100):
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout
    if "window id" in out:
        break
    time.sleep(0.05)
PY
}
