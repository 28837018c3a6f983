# Sourced by ./run and ./test: installs what a fresh Debian or Ubuntu machine
# lacks to build and run the program, and nothing when all of it is there.

drainage_packages="cmake g++ make libgtest-dev libbenchmark-dev libcli11-dev help2man qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2"
# The report library's pictures: SVG output, and pdftotext for the tests that
# read back the text of a PDF report.
drainage_packages="$drainage_packages qt6-svg-dev poppler-utils"
# The layout of a field on GDAL; the layout's tests make their fields with
# GDAL's Python bindings and clip them apart with Shapely.
drainage_packages="$drainage_packages libgdal-dev python3-gdal python3-shapely"
# The job file's TOML reader (the package then depends on its shared library).
drainage_packages="$drainage_packages libtomlplusplus-dev"
# The install check: the desktop's validators, and what cpack needs for a .deb.
drainage_packages="$drainage_packages desktop-file-utils appstream dpkg-dev file"
# For the test that the window opens centred with the frame a window manager
# draws: an X server of its own, a small window manager, and the tools that
# measure the frame and click Exit.
drainage_packages="$drainage_packages xvfb openbox x11-utils xdotool"
# For the test that Exit hands no selection on: a stand-in clipboard manager.
drainage_packages="$drainage_packages pkgconf libxcb1-dev"
# For bench/jobs: the pandas script the batch is measured against.
drainage_bench_packages="python3-pandas"
# For .ci/windows: the core and its tests built for Windows and run under wine.
drainage_windows_packages="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64"

drainage_missing_packages() {
    local installed missing="" p
    # One query for every package: each start of ./run pays for it.
    # shellcheck disable=SC2086
    installed=" $(dpkg-query -W -f='${db:Status-Status}:${Package} ' $drainage_packages "$@" 2>/dev/null) "
    for p in $drainage_packages "$@"; do
        case $installed in
        *" installed:$p "*) ;;
        *) missing="$missing $p" ;;
        esac
    done
    printf '%s' "$missing"
}

# Where the set-up keeps apt's and dpkg's full output, for when something fails.
drainage_install_log=$PWD/build/install.log

# Follows apt through the status lines it writes beside its output (APT::Status-Fd)
# and shows one line per phase with how far that phase has come: downloading by
# apt's own figure for it, unpacking by the packages unpacked, setting up by
# what is left of apt's overall figure once it begins; a phase that gives way to
# the next is done, and ends at 100 %. On a terminal the line counts up in place,
# in a log it is written once, when its phase ends. Every other line goes to the
# log. dpkg sets up a package or two of perl's early, so setting up begins only
# once every package is unpacked, and no phase is shown twice.
drainage_apt_progress() {
    local log=$1 fetching=$2 line phase="" next figure="" tty=""
    local count=0 unpacked=0 overall setupStart=0
    [ -t 1 ] && tty=1
    # The status line's figure and message; a package name may hold one colon
    # (libc6:amd64), a message any number.
    local status='^(dl|pm)status:[^:]*(:[^:]*)?:([0-9]+(\.[0-9]+)?):(.*)$'
    local total='^([0-9]+) upgraded, ([0-9]+) newly installed'
    # The phases in their order; the first is named by the caller.
    local -A name=([1]=$fetching [2]="Unpacking" [3]="Setting up")
    show() { [ -n "$tty" ] && printf '\r\033[K  %s... %s' "${name[$phase]}" "$figure"; }
    finish() { if [ -n "$tty" ]; then show; echo; else echo "  ${name[$phase]}... $figure"; fi; }
    while IFS= read -r line; do
        if [[ ! $line =~ $status ]]; then
            printf '%s\n' "$line" >>"$log"
            if [[ $line =~ $total ]]; then
                count=$((BASH_REMATCH[1] + BASH_REMATCH[2]))
                name[1]="$fetching $count package$([ "$count" = 1 ] || echo s)"
            fi
            continue
        fi
        overall=${BASH_REMATCH[3]%.*}
        case ${BASH_REMATCH[1]}:${BASH_REMATCH[5]} in
        dl:*) next=1 ;;
        pm:Unpacking*)
            unpacked=$((unpacked + 1))
            next=2
            ;;
        pm:Configuring* | pm:Installed* | pm:"Running post-installation trigger"*)
            next=3
            [ "$unpacked" -lt "$count" ] && next=2
            ;;
        *) continue ;;
        esac
        if [ -n "$phase" ] && [ "$next" -gt "$phase" ]; then
            figure=100%
            finish
        fi
        if [ -z "$phase" ] || [ "$next" -gt "$phase" ]; then
            phase=$next
            setupStart=$overall
        fi
        case $phase in
        1) figure=$overall ;;
        2) figure=$((count > 0 ? unpacked * 100 / count : overall)) ;;
        3) figure=$((setupStart < 100 ? (overall - setupStart) * 100 / (100 - setupStart) : 100)) ;;
        esac
        figure="$figure%"
        show
    done
    [ -n "$phase" ] && finish
    return 0
}

