// Ctrl+S and Ctrl+P: the design report of what the window shows, after the
// window has calculated as Calculate does.
#include "WindowFixture.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A PDF's text with its lines as laid out and blanks run together.
QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral(DRAINAGE_PDFTOTEXT),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

class ReportShortcuts : public WindowFixture {
protected:
    void Press(QKeySequence::StandardKey key) {
        const QKeyCombination keys = QKeySequence(key)[0];
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    void ExpectHolds(const QString& pdf, const std::vector<const char*>& lines) {
        const QString text = PdfText(pdf);
        for (const char* line : lines) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(line)))
                << line << "\nin: " << text.toStdString();
        }
    }

private:
    QTemporaryDir folder_;
};

// 20 % typed into the sediment box and not yet held, a 1.5-acre area typed
// after the last Calculate: Ctrl+S holds the sediment, calculates (380 feet;
// 1.5 x 43,560 / 100 = 653.4, so 660), shows both and saves them with the inputs.
TEST_F(ReportShortcuts, SaveCalculatesAndTheFileHoldsWhatTheWindowShows) {
    TypeInto(Box("txtArea"), QStringLiteral("1.5"));
    TypeInto(Box("txtSediment"), QStringLiteral("20"));
    dialogs.AnswerSaveAs(Path("lateral.pdf"));
    Press(QKeySequence::Save);

    EXPECT_EQ(Box("txtSediment")->text(), QStringLiteral(" 20"));
    EXPECT_EQ(Box("txtMaxL")->text(), QStringLiteral(" 380"));
    EXPECT_EQ(Box("txtRLength")->text(), QStringLiteral("660"));
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves.front().suggested, QStringLiteral("lateral-3in-0.05pct.pdf"));
    EXPECT_EQ(dialogs.saves.front().filters,
              (QStringList{"PDF (*.pdf)", "SVG (*.svg)", "PNG (*.png)"}));
    ExpectHolds(Path("lateral.pdf"),
                {"Drainage Coefficient (inch/day) 0.375", "Spacing (feet) 100",
                 "Inside diameter (inches) 3", "Slope (%) 0.05", "Area (acre) 1.5",
                 "Percentage Sedimentation (%) 20", "Materials Corrugated plastic tubing",
                 "Maximum length (feet) 380", "Amount Required (feet) 660"});
}

// A click on Calculate would hold -5 to 0 as the focus left the box; the
// shortcut holds it too, where -5 itself would end in the warning.
TEST_F(ReportShortcuts, SaveHoldsTheSedimentBeingTyped) {
    TypeInto(Box("txtSediment"), QStringLiteral("-5"));
    dialogs.AnswerSaveAs(Path("lateral.svg"));
    Press(QKeySequence::Save);
    EXPECT_EQ(Box("txtSediment")->text(), QStringLiteral(" 0"));
    EXPECT_EQ(Box("txtMaxL")->text(), QStringLiteral(" 480"));
    EXPECT_TRUE(QFileInfo::exists(Path("lateral.svg")));
}

// Clay tile, 4 inches at 0.1 %: the name follows the design, Ctrl+P prints it.
TEST_F(ReportShortcuts, PrintCalculatesAndPrintsTheReport) {
    QTest::mouseClick(Control<QRadioButton>("optClayCon"), Qt::LeftButton);
    TypeInto(Box("txtDia"), QStringLiteral("4"));
    TypeInto(Box("txtSlope"), QStringLiteral("0.1"));
    dialogs.AnswerPrintTo(Path("printed.pdf"));
    Press(QKeySequence::Print);

    ASSERT_EQ(dialogs.prints.size(), 1u);
    // Kept for a person to look at: build/<preset>/review/printed-report.pdf.
    QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
    QFile::remove(QStringLiteral(REVIEW_IMAGE_DIR "/printed-report.pdf"));
    QFile::copy(Path("printed.pdf"), QStringLiteral(REVIEW_IMAGE_DIR "/printed-report.pdf"));
    const QString shown = Box("txtMaxL")->text().trimmed();
    EXPECT_FALSE(shown.isEmpty());
    ExpectHolds(Path("printed.pdf"),
                {"Materials Clay and concrete tile", "Inside diameter (inches) 4", "Slope (%) 0.1",
                 "Manning's n 0.013"});
    EXPECT_TRUE(
        PdfText(Path("printed.pdf")).contains(QStringLiteral("Maximum length (feet) ") + shown));
}

