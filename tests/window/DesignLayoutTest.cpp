/*
 * Opens jobs whose runs are laid out from a field's boundary in the real design window, and checks
 * what the window then shows, refuses to edit, reports and saves. The fixture writes the field and
 * its job into the test's own folder but opens nothing. A test opens the job itself, waits until
 * the runs model has stopped calculating, and only then reads cells, the report or the plan.
 * Output is checked from outside the window too, by running pdfinfo and the command line program
 * and by reading the saved job back. The tests that need the layout are compiled only where
 * DRAINAGE_LAYOUT_BUILT is set.
 */
#include "DesignFixture.hpp"
#include "job/JobFile.hpp"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextStream>

#include <cmath>

namespace {

// A job whose runs are laid out across its field: a 400 m by 300 m rectangle
// in UTM zone 15N (a GeoJSON with its crs named, so that nothing but text is
// needed to make it), its main along the south edge, the job in feet.
class DesignLayoutTest : public DesignFixture {
protected:
    // The base goes first, since it checks the temporary folder that both files are written to.
    // The job names its field by file name alone, so the two must stay in one folder.
    void SetUp() override {
        DesignFixture::SetUp();
        Write(QStringLiteral("field.geojson"),
              R"({"type": "FeatureCollection",
 "crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32615"}},
 "features": [{"type": "Feature", "properties": {},
   "geometry": {"type": "Polygon", "coordinates": [[[500000, 4500000], [500400, 4500000],
     [500400, 4500300], [500000, 4500300], [500000, 4500000]]]}}]}
)");
        laidPath = folder.filePath(QStringLiteral("laid.toml"));
        Write(QStringLiteral("laid.toml"), R"([job]
project = "Laid field"
units = "us"

[soil]
k = 0.8
drain_depth = 3.5
water_table = 1
barrier_depth = 8
drain_radius = 0.2

[design]
dc = 0.375

[layout]
field = "field.geojson"
main_edge = "south"
slope = 0.1
main_slope = 0.2
)");
    }

    // Replaces a file of the same name. The text ends at its first NUL, and a failed ASSERT leaves
    // only this function, not the test that called it.
    void Write(const QString& name, const char* text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text);
    }

    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QString laidPath;
};

// Needs pdfinfo to be found on the path. Gives -1 when its output has no page count, which equals
// no real number of sheets.
int PdfPagesOf(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.waitForFinished(60000));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Counts by name from picSheet1 up and stops at the first number not found, so the sheets have to
// be numbered without a gap: picSheet1 to picSheet3 give 3.
int SheetsShown(QWidget* window) {
    int sheets = 0;
    while (window->findChild<QWidget*>(QStringLiteral("picSheet%1").arg(sheets + 1)) != nullptr) {
        ++sheets;
    }
    return sheets;
}

#if DRAINAGE_LAYOUT_BUILT

TEST_F(DesignLayoutTest, ALaidJobShowsItsRunsAsTheFieldGivesThemAndNoneIsEdited) {
    ASSERT_TRUE(window->OpenJob(laidPath));
    // The calculation can still be running when OpenJob returns. This keeps the event loop turning
    // until it ends, for at most a minute, so that the cells below are the finished ones.
    QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    // The soil's spacing is 62 ft (the worked job's soil); the south edge is
    // 400 m = 1312.34 ft: laterals at 31, 93, ... ft while under it, 21 of
    // them, each 300 m = 984.25 ft north to the boundary, and a run of the
    // main at each junction.
    EXPECT_EQ(Runs().rowCount(), 42);
    // The 21st lateral is at 31 + 20 * 62 = 1271 ft, still on the edge; a 22nd would be at 1333
    // ft, past its 1312.34 ft.
    ASSERT_GE(RowOf(QStringLiteral("L21")), 0);
    EXPECT_EQ(RowOf(QStringLiteral("L22")), -1);
    EXPECT_NEAR(Cell(QStringLiteral("L1"), QStringLiteral("length")).toDouble(), 300 / 0.3048,
                1e-6);
    EXPECT_EQ(Cell(QStringLiteral("L1"), QStringLiteral("spacing")), QStringLiteral("62"));
    EXPECT_EQ(Cell(QStringLiteral("M1"), QStringLiteral("to")), QString());
    EXPECT_EQ(Cell(QStringLiteral("L1"), QStringLiteral("status")), QStringLiteral("ok"));
    // The laid columns are the field's: none is edited, no run is added or
    // taken away, and nothing is left to save.
    const QModelIndex length =
        Runs().index(RowOf(QStringLiteral("L1")), Column(QStringLiteral("length")));
    // The flags keep a view from opening an editor; setData is tried as well because code can call
    // it without asking the flags.
    EXPECT_FALSE(Runs().flags(length) & Qt::ItemIsEditable);
    EXPECT_FALSE(Runs().setData(length, QStringLiteral("10"), Qt::EditRole));
    Runs().InsertRuns(0, 1);
    Runs().RemoveRuns({0});
    EXPECT_FALSE(Runs().PasteBlock(length, {{QStringLiteral("5")}}));
    EXPECT_EQ(Runs().rowCount(), 42);
    EXPECT_FALSE(window->Unsaved());
}

