#!/usr/bin/env bash
# The program's command line as a user types it. Help and the version need no
# display: they are asked for with none there (and Qt pointed at X11, which
# cannot start without one), so they fail if anything waits on a screen. A
# plain start with no display says so in one line. What the program does not
# know is refused with a reason, before any window could open (which would
# hang until the timeout).
#   CommandLine.sh PROGRAM "NAME VERSION"
set -uo pipefail
program=$1
version_line=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# display: none (no display, X11 asked for) or offscreen.
# stdout and stderr: an extended regular expression that some line must match,
# "=TEXT" for exactly that text, or "" for nothing at all.
check() {
    local what=$1 display=$2 args=$3 want_rc=$4 want_out=$5 want_err=$6
    local -a argv=()
    [ -n "$args" ] && read -r -a argv <<<"$args"
    local -a env_args=(-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
    [ "$display" = offscreen ] && env_args=(-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen)
    env "${env_args[@]}" timeout 20 "$program" "${argv[@]}" \
        >"$scratch/out" 2>"$scratch/err"
    local rc=$?
    local fault=""
    [ "$rc" = "$want_rc" ] || fault="exit status $rc, expected $want_rc"
    for stream in out err; do
        local want
        if [ "$stream" = out ]; then want=$want_out; else want=$want_err; fi
        if [ -z "$want" ]; then
            [ -s "$scratch/$stream" ] && fault="$fault; std$stream not empty"
        elif [ "${want:0:1}" = "=" ]; then
            [ "$(cat "$scratch/$stream")" = "${want:1}" ] \
                || fault="$fault; std$stream is not '${want:1}'"
        else
            grep -Eq -- "$want" "$scratch/$stream" || fault="$fault; no std$stream line matches '$want'"
        fi
    done
    if [ -n "$fault" ]; then
        echo "FAIL $what ($args): ${fault#; }"
        sed 's/^/  stdout: /' "$scratch/out"
        sed 's/^/  stderr: /' "$scratch/err"
        failures=$((failures + 1))
    else
        echo "ok   $what"
    fi
}

usage='^Usage: .*drainage-laterals \[options\] \[JOB\.toml\]$'
#     what                                   display    arguments          rc  stdout                    stderr
check "version, long"                        none       "--version"        0   "=$version_line"          ""
check "version, short"                       none       "-v"               0   "=$version_line"          ""
check "help, long"                           none       "--help"           0   "$usage"                  ""
check "help, short"                          none       "-h"               0   "$usage"                  ""
check "help lists the version option"        none       "--help"           0   '^ +-v, --version +[A-Z]' ""
check "help lists itself"                    none       "-h"               0   '^ +-h, --help +[A-Z]'    ""
check "help names the command line"          none       "--help"           0   '^drainage-laterals-cli ' ""
check "help with Qt's options"               none       "--help-all"       0   "$usage"                  ""
check "version with an unknown option"       none       "--version --frob" 1   ""                        "Unknown option 'frob'"
check "plain start without a display"        none       ""                 1   ""                        "=drainage-laterals: cannot open a window: no usable display (is DISPLAY or WAYLAND_DISPLAY set to a running desktop?)"
check "unknown long option"                  offscreen  "--frob"           1   ""                        "Unknown option 'frob'"
check "unknown option without a display"     none       "--frob"           1   ""                        "^drainage-laterals: Unknown option 'frob'.$"
check "unknown option points to help"        none       "-x"               1   ""                        "^Try 'drainage-laterals --help' for the options.$"
check "a toolkit option is no unknown one"   none       "-style fusion"    1   ""                        "cannot open a window: no usable display"
check "unknown short option"                 offscreen  "-x"               1   ""                        "Unknown option 'x'"
check "a file or other argument"             offscreen  "lateral.txt"      1   ""                        "Unexpected argument 'lateral.txt'"
check "help names the design window"         none       "--help"           0   '^ +--design +[A-Z]'      ""
check "the design window needs a display"    none       "--design job.toml" 1  ""                        "cannot open a window: no usable display"
check "the design window takes one job"      offscreen  "--design a.toml b.toml" 1 ""                    "Unexpected argument 'b.toml'"

[ "$failures" = 0 ]
