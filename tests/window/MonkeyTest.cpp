// A monkey on the real window: seeded random user actions, and after every one
// of them the window is held against what its rules say it must show.
//
//   DRAINAGE_MONKEY_SEED=7 DRAINAGE_MONKEY_ACTIONS=1000000 window_tests --gtest_filter='Monkey*'
//
// runs another seed or a longer walk. A failure names the seed and lists every
// action up to the one that broke a rule, so that the walk can be replayed.
//
// Each box keeps Qt's undo history of every character typed, pasted or
// deleted in it, about a megabyte for each 40,000-character paste, for as long
// as the program runs. A long walk therefore starts the program afresh every
// DRAINAGE_MONKEY_RESTART_EVERY actions (never, by default), as a user who
// closes it now and then.
#include "LongText.hpp"
#include "PipeImage.hpp"
#include "WindowFixture.hpp"

#include "core/LateralCalculation.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/SliderControl.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace drainage;

namespace {

struct Settings {
    std::uint64_t seed = 20240611;
    long actions = 20000;
    long restartEvery = 0;
};

Settings FromEnvironment() {
    Settings settings;
    if (const char* seed = std::getenv("DRAINAGE_MONKEY_SEED")) {
        settings.seed = std::strtoull(seed, nullptr, 10);
    }
    if (const char* actions = std::getenv("DRAINAGE_MONKEY_ACTIONS")) {
        settings.actions = std::strtol(actions, nullptr, 10);
    }
    if (const char* restart = std::getenv("DRAINAGE_MONKEY_RESTART_EVERY")) {
        settings.restartEvery = std::strtol(restart, nullptr, 10);
    }
    return settings;
}

enum Option { Plastic, Clay, Smooth, Other };
const std::array<const char*, 4> OptionNames = {"optPlastic", "optClayCon", "optSmoothW",
                                                "optOtherM"};

const std::array<const char*, 9> BoxNames = {"txtDC",       "txtSpacing", "txtDia",
                                             "txtSlope",    "txtArea",    "txtSediment",
                                             "txtManningN", "txtMaxL",    "txtRLength"};

const QString Warning = QStringLiteral("Invalid input data. Please Check your input data.");

std::string Std(const QString& text) {
    return text.toStdString();
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A text short enough to read in a log line.
std::string Shown(const QString& text) {
    std::string shown = "\"" + Std(text.left(24)) + "\"";
    if (text.size() > 24) {
        shown += "... (" + std::to_string(text.size()) + " characters)";
    }
    return shown;
}

// What the window must show, brought up to date with each action.
struct Expected {
    std::map<std::string, QString> texts;
    Option material = Plastic;
    int sediment = 0; // the slider's value and the drawn height
    // The sediment box holds what a handler of the sediment last wrote, rather
    // than typed text or its start text "0".
    bool sedimentSettled = false;
    QString caption;
    bool maxOnWindowBackground = false;
    bool requiredOnWindowBackground = false;
    bool warning = false;
    bool wholeNSelected = false;
};

class Monkey : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Started();
    }

    // The window as the program starts: what it shows then is what is expected.
    void Started() {
        expected = Expected();
        for (const char* name : BoxNames) {
            expected.texts[name] = Box(name)->text();
        }
        sedimentBox = Box("txtSediment");
        slider = Control<toolkit::SliderControl>("Slider1");
        picture = Control<toolkit::DrawingCanvas>("picPipe");
        ASSERT_NE(sedimentBox, nullptr);
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(picture, nullptr);
    }

