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
                        WriteChart(path, chart);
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
    EXPECT_FALSE(PrintReport(missingFolder, report));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = Path(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    EXPECT_TRUE(PrintReport(printer, report));
    QFile printed(path);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}

} // namespace
