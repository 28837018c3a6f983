#!/usr/bin/env bash
# Installs the build into a scratch root, as `cmake --install` with DESTDIR
# and the Debian package both do, and checks what lands there: each file in its
# place and nothing unexpected, the icons at the sizes their folders name, the
# desktop entry and the AppStream file accepted by the desktop's validators and
# naming each other, and the installed program answering --version with no
# display.
#   CheckInstall.sh BUILD-DIR APP-ID PROGRAM "NAME VERSION" VERSION REPORT-LIBRARY [LAYOUT-LIBRARY]
# REPORT-LIBRARY is the report library's place below the prefix, which the
# command-line program loads for its pictures; LAYOUT-LIBRARY the layout
# library's, where the build has it.
set -uo pipefail
build=$1 app_id=$2 program=$3 version_line=$4 version=$5 report_library=$6
layout_library=${7:-}

root=$(mktemp -d "$build/install-check.XXXXXX")
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1; then
    cat "$root.log"
    rm -f "$root.log"
    fail "cmake --install"
    exit 1
fi
rm -f "$root.log"
usr=$root/usr
desktop=share/applications/$app_id.desktop
design_desktop=share/applications/$app_id.Design.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
icons=share/icons/hicolor

expected=(
    "bin/$program"
    "$desktop"
    "$design_desktop"
    "$metainfo"
    "$icons/scalable/apps/$app_id.svg"
    "$icons/scalable/apps/$app_id.Design.svg"
    "share/doc/$program/copyright"
    "share/doc/$program/changelog.gz"
    "share/man/man1/$program.1.gz"
    "$report_library"
)
[ -n "$layout_library" ] && expected+=("$layout_library")
for size in 16 32 48 64 128 256; do
    expected+=("$icons/${size}x$size/apps/$app_id.png" "$icons/${size}x$size/apps/$app_id.Design.png")
done
for file in "${expected[@]}"; do
    [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done

# Besides those, only more programs and their manual pages; no other
# libraries, no headers or test files.
while IFS= read -r file; do
    file=${file#"$usr/"}
    case " ${expected[*]} " in *" $file "*) continue ;; esac
    case $file in
    bin/*) [ -x "$usr/$file" ] || fail "installed but not executable: /usr/$file" ;;
    share/man/*) ;;
    *) fail "installed but not expected: ${file#"$root"}" ;;
    esac
done < <(find "$root" -type f -o -type l)

[ -x "$usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
if readelf -d "$usr/bin/$program" 2>/dev/null | grep -Eq 'R(UN)?PATH'; then
    fail "/usr/bin/$program keeps a library search path into the build"
fi

# A PNG's width and height are the two big-endian 32-bit words at byte 16.
for png in "$usr/$icons"/*/apps/"$app_id"*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    size=${size%%x*}
    read -r -a bytes < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))
    height=$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))
    [ "$width x $height" = "$size x $size" ] \
        || fail "icon $(basename "$png") in ${size}x$size is $width x $height pixels"
done

if [ -f "$usr/$desktop" ]; then
    if ! report=$(desktop-file-validate "$usr/$desktop" 2>&1) || [ -n "$report" ]; then
        fail "desktop-file-validate: $report"
    fi
    entry() { sed -n "s/^$1=//p" "$usr/$desktop"; }
    [ "$(entry Exec)" = "$program" ] || fail "desktop entry starts '$(entry Exec)', not $program"
    [ "$(entry Icon)" = "$app_id" ] || fail "desktop entry shows icon '$(entry Icon)', not $app_id"
fi
# The design window's entry: the same program over a job file, its own icon.
if [ -f "$usr/$design_desktop" ]; then
    if ! report=$(desktop-file-validate "$usr/$design_desktop" 2>&1) || [ -n "$report" ]; then
        fail "desktop-file-validate: $report"
    fi
    entry() { sed -n "s/^$1=//p" "$usr/$design_desktop"; }
    [ "$(entry Exec)" = "$program --design %f" ] \
        || fail "design entry starts '$(entry Exec)', not $program --design %f"
    [ "$(entry Icon)" = "$app_id.Design" ] \
        || fail "design entry shows icon '$(entry Icon)', not $app_id.Design"
fi

if [ -f "$usr/$metainfo" ]; then
    if ! report=$(appstreamcli validate --no-net "$usr/$metainfo" 2>&1); then
        fail "appstreamcli validate: $report"
    fi
    if ! report=$(appstreamcli validate-tree --no-net "$root/usr" 2>&1); then
        fail "appstreamcli validate-tree: $report"
    fi
    tag() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$usr/$metainfo"; }
    [ "$(tag id)" = "$app_id" ] || fail "AppStream id '$(tag id)', not $app_id"
    [ "$(tag launchable | tr '\n' ' ')" = "$app_id.desktop $app_id.Design.desktop " ] \
        || fail "AppStream file launches '$(tag launchable)', not $app_id.desktop and its design entry"
    [ "$(tag project_license)" = MIT ] || fail "AppStream licence '$(tag project_license)', not MIT"
    grep -q "<release version=\"$version\"" "$usr/$metainfo" \
        || fail "AppStream file has no release $version"
fi

if [ -f "$usr/share/doc/$program/copyright" ]; then
    [ "$(head -n 1 "$usr/share/doc/$program/copyright")" = "MIT License" ] \
        || fail "the installed licence is not the MIT licence"
fi

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 \
    "$usr/bin/$program" --version 2>&1)
[ "$answer" = "$version_line" ] || fail "installed $program --version says '$answer'"

# The installed command line finds the installed report library from its own
# folder, with no display.
chart=$root/chart.svg
if ! answer=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 \
    "$usr/bin/$program-cli" --table --chart "$chart" 2>&1 >/dev/null); then
    fail "installed $program-cli --table --chart: $answer"
fi
grep -q "<path" "$chart" 2>/dev/null || fail "installed $program-cli drew no chart"
rm -f "$chart"

[ "$failures" = 0 ] && echo "ok: the install under /usr holds what a desktop needs"
[ "$failures" = 0 ]
