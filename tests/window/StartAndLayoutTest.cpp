// The main window as it starts, its layout, the Tab walk, the Enter rule,
// Calculate with its warning, and Exit.
#include "WindowFixture.hpp"

#include "window/ControlTable.hpp"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>

#include <cstdlib>
#include <string>
#include <vector>

using drainage::window::MainWindowControls;

namespace {

QColor BaseOf(const QLineEdit* box) {
    return box->palette().color(QPalette::Base);
}
QColor SystemColour(QPalette::ColorRole role) {
    return QApplication::palette().color(role);
}

const char* NameOf(drainage::window::ControlId id) {
    for (const auto& row : MainWindowControls()) {
        if (row.id == id) {
            return row.name;
        }
    }
    return "";
}

const char* const NumericBoxes[] = {"txtDC", "txtSpacing", "txtDia", "txtSlope", "txtArea"};

class StartState : public WindowFixture {};

TEST_F(StartState, ShowsTheDesignInputsAndEmptyResults) {
    EXPECT_EQ(window->windowTitle(), "Lateral Specifications");
    EXPECT_EQ(window->size(), QSize(313, 467));
    struct Start {
        const char* box;
        const char* text;
    };
    for (const auto& s :
         {Start{"txtDC", "0.375"}, Start{"txtSpacing", "100"}, Start{"txtDia", "3"},
          Start{"txtSlope", "0.05"}, Start{"txtArea", "1"}, Start{"txtSediment", "0"},
          Start{"txtMaxL", ""}, Start{"txtRLength", ""}}) {
        EXPECT_EQ(Box(s.box)->text(), s.text) << s.box;
    }
    EXPECT_TRUE(Control<QRadioButton>("optPlastic")->isChecked());
    for (const char* other : {"optClayCon", "optSmoothW", "optOtherM"}) {
        EXPECT_FALSE(Control<QRadioButton>(other)->isChecked()) << other;
    }
    // Load has replaced the design-time "0.013" with the n for 3-inch tubing.
    EXPECT_EQ(Box("txtManningN")->text(), "0.015");
    EXPECT_FALSE(Box("txtManningN")->isVisible());
    EXPECT_TRUE(Box("txtManningN")->isReadOnly());
    EXPECT_EQ(Control<QLabel>("Label3")->text(), "");
    EXPECT_EQ(Control<QSlider>("Slider1")->value(), 0);
    EXPECT_EQ(BaseOf(Box("txtMaxL")), SystemColour(QPalette::Button));
    EXPECT_EQ(BaseOf(Box("txtRLength")), SystemColour(QPalette::Button));
    EXPECT_EQ(QApplication::focusWidget(), Control("cmdExit"));
    // Building the window ran no handler that asks or warns.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(StartState, OpensCentredOnTheScreen) {
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    ASSERT_TRUE(screen.contains(frame));
    // As much room on either side, and above as below: a pixel apart at most,
    // where the room left over is odd.
    const int left = frame.left() - screen.left();
    const int right = screen.right() - frame.right();
    const int above = frame.top() - screen.top();
    const int below = screen.bottom() - frame.bottom();
    EXPECT_LE(std::abs(left - right), 1) << left << " to the left, " << right << " to the right";
    EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
}

TEST_F(StartState, EveryControlStandsWhereItsRowPutsIt) {
    for (const auto& row : MainWindowControls()) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), row.name);
        QWidget* container = row.container ? Control(NameOf(*row.container)) : window.get();
        EXPECT_EQ(control->parentWidget(), container);
        EXPECT_EQ(control->geometry(),
                  QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15));
    }
    // A few places worked out by hand from twips at 15 to a pixel.
    EXPECT_EQ(Control("txtDC")->geometry(), QRect(184, 24, 97, 19));
    EXPECT_EQ(Control("picPipe")->geometry(), QRect(14, 112, 80, 80));
    EXPECT_EQ(Control("cmdExit")->geometry(), QRect(242, 422, 65, 43));
}

TEST_F(StartState, ResizingLeavesEveryControlInPlace) {
    std::vector<QRect> before;
    for (const auto& row : MainWindowControls()) {
        before.push_back(Control(row.name)->geometry());
    }
    window->resize(640, 720);
    QApplication::processEvents();
    std::size_t i = 0;
    for (const auto& row : MainWindowControls()) {
        EXPECT_EQ(Control(row.name)->geometry(), before[i++]) << row.name;
    }
}

