// The design window over the worked job: its runs worked out as the command
// line works them out, edits with undo, the title's mark of unsaved changes,
// saving, pasting from a spreadsheet and the cells the network cannot read.
#include "DesignFixture.hpp"
#include "window/design/RunsFile.hpp"
#include "window/design/TabularText.hpp"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableView>

namespace {

using Choice = RecordingDocumentDialogs::Choice;

double Number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Whether the command line has its job command: one it lacks is refused as
// arguments it did not expect.
bool CommandLineHasJobs(const QString& job) {
    QProcess cli;
    cli.start(QStringLiteral(DRAINAGE_CLI), {QStringLiteral("job"), job});
    return cli.waitForFinished(60000) &&
           !cli.readAllStandardError().contains("arguments were not expected");
}

// The command line's answer for a job file: its sized runs.
QByteArray CommandLineSizedRuns(const QString& job) {
    QProcess cli;
    cli.start(QStringLiteral(DRAINAGE_CLI), {QStringLiteral("job"), job});
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return cli.readAllStandardOutput();
}

using DesignWindowTest = DesignFixture;

TEST_F(DesignWindowTest, OpensTheWorkedJobWithEveryRunWorkedOut) {
    OpenWorkedJob();
    EXPECT_EQ(ShownTitle(), QStringLiteral("Hollow Creek drainage – job.toml – Drainage Design"));
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_EQ(Runs().rowCount(), 10);
    // The form shows the job's keys.
    EXPECT_EQ(Control<QLineEdit>("fld_job_designer")->text(), QStringLiteral("J. Lindqvist, P.E."));
    EXPECT_EQ(Control<QLineEdit>("fld_design_diameters")->text(),
              QStringLiteral("4, 5, 6, 8, 10, 12"));
    // The laterals take the soil's spacing, so each drains its length times it.
    const double spacing = Number(Control<QLineEdit>("txtSpacingRounded")->text());
    EXPECT_GT(spacing, 0);
    EXPECT_NEAR(Number(Cell(QStringLiteral("A1"), QStringLiteral("drained_acres"))),
                660 * spacing / 43560, 0.005);
    // A submain drains the laterals above it; the main, everything.
    double laterals = 0;
    for (const char* id : {"A1", "A2", "A3", "A4"}) {
        laterals += Number(Cell(QString::fromLatin1(id), QStringLiteral("drained_acres")));
    }
    EXPECT_NEAR(Number(Cell(QStringLiteral("S1"), QStringLiteral("drained_acres"))), laterals,
                0.02);
    for (int row = 0; row < Runs().rowCount(); ++row) {
        EXPECT_TRUE(Runs().index(row, 0).data(Qt::ToolTipRole).isNull()) << row;
    }
    EXPECT_GT(Control<QTableView>("tblBill")->model()->rowCount(), 0);
}

TEST_F(DesignWindowTest, ACellChangedChangesTheRunsBelowItAndUndoTakesItBack) {
    OpenWorkedJob();
    const QString a1 = Cell(QStringLiteral("A1"), QStringLiteral("drained_acres"));
    const QString s1 = Cell(QStringLiteral("S1"), QStringLiteral("drained_acres"));
    const QString m1 = Cell(QStringLiteral("M1"), QStringLiteral("drained_acres"));
    const QString s2 = Cell(QStringLiteral("S2"), QStringLiteral("drained_acres"));
    Edit(QStringLiteral("A1"), QStringLiteral("length"), QStringLiteral("1320"));
    // Twice the length, twice the acres; the submain and main below gain the same.
    EXPECT_NEAR(Number(Cell(QStringLiteral("A1"), QStringLiteral("drained_acres"))), 2 * Number(a1),
                0.01);
    EXPECT_NEAR(Number(Cell(QStringLiteral("S1"), QStringLiteral("drained_acres"))) - Number(s1),
                Number(a1), 0.02);
    EXPECT_NEAR(Number(Cell(QStringLiteral("M1"), QStringLiteral("drained_acres"))) - Number(m1),
                Number(a1), 0.02);
    // A run on another branch is untouched.
    EXPECT_EQ(Cell(QStringLiteral("S2"), QStringLiteral("drained_acres")), s2);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(ShownTitle(), QStringLiteral("Hollow Creek drainage – job.toml* – Drainage Design"));

    window->UndoStack().undo();
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("660"));
    EXPECT_EQ(Cell(QStringLiteral("S1"), QStringLiteral("drained_acres")), s1);
    EXPECT_FALSE(window->isWindowModified());
    window->UndoStack().redo();
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("1320"));
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(DesignWindowTest, SavedJobGivesTheCommandLineTheSameRunsAndKeepsEveryColumn) {
    OpenWorkedJob();
    Edit(QStringLiteral("B1"), QStringLiteral("length"), QStringLiteral("1000"));
    Edit(QStringLiteral("P1"), QStringLiteral("note"), QStringLiteral("pothole, \"tile\" inlet"));
    auto* owner = Control<QLineEdit>("fld_job_owner");
    owner->setFocus();
    owner->selectAll();
    QTest::keyClicks(owner, QStringLiteral("N. Ortega"));
    QTemporaryDir saved;
    const QString path = saved.filePath(QStringLiteral("hollow.toml"));
    dialogs.plain.AnswerSaveAs(path);
    ASSERT_TRUE(window->SaveAs());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(ShownTitle(),
              QStringLiteral("Hollow Creek drainage – hollow.toml – Drainage Design"));
    // The job's text says so, and its runs file stands beside it, every column kept.
    const QString job = QString::fromUtf8(Bytes(path));
    EXPECT_TRUE(job.contains(QStringLiteral("owner = \"N. Ortega\""))) << job.toStdString();
    const QString runs = QString::fromUtf8(Bytes(saved.filePath(QStringLiteral("runs.csv"))));
    EXPECT_TRUE(runs.startsWith(QStringLiteral("id,to,length,slope,spacing,area,diameter,note\n")));
    EXPECT_TRUE(runs.contains(QStringLiteral("B1,S2,1000,0.08,soil,,,\n")));
    EXPECT_TRUE(runs.contains(QStringLiteral("\"pothole, \"\"tile\"\" inlet\"")));

    // And the saved job opens again as it was left.
    ASSERT_TRUE(window->OpenJob(path));
    EXPECT_EQ(Cell(QStringLiteral("B1"), QStringLiteral("length")), QStringLiteral("1000"));
    EXPECT_EQ(owner->text(), QStringLiteral("N. Ortega"));

    if (!CommandLineHasJobs(path)) {
        GTEST_SKIP() << "the command line has no job command to compare with yet";
    }
    // Export writes what the command line writes for the saved job.
    const QString exported = saved.filePath(QStringLiteral("sized.csv"));
    dialogs.plain.AnswerSaveAs(exported);
    window->findChild<QAction*>(QStringLiteral("actExportRuns"))->trigger();
    const QByteArray sized = CommandLineSizedRuns(path);
    EXPECT_EQ(Bytes(exported), sized);
    // And the bill what its --bill writes.
    const QString bill = saved.filePath(QStringLiteral("bill.csv"));
    dialogs.plain.AnswerSaveAs(bill);
    window->findChild<QAction*>(QStringLiteral("actExportBill"))->trigger();
    const QString cliBill = saved.filePath(QStringLiteral("cli-bill.csv"));
    QProcess cli;
    cli.start(QStringLiteral(DRAINAGE_CLI),
              {QStringLiteral("job"), path, QStringLiteral("--bill"), cliBill});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_FALSE(Bytes(bill).isEmpty());
    EXPECT_EQ(Bytes(bill), Bytes(cliBill));
    // The table shows the command line's figures, rounded for the eye.
    const std::string bytes = sized.toStdString();
    drainage::window::HeldBytes source(bytes);
    const drainage::window::RunsCells cells = drainage::window::ReadRunsCells(source);
    const auto drained = std::find(cells.columns.begin(), cells.columns.end(), "drained_acres") -
                         cells.columns.begin();
    ASSERT_EQ(cells.rows.size(), 10u);
    for (const auto& row : cells.rows) {
        const QString id = QString::fromStdString(row.front());
        EXPECT_NEAR(Number(Cell(id, QStringLiteral("drained_acres"))),
                    std::stod(row[static_cast<std::size_t>(drained)]), 0.0051)
            << id.toStdString();
    }
}

