#!/usr/bin/env bash
# The window opens centred with its frame, title bar included, where a window
# manager draws one: the program on its own X server with a window manager,
# the frame measured from outside, the window then closed with its Exit button.
#   FramedCentring.sh PROGRAM
set -uo pipefail
program=$1

scratch=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display of its own, whichever number is free.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=:$(cat "$scratch/display")
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox --config-file /dev/null >"$scratch/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "the window manager did not start"

"$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 20 xdotool search --sync --name '^Lateral Specifications$' | head -n 1)
[ -n "$window" ] || fail "no window appeared: $(cat "$scratch/program.log")"

# The frame of the window: its inner area less the extents the manager drew.
frame() {
    local x y w h extents l r t b
    x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
    h=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b)) $t"
}
# Wait until it stands still: it is centred again once it has been framed.
last="" same=0
for _ in $(seq 100); do
    now=$(frame) || now=""
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
        same=$((same + 1))
        [ "$same" -ge 5 ] && break
    else
        same=0
    fi
    last=$now
    sleep 0.1
done
[ -n "$last" ] || fail "the window manager drew no frame"
read -r fx fy fw fh title <<<"$last"
[ "$title" -gt 0 ] || fail "the frame has no title bar"

left=$fx
right=$((1280 - fx - fw))
above=$fy
below=$((1024 - fy - fh))
echo "frame at $fx,$fy, ${fw}x${fh}: $left left, $right right, $above above, $below below"
[ $((left - right)) -le 1 ] && [ $((right - left)) -le 1 ] || fail "not centred across"
[ $((above - below)) -le 1 ] && [ $((below - above)) -le 1 ] || fail "not centred from top to bottom"

# Exit, as a user clicks it: 3630, 6330 twips from the inner area's corner,
# 975 x 645 twips, 15 twips to a pixel.
x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
xdotool mousemove $((x + 242 + 32)) $((y + 422 + 21)) click 1
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Exit did not end the program"
wait "$program_pid"
rc=$?
[ "$rc" = 0 ] || fail "the program ended with status $rc: $(cat "$scratch/program.log")"
echo "centred with its frame; Exit ended the program"
