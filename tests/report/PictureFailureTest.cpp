// A picture whose file cannot be written says so: a folder that is not there,
// a device that takes no bytes (/dev/full, a disk that is full), a printer that
// cannot start. Nothing may claim to have written what it did not.
#include "report/ChartModel.hpp"
#include "report/DesignChart.hpp"
#include "report/PictureFile.hpp"
#include "report/ReportContent.hpp"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace drainage;
using namespace drainage::report;

namespace {

ReportModel WorkedExample() {
    return *DesignReport(LateralDesign{}, "2026-12-22");
}

class PictureFailure : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

// While the process may write no more than a few bytes to any file, a write
// past them fails as on a full disk (or /dev/full), and the file that is left
// is cut short. (A link to /dev/full itself is no test: a writer that replaced
// the link's target, run as root, would replace the device.)
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(PictureFailure, AFileCutShortByAFullDiskIsAFailure) {
    const ReportModel report = WorkedExample();
    ChartModel chart;
    chart.title = {"Design chart"};
    for (const char* name : {"report.pdf", "report.svg", "report.png"}) {
        for (const bool isChart : {false, true}) {
            const QString path = Path((isChart ? "chart-" : "") + QString::fromLatin1(name));
            bool raised = false;
            {
                const FileSizeLimit limit(512);
                try {
                    if (isChart) {
                        WriteChart(path, chart, Paper::Letter);
                    } else {
                        WriteReport(path, report, Paper::Letter);
                    }
                } catch (const PictureError&) {
                    raised = true;
                }
            }
            EXPECT_TRUE(raised) << (isChart ? "chart " : "") << name << " left "
                                << QFileInfo(path).size() << " bytes";
        }
    }
    // With room, the same pictures are written.
    for (const char* name : {"report.pdf", "report.svg", "report.png"}) {
        const QString path = Path(QStringLiteral("ok-") + QString::fromLatin1(name));
        EXPECT_NO_THROW(WriteReport(path, report, Paper::A4)) << name;
        EXPECT_GT(QFileInfo(path).size(), 1000) << name;
    }
}

TEST_F(PictureFailure, APrinterThatCannotStartIsReported) {
    const ReportModel report = WorkedExample();
    QPrinter missingFolder;
    missingFolder.setOutputFormat(QPrinter::PdfFormat);
    missingFolder.setOutputFileName(Path(QStringLiteral("no-such-folder/report.pdf")));
    // Printed to a file, the pages are written as a saved picture is: a folder
    // that is not there is the file's failure, with the system's reason.
    try {
        PrintReport(missingFolder, report);
        ADD_FAILURE() << "a report printed into a missing folder passed for printed";
    } catch (const PictureError& error) {
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
            << error.what();
    }

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = Path(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    EXPECT_TRUE(PrintReport(printer, report));
    QFile printed(path);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}

// Where the first word of a PDF's first page lies, in points from the top left,
// as poppler reads it back.
QPointF FirstWordAt(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral(DRAINAGE_PDFTOTEXT),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""))
            .match(out);
    EXPECT_TRUE(word.hasMatch()) << out.left(400).toStdString();
    return {word.captured(1).toDouble(), word.captured(2).toDouble()};
}

// On a printer the report fills the whole sheet as it does in a saved PDF:
// the printer's own margins are not added to the page's.
TEST_F(PictureFailure, APrintedReportLiesOnTheSheetAsTheSavedOne) {
    const ReportModel report = WorkedExample();
    const QString saved = Path(QStringLiteral("saved.pdf"));
    WriteReport(saved, report, Paper::Letter);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    const QString printed = Path(QStringLiteral("printed-sheet.pdf"));
    printer.setOutputFileName(printed);
    ASSERT_TRUE(PrintReport(printer, report));
    const QPointF a = FirstWordAt(saved);
    const QPointF b = FirstWordAt(printed);
    EXPECT_NEAR(a.x(), b.x(), 1);
    EXPECT_NEAR(a.y(), b.y(), 1);
}

} // namespace