TEST_F(DesignWindowTest, ABlockFromASpreadsheetPastesWithOrWithoutItsHeader) {
    OpenWorkedJob();
    auto* table = Control<QTableView>("tblRuns");
    // With its header, in its own column order, the block adds runs at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("slope\tid\tto\tlength\tspacing\r\n"
                                                         "0.1\tC1\tS2\t400\tsoil\r\n"
                                                         "0.1\tC2\tS2\t500\tsoil\r\n"));
    table->setFocus();
    table->setCurrentIndex({});
    table->clearSelection();
    window->findChild<QAction*>(QStringLiteral("actPaste"))->trigger();
    ASSERT_EQ(Runs().rowCount(), 12);
    EXPECT_EQ(Cell(QStringLiteral("C2"), QStringLiteral("length")), QStringLiteral("500"));
    EXPECT_EQ(Cell(QStringLiteral("C2"), QStringLiteral("slope")), QStringLiteral("0.1"));
    EXPECT_FALSE(Cell(QStringLiteral("C1"), QStringLiteral("drained_acres")).isEmpty());
    // Without one, from the current cell rightwards and downwards.
    table->setCurrentIndex(
        Runs().index(RowOf(QStringLiteral("A1")), Column(QStringLiteral("length"))));
    QGuiApplication::clipboard()->setText(QStringLiteral("700\t0.2\n710\t0.3\n"));
    window->findChild<QAction*>(QStringLiteral("actPaste"))->trigger();
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("700"));
    EXPECT_EQ(Cell(QStringLiteral("A2"), QStringLiteral("slope")), QStringLiteral("0.3"));
    // Each paste is one step to undo.
    window->UndoStack().undo();
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("660"));
    EXPECT_EQ(Runs().rowCount(), 12);
    window->UndoStack().undo();
    EXPECT_EQ(Runs().rowCount(), 10);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(DesignWindowTest, ACellTheNetworkCannotReadIsMarkedWithItsReason) {
    OpenWorkedJob();
    const struct {
        const char* what;
        const char* id;
        const char* column;
        const char* text;
        const char* reason; // what the tooltip says, in part
    } cases[] = {
        {"not a number", "A2", "slope", "steep", "slope"},
        {"an empty length", "B2", "length", "", "length"},
        {"a to naming no run", "P1", "to", "M9", "M9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QString::fromLatin1(c.id);
        const QString column = QString::fromLatin1(c.column);
        Edit(id, column, QString::fromLatin1(c.text));
        const QModelIndex cell = Runs().index(RowOf(id), Column(column));
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.contains(QString::fromLatin1(c.reason))) << tip.toStdString();
        EXPECT_FALSE(cell.data(Qt::DecorationRole).isNull());
        // A screen reader is told the reason too.
        EXPECT_EQ(cell.data(Qt::AccessibleDescriptionRole).toString(), tip);
        // The run's other cells are not marked.
        const QModelIndex note = Runs().index(RowOf(id), Column(QStringLiteral("note")));
        EXPECT_TRUE(note.data(Qt::ToolTipRole).isNull());
        EXPECT_TRUE(note.data(Qt::AccessibleDescriptionRole).isNull());
        window->UndoStack().undo();
        EXPECT_TRUE(cell.data(Qt::ToolTipRole).isNull());
    }
    // The status bar counts the runs marked, and every run once none is.
    auto* status = Control<QLabel>("lblStatus");
    EXPECT_EQ(status->text(), QStringLiteral("10 runs worked out."));
    Edit(QStringLiteral("A2"), QStringLiteral("slope"), QStringLiteral("steep"));
    Edit(QStringLiteral("B2"), QStringLiteral("length"), QString());
    EXPECT_EQ(status->text(),
              QStringLiteral("2 runs cannot be worked out: their cells are marked."));
    window->UndoStack().undo();
    window->UndoStack().undo();
    EXPECT_EQ(status->text(), QStringLiteral("10 runs worked out."));
    // A box of the form the job file would refuse is marked so too.
    auto* dc = Control<QLineEdit>("fld_design_dc");
    dc->setFocus();
    dc->selectAll();
    QTest::keyClicks(dc, QStringLiteral("0,375"));
    EXPECT_TRUE(dc->toolTip().contains(QStringLiteral("[design] dc must be a number")))
        << dc->toolTip().toStdString();
}