TEST_F(StartState, FontsStayOnTheControlsThatNameThem) {
    // The input frame's 9.75-point font would show only in a caption, which it
    // has not: it is not loaded for nothing, and nothing inside takes it.
    EXPECT_EQ(Control("Frame1")->font().pointSizeF(), Control("cmdExit")->font().pointSizeF());
    for (const char* inside : {"txtDC", "txtSediment", "lblInput(0)", "lblInput(5)", "Slider1"}) {
        EXPECT_NE(Control(inside)->font().pointSizeF(), 9.75) << inside;
        EXPECT_EQ(Control(inside)->font().pointSizeF(), Control("cmdExit")->font().pointSizeF())
            << inside;
    }
    for (const char* result : {"txtMaxL", "txtRLength", "Label3"}) {
        const QFont font = Control(result)->font();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25) << result;
        EXPECT_TRUE(font.bold()) << result;
        EXPECT_EQ(font.styleHint(), QFont::SansSerif) << result;
    }
    EXPECT_FALSE(Control("Label1")->font().bold());
}

TEST_F(StartState, TextColoursComeFromTheTable) {
    const QColor blue(0x00, 0x00, 0xFF);
    const QColor darkBlue(0x00, 0x00, 0xC0);
    for (const char* box : NumericBoxes) {
        EXPECT_EQ(Box(box)->palette().color(QPalette::Text), darkBlue) << box;
    }
    // The sediment box shares the blue of the materials and results.
    for (const char* box : {"txtSediment", "txtMaxL", "txtRLength", "txtManningN"}) {
        EXPECT_EQ(Box(box)->palette().color(QPalette::Text), blue) << box;
    }
    for (const char* caption : {"lblInput(0)", "lblInput(5)"}) {
        EXPECT_EQ(Control(caption)->palette().color(QPalette::WindowText), darkBlue) << caption;
    }
    for (const char* caption : {"Label1", "Label2", "Label3", "optPlastic", "fraMaterials"}) {
        EXPECT_EQ(Control(caption)->palette().color(QPalette::WindowText), blue) << caption;
    }
    // The command buttons name no colour and keep the desktop's.
    EXPECT_EQ(Control("cmdExit")->palette().color(QPalette::ButtonText),
              SystemColour(QPalette::ButtonText));
    // Input boxes keep the desktop's window background.
    EXPECT_EQ(BaseOf(Box("txtDC")), SystemColour(QPalette::Base));
}

TEST_F(StartState, SystemColoursFollowTheDesktopScheme) {
    const QPalette standard = QApplication::palette();
    QPalette dark = standard;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_EQ(BaseOf(Box("txtDC")), QColor(30, 30, 30));
    EXPECT_EQ(BaseOf(Box("txtMaxL")), QColor(60, 60, 60)) << "still on the button face";
    // Explicit colours stay as they are.
    EXPECT_EQ(Box("txtDC")->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xC0));
    QApplication::setPalette(standard);
    QApplication::processEvents();
    EXPECT_EQ(BaseOf(Box("txtDC")), standard.color(QPalette::Base));
}

TEST_F(StartState, InputsAndResultsCarryTheirLabelsAsAccessibleNames) {
    struct Named {
        const char* box;
        const char* name;
    };
    for (const auto& n :
         {Named{"txtDC", "Drainage Coefficient (inch/day)"}, Named{"txtSpacing", "Spacing (feet)"},
          Named{"txtDia", "Inside diameter (inches)"}, Named{"txtSlope", "Slope (%)"},
          Named{"txtArea", "Area (acre)"}, Named{"txtSediment", "Percentage Sedimentation (%)"},
          Named{"txtManningN", "Manning's n"}, Named{"txtMaxL", "Maximum length (feet)"},
          Named{"txtRLength", "Amount Required  (feet)"}}) {
        EXPECT_EQ(Control(n.box)->accessibleName(), n.name) << n.box;
    }
}

TEST_F(StartState, ReadOnlyResultsTakeTheFocusButNotTyping) {
    QLineEdit* result = Box("txtMaxL");
    FocusOn(result);
    EXPECT_EQ(QApplication::focusWidget(), result);
    QTest::keyClicks(result, "123");
    EXPECT_EQ(result->text(), "");
}

class TabOrder : public WindowFixture {
protected:
    std::vector<std::string> Walk(Qt::KeyboardModifiers modifiers) {
        std::vector<std::string> visited;
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return visited;
    }
};

TEST_F(TabOrder, WalksTheWholeWindowAndComesBack) {
    const std::vector<std::string> forward = {
        "txtDC",   "txtSpacing",  "txtDia",  "txtSlope",   "cmdCalculate",
        "txtMaxL", "optPlastic",  "txtArea", "txtRLength", "Picture1",
        "picPipe", "txtSediment", "Slider1", "cmdExit",    "txtDC"};
    EXPECT_EQ(Walk(Qt::NoModifier), forward);
}

