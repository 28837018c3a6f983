#!/usr/bin/env bash
# Builds the Debian package from the default build, or the one of DRAINAGE_PRESET
# (./test first), checks it with Debian's package checker, installs it
# as a user would, with apt-get, so that every dependency the package names
# must resolve, starts the installed program with no display to show its
# version, and purges the package again. Needs root, as CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
drainage_install lintian man-db
build=build/${DRAINAGE_PRESET:-default}
package=drainage-laterals
# Wait for another apt or dpkg to finish rather than fail at once.
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=600)

echo "Packaging: cpack -G DEB in $build"
rm -f "$build"/"$package"_*.deb
if ! (cd "$build" && cpack -G DEB >cpack.log 2>&1); then
    cat "$build/cpack.log" >&2
    exit 1
fi
debs=("$build"/"$package"_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no .deb was made in $build" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Built $deb: version $version, depends on $depends"
case $depends in
*libqt6widgets6*) ;;
*) echo "the package does not name the Qt widgets library it links" >&2; exit 1 ;;
esac

# Debian's package checker: no error and no warning (its notes, at the info
# level, are not held against the package).
echo "Checking: lintian $deb"
status=0
lintian --fail-on error,warning "$deb" >"$build/lintian.log" 2>&1 || status=$?
# What it finds, without its note that CI runs it as root.
grep -v "^running with root privileges" "$build/lintian.log" || true
if [ "$status" != 0 ]; then
    echo "lintian finds errors or warnings in $deb (above)" >&2
    exit 1
fi

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge "$package" >/dev/null
fi
purge() { DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge "$package" >/dev/null; }
trap purge EXIT
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "./$deb" >/dev/null

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 20 \
    "/usr/bin/$package" --version)
if [ "$answer" != "Drainage Laterals $version" ]; then
    echo "the installed program says '$answer', not 'Drainage Laterals $version'" >&2
    exit 1
fi
# The command-line program beside it: its version and the window's start figures.
cli_answer=$(timeout 20 /usr/bin/drainage-laterals-cli --version)
if [ "$cli_answer" != "drainage-laterals-cli $version" ]; then
    echo "the installed command says '$cli_answer', not 'drainage-laterals-cli $version'" >&2
    exit 1
fi
if ! timeout 20 /usr/bin/drainage-laterals-cli | grep -qx "Maximum length (feet) *480"; then
    echo "the installed command does not answer the start values with 480 feet" >&2
    exit 1
fi
# Its pictures, through the report library the package installs beside it.
chart=$(mktemp --suffix=.pdf)
if ! timeout 60 /usr/bin/drainage-laterals-cli --table --chart "$chart" >/dev/null ||
    ! [ -s "$chart" ]; then
    echo "the installed command does not draw the design chart" >&2
    rm -f "$chart"
    exit 1
fi
rm -f "$chart"
for file in "/usr/share/applications/org.drainagelaterals.DrainageLaterals.desktop" \
    "/usr/share/man/man1/drainage-laterals-cli.1.gz" \
    "/usr/share/man/man1/$package.1.gz" \
    "/usr/share/doc/$package/changelog.gz" \
    "/usr/share/icons/hicolor/48x48/apps/org.drainagelaterals.DrainageLaterals.png" \
    "/usr/share/doc/$package/copyright"; do
    dpkg -S "$file" >/dev/null 2>&1 || { echo "the package does not hold $file" >&2; exit 1; }
done

# The command line's examples stand unfilled in its manual page: each command
# of its --help's examples whole on a line of its own, even on a narrow terminal.
examples=$(/usr/bin/drainage-laterals-cli --help | sed -n '/^Examples:/,/^$/s/^ *\(drainage-laterals-cli .*\)/\1/p')
[ -n "$examples" ] || { echo "drainage-laterals-cli --help shows no examples" >&2; exit 1; }
page=$(MANWIDTH=50 man drainage-laterals-cli 2>/dev/null | sed 's/^ *//')
while IFS= read -r example; do
    if ! grep -qxF -- "$example" <<<"$page"; then
        echo "the manual page of drainage-laterals-cli breaks the example: $example" >&2
        exit 1
    fi
done <<<"$examples"

trap - EXIT
purge
for program in "/usr/bin/$package" /usr/bin/drainage-laterals-cli; do
    if [ -e "$program" ]; then
        echo "$program is still there after the purge" >&2
        exit 1
    fi
done
echo "ok: the package installs, the installed programs show $answer and $cli_answer, and it purges clean"