TEST_F(DesignLayoutTest, ALaidJobsReportHasThePlanAsTheCommandLinesHas) {
    ASSERT_TRUE(window->OpenJob(laidPath));
    QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    const auto report = Runs().Answer().report;
    ASSERT_NE(report, nullptr);
    std::vector<std::string> titles;
    for (const auto& sheet : report->sheets) {
        titles.push_back(sheet.title);
    }
    // After the network chart, before the method.
    const auto plan = std::find(titles.begin(), titles.end(), "Plan of the field");
    ASSERT_NE(plan, titles.end());
    EXPECT_EQ(*(plan - 1), "Network chart");
    EXPECT_EQ(*(plan + 1), "Method and assumptions");
    ASSERT_NE(window->Plan(), nullptr);
    // One line for each run: 21 laterals and 21 runs of the main.
    EXPECT_EQ(window->Plan()->lines.size(), 42U);

    const int shown = SheetsShown(window.get());
    EXPECT_EQ(shown, static_cast<int>(report->sheets.size()));
    const QString pdf = folder.filePath(QStringLiteral("laid.pdf"));
    // The reply is given before the action is triggered, because the save dialog is answered from
    // it while the action runs.
    dialogs.plain.AnswerSaveAs(pdf);
    window->findChild<QAction*>(QStringLiteral("actSaveReport"))->trigger();
    EXPECT_EQ(PdfPagesOf(pdf), shown);
    const QString cliPdf = folder.filePath(QStringLiteral("cli.pdf"));
    // The same job through the command line program: its PDF must have as many pages as the window
    // shows sheets.
    QProcess cli;
    cli.start(QStringLiteral(DRAINAGE_CLI),
              {QStringLiteral("job"), laidPath, QStringLiteral("--report"), cliPdf});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(PdfPagesOf(cliPdf), shown);
}

TEST_F(DesignLayoutTest, ALaidJobIsSavedWithItsLayoutAndNoRunsFile) {
    ASSERT_TRUE(window->OpenJob(laidPath));
    QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    const QString saved = folder.filePath(QStringLiteral("saved.toml"));
    dialogs.plain.AnswerSaveAs(saved);
    ASSERT_TRUE(window->SaveAs());
    // Read back with the job reader, so the test depends on what the file means and not on how it
    // is written out.
    const drainage::job::Job job = drainage::job::ReadJobFile(saved.toStdString());
    ASSERT_TRUE(job.layout.has_value());
    EXPECT_EQ(job.layout->field, "field.geojson");
    EXPECT_FALSE(job.runs.has_value());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("saved-runs.csv"))));
}

TEST_F(DesignLayoutTest, AFieldThatCannotBeLaidOutIsSaidAndTheJobNotOpened) {
    // The job file itself stays, so the missing field is the only thing that can stop the opening.
    QFile::remove(folder.filePath(QStringLiteral("field.geojson")));
    dialogs.plain.ExpectMessage();
    EXPECT_FALSE(window->OpenJob(laidPath));
    EXPECT_NE(window->JobPath(), laidPath);
    ASSERT_EQ(dialogs.plain.messages.size(), 1U);
    EXPECT_TRUE(dialogs.plain.messages.front().text.contains(QStringLiteral("field.geojson")))
        << dialogs.plain.messages.front().text.toStdString();
}

