#include <QApplication>

#include <gtest/gtest.h>

// One QApplication for every test of the program: headless on the offscreen
// platform, unless QT_QPA_PLATFORM names another (QT_QPA_PLATFORM=xcb shows the
// windows on the desktop).
int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