TEST_F(TabOrder, ShiftTabWalksBack) {
    const std::vector<std::string> backward = {
        "Slider1", "txtSediment", "picPipe", "Picture1",     "txtRLength",
        "txtArea", "optPlastic",  "txtMaxL", "cmdCalculate", "txtSlope",
        "txtDia",  "txtSpacing",  "txtDC",   "cmdExit",      "Slider1"};
    EXPECT_EQ(Walk(Qt::ShiftModifier), backward);
}

TEST_F(TabOrder, StopsOnceAtTheSelectedMaterial) {
    QTest::mouseClick(Control("optSmoothW"), Qt::LeftButton);
    FocusOn(Box("txtMaxL"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "optSmoothW");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtArea");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "optSmoothW");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtMaxL");
}

class EnterRule : public WindowFixture {};

TEST_F(EnterRule, EnterAndCtrlMDoNothingInTheNumericBoxes) {
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                          {"Ctrl+M", Qt::Key_M, Qt::ControlModifier}};
    for (const char* name : NumericBoxes) {
        QLineEdit* box = Box(name);
        FocusOn(box);
        box->setCursorPosition(1);
        const QString before = box->text();
        const QString n = Box("txtManningN")->text();
        QSignalSpy returns(box, &QLineEdit::returnPressed);
        QSignalSpy edits(box, &QLineEdit::textEdited);
        for (const auto& k : enters) {
            QTest::keyClick(box, k.key, k.modifiers);
            EXPECT_EQ(box->text(), before) << name << ", " << k.what;
            EXPECT_EQ(box->cursorPosition(), 1) << name << ", " << k.what;
            EXPECT_EQ(QApplication::focusWidget(), box) << name << ", " << k.what;
        }
        EXPECT_EQ(returns.count(), 0) << name;
        EXPECT_EQ(edits.count(), 0) << name;
        EXPECT_EQ(Box("txtManningN")->text(), n) << name;
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(Box("txtMaxL")->text(), "") << "no button was clicked";
    }
}

TEST_F(EnterRule, EveryOtherKeyReachesTheBox) {
    QLineEdit* box = Box("txtDia");
    FocusOn(box);
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_2);
    EXPECT_EQ(box->text(), "32");
    // The digit is an edit, so plastic tubing's n follows it: 32 inches.
    EXPECT_EQ(Box("txtManningN")->text(), "0.02");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "3");
    QTest::keyClicks(box, " x-");
    EXPECT_EQ(box->text(), "3 x-");

    // Ctrl+J (character 10) is passed on: the box itself sees it and, being
    // single-line, ignores it.
    QKeyEvent ctrlJ(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, QStringLiteral("\n"));
    QApplication::sendEvent(box, &ctrlJ);
    EXPECT_FALSE(ctrlJ.isAccepted());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "dropped before the box could refuse it";
}

class Calculate : public WindowFixture {
protected:
    void Click() { QTest::mouseClick(Control("cmdCalculate"), Qt::LeftButton); }

    void ExpectWarning() {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.front().text,
                  "Invalid input data. Please Check your input data.");
        EXPECT_EQ(dialogs.messages.front().title, "Warning");
        // The stop icon; the box always has the one OK button.
        EXPECT_EQ(dialogs.messages.front().icon, QMessageBox::Critical);
    }
};

TEST_F(Calculate, DesignInputsGiveTheWorkedResults) {
    Click();
    EXPECT_EQ(Box("txtMaxL")->text(), " 480");
    EXPECT_EQ(Box("txtRLength")->text(), "440");
    EXPECT_EQ(Control<QLabel>("Label3")->text(), "Corrugated plastic tubing");
    EXPECT_EQ(BaseOf(Box("txtMaxL")), SystemColour(QPalette::Base));
    EXPECT_EQ(BaseOf(Box("txtRLength")), SystemColour(QPalette::Base));
    EXPECT_TRUE(dialogs.messages.empty());
    Click();
    EXPECT_EQ(Box("txtMaxL")->text(), " 480");
    EXPECT_EQ(Box("txtRLength")->text(), "440");
}