TEST_F(DesignWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
    OpenWorkedJob();
    Edit(QStringLiteral("A1"), QStringLiteral("note"), QStringLiteral("moved"));
    dialogs.AnswerUnsaved(Choice::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.unsavedAsked.size(), 1u);
    EXPECT_TRUE(dialogs.unsavedAsked.front().contains(QStringLiteral("job.toml")));
    // Save writes the change and closes, once told the file's comments go.
    dialogs.AnswerUnsaved(Choice::Save);
    dialogs.plain.ExpectMessage();
    EXPECT_TRUE(window->close());
    ASSERT_EQ(dialogs.plain.messages.size(), 1u);
    EXPECT_TRUE(dialogs.plain.messages.front().text.contains(QStringLiteral("comments")));
    EXPECT_TRUE(QString::fromUtf8(Bytes(folder.filePath(QStringLiteral("runs.csv"))))
                    .contains(QStringLiteral("A1,S1,660,0.15,soil,,,moved")));
}

TEST_F(DesignWindowTest, ANetworkOfManyRunsIsWorkedOutOffTheWindowsThread) {
    OpenWorkedJob();
    // A long chain of laterals into one main.
    QString block = QStringLiteral("id\tto\tlength\tslope\tspacing\n");
    const int many = static_cast<int>(drainage::window::RunsModel::ThreadedFrom) + 500;
    for (int i = 0; i < many; ++i) {
        block += QStringLiteral("L%1\tM1\t300\t0.2\tsoil\n").arg(i);
    }
    QGuiApplication::clipboard()->setText(block);
    Control<QTableView>("tblRuns")->setCurrentIndex({});
    window->findChild<QAction*>(QStringLiteral("actPaste"))->trigger();
    EXPECT_TRUE(Runs().Calculating());
    EXPECT_TRUE(Control("prgNetwork")->isVisible());
    auto* status = Control<QLabel>("lblStatus");
    EXPECT_EQ(status->text(), QStringLiteral("Working the network out…"));
    QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    EXPECT_FALSE(Control("prgNetwork")->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("%1 runs worked out.").arg(Runs().rowCount()));
    EXPECT_FALSE(
        Cell(QStringLiteral("L%1").arg(many - 1), QStringLiteral("drained_acres")).isEmpty());
}

} // namespace