TEST_F(DesignLayoutTest, ALaidJobHasThePlanOnAPageOfItsOwnInEitherUnits) {
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("tabPages"));
    ASSERT_NE(pages, nullptr);
    // Counted before any job is opened, as the base for the one page more that a laid job has and
    // for the return to this number at the end.
    const int typedPages = pages->count();
    // The same field in an SI job: its laterals at the soil's spacing in metres.
    QString si = QString::fromUtf8(ReadAll(laidPath));
    // A replace that finds nothing changes nothing and says nothing, so these strings must match
    // the job text in SetUp exactly. The depths are near the US ones: 3.5 ft is 1.07 m, taken as
    // 1.1, and 8 ft is 2.44 m, taken as 2.5.
    si.replace(QStringLiteral("units = \"us\""), QStringLiteral("units = \"si\""));
    si.replace(QStringLiteral("k = 0.8"), QStringLiteral("k = 0.5"));
    si.replace(QStringLiteral("drain_depth = 3.5"), QStringLiteral("drain_depth = 1.1"));
    si.replace(QStringLiteral("water_table = 1"), QStringLiteral("water_table = 0.3"));
    si.replace(QStringLiteral("barrier_depth = 8"), QStringLiteral("barrier_depth = 2.5"));
    si.replace(QStringLiteral("drain_radius = 0.2"), QStringLiteral("drain_radius = 5"));
    si.replace(QStringLiteral("dc = 0.375"), QStringLiteral("dc = 10"));
    Write(QStringLiteral("si.toml"), si.toUtf8().constData());
    // Saving an image does not create its folder.
    QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
    for (const QString& name : {QStringLiteral("laid.toml"), QStringLiteral("si.toml")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(window->OpenJob(folder.filePath(name)));
        QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
        // Both jobs open in the same window, so the second pass also shows that the plan page is
        // not added twice.
        ASSERT_EQ(pages->count(), typedPages + 1);
        EXPECT_EQ(pages->tabText(pages->count() - 1), QStringLiteral("Plan"));
        // The laid runs on the Network page, looked at beside the plan.
        pages->setCurrentIndex(3);
        QApplication::processEvents();
        window->grab().save(QStringLiteral(REVIEW_IMAGE_DIR "/design-laid-network-%1.png")
                                .arg(QFileInfo(name).completeBaseName()));
        auto* plan = window->findChild<QAction*>(QStringLiteral("actPagePlan"));
        ASSERT_NE(plan, nullptr);
        EXPECT_TRUE(plan->isVisible());
        plan->trigger();
        QApplication::processEvents();
        EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pagPlan"));
        // The unit follows the job, not the field, whose coordinates are in metres both times.
        EXPECT_EQ(window->Plan()->unit, name == QStringLiteral("si.toml") ? "m" : "ft");
        window->grab().save(QStringLiteral(REVIEW_IMAGE_DIR "/design-plan-%1.png")
                                .arg(QFileInfo(name).completeBaseName()));
    }
    // Saved as the command's --plan draws it.
    const QString png = folder.filePath(QStringLiteral("plan.png"));
    // The SI job was opened last, so it is its plan that is saved.
    dialogs.plain.AnswerSaveAs(png);
    window->findChild<QPushButton*>(QStringLiteral("cmdSavePlan"))->click();
    QFile saved(png);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The eight bytes every PNG file begins with.
    EXPECT_EQ(saved.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // A job whose runs are typed has no plan page.
    OpenWorkedJob();
    EXPECT_EQ(pages->count(), typedPages);
    // The action is still found in the window, only hidden.
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("actPagePlan"))->isVisible());
}

#endif

// Stands outside the condition above, so it runs whether or not the layout is built.
TEST_F(DesignLayoutTest, AJobWithTypedRunsHasNoPlan) {
    OpenWorkedJob();
    EXPECT_EQ(window->Plan(), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("tabPages"))
                  ->findChild<QWidget*>(QStringLiteral("pagPlan")),
              nullptr);
    const auto report = Runs().Answer().report;
    ASSERT_NE(report, nullptr);
    for (const auto& sheet : report->sheets) {
        EXPECT_NE(sheet.title, "Plan of the field");
    }
}

} // namespace
