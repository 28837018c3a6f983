#!/usr/bin/env bash
# Runs a test script with configuration, cache and runtime folders of its own
# (XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR, mode 0700), removed after
# it, so that the programs it starts (the window, a window manager) leave the
# user's home as they found it.
#   OwnFolders.sh SCRIPT [ARGUMENT...]
set -uo pipefail
own=$(mktemp -d "${TMPDIR:-/tmp}/drainage-test-home.XXXXXX") || exit 1
mkdir -m 700 "$own/config" "$own/cache" "$own/runtime"
export XDG_CONFIG_HOME="$own/config" XDG_CACHE_HOME="$own/cache" XDG_RUNTIME_DIR="$own/runtime"
bash "$@"
status=$?
rm -rf "$own"
exit "$status"
