#!/usr/bin/env bash
# The window opens centred with its frame, title bar included, where a window
# manager draws one: the program on its own X server with a window manager,
# the frame measured from outside, the window then closed with its Exit button.
#   FramedCentring.sh PROGRAM
set -uo pipefail
program=$1

. "$(dirname "$0")/Display.sh"

start_display

# The window manager is ready once it answers for itself: the root window names
# its check window, and that window names itself.
wm_ready() {
    local check own
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] || return 1
    own=$(xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ "$own" = "$check" ]
}
# On a loaded machine the manager has been seen to give up at once on a display
# that had just come up; it is started again then, a few times at most.
wm_starts=0
start_wm() {
    wm_starts=$((wm_starts + 1))
    openbox --config-file /dev/null >>"$scratch/wm.log" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
}
wm_up() {
    wm_ready && return 0
    if ! kill -0 "$wm_pid" 2>/dev/null && [ "$wm_starts" -lt 5 ]; then
        start_wm
    fi
    return 1
}
start_wm
wait_for wm_up || fail "the window manager did not start: $(cat "$scratch/wm.log")"

start_program "$program"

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
still() {
    local now
    now=$(frame) || now=""
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
        same=$((same + 1))
    else
        same=0
    fi
    last=$now
    [ "$same" -ge 5 ]
}
wait_for still || fail "the window manager drew no frame, or it never stood still: ${last:-none}"
read -r fx fy fw fh title <<<"$last"
[ "$title" -gt 0 ] || fail "the frame has no title bar"

left=$fx
right=$((1280 - fx - fw))
above=$fy
below=$((1024 - fy - fh))
echo "frame at $fx,$fy, ${fw}x${fh}: $left left, $right right, $above above, $below below"
[ $((left - right)) -le 1 ] && [ $((right - left)) -le 1 ] || fail "not centred across"
[ $((above - below)) -le 1 ] && [ $((below - above)) -le 1 ] || fail "not centred from top to bottom"

click_exit
expect_ended_with_0 "Exit"
echo "centred with its frame; Exit ended the program"