// Save and Print to File write by the rule every output follows: a link's
// target is replaced and the link kept, a file of mode 664 stays 664, and a
// full disk (a link to /dev/full, written through as the device it is) is a
// message that gives the system's reason.
TEST_F(ReportShortcuts, SaveAndPrintToFileNeverDestroy) {
    for (const bool print : {false, true}) {
        const QString verb = print ? QStringLiteral("printed") : QStringLiteral("saved");
        const QString target = Path(print ? "printed-target.pdf" : "saved-target.pdf");
        const QString link = Path(print ? "printed-link.pdf" : "saved-link.pdf");
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Group-writable: a mode the temporary file is not made with, and the
        // umask would take away.
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther;
        QFile::setPermissions(target, mode);
        ASSERT_TRUE(QFile::link(target, link));
        const auto answer = [&](const QString& path, bool fails) {
            print ? dialogs.AnswerPrintTo(path) : dialogs.AnswerSaveAs(path);
            if (fails) {
                dialogs.ExpectMessage();
            }
            Press(print ? QKeySequence::Print : QKeySequence::Save);
        };
        answer(link, false);
        EXPECT_TRUE(dialogs.messages.empty()) << verb.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(PdfText(target).contains(QStringLiteral("Maximum length (feet)")));
        EXPECT_EQ(QFile::permissions(target), mode);

        const QString full = Path(print ? "printed-full.pdf" : "saved-full.pdf");
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
        answer(full, true);
        ASSERT_EQ(dialogs.messages.size(), 1u) << verb.toStdString();
        const QString message = dialogs.messages.front().text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("The report was not ") + verb))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device")))
            << message.toStdString();
        dialogs.messages.clear();
    }
}

// Where Calculate warns, the warning shows and neither box is raised.
TEST_F(ReportShortcuts, NothingIsSavedOrPrintedOnTheWarning) {
    TypeInto(Box("txtDia"), QStringLiteral("0"));
    for (const QKeySequence::StandardKey key : {QKeySequence::Save, QKeySequence::Print}) {
        dialogs.ExpectMessage();
        Press(key);
    }
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back().text,
              QStringLiteral("Invalid input data. Please Check your input data."));
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_TRUE(dialogs.prints.empty());
    EXPECT_TRUE(Box("txtMaxL")->text().isEmpty());
}

TEST_F(ReportShortcuts, CancelWritesNothingAndABadNameSaysSo) {
    dialogs.AnswerSaveCancel();
    Press(QKeySequence::Save);
    dialogs.AnswerPrintCancel();
    Press(QKeySequence::Print);
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.AnswerSaveAs(Path("lateral.doc"));
    dialogs.ExpectMessage();
    Press(QKeySequence::Save);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        dialogs.messages.front().text.startsWith(QStringLiteral("The report was not saved")))
        << dialogs.messages.front().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("lateral.doc")));
}

// The window with no report library where it looks, or a file there that is
// not one or is cut short: each shortcut says so, and nothing else happens, not even the
// calculation it would have started with.
class WithoutTheReportLibrary : public ReportShortcuts,
                                public ::testing::WithParamInterface<const char*> {
protected:
    QStringList ReportLibraryPlaces() const override { return {Path("libdrainage-report.so")}; }

    void SetUp() override {
        QByteArray contents = QByteArray(GetParam());
        if (contents == "cut") {
            // The real module cut short, as a copy interrupted halfway leaves it:
            // loaded, it would end the window with SIGBUS.
            QFile module(QStringLiteral(DRAINAGE_REPORT_MODULE));
            ASSERT_TRUE(module.open(QIODevice::ReadOnly));
            contents = module.readAll();
            contents.truncate(contents.size() / 2);
        }
        if (!contents.isEmpty()) {
            QFile file(Path("libdrainage-report.so"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        ReportShortcuts::SetUp();
    }
};

TEST_P(WithoutTheReportLibrary, EachShortcutSaysSoAndNothingElseChanges) {
    TypeInto(Box("txtSediment"), QStringLiteral("20"));
    const QString shown = Box("txtMaxL")->text();
    for (const QKeySequence::StandardKey key : {QKeySequence::Save, QKeySequence::Print}) {
        dialogs.ExpectMessage();
        Press(key);
    }
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_TRUE(dialogs.prints.empty());
    EXPECT_EQ(Box("txtSediment")->text(), QStringLiteral("20"));
    EXPECT_EQ(Box("txtMaxL")->text(), shown);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const bool missing = QString::fromLatin1(GetParam()).isEmpty();
    const QString why =
        missing ? QStringLiteral(": the report library (libdrainage-report.so) is not installed.")
                : QStringLiteral(": ");
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Save the design report"));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Print the design report"));
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Critical);
    for (const auto& [message, start] :
         {std::pair{dialogs.messages[0], QStringLiteral("The report was not saved")},
          std::pair{dialogs.messages[1], QStringLiteral("The report was not printed")}}) {
        EXPECT_TRUE(missing ? message.text == start + why : message.text.startsWith(start + why))
            << message.text.toStdString();
        if (!missing) {
            // The loader's own reason names the file it could not load.
            EXPECT_TRUE(message.text.contains(Path("libdrainage-report.so")))
                << message.text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MissingOrNotALibrary, WithoutTheReportLibrary,
                         ::testing::Values("", "not a shared library", "cut"));

} // namespace
