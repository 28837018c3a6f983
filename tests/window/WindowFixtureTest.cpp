// The window fixture itself: a test fails on a dialog that it did not say how
// to answer, and on a reply that it left unused.
#include "WindowFixture.hpp"

#include <QPrinter>

#include <gtest/gtest-spi.h>

#include <optional>

namespace {

class StrictDialogs : public WindowFixture {
protected:
    void ClickCalculate() { QTest::mouseClick(Control("cmdCalculate"), Qt::LeftButton); }
    void ChooseOther() { QTest::mouseClick(Control("optOtherM"), Qt::LeftButton); }
    // A diameter of 0 makes Calculate warn.
    void MakeCalculateFail() { TypeInto(Box("txtDia"), "0"); }
};

TEST_F(StrictDialogs, AMessageBoxNobodyExpectedFailsTheTest) {
    MakeCalculateFail();
    EXPECT_NONFATAL_FAILURE(ClickCalculate(),
                            "a message box that the test did not expect: \"Warning\"");
    EXPECT_EQ(dialogs.messages.size(), 1u) << "the box is recorded all the same";
}

TEST_F(StrictDialogs, AnInputBoxNobodyAnsweredFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ChooseOther(),
                            "an input box that the test did not answer: \"Manning's Roughness\"");
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST_F(StrictDialogs, AnUnansweredInputBoxIsNotTakenAsOkOnWhatItOffered) {
    std::optional<QString> answer = QStringLiteral("not asked yet");
    EXPECT_NONFATAL_FAILURE(answer = dialogs.getText("Title", "Label", "offered"),
                            "did not answer");
    EXPECT_FALSE(answer.has_value());
}

TEST_F(StrictDialogs, AReplyForTheOtherKindOfDialogFailsTheTest) {
    dialogs.AnswerOk(QStringLiteral("0.03"));
    MakeCalculateFail();
    EXPECT_NONFATAL_FAILURE(ClickCalculate(), "a message box that the test did not expect");
    EXPECT_NONFATAL_FAILURE(dialogs.ExpectEveryReplyUsed(),
                            "a reply that no dialog took: OK on an input box with \"0.03\"");

    dialogs.ExpectMessage();
    EXPECT_NONFATAL_FAILURE(ChooseOther(), "an input box that the test did not answer");
    EXPECT_NONFATAL_FAILURE(dialogs.ExpectEveryReplyUsed(),
                            "a reply that no dialog took: OK on a message box");
}

TEST_F(StrictDialogs, EachReplyNobodyTookFailsTheTestWhenItEnds) {
    struct Case {
        const char* what;
        void (*queue)(RecordingDialogs&);
        const char* failure;
    };
    const Case cases[] = {
        {"message", [](RecordingDialogs& d) { d.ExpectMessage(); }, "OK on a message box"},
        {"answer", [](RecordingDialogs& d) { d.AnswerOk(QStringLiteral("0.05")); },
         "OK on an input box with \"0.05\""},
        {"offered", [](RecordingDialogs& d) { d.AnswerOkWithOffered(); },
         "OK on an input box's offered text"},
        {"cancel", [](RecordingDialogs& d) { d.AnswerCancel(); }, "Cancel on an input box"},
        {"save", [](RecordingDialogs& d) { d.AnswerSaveAs(QStringLiteral("a.pdf")); },
         "saving as a.pdf"},
        {"save cancel", [](RecordingDialogs& d) { d.AnswerSaveCancel(); }, "Cancel on a save box"},
        {"print", [](RecordingDialogs& d) { d.AnswerPrintTo(QStringLiteral("p.pdf")); },
         "printing into p.pdf"},
        {"print cancel", [](RecordingDialogs& d) { d.AnswerPrintCancel(); },
         "Cancel on a print box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.queue(dialogs);
        EXPECT_NONFATAL_FAILURE(dialogs.ExpectEveryReplyUsed(), c.failure);
    }
    // The end of the test is where the fixture looks.
    dialogs.AnswerCancel();
    EXPECT_NONFATAL_FAILURE(TearDown(), "a reply that no dialog took: Cancel on an input box");
}

// A save or print box takes only its own kind of reply, and none is taken as
// Cancel without failing the test.
TEST_F(StrictDialogs, SaveAndPrintBoxesTakeOnlyTheirOwnReplies) {
    QPrinter printer;
    dialogs.AnswerSaveAs(QStringLiteral("a.pdf"));
    EXPECT_NONFATAL_FAILURE(dialogs.choosePrinter(printer, "Print", {}),
                            "a print box that the test did not answer: \"Print\"");
    EXPECT_EQ(dialogs.getSaveFileName("Save", "b.pdf", {}), QStringLiteral("a.pdf"));
    EXPECT_NONFATAL_FAILURE(dialogs.getSaveFileName("Save", "b.pdf", {}),
                            "a save box that the test did not answer: \"Save\"");
    dialogs.AnswerPrintTo(QStringLiteral("p.pdf"));
    EXPECT_TRUE(dialogs.choosePrinter(printer, "Print", {}));
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("p.pdf"));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(dialogs.saves.size(), 2u);
    EXPECT_EQ(dialogs.prints.size(), 2u);
}

TEST_F(StrictDialogs, RepliesAreTakenInTheOrderTheyWereQueued) {
    dialogs.AnswerOk(QStringLiteral("0.03"));
    dialogs.AnswerOkWithOffered();
    dialogs.AnswerCancel();
    dialogs.ExpectMessage();
    EXPECT_EQ(dialogs.getText("Title", "Label", "offered"), QStringLiteral("0.03"));
    EXPECT_EQ(dialogs.getText("Title", "Label", "offered"), QStringLiteral("offered"));
    EXPECT_EQ(dialogs.getText("Title", "Label", "offered"), std::nullopt);
    dialogs.showMessage(QMessageBox::Critical, "Title", "Text");
    EXPECT_EQ(dialogs.questions.size(), 3u);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

} // namespace
