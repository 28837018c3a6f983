// The text box: no length limit, and a selection that outlives a re-activation
// of its window.
#include "toolkit/TextBox.hpp"
#include "LongText.hpp"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using drainage::toolkit::TextBox;

namespace {

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 80);
        box = new TextBox(QString(), &window);
        button = new QPushButton(QStringLiteral("elsewhere"), &window);
        button->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Another window takes the activation, as a modal box does, and gives it
    // back; `meanwhile` runs as the window is activated again, before the events
    // that the activation queued.
    void ActivateAnotherWindowAndComeBack(const std::function<void()>& meanwhile = {}) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.close();
        QApplication::setActiveWindow(&window);
        if (meanwhile) {
            meanwhile();
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();
    }

    QWidget window;
    TextBox* box = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(TextBoxTest, KeepsEveryCharacterWrittenPastedOrTyped) {
    const QString text = LongText();
    enum class Path { Written, Inserted, Pasted };
    struct Case {
        const char* what;
        Path path;
    };
    const Case cases[] = {
        {"written by the program", Path::Written},
        {"inserted at the cursor", Path::Inserted},
        {"pasted with Ctrl+V", Path::Pasted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->clear();
        box->setFocus(Qt::MouseFocusReason);
        switch (c.path) {
        case Path::Written:
            box->setText(text);
            break;
        case Path::Inserted:
            box->insert(text);
            break;
        case Path::Pasted:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        ASSERT_EQ(box->text().size(), text.size());
        EXPECT_EQ(box->text(), text);
        // And one more key typed at the end.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_7);
        EXPECT_EQ(box->text(), text + QLatin1Char('7'));
    }
}

TEST_F(TextBoxTest, KeepsItsSelectionWhenTheWindowIsActivatedAgain) {
    struct Case {
        const char* what;
        int start;
        int length;
    };
    const Case cases[] = {
        {"the whole text", 0, 6},
        {"a part, selected forwards", 1, 3},
        {"a part, selected backwards", 4, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->setText(QStringLiteral("0.0375"));
        button->setFocus(Qt::OtherFocusReason);
        box->setSelection(c.start, c.length);
        const QString selected = box->selectedText();
        const int cursor = box->cursorPosition();
        ASSERT_FALSE(selected.isEmpty());

        ActivateAnotherWindowAndComeBack();

        EXPECT_EQ(box->selectedText(), selected);
        EXPECT_EQ(box->cursorPosition(), cursor);
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
}

TEST_F(TextBoxTest, AnEditMadeBeforeTheActivationSettlesIsNotUndone) {
    box->setText(QStringLiteral("0.0375"));
    button->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    // Written before the queued restore runs: the old selection no longer applies.
    ActivateAnotherWindowAndComeBack([this] { box->setText(QStringLiteral("12")); });
    EXPECT_EQ(box->text(), "12");
    EXPECT_FALSE(box->hasSelectedText());
}

} // namespace
