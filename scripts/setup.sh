# Sourced by ./run and ./test: installs what a fresh Debian or Ubuntu machine
# lacks to build and run the program, and nothing when all of it is there.

drainage_packages="cmake g++ make libgtest-dev libbenchmark-dev libcli11-dev help2man qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2"
# The install check: the desktop's validators, and what cpack needs for a .deb.
drainage_packages="$drainage_packages desktop-file-utils appstream dpkg-dev file"
# For the test that the window opens centred with the frame a window manager
# draws: an X server of its own, a small window manager, and the tools that
# measure the frame and click Exit.
drainage_packages="$drainage_packages xvfb openbox x11-utils xdotool"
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

drainage_install() {
    local missing
    missing=$(drainage_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Missing packages:$missing (install them with your package manager)." >&2
        return 1
    fi
    local sudo=""
    if [ "$(id -u)" != 0 ]; then
        sudo="sudo"
    fi
    echo "Installing:$missing${sudo:+ (through sudo)}"
    echo "Updating the package lists..."
    $sudo apt-get update -qq || return 1
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing \
        || return 1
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
                echo "Building (about a minute the first time)..."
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
