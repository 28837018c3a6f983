#include "RecordingDialogs.hpp"
#include "window/MainWindow.hpp"

#include <QLineEdit>

#include <gtest/gtest.h>

using drainage::window::MainWindow;

TEST(Start, Builds) {
    RecordingDialogs dialogs;
    MainWindow window(dialogs, [] {});
    EXPECT_EQ(window.Control<QLineEdit>("txtManningN")->text(), "0.015");
}
