#!/usr/bin/env bash
# Builds the Debian package from the default build, or the one of DRAINAGE_PRESET
# (./test first), checks it with Debian's package checker, installs it
# as a user would, with apt-get, so that every dependency the package names
# must resolve, starts the installed program with no display to show its
# version, and purges the package again. Needs root, as CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
drainage_install lintian man-db xvfb xdotool poppler-utils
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
# The layout module links GDAL, which the programs themselves do not.
case $depends in
*libgdal*) ;;
*) echo "the package does not name the GDAL library its layout module links" >&2; exit 1 ;;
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
# A field's layout, through the layout module the package installs beside it:
# a 400 m square made with GDAL's Python bindings, laterals every 40 m.
field=$(mktemp -d)
/usr/bin/python3 - "$field/field.geojson" <<'PYTHON'
import sys
from osgeo import ogr, osr
reference = osr.SpatialReference()
reference.ImportFromEPSG(32615)
dataset = ogr.GetDriverByName("GeoJSON").CreateDataSource(sys.argv[1])
layer = dataset.CreateLayer("field", reference, ogr.wkbPolygon)
feature = ogr.Feature(layer.GetLayerDefn())
feature.SetGeometry(ogr.CreateGeometryFromWkt(
    "POLYGON ((500000 4500000, 500400 4500000, 500400 4500400, 500000 4500400, 500000 4500000))"))
layer.CreateFeature(feature)
dataset = None
PYTHON
laterals=$(timeout 60 /usr/bin/drainage-laterals-cli layout "$field/field.geojson" --main-edge south \
    --spacing 40 --slope 0.1 --units si | grep -c '^L[0-9]*,M[0-9]*,400,40,0.1,ok,' || true)
rm -rf "$field"
if [ "$laterals" != 10 ]; then
    echo "the installed command does not lay out ten laterals of 400 m across the square field" >&2
    exit 1
fi
# The window's Ctrl+S, on an Xvfb of its own: the report library, which the
# window loads only then, from where the package installs it, writes the
# report to the name typed into the file box.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
report=$(mktemp -u --suffix=.pdf)
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
window=
end_window() {
    if [ -n "$window" ]; then kill "$window" 2>/dev/null || true; fi
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap 'end_window; purge' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" "/usr/bin/$package" >/dev/null 2>&1 &
window=$!
shown=$(DISPLAY=":$display" timeout 20 xdotool search --sync --onlyvisible --pid "$window" | head -1) || true
if [ -n "$shown" ]; then
    DISPLAY=":$display" xdotool windowfocus --sync "$shown" key --clearmodifiers ctrl+s
    DISPLAY=":$display" timeout 20 xdotool search --sync --onlyvisible --name "^Save the design report$" >/dev/null || true
    DISPLAY=":$display" xdotool key ctrl+a type "$report"
    DISPLAY=":$display" xdotool key Return
    for _ in $(seq 100); do [ -s "$report" ] && break; sleep 0.1; done
fi
end_window
trap purge EXIT
if ! [ -s "$report" ] || ! pdftotext "$report" - | grep -q "Maximum length (feet)"; then
    echo "the installed window does not save its design report (Ctrl+S)" >&2
    rm -f "$report"
    exit 1
fi
rm -f "$report"
for file in "/usr/share/applications/org.drainagelaterals.DrainageLaterals.desktop" \
    "/usr/share/man/man1/drainage-laterals-cli.1.gz" \
    /usr/share/man/man1/drainage-laterals-cli-{lateral,table,size,min-slope,check,network,spacing,job}.1.gz \
    "/usr/share/man/man1/$package.1.gz" \
    "/usr/share/doc/$package/changelog.gz" \
    "/usr/share/icons/hicolor/48x48/apps/org.drainagelaterals.DrainageLaterals.png" \
    "/usr/share/doc/$package/copyright"; do
    dpkg -S "$file" >/dev/null 2>&1 || { echo "the package does not hold $file" >&2; exit 1; }
done

# The command line's examples stand unfilled in its manual pages: each command
# of a --help's examples whole on a line of its own, even on a narrow terminal.
for command in "" lateral table size min-slope check network spacing job layout; do
    name=drainage-laterals-cli${command:+-$command}
    # shellcheck disable=SC2086 # the program's own help has no command
    examples=$(/usr/bin/drainage-laterals-cli $command --help | sed -n '/^Examples:/,/^$/s/^ *\(drainage-laterals-cli .*\)/\1/p')
    [ -n "$examples" ] || { echo "$name --help shows no examples" >&2; exit 1; }
    page=$(MANWIDTH=50 man "$name" 2>/dev/null | sed 's/^ *//')
    while IFS= read -r example; do
        if ! grep -qxF -- "$example" <<<"$page"; then
            echo "the manual page of $name breaks the example: $example" >&2
            exit 1
        fi
    done <<<"$examples"
done

trap - EXIT
purge
for program in "/usr/bin/$package" /usr/bin/drainage-laterals-cli; do
    if [ -e "$program" ]; then
        echo "$program is still there after the purge" >&2
        exit 1
    fi
done
echo "ok: the package installs, the installed programs show $answer and $cli_answer, and it purges clean"
