#!/usr/bin/env bash
# A click on Exit ends the real program at once with status 0: the program on
# its own X server, clicked from outside as a user clicks it.
#   ExitStatus.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/Display.sh"

start_display

start_program "$program"
click_exit
expect_ended_with_0 "a click on Exit"
echo "a click on Exit ended the program with 0"

