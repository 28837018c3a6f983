#!/usr/bin/env bash
# Text selected in a box ends with the program: Exit hands no selection to the
# desktop's clipboard manager (which the toolkit would wait for), so the
# program ends with its window. The program on its own X server, beside a
# stand-in clipboard manager that says when it is asked to take over.
#   ExitSelection.sh PROGRAM CLIPBOARD_MANAGER
set -uo pipefail
program=$1
manager=$2
. "$(dirname "$0")/Display.sh"

start_display
"$manager" serve >"$scratch/manager.log" 2>&1 &
pids+=($!)
wait_for grep -qx ready "$scratch/manager.log" || fail "the clipboard manager did not start"

start_program "$program"
# A double-click on the drainage coefficient's text selects it: 2760, 360 twips
# into the input frame at 120, 1200, the box 1455 x 285 twips.
read -r x y <<<"$(inner_corner)"
xdotool mousemove $((x + 8 + 184 + 48)) $((y + 80 + 24 + 9)) click --repeat 2 1
owned() { [ "$("$manager" primary)" != 0 ]; }
wait_for owned || fail "the double-click selected nothing"

click_exit
expect_ended_with_0 "Exit"
! grep -qx asked "$scratch/manager.log" || fail "Exit handed the selection to the clipboard manager"
echo "Exit with text selected ended the program, handing nothing on"