namespace {

int PdfPages(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    EXPECT_TRUE(pages.hasMatch()) << text.toStdString();
    return pages.captured(1).toInt();
}

int ShownSheets(QWidget* window) {
    int sheets = 0;
    while (window->findChild<QWidget*>(QStringLiteral("picSheet%1").arg(sheets + 1)) != nullptr) {
        ++sheets;
    }
    return sheets;
}

TEST_F(DesignWindowTest, TheReportShowsAsManySheetsAsItSavesAndPrints) {
    OpenWorkedJob();
    const int shown = ShownSheets(window.get());
    EXPECT_GE(shown, 5);
    // Each shown sheet is drawn: text and lines on the white of the page.
    auto* pages = Control<QTabWidget>("tabPages");
    for (int sheet = 1; sheet <= shown; ++sheet) {
        auto* canvas = window->findChild<QWidget*>(QStringLiteral("picSheet%1").arg(sheet));
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(canvas)) {
                pages->setCurrentIndex(page);
            }
        }
        canvas->clearFocus();
        QApplication::processEvents();
        const QImage image = canvas->grab().toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, image.width() * image.height() / 500) << "sheet " << sheet;
    }
    const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
    dialogs.plain.AnswerSaveAs(pdf);
    window->findChild<QAction*>(QStringLiteral("actSaveReport"))->trigger();
    EXPECT_EQ(PdfPages(pdf), shown);
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    dialogs.plain.AnswerPrintTo(printed);
    window->findChild<QAction*>(QStringLiteral("actPrint"))->trigger();
    EXPECT_EQ(PdfPages(printed), shown);
    // A PNG a sheet, numbered.
    dialogs.plain.AnswerSaveAs(folder.filePath(QStringLiteral("plan.png")));
    window->findChild<QAction*>(QStringLiteral("actSaveReport"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("plan-%1.png").arg(shown))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("plan-%1.png").arg(shown + 1))));

    // The command line's report of the same job has as many pages.
    if (!CommandLineHasJobs(jobPath)) {
        GTEST_SKIP() << "the command line has no job command to compare with yet";
    }
    const QString cliPdf = folder.filePath(QStringLiteral("cli.pdf"));
    QProcess cli;
    cli.start(QStringLiteral(DRAINAGE_CLI),
              {QStringLiteral("job"), jobPath, QStringLiteral("--report"), cliPdf});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(PdfPages(cliPdf), shown);
}

} // namespace

