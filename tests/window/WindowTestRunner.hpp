#pragma once

// Runs every window test linked into the program under one QApplication:
// headless on the offscreen platform, unless QT_QPA_PLATFORM names another
// (QT_QPA_PLATFORM=xcb shows the window).
int RunWindowTests(int argc, char* argv[]);
