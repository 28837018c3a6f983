// The window with the real modal boxes, which the tests close themselves.
#include "LongText.hpp"
#include "ModalAnswer.hpp"
#include "toolkit/ModalDialogs.hpp"
#include "window/MainWindow.hpp"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class RealDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<drainage::window::MainWindow>(dialogs, [] {});
        dialogs.setOwner(window.get());
        window->ShowCentred();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // What the desktop does once the modal box has closed: the window that
    // owned it is active again.
    void ActiveAgain() {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();
    }

    drainage::toolkit::ModalDialogs dialogs;
    std::unique_ptr<drainage::window::MainWindow> window;
};

TEST_F(RealDialogs, AfterOtherTheWholeNIsSelectedOnceTheWindowIsActiveAgain) {
    struct Case {
        const char* what;
        QString typed;
        QDialogButtonBox::StandardButton button;
        QString n;
    };
    const Case cases[] = {
        {"a number", QStringLiteral("0.03"), QDialogButtonBox::Ok, QStringLiteral("0.03")},
        {"40,000 characters", LongText(), QDialogButtonBox::Ok, LongText()},
        {"Cancel", QStringLiteral("0.03"), QDialogButtonBox::Cancel, QStringLiteral("0.011")},
        {"an emptied field", QString(), QDialogButtonBox::Ok, QStringLiteral("0.011")},
    };
    auto* other = window->findChild<QRadioButton*>("optOtherM");
    auto* n = window->findChild<QLineEdit*>("txtManningN");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        WhenModalOpens([&](QWidget* modal) {
            asked = qobject_cast<QInputDialog*>(modal) != nullptr;
            auto* line = modal->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            line->selectAll();
            line->insert(c.typed);
            Press(modal, c.button);
        });
        QTest::mouseClick(other, Qt::LeftButton);
        ActiveAgain();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(n->isVisible());
        EXPECT_FALSE(n->isReadOnly());
        ASSERT_EQ(n->text().size(), c.n.size());
        EXPECT_EQ(n->text(), c.n);
        EXPECT_EQ(n->selectionStart(), 0);
        EXPECT_EQ(n->selectedText(), c.n);
        EXPECT_EQ(QApplication::focusWidget(), other);
    }
}

// The window's controls have a font of their own; the boxes it raises keep
// the desktop's.
TEST_F(RealDialogs, TheBoxesKeepTheDesktopsFont) {
    auto* diameter = window->findChild<QLineEdit*>("txtDia");
    diameter->setText(QStringLiteral("0"));
    const QFont desktop = QApplication::font();
    ASSERT_NE(diameter->font(), desktop);
    for (const char* button : {"optOtherM", "cmdCalculate"}) {
        SCOPED_TRACE(button);
        bool opened = false;
        WhenModalOpens([&](QWidget* modal) {
            opened = true;
            EXPECT_EQ(modal->font(), desktop);
            for (const QWidget* part : modal->findChildren<QWidget*>()) {
                EXPECT_EQ(part->font(), desktop) << part->metaObject()->className();
            }
            Press(modal, qobject_cast<QInputDialog*>(modal) ? QDialogButtonBox::Cancel
                                                            : QDialogButtonBox::Ok);
        });
        QTest::mouseClick(window->findChild<QWidget*>(button), Qt::LeftButton);
        ActiveAgain();
        EXPECT_TRUE(opened);
    }
}

} // namespace