namespace {

TEST_F(DesignWindowTest, ARunsFileImportedIsReadAsTheCommandLineReadsIt) {
    OpenWorkedJob();
    // Semicolons and decimal commas, as a spreadsheet saves them where the
    // decimal mark is a comma, and a column of the designer's own.
    const QString csv = folder.filePath(QStringLiteral("field.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id;to;length;slope;spacing;owner's note\n"
               "L1;M;400;0,15;soil;west\n"
               "L2;M;400;0,15;soil;east\n"
               "M;;200;0,2;;outlet\n");
    file.close();
    dialogs.AnswerOpen(csv);
    window->findChild<QAction*>(QStringLiteral("actImportRuns"))->trigger();
    ASSERT_EQ(Runs().rowCount(), 3);
    EXPECT_EQ(Cell(QStringLiteral("L1"), QStringLiteral("slope")), QStringLiteral("0,15"));
    EXPECT_EQ(Cell(QStringLiteral("L2"), QStringLiteral("owner's note")), QStringLiteral("east"));
    // The main drains both laterals, its figure in the file's decimal mark.
    const double lateral =
        Cell(QStringLiteral("L1"), QStringLiteral("drained_acres")).replace(',', '.').toDouble();
    EXPECT_GT(lateral, 0);
    EXPECT_NEAR(
        Cell(QStringLiteral("M"), QStringLiteral("drained_acres")).replace(',', '.').toDouble(),
        2 * lateral, 0.011);
    // The import is one step to undo.
    window->UndoStack().undo();
    EXPECT_EQ(Runs().rowCount(), 10);
}

TEST_F(DesignWindowTest, TheTableIsEditedFromTheKeyboardAlone) {
    OpenWorkedJob();
    auto* table = Control<QTableView>("tblRuns");
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(
        Runs().index(RowOf(QStringLiteral("B2")), Column(QStringLiteral("length"))));
    // Typing starts the edit; Enter ends it.
    for (const char key : {'9', '5', '0'}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over once back in the event loop.
    QApplication::processEvents();
    EXPECT_EQ(Cell(QStringLiteral("B2"), QStringLiteral("length")), QStringLiteral("950"));
    // Ctrl+Z takes it back; Ctrl+Insert puts a run in above the current one.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(QStringLiteral("B2"), QStringLiteral("length")), QStringLiteral("900"));
    QTest::keyClick(table, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Runs().rowCount(), 11);
    QTest::keyClick(table, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Runs().rowCount(), 10);
}

// A window as it opens, and File > New over an opened job: an empty job, its
// runs' table with its columns and no run, nothing to save.
TEST_F(DesignWindowTest, ANewWindowAndFileNewHoldAnEmptyJob) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "after New" : "as opened");
        if (opened) {
            OpenWorkedJob();
            window->findChild<QAction*>(QStringLiteral("actNew"))->trigger();
        }
        EXPECT_EQ(ShownTitle(), QStringLiteral("untitled – Drainage Design"));
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_EQ(Control<QLabel>("lblStatus")->text(),
                  QStringLiteral("A new job: fill in its pages, then save it."));
        EXPECT_EQ(Runs().rowCount(), 0);
        EXPECT_GE(Column(QStringLiteral("id")), 0);
        EXPECT_GE(Column(QStringLiteral("to")), 0);
        EXPECT_TRUE(Control<QLineEdit>("fld_job_project")->text().isEmpty());
        EXPECT_TRUE(Control<QLineEdit>("fld_design_dc")->text().isEmpty());
    }
}

// Every command is reached from the menu bar, where a keyboard user looks for it.
TEST_F(DesignWindowTest, EveryCommandIsInAMenu) {
    QSet<QAction*> inMenus;
    QList<QMenu*> menus;
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu() != nullptr) {
            menus.append(action->menu());
        }
    }
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* action : menu->actions()) {
            inMenus.insert(action);
            if (action->menu() != nullptr) {
                menus.append(action->menu());
            }
        }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->objectName().startsWith(QStringLiteral("act"))) {
            EXPECT_TRUE(inMenus.contains(action)) << action->objectName().toStdString();
        }
    }
}

// Every box of the soil emptied: the job has no soil, so no spacing is worked
// out, and the runs that take theirs from the soil have none.
TEST_F(DesignWindowTest, ASoilTakenAwayLeavesTheSoilsRunsWithoutASpacing) {
    OpenWorkedJob();
    const QString soil = QStringLiteral("fld_soil_");
    for (auto* list : window->findChildren<QComboBox*>()) {
        if (list->objectName().startsWith(soil)) {
            ASSERT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        }
    }
    for (auto* box : window->findChildren<QLineEdit*>()) {
        if (box->objectName().startsWith(soil) && !box->text().isEmpty()) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        }
    }
    EXPECT_EQ(Control<QLabel>("lblSoilStatus")->text(),
              QStringLiteral("No soil given: the runs' spacings are their own."));
    const QString status = Control<QLabel>("lblStatus")->text();
    EXPECT_TRUE(status.contains(QStringLiteral("spacing \"soil\" needs the spacing from the soil")))
        << status.toStdString();
    EXPECT_TRUE(Cell(QStringLiteral("A1"), QStringLiteral("drained_acres")).isEmpty());
}

