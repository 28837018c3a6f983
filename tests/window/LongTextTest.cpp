// Every text box keeps every character, however long the text.
#include "LongText.hpp"
#include "WindowFixture.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>

namespace {

class LongTexts : public WindowFixture {
protected:
    // "Other" shows the n box and makes it editable, with `answer` as its text.
    void ChooseOther(const QString& answer) {
        dialogs.AnswerOk(answer);
        QTest::mouseClick(Control<QRadioButton>("optOtherM"), Qt::LeftButton);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        dialogs.questions.clear();
    }
};

TEST_F(LongTexts, EveryBoxKeepsAFortyThousandCharacterText) {
    const QString text = LongText();
    enum class Path { PastedAndTyped, WrittenByTheProgram, AnsweredInTheRoughnessPrompt };
    struct Case {
        const char* box;
        Path path;
    };
    const Case cases[] = {
        {"txtDC", Path::PastedAndTyped},
        {"txtSpacing", Path::PastedAndTyped},
        {"txtDia", Path::PastedAndTyped},
        {"txtSlope", Path::PastedAndTyped},
        {"txtArea", Path::PastedAndTyped},
        {"txtSediment", Path::PastedAndTyped},
        {"txtManningN", Path::PastedAndTyped},
        {"txtManningN", Path::AnsweredInTheRoughnessPrompt},
        {"txtDC", Path::WrittenByTheProgram},
        {"txtSpacing", Path::WrittenByTheProgram},
        {"txtDia", Path::WrittenByTheProgram},
        {"txtSlope", Path::WrittenByTheProgram},
        {"txtArea", Path::WrittenByTheProgram},
        {"txtSediment", Path::WrittenByTheProgram},
        {"txtManningN", Path::WrittenByTheProgram},
        {"txtMaxL", Path::WrittenByTheProgram},
        {"txtRLength", Path::WrittenByTheProgram},
    };
    ChooseOther(QStringLiteral("0.03"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " path " << static_cast<int>(c.path));
        QLineEdit* box = Box(c.box);
        ASSERT_NE(box, nullptr);
        QString expected = text;
        switch (c.path) {
        case Path::PastedAndTyped:
            FocusOn(box);
            box->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_5);
            expected += QLatin1Char('5');
            break;
        case Path::WrittenByTheProgram:
            box->setText(text);
            break;
        case Path::AnsweredInTheRoughnessPrompt:
            ChooseOther(text);
            break;
        }
        ASSERT_EQ(box->text().size(), expected.size());
        EXPECT_EQ(box->text(), expected);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