    // --- randomness -------------------------------------------------------

    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(rng() % n); }
    bool Chance(int percent) { return Pick(100) < static_cast<std::size_t>(percent); }

    QString Digits(int count) {
        QString digits;
        for (int i = 0; i < count; ++i) {
            digits += QChar(u'0' + static_cast<char16_t>(Pick(10)));
        }
        return digits;
    }

    // Digits, signs, points, exponents, letters, blanks and commas, in the
    // shapes of numbers and not.
    QString RandomText() {
        static const char* const special[] = {"",     " ",     "0",     "1",    "90",    "89.5",
                                              "100",  "150",   "-5",    "1e39", "-1e39", "1e400",
                                              "1e-9", "40000", "0.011", "1,5",  "5e6",   "- 3",
                                              "e5",   ".",     "-",     "3e",   "0x10",  "  12abc"};
        switch (Pick(5)) {
        case 0:
            return QString::fromLatin1(special[Pick(std::size(special))]);
        case 1: {
            static const char alphabet[] = "0123456789+-.eE ,abxyz";
            QString text;
            for (std::size_t i = 0, n = Pick(13); i < n; ++i) {
                text += QChar::fromLatin1(alphabet[Pick(sizeof alphabet - 1)]);
            }
            return text;
        }
        default: {
            QString text = Chance(30) ? QStringLiteral("-") : QString();
            text += Digits(1 + static_cast<int>(Pick(5)));
            if (Chance(50)) {
                text += QLatin1Char('.') + Digits(static_cast<int>(Pick(4)));
            }
            if (Chance(20)) {
                text += QLatin1Char(Chance(50) ? 'e' : 'E');
                text += Chance(50) ? QStringLiteral("-") : QString();
                text += Digits(1 + static_cast<int>(Pick(2)));
            }
            return text;
        }
        }
    }

    // What is pasted: the typed kinds, texts of 40,000 characters, and letters
    // that are not ASCII.
    QString RandomPaste() {
        switch (Pick(10)) {
        case 0:
            return LongText();
        case 1:
            return Digits(40000);
        case 2:
            return QStringLiteral("\u00bd\uff13\u00e9 \u2212") + RandomText();
        default:
            return RandomText();
        }
    }

    // --- the expected window ----------------------------------------------

    bool Editable(const std::string& box) const {
        if (box == "txtMaxL" || box == "txtRLength") {
            return false;
        }
        return box != "txtManningN" || expected.material == Other;
    }

    void Settle(int percent) {
        expected.texts["txtSediment"] = FromStd(SignedText(static_cast<std::int32_t>(percent)));
        expected.sediment = percent;
        expected.sedimentSettled = true;
    }

    // Enter in the sediment box, or the focus leaving it.
    void SettleTypedSediment() { Settle(HeldSediment(Std(expected.texts["txtSediment"]))); }

    // The focus is about to go to `target`: leaving the sediment box settles it.
    void FocusGoesTo(QWidget* target) {
        if (QApplication::focusWidget() == sedimentBox && target != sedimentBox) {
            SettleTypedSediment();
        }
    }

    void EditedText(const std::string& box, const QString& text) {
        if (!Editable(box)) {
            return;
        }
        expected.texts[box] = text;
        if (box == "txtSediment") {
            expected.sedimentSettled = false;
        }
        if (box == "txtDia" && expected.material == Plastic) {
            expected.texts["txtManningN"] = FromStd(RoughnessText(Std(text)));
        }
    }

    // What Calculate writes for the texts the window holds, as far as it gets.
    void Calculated() {
        // The core's own answer is the oracle here: what is checked is that the
        // window reads the right boxes and writes each part where and when it
        // should.
        const auto text = [this](const char* box) { return Std(expected.texts[box]); };
        const std::string dc = text("txtDC"), spacing = text("txtSpacing"), n = text("txtManningN"),
                          diameter = text("txtDia"), slope = text("txtSlope"),
                          sediment = text("txtSediment"), area = text("txtArea");
        const LateralResult result =
            CalculateLateral({dc, spacing, n, diameter, slope, sediment, area});
        if (result.steps) {
            expected.maxOnWindowBackground = true;
        }
        if (result.maxLength) {
            expected.texts["txtMaxL"] = FromStd(*result.maxLength);
            expected.caption = Control<QRadioButton>(OptionNames[expected.material])->text();
            expected.requiredOnWindowBackground = true;
        }
        if (result.requiredLengthText) {
            expected.texts["txtRLength"] = FromStd(*result.requiredLengthText);
        }
        if (result.failure) {
            expected.warning = true;
            dialogs.ExpectMessage();
        }
    }

    // --- the actions --------------------------------------------------------

    QLineEdit* RandomVisibleBox() {
        for (;;) {
            // The sediment box twice as often: it has the most rules.
            const std::size_t k = Pick(BoxNames.size() + 1);
            QLineEdit* box = Box(k == BoxNames.size() ? "txtSediment" : BoxNames[k]);
            if (box->isVisible()) {
                return box;
            }
        }
    }

    void Type(std::ostream& log) {
        QLineEdit* box = RandomVisibleBox();
        const std::string name = Std(box->objectName());
        FocusGoesTo(box);
        FocusOn(box);
        QString text = expected.texts[name];
        switch (Pick(3)) {
        case 0: {
            const QString typed = RandomText();
            log << "type " << Shown(typed) << " over the whole text of " << name;
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            if (typed.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Delete);
            }
            QTest::keyClicks(box, typed);
            text = typed;
            break;
        }
        case 1: {
            const QString typed = RandomText();
            log << "type " << Shown(typed) << " at the end of " << name;
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, typed);
            text += typed;
            break;
        }
        default: {
            const int count = 1 + static_cast<int>(Pick(3));
            log << "Backspace " << count << " times at the end of " << name;
            QTest::keyClick(box, Qt::Key_End);
            for (int i = 0; i < count; ++i) {
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            text.chop(count);
            break;
        }
        }
        EditedText(name, text);
    }

    void Paste(std::ostream& log) {
        QLineEdit* box = RandomVisibleBox();
        const std::string name = Std(box->objectName());
        const QString pasted = RandomPaste();
        const bool over = Chance(50);
        log << "paste " << Shown(pasted) << (over ? " over the whole text of " : " at the end of ")
            << name;
        FocusGoesTo(box);
        FocusOn(box);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, over ? Qt::Key_A : Qt::Key_End,
                        over ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EditedText(name, over ? pasted : expected.texts[name] + pasted);
    }

    bool Enter(std::ostream& log) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == Control("cmdExit")) {
            return false; // that would end the program
        }
        const bool keypad = Chance(30);
        log << (keypad ? "keypad Enter in " : "Enter in ") << Std(focus->objectName());
        if (focus == sedimentBox) {
            SettleTypedSediment();
        } else if (focus == Control("cmdCalculate")) {
            Calculated();
        }
        QTest::keyClick(focus, keypad ? Qt::Key_Enter : Qt::Key_Return,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        return true;
    }

    void Tab(std::ostream& log) {
        QWidget* focus = QApplication::focusWidget();
        const bool back = Chance(40);
        log << (back ? "Shift+Tab from " : "Tab from ") << Std(focus->objectName());
        if (focus == sedimentBox) {
            SettleTypedSediment();
        }
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        if (QApplication::focusWidget() == focus) {
            ADD_FAILURE() << "the focus stayed on " << Std(focus->objectName());
        }
    }

    void ChooseMaterial(std::ostream& log) {
        const auto option = static_cast<Option>(Pick(4));
        auto* button = Control<QRadioButton>(OptionNames[option]);
        log << "click " << OptionNames[option];
        FocusGoesTo(button);
        QString n;
        switch (option) {
        case Plastic:
            n = FromStd(RoughnessText(Std(expected.texts["txtDia"])));
            break;
        case Clay:
            n = QStringLiteral("0.013");
            break;
        case Smooth:
            n = QStringLiteral("0.011");
            break;
        case Other:
            switch (Pick(4)) {
            case 0:
                log << ", Cancel on the prompt";
                dialogs.AnswerCancel();
                n = QStringLiteral("0.011");
                break;
            case 1:
                log << ", OK on the offered text";
                dialogs.AnswerOkWithOffered();
                n = QStringLiteral("0.011");
                break;
            default: {
                const QString answer = Chance(10) ? RandomPaste() : RandomText();
                log << ", answer " << Shown(answer);
                dialogs.AnswerOk(answer);
                n = answer.isEmpty() ? QStringLiteral("0.011") : answer;
                break;
            }
            }
            expected.wholeNSelected = true;
            break;
        }
        expected.material = option;
        expected.texts["txtManningN"] = n;
        QTest::mouseClick(button, Qt::LeftButton);
        if (QApplication::focusWidget() != button) {
            ADD_FAILURE() << "the focus is not on the option that was clicked";
        }
        if (dialogs.questions.size() != (option == Other ? 1u : 0u)) {
            ADD_FAILURE() << dialogs.questions.size() << " roughness prompts";
        }
    }

    void ReleaseOnSlider(std::ostream& log) {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        const Qt::MouseButton button = buttons[Pick(3)];
        const QPoint at(static_cast<int>(Pick(slider->width())),
                        static_cast<int>(Pick(slider->height())));
        log << "click with button " << button << " on the slider at " << at.x() << ", " << at.y();
        FocusGoesTo(slider);
        QTest::mouseClick(slider, button, Qt::NoModifier, at);
        log << ", now at " << slider->value();
        Settle(slider->value());
    }

    void SliderKey(std::ostream& log) {
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = keys[Pick(std::size(keys))];
        log << "key " << QKeySequence(key).toString().toStdString() << " on the slider";
        FocusGoesTo(slider);
        FocusOn(slider);
        const int before = slider->value();
        QTest::keyClick(slider, key);
        log << ", now at " << slider->value();
        if (slider->value() != before) {
            Settle(slider->value());
        }
    }

    void Wheel(std::ostream& log) {
        const int notches = (Chance(50) ? 1 : -1) * (1 + static_cast<int>(Pick(2)));
        const QPointF at(static_cast<double>(Pick(slider->width())),
                         static_cast<double>(Pick(slider->height())));
        log << "wheel " << notches << " notches on the slider";
        QWidget* focus = QApplication::focusWidget();
        const int before = slider->value();
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        log << ", now at " << slider->value();
        // The wheel may move the focus to the slider too, before it steps it.
        if (focus == sedimentBox && QApplication::focusWidget() != sedimentBox) {
            SettleTypedSediment();
        }
        if (slider->value() != before) {
            Settle(slider->value());
        }
    }

    void FocusElsewhere(std::ostream& log) {
        static const char* const targets[] = {"txtDC",   "cmdCalculate", "Picture1", "picPipe",
                                              "txtMaxL", "txtSediment",  "Slider1"};
        QWidget* target = Control(targets[Pick(std::size(targets))]);
        log << "focus on " << Std(target->objectName());
        FocusGoesTo(target);
        FocusOn(target);
    }

    void ClickCalculate(std::ostream& log) {
        QWidget* calculate = Control("cmdCalculate");
        log << "click cmdCalculate";
        FocusGoesTo(calculate);
        Calculated();
        QTest::mouseClick(calculate, Qt::LeftButton);
    }

    // One action at random; its description goes to `log`.
    void Act(std::ostream& log) {
        for (;;) {
            const std::size_t kind = Pick(100);
            if (kind < 30) {
                Type(log);
            } else if (kind < 38) {
                Paste(log);
            } else if (kind < 46) {
                if (!Enter(log)) {
                    continue;
                }
            } else if (kind < 56) {
                Tab(log);
            } else if (kind < 64) {
                ChooseMaterial(log);
            } else if (kind < 70) {
                ReleaseOnSlider(log);
            } else if (kind < 76) {
                SliderKey(log);
            } else if (kind < 81) {
                Wheel(log);
            } else if (kind < 88) {
                FocusElsewhere(log);
            } else {
                ClickCalculate(log);
            }
            return;
        }
    }

    // --- the rules ------------------------------------------------------------

    QColor BaseOf(const char* box) { return Box(box)->palette().color(QPalette::Base); }

    // The first rule the window breaks, or nothing.
    std::string Broken() {
        std::ostringstream out;
        for (const char* name : BoxNames) {
            const QString shown = Box(name)->text();
            const QString& wanted = expected.texts[name];
            if (shown != wanted) {
                out << name << " shows " << Shown(shown) << " instead of " << Shown(wanted);
                return out.str();
            }
        }
        for (std::size_t k = 0; k < OptionNames.size(); ++k) {
            if (Control<QRadioButton>(OptionNames[k])->isChecked() != (k == expected.material)) {
                return std::string("the selected material is not ") +
                       OptionNames[expected.material];
            }
        }
        QLineEdit* n = Box("txtManningN");
        const bool other = expected.material == Other;
        if (n->isVisible() != other || n->isReadOnly() == other) {
            return "the n box is not shown and editable exactly while Other is selected";
        }
        if (expected.wholeNSelected &&
            (n->selectionStart() != 0 || n->selectedText() != n->text())) {
            return "after Other the n box's text is not all selected";
        }
        const int value = slider->value();
        if (value != expected.sediment || value < 0 || value > 90) {
            out << "the slider stands at " << value << " instead of " << expected.sediment;
            return out.str();
        }
        if (expected.sedimentSettled && sedimentBox->text() != QStringLiteral(" %1").arg(value)) {
            return "the sediment box does not agree with the slider";
        }
        const PipeImage image(*picture);
        const std::optional<double> top = image.SedimentTop();
        if (top ? std::fabs(*top - value) > image.UnitsPerPixel() : value != 0) {
            out << "the drawing shows " << (top ? *top : -1) << " for " << value;
            return out.str();
        }
        if (Control<QLabel>("Label3")->text() != expected.caption) {
            return "Label3 shows " + Std(Control<QLabel>("Label3")->text());
        }
        const QPalette system = QApplication::palette();
        const QColor maxBase =
            system.color(expected.maxOnWindowBackground ? QPalette::Base : QPalette::Button);
        const QColor requiredBase =
            system.color(expected.requiredOnWindowBackground ? QPalette::Base : QPalette::Button);
        if (BaseOf("txtMaxL") != maxBase || BaseOf("txtRLength") != requiredBase) {
            return "a result box has the wrong background";
        }
        const std::size_t warnings = expected.warning ? 1 : 0;
        if (dialogs.messages.size() != warnings) {
            out << dialogs.messages.size() << " warnings instead of " << warnings;
            return out.str();
        }
        if (warnings == 1 &&
            (dialogs.messages[0].title != "Warning" || dialogs.messages[0].text != Warning ||
             dialogs.messages[0].icon != QMessageBox::Critical)) {
            return "the warning is not the one Calculate shows";
        }
        if (exits != 0) {
            return "the program ended";
        }
        return {};
    }

    void Walk(const Settings& settings) {
        rng.seed(settings.seed);
        std::vector<std::string> actions;
        for (long i = 0; i < settings.actions; ++i) {
            std::ostringstream log;
            if (settings.restartEvery > 0 && i > 0 && i % settings.restartEvery == 0) {
                log << "start the program again";
                WindowFixture::TearDown();
                WindowFixture::SetUp();
                Started();
            } else {
                Act(log);
            }
            actions.push_back(log.str());
            QCoreApplication::processEvents();
            dialogs.ExpectEveryReplyUsed();
            std::string broken = Broken();
            if (broken.empty() && HasFailure()) {
                broken = "the failure reported above";
            }
            if (!broken.empty()) {
                std::ostringstream replay;
                replay << "After action " << i + 1 << " of seed " << settings.seed << ": " << broken
                       << "\nReplay with DRAINAGE_MONKEY_SEED=" << settings.seed
                       << " DRAINAGE_MONKEY_ACTIONS=" << i + 1 << "; the actions were:\n";
                for (std::size_t k = 0; k < actions.size(); ++k) {
                    replay << "  " << k + 1 << ". " << actions[k] << "\n";
                }
                FAIL() << replay.str();
            }
            dialogs.messages.clear();
            dialogs.questions.clear();
            expected.warning = false;
            expected.wholeNSelected = false;
        }
    }

    std::mt19937_64 rng;
    Expected expected;
    QLineEdit* sedimentBox = nullptr;
    toolkit::SliderControl* slider = nullptr;
    toolkit::DrawingCanvas* picture = nullptr;
};

TEST_F(Monkey, NoSequenceOfUserActionsBreaksAWindowRule) {
    const Settings settings = FromEnvironment();
    RecordProperty("seed", std::to_string(settings.seed));
    RecordProperty("actions", std::to_string(settings.actions));
    RecordProperty("restartEvery", std::to_string(settings.restartEvery));
    Walk(settings);
}

} // namespace
