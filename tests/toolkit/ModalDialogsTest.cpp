// The real modal boxes, answered by the test itself while they are open.
#include "toolkit/ModalDialogs.hpp"
#include "LongText.hpp"
#include "ModalAnswer.hpp"
#include "QtPrinters.hpp"
#include "toolkit/PrintBox.hpp"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using drainage::toolkit::ModalDialogs;
using drainage::toolkit::ShowPrintBox;

namespace {

TEST(ModalDialogsTest, AMessageBoxShowsItsIconTitleAndTextWithOneOkButton) {
    QWidget owner;
    owner.show();
    ModalDialogs dialogs(&owner);
    for (const QMessageBox::Icon icon : {QMessageBox::Critical, QMessageBox::NoIcon}) {
        SCOPED_TRACE(icon);
        bool seen = false;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "not a message box";
            seen = true;
            EXPECT_EQ(box->icon(), icon);
            EXPECT_EQ(box->windowTitle(), "Warning");
            EXPECT_EQ(box->text(), "Invalid input data.");
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->parentWidget(), &owner);
            Press(modal, QDialogButtonBox::Ok);
        });
        dialogs.showMessage(icon, QStringLiteral("Warning"), QStringLiteral("Invalid input data."));
        EXPECT_TRUE(seen);
    }
}

TEST(ModalDialogsTest, TheInputBoxShowsItsTitleAndLabelAndGivesTheOfferedTextOnOk) {
    QWidget owner;
    owner.show();
    ModalDialogs dialogs(&owner);
    bool seen = false;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(box, nullptr) << "not an input box";
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Manning's Roughness");
        EXPECT_EQ(box->labelText(), "Please input the roughness.");
        EXPECT_EQ(box->parentWidget(), &owner);
        Press(modal, QDialogButtonBox::Ok);
    });
    const std::optional<QString> answer =
        dialogs.getText(QStringLiteral("Manning's Roughness"),
                        QStringLiteral("Please input the roughness."), QStringLiteral("0.011"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, QStringLiteral("0.011"));
}

TEST(ModalDialogsTest, TheInputBoxReturnsTheAnswerWhole) {
    const QString longAnswer = LongText();
    struct Case {
        const char* what;
        QString typed; // replaces the offered text
        QDialogButtonBox::StandardButton button;
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"OK on what was typed", QStringLiteral("0.03"), QDialogButtonBox::Ok, u"0.03"_qs},
        {"OK on 40,000 characters", longAnswer, QDialogButtonBox::Ok, longAnswer},
        {"OK on an emptied field", QString(), QDialogButtonBox::Ok, QString()},
        {"Cancel", QStringLiteral("0.03"), QDialogButtonBox::Cancel, std::nullopt},
    };
    QWidget owner;
    owner.show();
    ModalDialogs dialogs(&owner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString offered;
        WhenModalOpens([&](QWidget* modal) {
            auto* line = modal->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            offered = line->text();
            line->selectAll();
            line->insert(c.typed);
            Press(modal, c.button);
        });
        const std::optional<QString> answer = dialogs.getText(
            QStringLiteral("Manning's Roughness"), QStringLiteral("Please input"), "0.011");
        EXPECT_EQ(offered, "0.011");
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->size(), c.answer->size());
            EXPECT_EQ(*answer, *c.answer);
        }
    }
}

// The name typed in the save box, in a folder of the test's own, under the
// filter chosen; a name with no ending takes the filter's.
TEST(ModalDialogsTest, TheSaveBoxOffersTheNameAndGivesThePathChosen) {
    const QTemporaryDir folder;
    const QStringList filters = {"PDF (*.pdf)", "SVG (*.svg)", "PNG (*.png)"};
    struct Case {
        const char* typed;
        const char* filter;
        bool save;
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"plan", "SVG (*.svg)", true, folder.filePath("plan.svg")},
        {"plan.png", "PDF (*.pdf)", true, folder.filePath("plan.png")},
        {"lateral-3in-0.05pct.pdf", "PDF (*.pdf)", true,
         folder.filePath("lateral-3in-0.05pct.pdf")},
        {"plan", "PDF (*.pdf)", false, std::nullopt},
    };
    QWidget owner;
    owner.show();
    ModalDialogs dialogs(&owner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(box, nullptr) << "not a file box";
            EXPECT_EQ(box->windowTitle(), "Save the design report");
            EXPECT_EQ(box->nameFilters(), filters);
            EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
            auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), "lateral-3in-0.05pct.pdf");
            box->setDirectory(folder.path());
            box->selectNameFilter(QString::fromLatin1(c.filter));
            name->setText(QString::fromLatin1(c.typed));
            Press(modal, c.save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel);
        });
        const std::optional<QString> answer = dialogs.getSaveFileName(
            QStringLiteral("Save the design report"), "lateral-3in-0.05pct.pdf", filters);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(ModalDialogsTest, ThePrintBoxSetsUpThePrinterAndTellsWhetherToPrint) {
    QWidget owner;
    owner.show();
    ModalDialogs dialogs(&owner);
    QPrinter printer;
    for (const bool print : {true, false}) {
        SCOPED_TRACE(print);
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QPrintDialog*>(modal);
            ASSERT_NE(box, nullptr) << "not a print box";
            EXPECT_EQ(box->windowTitle(), "Print the design report");
            EXPECT_EQ(box->printer(), &printer);
            if (print) {
                box->accept();
            } else {
                box->reject();
            }
        });
        EXPECT_EQ(
            dialogs.choosePrinter(printer, QStringLiteral("Print the design report"), ShowPrintBox),
            print);
    }
}

} // namespace
