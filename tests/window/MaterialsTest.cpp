// Pipe materials and Manning's n, through the window's own widgets.
#include "WindowFixture.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <string>

namespace {

class MaterialWindow : public WindowFixture {
protected:
    QLineEdit* N() const { return Box("txtManningN"); }
    QLineEdit* Diameter() const { return Box("txtDia"); }
    QRadioButton* Option(const char* name) const { return Control<QRadioButton>(name); }

    void Choose(const char* option) { QTest::mouseClick(Option(option), Qt::LeftButton); }
    void ClickCalculate() { QTest::mouseClick(Control("cmdCalculate"), Qt::LeftButton); }

    // Types over the whole text, one key at a time: the first key replaces the
    // selection, so every key is an edit of its own and no empty text comes
    // between the old text and the new one.
    void Retype(QLineEdit* box, const QString& text) {
        FocusOn(box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The n box as the three materials with a fixed rule leave it.
    void ExpectLocked(const QString& n) {
        EXPECT_FALSE(N()->isVisible());
        EXPECT_TRUE(N()->isReadOnly());
        EXPECT_EQ(N()->text(), n);
    }

    // The n box as "Other" leaves it: shown, editable, the whole text selected.
    void ExpectOpen(const QString& n) {
        EXPECT_TRUE(N()->isVisible());
        EXPECT_FALSE(N()->isReadOnly());
        EXPECT_EQ(N()->text(), n);
        EXPECT_TRUE(N()->hasSelectedText());
        EXPECT_EQ(N()->selectionStart(), 0);
        EXPECT_EQ(N()->selectedText(), n);
    }

    struct Results {
        QString maxL;
        QString rLength;
        QString caption;
    };
    Results Shown() const {
        return {Box("txtMaxL")->text(), Box("txtRLength")->text(),
                Control<QLabel>("Label3")->text()};
    }
    void ExpectResults(const Results& expected) const {
        const Results shown = Shown();
        EXPECT_EQ(shown.maxL, expected.maxL);
        EXPECT_EQ(shown.rLength, expected.rLength);
        EXPECT_EQ(shown.caption, expected.caption);
    }
};

// Start

class MaterialStart : public MaterialWindow {};

TEST_F(MaterialStart, PlasticTubingWithTheNOfTheStartDiameter) {
    EXPECT_TRUE(Option("optPlastic")->isChecked());
    for (const char* other : {"optClayCon", "optSmoothW", "optOtherM"}) {
        EXPECT_FALSE(Option(other)->isChecked()) << other;
    }
    // 3 inches of tubing, not the "0.013" the box was laid out with.
    ExpectLocked("0.015");
    EXPECT_TRUE(dialogs.questions.empty());
}

// Corrugated plastic tubing: n follows the diameter box

class MaterialPlastic : public MaterialWindow {};

TEST_F(MaterialPlastic, NFollowsEveryKeyTypedIntoAnEmptiedDiameter) {
    struct Typing {
        const char* digits;
        const char* nAfterEachKey[2];
    };
    const Typing typings[] = {{"10", {"0.015", "0.017"}}, {"14", {"0.015", "0.02"}}};
    for (const auto& t : typings) {
        SCOPED_TRACE(t.digits);
        // Start from a diameter whose n differs from the empty box's.
        Retype(Diameter(), "20");
        ASSERT_EQ(N()->text(), "0.02");
        Diameter()->selectAll();
        QTest::keyClick(Diameter(), Qt::Key_Delete);
        ASSERT_EQ(Diameter()->text(), "");
        EXPECT_EQ(N()->text(), "0.015");
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(Diameter(), t.digits[i]);
            EXPECT_EQ(N()->text(), t.nAfterEachKey[i]) << "after key " << t.digits[i];
        }
        EXPECT_EQ(Diameter()->text(), t.digits);
    }
}

TEST_F(MaterialPlastic, EachDiameterTextGivesItsN) {
    struct Case {
        const char* diameter;
        const char* n;
    };
    // Both steps are strict: 8 is still small tubing and 12 still middling.
    // Beyond the 32-bit range the diameter is an infinity of its sign.
    const Case cases[] = {{"8", "0.015"},     {"12", "0.017"},  {"12.5", "0.02"},  {"-20", "0.015"},
                          {"drain", "0.015"}, {"1e39", "0.02"}, {"-1e39", "0.015"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        // Come from a diameter with another n, so the last key must rewrite it.
        const bool small = std::string(c.n) == "0.015";
        Retype(Diameter(), small ? "20" : "3");
        ASSERT_NE(N()->text(), c.n);
        Retype(Diameter(), c.diameter);
        EXPECT_EQ(Diameter()->text(), c.diameter);
        ExpectLocked(c.n);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << "no diameter text is a failure here";
}

TEST_F(MaterialPlastic, DeletingPastingAndUndoingAreEditsToo) {
    Retype(Diameter(), "10");
    ASSERT_EQ(N()->text(), "0.017");
    QTest::keyClick(Diameter(), Qt::Key_Backspace);
    EXPECT_EQ(Diameter()->text(), "1");
    EXPECT_EQ(N()->text(), "0.015");

    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    Diameter()->selectAll();
    QTest::keyClick(Diameter(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Diameter()->text(), "12.5");
    EXPECT_EQ(N()->text(), "0.02");

    Diameter()->setCursorPosition(0);
    QTest::keyClick(Diameter(), Qt::Key_Delete);
    EXPECT_EQ(Diameter()->text(), "2.5");
    EXPECT_EQ(N()->text(), "0.015");

    QTest::keyClick(Diameter(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Diameter()->text(), "12.5");
    EXPECT_EQ(N()->text(), "0.02");
}

TEST_F(MaterialPlastic, ADiameterWrittenByTheProgramRunsNoHandler) {
    Diameter()->setText(QStringLiteral("20"));
    EXPECT_EQ(N()->text(), "0.015");
}

TEST_F(MaterialPlastic, BackFromOtherLocksTheBoxAndFollowsTheCurrentDiameter) {
    dialogs.AnswerOk(QStringLiteral("0.03"));
    Choose("optOtherM");
    Retype(Diameter(), "10");
    ASSERT_EQ(N()->text(), "0.03");

    Choose("optPlastic");
    ExpectLocked("0.017");
    EXPECT_TRUE(Option("optPlastic")->isChecked());
    QTest::keyClicks(N(), "5");
    EXPECT_EQ(N()->text(), "0.017") << "locked to the user";

    Retype(Diameter(), "14");
    ExpectLocked("0.02");
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

// Clay and concrete tile, smooth wall: fixed n

class MaterialFixed : public MaterialWindow {};

TEST_F(MaterialFixed, ClayAndSmoothWallHoldTheirNWhateverTheDiameter) {
    struct Case {
        const char* option;
        const char* n;
    };
    for (const auto& c : {Case{"optClayCon", "0.013"}, Case{"optSmoothW", "0.011"}}) {
        SCOPED_TRACE(c.option);
        Choose("optPlastic");
        Retype(Diameter(), "20");
        ASSERT_EQ(N()->text(), "0.02");

        Choose(c.option);
        EXPECT_TRUE(Option(c.option)->isChecked());
        EXPECT_FALSE(Option("optPlastic")->isChecked());
        ExpectLocked(c.n);
        for (const char* diameter : {"3", "10", "drain", "-1e39"}) {
            Retype(Diameter(), diameter);
            ExpectLocked(c.n);
        }
        Diameter()->selectAll();
        QTest::keyClick(Diameter(), Qt::Key_Delete);
        ExpectLocked(c.n);

        // Choosing the same material again writes the same n.
        Choose(c.option);
        ExpectLocked(c.n);
    }
    EXPECT_TRUE(dialogs.questions.empty());
}

// Other: n as the user answers it

class MaterialOther : public MaterialWindow {};

TEST_F(MaterialOther, AsksForTheRoughnessAndLeavesTheFocusOnTheOption) {
    dialogs.AnswerOk(QStringLiteral("0.03"));
    Choose("optOtherM");
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].label, "Please input Manning's Roughness of the Material.");
    EXPECT_EQ(dialogs.questions[0].title, "Manning's Roughness");
    EXPECT_EQ(dialogs.questions[0].offered, "0.011");
    EXPECT_TRUE(Option("optOtherM")->isChecked());
    ExpectOpen("0.03");
    EXPECT_EQ(QApplication::focusWidget(), Option("optOtherM"));
    EXPECT_FALSE(N()->hasFocus());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MaterialOther, KeepsTheAnswerAsTypedAndMakesAnEmptyOneTheDefault) {
    enum class Reply { Ok, Cancel, Untouched };
    struct Case {
        const char* what;
        Reply reply;
        const char* answer;
        const char* n;
    };
    const Case cases[] = {
        {"a number", Reply::Ok, "0.03", "0.03"},
        {"blanks about a number", Reply::Ok, " 0.025 ", " 0.025 "},
        {"a decimal comma", Reply::Ok, "0,03", "0,03"},
        {"Cancel", Reply::Cancel, "", "0.011"},
        {"the untouched default", Reply::Untouched, "", "0.011"},
        {"a cleared field", Reply::Ok, "", "0.011"},
        {"one blank", Reply::Ok, " ", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Choose("optPlastic");
        ASSERT_EQ(N()->text(), "0.015");
        dialogs.questions.clear();
        if (c.reply == Reply::Ok) {
            dialogs.AnswerOk(QString::fromLatin1(c.answer));
        } else if (c.reply == Reply::Cancel) {
            dialogs.AnswerCancel();
        } else {
            dialogs.AnswerOkWithOffered();
        }
        Choose("optOtherM");
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].offered, "0.011");
        ExpectOpen(QString::fromLatin1(c.n));
        EXPECT_EQ(QApplication::focusWidget(), Option("optOtherM"));
    }
}

TEST_F(MaterialOther, AsksAgainOnEveryClickOfferingTheDefaultNotTheLastAnswer) {
    dialogs.AnswerOk(QStringLiteral("0.03"));
    Choose("optOtherM");
    ExpectOpen("0.03");

    // Clicked again while selected: the whole handler runs again.
    dialogs.AnswerOk(QStringLiteral("0.045"));
    Choose("optOtherM");
    ExpectOpen("0.045");
    dialogs.AnswerCancel();
    Choose("optOtherM");
    ExpectOpen("0.011");

    // Away and back: the earlier answer is gone and the default is offered.
    dialogs.AnswerOk(QStringLiteral("0.05"));
    Choose("optOtherM");
    Choose("optClayCon");
    ExpectLocked("0.013");
    dialogs.AnswerOkWithOffered();
    Choose("optOtherM");
    ExpectOpen("0.011");

    ASSERT_EQ(dialogs.questions.size(), 5u);
    for (const auto& question : dialogs.questions) {
        EXPECT_EQ(question.offered, "0.011");
        EXPECT_EQ(question.title, "Manning's Roughness");
    }
}

TEST_F(MaterialOther, TheShownBoxTakesTheUsersOwnNAndIgnoresTheDiameter) {
    dialogs.AnswerOk(QStringLiteral("0.03"));
    Choose("optOtherM");

    // The whole answer is selected, so what the user types replaces it.
    FocusOn(N());
    QTest::keyClicks(N(), "0.013");
    EXPECT_EQ(N()->text(), "0.013");
    // The box has no handlers of its own: Enter reaches it.
    QSignalSpy returns(N(), &QLineEdit::returnPressed);
    QTest::keyClick(N(), Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);

    for (const char* diameter : {"20", "10", "3"}) {
        Retype(Diameter(), diameter);
        EXPECT_EQ(N()->text(), "0.013") << diameter;
    }
    EXPECT_TRUE(N()->isVisible());
    EXPECT_FALSE(N()->isReadOnly());

    // Calculate reads the n the user typed: 0.013 is clay's n.
    ClickCalculate();
    ExpectResults({" 550", "440", "Other"});
}

TEST_F(MaterialOther, TheShownBoxIsATabStopRightAfterOther) {
    const auto focusName = [] { return QApplication::focusWidget()->objectName(); };
    dialogs.AnswerOkWithOffered();
    Choose("optOtherM");
    ASSERT_EQ(focusName(), "optOtherM");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName(), "txtManningN");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName(), "txtArea");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "txtManningN");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "optOtherM");

