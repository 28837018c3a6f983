# Sourced by the program tests that need a real X server: an Xvfb of the
# test's own on whichever display number is free, a scratch folder, and the
# clean-up of everything the test started. Waits have a deadline long enough
# for a loaded machine, and end as soon as what they wait for is there.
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

# Runs the command every tenth of a second until it succeeds, for at most
# 60 seconds.
wait_for() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    pids+=($!)
    wait_for test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    export DISPLAY=:$(cat "$scratch/display")
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
}

# Starts the program and waits for its window; sets program_pid and window.
start_program() {
    "$1" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 60 xdotool search --sync --name '^Lateral Specifications$' | head -n 1)
    [ -n "$window" ] || fail "no window appeared: $(cat "$scratch/program.log")"
}

# Where the window's inner area stands on the screen: "X Y".
inner_corner() {
    local info
    info=$(xwininfo -id "$window")
    echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
}

# Clicks Exit as a user does: 3630, 6330 twips from the inner area's corner,
# 975 x 645 twips, 15 twips to a pixel.
click_exit() {
    local x y
    read -r x y <<<"$(inner_corner)"
    xdotool mousemove $((x + 242 + 32)) $((y + 422 + 21)) click 1
}

# Waits for the program to end and fails unless it ended with status 0.
expect_ended_with_0() {
    wait_for eval '! kill -0 "$program_pid" 2>/dev/null' || fail "$1 did not end the program"
    wait "$program_pid"
    local rc=$?
    [ "$rc" = 0 ] || fail "$1 ended the program with status $rc: $(cat "$scratch/program.log")"
}
