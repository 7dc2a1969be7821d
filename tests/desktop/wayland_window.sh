#!/usr/bin/env bash
# The window on a Wayland compositor (weston, headless): it opens there both when asked for
# with QT_QPA_PLATFORM=wayland and when a Wayland session leaves the choice to Qt, it carries the
# application id (the desktop entry's name, from which the compositor takes the icon), and it is
# exposed and drawn. Without Wayland, it opens on the X display with its icon.
#   wayland_window.sh ZINDLE APP_ID
set -euo pipefail
zindle="$1" app_id="$2"

work="$(mktemp -d)"
weston_pid=""
zindle_pid=""
finish() {
    for pid in $zindle_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

# A private home, runtime folder and hosts that refuse at once: nothing of the real user's, no
# real host.
mkdir -m 700 "$work/run"
mkdir -p "$work/home"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/data"
export XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" TMPDIR="$work"
export ZINDLE_GAME_BASE_URL=http://127.0.0.1:1 ZINDLE_ENGINE_BASE_URL=http://127.0.0.1:1

weston --backend=headless-backend.so --socket=zindle-test --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
    [ -S "$work/run/zindle-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start"
    sleep 0.1
done
[ -S "$work/run/zindle-test" ] || fail "weston made no socket"

# waits_for LOG PATTERN: until a line of LOG matches, for at most 30 s.
waits_for() {
    local i
    for i in $(seq 1 300); do
        grep -qE "$2" "$1" && return 0
        kill -0 "$zindle_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

stop_zindle() {
    kill "$zindle_pid" 2>/dev/null || true
    wait "$zindle_pid" 2>/dev/null || true
    zindle_pid=""
}

# The client's own protocol log (WAYLAND_DEBUG) shows the requests it sends: the toplevel's
# app id, the configure it acknowledges, and a buffer attached and committed after it. Objects
# are written interface@id by older libwayland (Debian 12), interface#id by newer (Debian 13).
on_wayland() {
    local name="$1"
    shift
    local log="$work/$name.log"
    env "$@" WAYLAND_DISPLAY=zindle-test WAYLAND_DEBUG=client "$zindle" 2>"$log" &
    zindle_pid=$!
    waits_for "$log" "xdg_toplevel[@#][0-9]+\.set_app_id\(\"$app_id\"\)" ||
        fail "$name: no app id $app_id on the toplevel"
    waits_for "$log" 'xdg_surface[@#][0-9]+\.ack_configure' || fail "$name: the window was never configured"
    # The attach after the acknowledged configure is the first frame on screen.
    local i drawn=""
    for i in $(seq 1 300); do
        if sed -n '/xdg_surface[@#][0-9]*\.ack_configure/,$p' "$log" | grep -qE 'wl_surface[@#][0-9]+\.attach\(wl_buffer[@#][0-9]+' &&
            sed -n '/xdg_surface[@#][0-9]*\.ack_configure/,$p' "$log" | grep -qE 'wl_surface[@#][0-9]+\.commit\(\)'; then
            drawn=yes
            break
        fi
        kill -0 "$zindle_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$drawn" ] || fail "$name: the window was not drawn"
    grep -q 'xcb' "$log" && fail "$name: Qt also spoke to an X server"
    stop_zindle
    echo "ok: $name"
}

on_wayland "asked-for-wayland" -u DISPLAY QT_QPA_PLATFORM=wayland
# A Wayland session that also offers XWayland (DISPLAY set): Qt picks Wayland by itself.
on_wayland "wayland-session" -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland DISPLAY=:2147483

# The fallback: no Wayland compositor, an X display (./dev test starts Xvfb).
if [ -n "${DISPLAY:-}" ] && command -v xwininfo >/dev/null && command -v xprop >/dev/null; then
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_SESSION_TYPE=x11 "$zindle" >"$work/x11.log" 2>&1 &
    zindle_pid=$!
    # Qt's client leader is also named "3D Zindle"; the window is the one with the class.
    icon=""
    for _ in $(seq 1 300); do
        for window in $(xwininfo -root -tree 2>/dev/null | awk '/"3D Zindle": \("zindle"/ {print $1}'); do
            # Until the icon is set, xprop has no image to show and grep fails.
            icon="$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')" || icon=""
        done
        [ -n "$icon" ] && break
        kill -0 "$zindle_pid" 2>/dev/null || fail "x11: zindle ended"
        sleep 0.1
    done
    [[ "$icon" == *"Icon (16 x 16)"*"Icon (128 x 128)"* ]] ||
        fail "x11: the window of class zindle has no icon of 16 and 128 px ($icon)"
    stop_zindle
    echo "ok: x11 fallback"
fi