// A run put in before the first row or past the last goes in at that end of
// the table; Delete with no cell selected takes the current cell's run.
TEST_F(DesignWindowTest, RunsGoInAtEitherEndAndDeleteTakesTheCurrentRun) {
    OpenWorkedJob();
    const int id = Column(QStringLiteral("id"));
    const QString first = Runs().index(0, id).data().toString();
    const QString last = Runs().index(9, id).data().toString();
    Runs().InsertRuns(-3, 1);
    Runs().InsertRuns(99, 2);
    ASSERT_EQ(Runs().rowCount(), 13);
    EXPECT_EQ(Runs().index(0, id).data().toString(), QString());
    EXPECT_EQ(Runs().index(1, id).data().toString(), first);
    EXPECT_EQ(Runs().index(10, id).data().toString(), last);
    EXPECT_EQ(Runs().index(11, id).data().toString(), QString());
    EXPECT_EQ(Runs().index(12, id).data().toString(), QString());
    window->UndoStack().undo();
    window->UndoStack().undo();
    ASSERT_EQ(Runs().rowCount(), 10);
    EXPECT_EQ(Runs().index(0, id).data().toString(), first);

    auto* table = Control<QTableView>("tblRuns");
    table->selectionModel()->clearSelection();
    table->selectionModel()->setCurrentIndex(
        Runs().index(RowOf(QStringLiteral("B2")), Column(QStringLiteral("length"))),
        QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(table->selectionModel()->selectedIndexes().isEmpty());
    window->findChild<QAction*>(QStringLiteral("actDeleteRun"))->trigger();
    EXPECT_EQ(Runs().rowCount(), 9);
    EXPECT_EQ(RowOf(QStringLiteral("B2")), -1);
}

} // namespace

namespace {

TEST(TabularText, CellsAsSpreadsheetsCopyThemReadBackWhole) {
    using drainage::window::ReadTabular;
    using drainage::window::WriteTabular;
    const struct {
        const char* what;
        QString text;
        QList<QStringList> cells;
    } cases[] = {
        {"rows on lines, a last line break ending the last row",
         QStringLiteral("a\tb\n1\t2\n"),
         {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), QStringLiteral("2")}}},
        {"Windows line ends and no last one",
         QStringLiteral("a\tb\r\n1\t2"),
         {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), QStringLiteral("2")}}},
        {"empty cells kept",
         QStringLiteral("\tx\t\n"),
         {{QString(), QStringLiteral("x"), QString()}}},
        {"a quoted cell holding a tab, a line break and a quote",
         QStringLiteral("\"a\tb\nc \"\"d\"\"\"\t2\n"),
         {{QStringLiteral("a\tb\nc \"d\""), QStringLiteral("2")}}},
        {"a quote inside a cell is text",
         QStringLiteral("4\" tile\t5\n"),
         {{QStringLiteral("4\" tile"), QStringLiteral("5")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadTabular(c.text), c.cells);
        EXPECT_EQ(ReadTabular(WriteTabular(c.cells)), c.cells);
    }
}

TEST_F(DesignWindowTest, AJobThatCannotBeReadIsNotOpenedAndSaysWhy) {
    OpenWorkedJob();
    const struct {
        const char* what;
        QByteArray job;
        QString said; // in the message, in part
    } cases[] = {
        {"a key the job file has not", "[job]\nproject = \"x\"\ncolour = \"red\"\n",
         QStringLiteral("bad.toml:3")},
        {"a runs file that is not there",
         "[design]\ndc = 0.375\n\n[network]\nruns = \"missing.csv\"\n",
         QStringLiteral("missing.csv")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QStringLiteral("bad.toml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.job);
        file.close();
        dialogs.plain.ExpectMessage();
        EXPECT_FALSE(window->OpenJob(path));
        ASSERT_FALSE(dialogs.plain.messages.empty());
        EXPECT_TRUE(dialogs.plain.messages.back().text.contains(c.said))
            << dialogs.plain.messages.back().text.toStdString();
        // The job open before stays open, as it was.
        EXPECT_EQ(window->JobPath(), jobPath);
        EXPECT_EQ(Runs().rowCount(), 10);
    }
}

} // namespace
