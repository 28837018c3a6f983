#!/usr/bin/env bash
# The window starts with Qt Widgets but without the report library and the Qt
# parts only it draws with (Svg, Print Support): those load on the first save
# or print.
set -euo pipefail
program=$1
libraries=$(ldd "$program")
grep -q "libQt6Widgets" <<<"$libraries" || { echo "no Qt Widgets in: $libraries" >&2; exit 1; }
if grep -E "libQt6Svg|libQt6PrintSupport|drainage-report" <<<"$libraries"; then
    echo "the window links what only the report needs (above)" >&2
    exit 1
fi
