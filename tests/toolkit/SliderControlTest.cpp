// The slider: its two signals, and its right end lying under another control.
#include "toolkit/SliderControl.hpp"
#include "QtPrinters.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using drainage::toolkit::SliderControl;

namespace {

class SliderControlTest : public ::testing::Test {
protected:
    static constexpr int Covered = 4;

    void SetUp() override {
        window.resize(120, 40);
        slider = new SliderControl(&window);
        slider->setGeometry(0, 0, 94, 23);
        slider->setRange(0, 90);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
        slider->setCoveredRight(Covered);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void Drag(int toX) {
        const QPoint from = slider->handleRect().center();
        const QPoint to(toX, from.y());
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), slider->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
    }

    void Wheel(int notch) {
        const QPointF at = slider->rect().center();
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    }

    QWidget window;
    SliderControl* slider = nullptr;
};

TEST_F(SliderControlTest, ReportsAKeyboardOrWheelMoveOnlyWhenItMovesTheValue) {
    QSignalSpy moves(slider, &SliderControl::movedByKeyboardOrWheel);
    QSignalSpy releases(slider, &SliderControl::mouseReleased);
    struct Step {
        const char* what;
        Qt::Key key;
        int value;
        int moves;
    };
    const Step steps[] = {
        {"Left at the minimum", Qt::Key_Left, 0, 0},
        {"Home at the minimum", Qt::Key_Home, 0, 0},
        {"Right", Qt::Key_Right, 1, 1},
        {"End", Qt::Key_End, 90, 2},
        {"Right at the maximum", Qt::Key_Right, 90, 2},
        {"Page Down", Qt::Key_PageDown, 80, 3},
        {"a letter", Qt::Key_A, 80, 3},
    };
    for (const auto& s : steps) {
        QTest::keyClick(slider, s.key);
        EXPECT_EQ(slider->value(), s.value) << s.what;
        EXPECT_EQ(moves.count(), s.moves) << s.what;
    }
    slider->setValue(0);
    Wheel(-120);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(moves.count(), 3) << "a wheel turn down at the minimum";
    Wheel(120);
    EXPECT_GT(slider->value(), 0);
    EXPECT_EQ(moves.count(), 4) << "a wheel turn up";
    EXPECT_EQ(releases.count(), 0);
}

TEST_F(SliderControlTest, ReportsEveryMouseReleaseAndNothingWrittenFromCode) {
    QSignalSpy moves(slider, &SliderControl::movedByKeyboardOrWheel);
    QSignalSpy releases(slider, &SliderControl::mouseReleased);
    int expected = 0;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(slider, button, Qt::NoModifier, slider->handleRect().center());
        EXPECT_EQ(releases.count(), ++expected) << button;
    }
    slider->setValue(40);
    slider->setSliderPosition(50);
    EXPECT_EQ(releases.count(), expected);
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(SliderControlTest, TheHandleTravelsOnlyOverTheUncoveredPart) {
    const int clearOf = slider->width() - Covered;
    for (const int value : {0, 1, 45, 89, 90}) {
        SCOPED_TRACE(value);
        slider->setValue(value);
        const QRect handle = slider->handleRect();
        EXPECT_GE(handle.left(), 0);
        EXPECT_LT(handle.right(), clearOf);
    }
}

TEST_F(SliderControlTest, NothingIsDrawnUnderTheCoveringControl) {
    slider->setValue(90);
    const QImage drawn = slider->grab().toImage();
    const QColor background = slider->palette().color(QPalette::Window);
    for (int x = slider->width() - Covered; x < slider->width(); ++x) {
        for (int y = 0; y < slider->height(); ++y) {
            ASSERT_EQ(drawn.pixelColor(x, y), background) << "pixel " << x << ", " << y;
        }
    }
    // The handle itself is drawn, just before the covered part.
    const QRect handle = slider->handleRect();
    EXPECT_NE(drawn.pixelColor(handle.center()), background);
}

TEST_F(SliderControlTest, TheMouseStillReachesTheWholeRange) {
    Drag(slider->width() - 1);
    EXPECT_EQ(slider->value(), 90);
    Drag(0);
    EXPECT_EQ(slider->value(), 0);
    // A drag to where the handle's centre stands at 90 gives 90.
    slider->setValue(90);
    const int atEnd = slider->handleRect().center().x();
    slider->setValue(0);
    Drag(atEnd);
    EXPECT_EQ(slider->value(), 90);
}

} // namespace
