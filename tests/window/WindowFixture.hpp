#pragma once

#include "QtPrinters.hpp"
#include "RecordingDialogs.hpp"
#include "window/MainWindow.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The real main window, shown and active (on the offscreen platform unless
// QT_QPA_PLATFORM names another), with its dialogs answered by RecordingDialogs
// and Exit recorded instead of ending the test process. A test fails if it
// raised a dialog it had not said how to answer, or left a reply unused.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<drainage::window::MainWindow>(
            dialogs, [this] { ++exits; }, ReportLibraryPlaces());
        window->ShowCentred();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        window.reset();
        dialogs.ExpectEveryReplyUsed();
    }

    // Where the window looks for the report library: the build's.
    virtual QStringList ReportLibraryPlaces() const {
        return {QStringLiteral(DRAINAGE_REPORT_MODULE)};
    }

    template <typename Widget = QWidget> Widget* Control(const char* name) const {
        auto* control = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QLineEdit* Box(const char* name) const { return Control<QLineEdit>(name); }

    // Moves the focus as a click on the control would, raising the same events.
    void FocusOn(QWidget* control) {
        control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Replaces a box's text as a user would: select all, then type.
    void TypeInto(QLineEdit* box, const QString& text) {
        FocusOn(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    RecordingDialogs dialogs;
    std::unique_ptr<drainage::window::MainWindow> window;
    int exits = 0;
};