# Runs one apt-get step, its output to the log, its phases on the screen (the
# first, fetching, under the name given); if apt fails, the log is printed whole.
drainage_apt_step() {
    local fetching=$1
    shift
    "$@" -o APT::Status-Fd=1 2>&1 | drainage_apt_progress "$drainage_install_log" "$fetching"
    if [ "${PIPESTATUS[0]}" != 0 ]; then
        echo "apt-get failed; everything it printed follows (kept in $drainage_install_log):" >&2
        cat "$drainage_install_log" >&2
        return 1
    fi
}

drainage_install() {
    local missing
    missing=$(drainage_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Missing packages:$missing (install them with your package manager)." >&2
        return 1
    fi
    # sudo starts apt with an environment of its own, so the setting that keeps
    # debconf from asking anything is given on apt's side of it.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get) through=""
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages:$missing" >&2
            echo "Installing them needs root, and sudo is not installed here. Run this once as" >&2
            echo "root, or install sudo and let your user use it (as root: apt-get install sudo," >&2
            echo "then adduser $(id -un) sudo, and log in again) and run it again." >&2
            return 1
        fi
        apt=(sudo DEBIAN_FRONTEND=noninteractive apt-get)
        through=" (through sudo)"
        # Any password is asked for now, before the progress lines begin.
        sudo -v || return 1
    fi
    # Wait for another apt or dpkg (an automatic update at boot) rather than fail,
    # and keep a configuration file the machine has changed rather than ask.
    apt+=(-q -o DPkg::Lock::Timeout=300 -o Dpkg::Options::=--force-confdef
        -o Dpkg::Options::=--force-confold)
    mkdir -p "$(dirname "$drainage_install_log")"
    : >"$drainage_install_log"
    echo "Installing:$missing$through; apt's full output goes to $drainage_install_log"
    drainage_apt_step "Updating the package lists" "${apt[@]}" update || return 1
    # shellcheck disable=SC2086
    drainage_apt_step "Downloading" "${apt[@]}" install -y --no-install-recommends $missing \
        || return 1
    echo "Installed:$missing"
}

# Shows a build as it goes. Once there is work, one line says so; then, on a
# terminal, one line that follows the build's steps, and in a log each step on
# its own line. Compiler messages always come in full. A build with nothing to
# do prints nothing, so a second ./run starts at once.
drainage_build_progress() {
    local line announced="" tty="" width=${COLUMNS:-80}
    [ -t 1 ] && tty=1
    while IFS= read -r line; do
        case $line in
        # Make's bookkeeping, printed even when nothing is out of date.
        "["*"%] Built target "* | "["*"%] Automatic MOC and UIC for target "* | \
            "Consolidate compiler generated dependencies"*)
            continue
            ;;
        "["*"%] "*)
            if [ -z "$announced" ]; then
                echo "Building (the first time, about a minute on four cores)..."
                announced=1
            fi
            if [ -n "$tty" ]; then
                printf '\r\033[K  %s' "${line:0:$((width - 3))}"
            else
                echo "  $line"
            fi
            ;;
        *)
            [ -n "$tty" ] && printf '\r\033[K'
            echo "$line"
            ;;
        esac
    done
    [ -n "$tty" ] && [ -n "$announced" ] && printf '\r\033[K'
    return 0
}

drainage_build() {
    local preset=$1
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        echo "Configuring the $preset build in build/$preset..."
    fi
    cmake --preset "$preset" >/dev/null || return 1
    cmake --build --preset "$preset" --parallel "$(nproc)" 2>&1 | drainage_build_progress
    [ "${PIPESTATUS[0]}" = 0 ] || return 1
}
