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

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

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

// A write that a signal interrupts before it moves a byte (a timer, a
// terminal resized) is tried again: a picture written into a pipe whose
// reader is slow arrives whole, whatever signals come meanwhile.
TEST_F(PictureFailure, AWriteInterruptedByASignalIsTriedAgain) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // A handler that does nothing, installed without SA_RESTART, so that a
    // write blocked on the full pipe returns EINTR; the signal sent to the
    // writing thread itself, again and again, until the reader is done.
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0;
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &saved), 0);
    const pthread_t writer = pthread_self();
    std::atomic<bool> done{false};
    std::thread pest([&done, writer] {
        while (!done) {
            pthread_kill(writer, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    QByteArray bytes(4 << 20, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 + i / 4096);
    }
    QByteArray received;
    std::thread reader([&received, in = ends[0]] {
        char chunk[4096];
        for (;;) {
            const ssize_t got = read(in, chunk, sizeof chunk);
            if (got > 0) {
                received.append(chunk, static_cast<qsizetype>(got));
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            } else if (got == 0 || errno != EINTR) {
                return;
            }
        }
    });
    std::string failure;
    try {
        WriteBytes(ends[1], Path(QStringLiteral("pipe")), bytes);
    } catch (const PictureError& error) {
        failure = error.what();
    }
    close(ends[1]);
    reader.join();
    close(ends[0]);
    done = true;
    pest.join();
    sigaction(SIGUSR1, &saved, nullptr);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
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
