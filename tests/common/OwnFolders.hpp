#pragma once

// Points XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR (mode 0700) of
// the test program, and of every program it starts, at folders of its own
// under a temporary folder removed when the program ends, so that a test run
// leaves the user's home as it found it (no file dialog's history in
// ~/.config, no caches of fonts or window managers in ~/.cache). Call it first
// thing in main, before Qt or anything else reads them.
void UseOwnFolders();
