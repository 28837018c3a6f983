// The tooltips of the inputs, the n box and the results: each one's text, that
// it is what shows under the mouse at the middle of its control, and that
// showing it changes nothing in the window.
#include "WindowFixture.hpp"

#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolTip>

#include <string>
#include <vector>

namespace {

// What each tooltip must tell, phrase by phrase: the unit, the range the
// calculation takes without its warning (the drainage coefficient, the spacing,
// n and the diameter above 0, the slope and the area not below 0, the sediment
// held to 0 to 90, the results up to the last 10-foot step that fits a 32-bit
// integer, 2,147,483,640 feet), the n of each material, the results' rules and
// the shortcuts of the report.
struct Tip {
    const char* control;
    std::vector<const char*> phrases;
};

const Tip Tips[] = {
    {"txtDC", {"Drainage coefficient", "in inches per day", "Accepts a number above 0."}},
    {"txtSpacing", {"Spacing of the lateral lines", "in feet", "Accepts a number above 0."}},
    {"txtDia",
     {"Inside diameter", "in inches", "Accepts a number above 0.", "0.015 up to 8 in",
      "0.017 above 8 up to 12 in", "0.02 above 12 in"}},
    {"txtSlope", {"Slope", "in percent", "Accepts 0 and above"}},
    {"txtArea", {"Drained area", "in acres", "Accepts 0 and above."}},
    {"txtSediment", {"Sediment", "in percent of the inside diameter", "Accepts 0 to 90"}},
    {"Slider1", {"Sediment", "in percent of the inside diameter: 0 to 90."}},
    {"txtManningN",
     {"Manning's roughness coefficient n", "without unit", "Accepts a number above 0.",
      "corrugated plastic tubing 0.015 up to 8 in, 0.017 above 8 up to 12 in, 0.02 above 12 in",
      "clay and concrete tile 0.013", "smooth wall 0.011", "For Other"}},
    {"txtMaxL",
     {"Maximum length of one lateral", "in feet",
      "the capacity length stepped to the next multiple of 10 feet above it",
      "up to 10 feet longer than the pipe's exact capacity", "Up to 2,147,483,640 feet",
      "Ctrl+S saves the design report (PDF, SVG or PNG) and Ctrl+P prints it"}},
    {"txtRLength",
     {"Amount of lateral line the area needs", "in feet",
      "the area \u00d7 43,560 (square feet in an acre) \u00f7 the spacing", "in 10-foot steps",
      "next multiple of 10 feet above it", "Up to 2,147,483,640 feet",
      "Ctrl+S saves the design report (PDF, SVG or PNG) and Ctrl+P prints it"}},
};

// A tooltip as one line of text, its hand-made line breaks read as blanks.
std::string Joined(const QString& tip) {
    return tip.simplified().toStdString();
}

// What the user sees in the window, to tell that a tooltip changed none of it.
struct Seen {
    QStringList texts;
    QWidget* focus;
    bool nBoxShown;
    int slider;
    bool operator==(const Seen&) const = default;
};

class ToolTips : public WindowFixture {
protected:
    Seen Look() const {
        Seen seen{{},
                  QApplication::focusWidget(),
                  Box("txtManningN")->isVisible(),
                  Control<QSlider>("Slider1")->value()};
        for (const char* box : {"txtDC", "txtSpacing", "txtDia", "txtSlope", "txtArea",
                                "txtSediment", "txtManningN", "txtMaxL", "txtRLength"}) {
            seen.texts << Box(box)->text();
        }
        seen.texts << Control<QLabel>("Label3")->text();
        return seen;
    }

    // Rests the mouse on the middle of a control, as the toolkit's hover does:
    // the help event goes to whatever widget lies there.
    QWidget* HoverMiddleOf(QWidget* control) {
        const QPoint middle = control->rect().center();
        QWidget* under = window->childAt(control->mapTo(window.get(), middle));
        if (under) {
            const QPoint local = under->mapFrom(control, middle);
            QHelpEvent hover(QEvent::ToolTip, local, under->mapToGlobal(local));
            QApplication::sendEvent(under, &hover);
        }
        return under;
    }

    void TearDown() override {
        QToolTip::hideText();
        WindowFixture::TearDown();
    }
};

TEST_F(ToolTips, EachInputAndResultCarriesItsUnitRangeAndRule) {
    for (const Tip& tip : Tips) {
        SCOPED_TRACE(tip.control);
        const QString text = Control(tip.control)->toolTip();
        for (const char* phrase : tip.phrases) {
            EXPECT_NE(Joined(text).find(phrase), std::string::npos) << "missing: " << phrase;
        }
        // Broken by hand into lines a tooltip can show beside the window.
        for (const QString& line : text.split(u'\n')) {
            EXPECT_LE(line.size(), 72) << line.toStdString();
        }
    }
}

TEST_F(ToolTips, ShowUnderTheMouseAndChangeNothing) {
    // The n box shows only for Other; its prompt is answered with the default.
    dialogs.AnswerOkWithOffered();
    QTest::mouseClick(Control<QRadioButton>("optOtherM"), Qt::LeftButton);
    ASSERT_TRUE(Box("txtManningN")->isVisible());
    QTest::mouseClick(Control("cmdCalculate"), Qt::LeftButton);
    ASSERT_FALSE(Box("txtMaxL")->text().isEmpty());
    const Seen before = Look();

    for (const Tip& tip : Tips) {
        SCOPED_TRACE(tip.control);
        QWidget* control = Control(tip.control);
        EXPECT_EQ(HoverMiddleOf(control), control) << "another control lies on top";
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), control->toolTip().toStdString());
        QToolTip::hideText();
    }
    EXPECT_TRUE(Look() == before);
    EXPECT_EQ(dialogs.messages.size(), 0u);
    EXPECT_EQ(dialogs.questions.size(), 1u); // the one for Other, nothing since
}

} // namespace
