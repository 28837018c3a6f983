#include "OwnFolders.hpp"

#include <QApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

// One QApplication for every test of the program: headless on the offscreen
// platform, unless QT_QPA_PLATFORM names another (QT_QPA_PLATFORM=xcb shows the
// windows on the desktop).
int main(int argc, char* argv[]) {
    UseOwnFolders();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Qt's painting hands pieces of work to the global thread pool, whose
    // threads end on their own some seconds later. One still ending as the
    // program exits has not yet let go of its thread data, which LeakSanitizer
    // then reports now and again as 152 bytes lost in Qt Core. Every thread of
    // the pool is ended and joined here, before the program exits.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
