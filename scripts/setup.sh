# Sourced by ./run and ./test: installs what a fresh Debian or Ubuntu machine
# lacks to build and run the program, and nothing when all of it is there.

drainage_packages="cmake g++ make libgtest-dev libbenchmark-dev qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2"

drainage_missing_packages() {
    local missing="" p
    for p in $drainage_packages "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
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
    echo "Installing:$missing"
    $sudo apt-get update -qq || return 1
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing \
        || return 1
}

drainage_build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null || return 1
    cmake --build --preset "$preset" --parallel "$(nproc)" || return 1
}