TEST_F(Calculate, FailureBeforeAnyResultLeavesTheWindowUnchanged) {
    const char* const failing[][2] = {
        {"txtDia", "0"},    {"txtDia", "-3"},    {"txtDC", "0"},    {"txtSlope", "-1"},
        {"txtSpacing", ""}, {"txtDC", "-0.375"}, {"txtDC", "1e39"}, {"txtSpacing", "-100"}};
    for (const auto& f : failing) {
        const QString start = Box(f[0])->text();
        TypeInto(Box(f[0]), f[1]);
        dialogs.ExpectMessage();
        Click();
        EXPECT_EQ(Box("txtMaxL")->text(), "") << f[0] << " " << f[1];
        EXPECT_EQ(Box("txtRLength")->text(), "");
        EXPECT_EQ(Control<QLabel>("Label3")->text(), "");
        EXPECT_EQ(BaseOf(Box("txtMaxL")), SystemColour(QPalette::Button));
        EXPECT_EQ(BaseOf(Box("txtRLength")), SystemColour(QPalette::Button));
        ExpectWarning();
        dialogs.messages.clear();
        TypeInto(Box(f[0]), start);
    }
}

TEST_F(Calculate, FailureWhileSteppingTheCapacityLengthKeepsItsOldText) {
    Click();
    // About 1.8e11 feet: beyond the 32-bit steps.
    TypeInto(Box("txtDC"), "1e-9");
    QTest::mouseClick(Control("optClayCon"), Qt::LeftButton);
    dialogs.ExpectMessage();
    Click();
    ExpectWarning();
    EXPECT_EQ(Box("txtMaxL")->text(), " 480");
    EXPECT_EQ(BaseOf(Box("txtMaxL")), SystemColour(QPalette::Base));
    EXPECT_EQ(Control<QLabel>("Label3")->text(), "Corrugated plastic tubing");
    EXPECT_EQ(Box("txtRLength")->text(), "440");
}

TEST_F(Calculate, FailureInTheRequiredLengthComesAfterTheCapacityLength) {
    // About 2.18e9 feet of lateral is beyond the 32-bit range; a negative area
    // would be a negative length of line.
    for (const char* area : {"5e6", "-1"}) {
        Box("txtMaxL")->clear();
        TypeInto(Box("txtArea"), area);
        dialogs.ExpectMessage();
        Click();
        ExpectWarning();
        EXPECT_EQ(Box("txtMaxL")->text(), " 480") << area;
        EXPECT_EQ(Control<QLabel>("Label3")->text(), "Corrugated plastic tubing") << area;
        EXPECT_EQ(Box("txtRLength")->text(), "") << area;
        EXPECT_EQ(BaseOf(Box("txtRLength")), SystemColour(QPalette::Base)) << area;
        dialogs.messages.clear();
    }
}

TEST_F(Calculate, EnterAndSpaceOnTheButtonCalculate) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        Box("txtMaxL")->clear();
        QWidget* button = Control("cmdCalculate");
        FocusOn(button);
        QTest::keyClick(button, key);
        EXPECT_EQ(Box("txtMaxL")->text(), " 480") << key;
    }
    EXPECT_EQ(exits, 0);
}

class Exit : public WindowFixture {};

TEST_F(Exit, EnterOrSpaceRightAfterStartEndsTheProgram) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        exits = 0;
        ASSERT_EQ(QApplication::focusWidget(), Control("cmdExit"));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(exits, 1) << key;
    }
    QTest::mouseClick(Control("cmdExit"), Qt::LeftButton);
    EXPECT_EQ(exits, 2);
}

TEST_F(Exit, NoButtonIsADefaultOrCancelButton) {
    for (const char* name : {"cmdCalculate", "cmdExit"}) {
        auto* button = Control<QPushButton>(name);
        EXPECT_FALSE(button->isDefault()) << name;
        EXPECT_FALSE(button->autoDefault()) << name;
    }
    FocusOn(Box("txtDC"));
    QTest::keyClick(Box("txtDC"), Qt::Key_Escape);
    EXPECT_EQ(exits, 0);
}

// Tearing the window down takes the focus from the box that holds it. Were that
// a focus move within the window, the sediment box would commit what it holds
// on a window half destroyed.
TEST_F(Exit, TearingTheWindowDownRunsNoHandler) {
    auto* slider = Control<QSlider>("Slider1");
    TypeInto(Box("txtSediment"), "150");
    ASSERT_EQ(QApplication::focusWidget(), Box("txtSediment"));
    int moves = 0;
    QObject::connect(slider, &QSlider::valueChanged, [&moves] { ++moves; });
    window.reset();
    EXPECT_EQ(moves, 0) << "the sediment box committed while the window was torn down";
}

TEST_F(Exit, ClosingTheWindowAsksNothing) {
    TypeInto(Box("txtDC"), "unsaved");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(StartState, RendersForReview) {
    ASSERT_TRUE(QDir().mkpath(REVIEW_IMAGE_DIR));
    EXPECT_TRUE(window->grab().save(REVIEW_IMAGE_DIR "/main-window.png"));
}

} // namespace
