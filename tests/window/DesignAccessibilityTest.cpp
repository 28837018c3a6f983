// What a screen reader and a keyboard find in the design window: on every
// page, every control the focus can reach has a name of its own and a tip,
// and Tab reaches every one of them.
#include "DesignFixture.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>

namespace {

using DesignAccessibility = DesignFixture;

QList<QWidget*> Reachable(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (control->isVisible() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) && control->focusProxy() == nullptr) {
            controls.append(control);
        }
    }
    return controls;
}

TEST_F(DesignAccessibility, EveryControlOfEveryPageIsNamedTippedAndReachedByTab) {
    OpenWorkedJob();
    auto* pages = Control<QTabWidget>("tabPages");
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(pages->tabText(page).toStdString());
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        const QList<QWidget*> controls = Reachable(pages->currentWidget());
        ASSERT_FALSE(controls.isEmpty());
        QSet<QString> names;
        for (QWidget* control : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_FALSE(control->objectName().isEmpty());
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            const QString name = face->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty());
            EXPECT_FALSE(names.contains(name)) << "named twice: " << name.toStdString();
            names.insert(name);
            EXPECT_FALSE(control->toolTip().isEmpty());
        }
        // Round the page from its first control: Tab reaches each of them.
        controls.front()->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> reached;
        for (int press = 0; press < 4 * static_cast<int>(controls.size()) + 10; ++press) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* control : controls) {
            EXPECT_TRUE(reached.contains(control))
                << control->objectName().toStdString() << " is never reached by Tab";
        }
    }
}

TEST_F(DesignAccessibility, EveryCommandHasItsShortcutAndATip) {
    const struct {
        const char* action;
        QKeySequence::StandardKey key;
    } standard[] = {
        {"actNew", QKeySequence::New},     {"actOpen", QKeySequence::Open},
        {"actSave", QKeySequence::Save},   {"actSaveAs", QKeySequence::SaveAs},
        {"actPrint", QKeySequence::Print}, {"actQuit", QKeySequence::Quit},
        {"actUndo", QKeySequence::Undo},   {"actRedo", QKeySequence::Redo},
        {"actCut", QKeySequence::Cut},     {"actCopy", QKeySequence::Copy},
        {"actPaste", QKeySequence::Paste}, {"actGuide", QKeySequence::HelpContents},
    };
    for (const auto& row : standard) {
        SCOPED_TRACE(row.action);
        auto* action = window->findChild<QAction*>(QString::fromLatin1(row.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(row.key));
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->isSeparator() || action->menu() != nullptr || action->text().isEmpty() ||
            action->objectName().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(action->text().contains(QLatin1Char('&')));
    }
    // The tool bar's commands, each with its tip.
    auto* bar = Control<QToolBar>("tbrFile");
    ASSERT_EQ(bar->actions().size(), 4);
    for (QAction* action : bar->actions()) {
        EXPECT_FALSE(action->toolTip().isEmpty()) << action->objectName().toStdString();
    }
}

// The page the control is on, made the current one.
void ShowPageOf(QTabWidget* pages, QWidget* control) {
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(control)) {
            pages->setCurrentIndex(page);
        }
    }
    QApplication::processEvents();
}

// The soil's message (why it is not worked out, or what it came to) is text a
// designer quotes: clicked into, it is selected and copied from the keyboard.
TEST_F(DesignAccessibility, TheSoilsMessageIsSelectedAndCopiedFromTheKeyboard) {
    OpenWorkedJob();
    auto* soil = Control<QLabel>("lblSoilStatus");
    ShowPageOf(Control<QTabWidget>("tabPages"), soil);
    ASSERT_TRUE(soil->isVisible());
    ASSERT_FALSE(soil->text().isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(soil, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClick(soil, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(soil, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), soil->text());
}

// With no mouse at all: Tab goes from the spacing's last figure to the
// message (and Shift+Tab back), which is then selected and copied, and a
// screen reader reads it out under a name.
TEST_F(DesignAccessibility, TabReachesTheSoilsMessage) {
    OpenWorkedJob();
    auto* soil = Control<QLabel>("lblSoilStatus");
    auto* verdict = Control<QLineEdit>("txtPlannedVerdict");
    ShowPageOf(Control<QTabWidget>("tabPages"), soil);
    ASSERT_FALSE(soil->text().isEmpty());
    verdict->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), verdict);
    QTest::keyClick(verdict, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), soil);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(soil, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(soil, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), soil->text());
    QTest::keyClick(soil, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), verdict);

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(soil);
    ASSERT_NE(face, nullptr);
    const QString name = face->text(QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty());
    EXPECT_TRUE(name.contains(soil->text())) << name.toStdString();
    EXPECT_FALSE(soil->toolTip().isEmpty());
}

} // namespace
