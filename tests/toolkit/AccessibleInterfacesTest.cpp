// What assistive technology reads of the toolkit's controls through Qt's
// accessibility interfaces: a text box's text, cursor, selection, character
// places and editing; a caption that is there only with text; pictures as
// images; a top-level widget as a window.
#include "toolkit/AccessibleInterfaces.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/ImageBox.hpp"
#include "toolkit/TextBox.hpp"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace drainage::toolkit;

namespace {

class AccessibleInterfacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        installAccessibleInterfaces();
        window.resize(300, 120);
        box = new TextBox(QString(), &window);
        box->setGeometry(10, 10, 120, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static QAccessibleInterface* Interface(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleTextInterface* Text() const { return Interface(box)->textInterface(); }

    // Each character's place as the interface gives it: inside the box, one
    // after the other from left to right, and where offsetAtPoint finds it.
    void ExpectCharactersInPlace(int first, int last) const {
        QAccessibleTextInterface* text = Text();
        const QRect inBox(box->mapToGlobal(QPoint(0, 0)), box->size());
        for (int i = first; i <= last; ++i) {
            SCOPED_TRACE(i);
            const QRect place = text->characterRect(i);
            ASSERT_FALSE(place.isEmpty());
            EXPECT_TRUE(inBox.contains(place)) << "outside the box";
            if (i > first) {
                EXPECT_EQ(place.left(), text->characterRect(i - 1).right() + 1);
            }
            // A point in the left part of a character is before it.
            const QPoint early(place.left() + place.width() / 4, place.center().y());
            EXPECT_EQ(text->offsetAtPoint(early), i);
        }
    }

    QWidget window;
    TextBox* box = nullptr;
};

TEST_F(AccessibleInterfacesTest, ATextBoxReadsItsTextCursorAndSelection) {
    box->setText(QStringLiteral("0.375"));
    box->setCursorPosition(2);
    QAccessibleTextInterface* text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Interface(box)->role(), QAccessible::EditableText);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(1, 4), ".37");
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_EQ(text->selectionCount(), 0);

    // A selection made through the interface is the box's, and back.
    text->setSelection(0, 1, 4);
    EXPECT_EQ(box->selectedText(), ".37");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(text->selectionCount(), 1);
    text->removeSelection(0);
    EXPECT_FALSE(box->hasSelectedText());
    text->setCursorPosition(5);
    EXPECT_EQ(box->cursorPosition(), 5);
}

TEST_F(AccessibleInterfacesTest, CharacterPlacesFollowTheAlignmentAndTheScrolling) {
    struct Case {
        const char* what;
        Qt::Alignment alignment;
        QString text;
        int cursor;
        int first, last; // the characters that are shown
    };
    const QString longText = QStringLiteral("12345678901234567890123456789012345678901234567890");
    const Case cases[] = {
        {"left", Qt::AlignLeft, QStringLiteral("0.375"), 0, 0, 4},
        {"centred", Qt::AlignHCenter, QStringLiteral(" 480"), 4, 0, 3},
        {"scrolled to its end", Qt::AlignLeft, longText, 50, 45, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->setAlignment(c.alignment | Qt::AlignVCenter);
        box->setText(c.text);
        box->setCursorPosition(c.cursor);
        QApplication::processEvents();
        ExpectCharactersInPlace(c.first, c.last);
    }
    EXPECT_TRUE(Text()->characterRect(50).isNull()) << "past the end";
    EXPECT_TRUE(Text()->characterRect(-1).isNull());
}

// Editing through the interface is for boxes the user may type into.
TEST_F(AccessibleInterfacesTest, OnlyABoxThatCanBeTypedIntoIsEditable) {
    box->setText(QStringLiteral("100"));
    QAccessibleInterface* accessible = Interface(box);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    EXPECT_TRUE(accessible->state().editable);
    EXPECT_FALSE(accessible->state().readOnly);
    accessible->editableTextInterface()->insertText(3, QStringLiteral("0"));
    EXPECT_EQ(box->text(), "1000");
    accessible->editableTextInterface()->replaceText(0, 1, QStringLiteral("2"));
    EXPECT_EQ(box->text(), "2000");
    accessible->editableTextInterface()->deleteText(1, 3);
    EXPECT_EQ(box->text(), "20");
    accessible->setText(QAccessible::Value, QStringLiteral("7"));
    EXPECT_EQ(box->text(), "7");

    box->setReadOnly(true);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    EXPECT_FALSE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().readOnly);
    accessible->setText(QAccessible::Value, QStringLiteral("8"));
    EXPECT_EQ(box->text(), "7") << "a read-only box takes no text from assistive technology";
    EXPECT_EQ(accessible->text(QAccessible::Value), "7");
    EXPECT_NE(accessible->textInterface(), nullptr) << "its text is still read";
}

TEST_F(AccessibleInterfacesTest, ACaptionIsThereOnlyWithText) {
    auto* caption = new Caption(QString(), &window);
    caption->setBuddy(box);
    caption->show();
    QAccessibleInterface* accessible = Interface(caption);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(accessible->relations().isEmpty());

    caption->setText(QStringLiteral("Slope (%)"));
    EXPECT_FALSE(accessible->state().invisible);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Slope (%)");
    const auto labelled = accessible->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), box);
    EXPECT_EQ(Interface(box)->text(QAccessible::Name), "Slope (%)") << "the box is named by it";

    caption->setText(QString());
    EXPECT_TRUE(accessible->state().invisible);
}

TEST_F(AccessibleInterfacesTest, PicturesAreImagesNamedAndDescribedByTheirWidget) {
    auto* image = new ImageBox(&window);
    auto* canvas = new DrawingCanvas(&window);
    for (QWidget* picture : {static_cast<QWidget*>(image), static_cast<QWidget*>(canvas)}) {
        picture->setAccessibleName(QStringLiteral("Pipe"));
        picture->setAccessibleDescription(QStringLiteral("half full"));
        QAccessibleInterface* accessible = Interface(picture);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        EXPECT_EQ(accessible->text(QAccessible::Name), "Pipe");
        EXPECT_EQ(accessible->text(QAccessible::Description), "half full");
        EXPECT_TRUE(accessible->state().focusable);
    }
}

TEST_F(AccessibleInterfacesTest, ATopLevelWidgetIsAWindowAndAChildIsNot) {
    window.setWindowTitle(QStringLiteral("Lateral Specifications"));
    EXPECT_EQ(Interface(&window)->role(), QAccessible::Window);
    EXPECT_EQ(Interface(&window)->text(QAccessible::Name), "Lateral Specifications");
    auto* inner = new QWidget(&window);
    EXPECT_NE(Interface(inner)->role(), QAccessible::Window);
}

} // namespace