    // Hidden again, it is no stop.
    for (const char* option : {"optPlastic", "optSmoothW"}) {
        Choose(option);
        ASSERT_EQ(focusName(), option);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName(), "txtArea") << option;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), option);
    }
}

// The arrow keys

class MaterialKeyboard : public MaterialWindow {};

TEST_F(MaterialKeyboard, AnOptionSelectedWithTheArrowKeysRunsItsHandler) {
    Retype(Diameter(), "20");
    ASSERT_EQ(N()->text(), "0.02");
    FocusOn(Option("optPlastic"));
    dialogs.AnswerOk(QStringLiteral("0.03"));
    // Plastic and clay stand in the top row, smooth wall and other below them.
    struct Step {
        Qt::Key key;
        const char* option;
    };
    const Step steps[] = {{Qt::Key_Right, "optClayCon"},
                          {Qt::Key_Down, "optOtherM"},
                          {Qt::Key_Left, "optSmoothW"},
                          {Qt::Key_Up, "optPlastic"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.option);
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_TRUE(Option(s.option)->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), Option(s.option));
        const std::string option = s.option;
        if (option == "optClayCon") {
            ExpectLocked("0.013");
        } else if (option == "optOtherM") {
            EXPECT_EQ(dialogs.questions.size(), 1u);
            ExpectOpen("0.03");
            EXPECT_FALSE(N()->hasFocus());
        } else if (option == "optSmoothW") {
            ExpectLocked("0.011");
        } else {
            ExpectLocked("0.02");
        }
    }
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

