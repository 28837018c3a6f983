// The thin layer over Qt: key codes, text box hooks, command buttons and the
// drawing canvas.
#include "QtPrinters.hpp"
#include "toolkit/CommandButton.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/KeyCode.hpp"
#include "toolkit/TextBoxHooks.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace drainage::toolkit;

namespace {

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int code;
};

TEST(CharacterCodeTest, GivesWhatTheKeyTypes) {
    const KeyCase cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, "\r", 13},
        {"Ctrl+M without text", Qt::Key_M, Qt::ControlModifier, "", 13},
        {"Ctrl+J", Qt::Key_J, Qt::ControlModifier, "\n", 10},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"digit", Qt::Key_7, Qt::NoModifier, "7", '7'},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, "7", '7'},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {"blank", Qt::Key_Space, Qt::NoModifier, " ", ' '},
        {"Alt+M", Qt::Key_M, Qt::AltModifier, "", -1},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "", -1},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", -1},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", -1},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(characterCode(event), c.code) << c.what;
    }
}

// Sees what reaches the box past the hooks (filters run last-installed first,
// so this one, installed before the hooks, runs after them).
class Reached : public QObject {
public:
    std::vector<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
};

class TextBoxHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 80);
        box = new QLineEdit(&window);
        other = new QLineEdit(&window);
        other->move(0, 40);
        box->installEventFilter(&reached);
        new TextBoxHooks(
            box,
            [this](std::int16_t& code) {
                seen.push_back(code);
                if (code == 13) {
                    code = 0;
                }
            },
            [this] { ++lostFocus; });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
    QLineEdit* box = nullptr;
    QLineEdit* other = nullptr;
    Reached reached;
    std::vector<int> seen;
    int lostFocus = 0;
};

TEST_F(TextBoxHooksTest, AZeroedCodeNeverReachesTheBox) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_5);
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(seen, (std::vector<int>{13, '5'})) << "keys with no character are not reported";
    EXPECT_EQ(reached.keys, (std::vector<int>{Qt::Key_5, Qt::Key_Left}));
    EXPECT_EQ(box->text(), "5");
}

TEST_F(TextBoxHooksTest, LostFocusOnlyWhenTheFocusMovesWithinTheWindow) {
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &deactivated);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(box, &popup);
    EXPECT_EQ(lostFocus, 0);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(lostFocus, 1);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(lostFocus, 2);
}

TEST(CommandButtonTest, ClicksOnEnterAndSpaceAndIsNeverDefault) {
    QWidget window;
    auto* button = new CommandButton(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
}

TEST(DrawingCanvasTest, KeepsWhatWasDrawnBeforeItWasShown) {
    QWidget window;
    auto* canvas = new DrawingCanvas(&window);
    canvas->setGeometry(0, 0, 44, 44); // 40 x 40 inside a 2-pixel border
    canvas->setBackgroundColour(Qt::white);
    canvas->setPenColour(Qt::black);
    canvas->setLogicalCorners(0, 10, 10, 0); // y grows upward
    canvas->clear();
    canvas->setFillStyle(DrawingCanvas::FillStyle::Solid);
    canvas->setFillColour(Qt::red);
    canvas->drawCircle(5, 5, 2.5);
    canvas->setPenWidth(1);
    canvas->drawLine(0, 9, 10, 9, Qt::blue);
    ASSERT_EQ(canvas->image().size(), QSize(40, 40));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = canvas->grab().toImage();
    const QPoint inner(2, 2);
    // The circle's centre, a point of the line near the top, and a corner.
    EXPECT_EQ(shown.pixelColor(inner + QPoint(20, 20)), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(inner + QPoint(20, 4)), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(inner + QPoint(2, 37)), QColor(Qt::white));
    EXPECT_EQ(canvas->mapToImage(10, 0), QPointF(40, 40));
}

} // namespace