// Calculate: the caption and the n of the chosen material

class MaterialCalculate : public MaterialWindow {};

TEST_F(MaterialCalculate, ResultsNameAndUseTheMaterialOnlyOnTheNextCalculate) {
    enum class Reply { None, Default, Ok };
    struct Step {
        const char* option;
        Reply reply;
        const char* answer;
        Results results;
    };
    // The start inputs: 0.013 gives 550 feet, 0.011 650 and 3-inch tubing 480;
    // the required length depends on the area and the spacing alone.
    const Step steps[] = {
        {"optClayCon", Reply::None, "", {" 550", "440", "Clay and concrete tile"}},
        {"optSmoothW", Reply::None, "", {" 650", "440", "Smooth Wall"}},
        {"optOtherM", Reply::Default, "", {" 650", "440", "Other"}},
        {"optOtherM", Reply::Ok, "0.013", {" 550", "440", "Other"}},
        {"optPlastic", Reply::None, "", {" 480", "440", "Corrugated plastic tubing"}},
    };
    Results last{"", "", ""};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.option) + " " + s.answer);
        if (s.reply == Reply::Ok) {
            dialogs.AnswerOk(QString::fromLatin1(s.answer));
        } else if (s.reply == Reply::Default) {
            dialogs.AnswerOkWithOffered();
        }
        Choose(s.option);
        ASSERT_TRUE(Option(s.option)->isChecked());
        ExpectResults(last);
        ClickCalculate();
        ExpectResults(s.results);
        last = s.results;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MaterialCalculate, DiameterEditsLeaveTheResults) {
    ClickCalculate();
    const Results calculated{" 480", "440", "Corrugated plastic tubing"};
    ExpectResults(calculated);
    for (const char* diameter : {"10", "20", "drain"}) {
        Retype(Diameter(), diameter);
        ExpectResults(calculated);
    }
    EXPECT_EQ(N()->text(), "0.015");
}

} // namespace
