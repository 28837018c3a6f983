#include "report/ReportLibrary.hpp"

#include "report/DesignChart.hpp"
#include "report/PictureFile.hpp"
#include "report/PlanDrawing.hpp"
#include "report/SheetPage.hpp"
#include "toolkit/PrintBox.hpp"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace drainage::report;

// Qt's own notes (no runtime folder, a painter that could not start) are not
// for the command line's user: what went wrong comes back in the message.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(text), stderr);
        std::abort();
    }
}

// A program with no Qt of its own gets the offscreen platform, so that
// pictures are made on a machine with no display, and hears nothing of Qt.
class QtForPictures {
public:
    QtForPictures() {
        if (QCoreApplication::instance() == nullptr) {
            previous_ = qInstallMessageHandler(Quiet);
            quiet_ = true;
            static int argc = 3;
            static char name[] = "drainage-laterals-cli";
            static char platformOption[] = "-platform";
            static char platform[] = "offscreen";
            static char* argv[] = {name, platformOption, platform, nullptr};
            application_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    ~QtForPictures() {
        application_.reset();
        if (quiet_) {
            qInstallMessageHandler(previous_);
        }
    }
    QtForPictures(const QtForPictures&) = delete;
    QtForPictures& operator=(const QtForPictures&) = delete;

private:
    QtMessageHandler previous_ = nullptr;
    bool quiet_ = false;
    std::unique_ptr<QGuiApplication> application_;
};

template <typename Writing> std::optional<std::string> Written(const Writing& write) {
    const QtForPictures qt;
    try {
        write();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

// The picture's bytes to where the target says: its descriptor, or its file.
void Put(const PictureTarget& target, const QString& path, const QByteArray& bytes) {
    if (target.descriptor >= 0) {
        WriteBytes(target.descriptor, path, bytes);
    } else {
        SaveBytes(path, bytes);
    }
}

class Library final : public ReportLibrary {
public:
    std::optional<std::string> SaveChart(const PictureTarget& target, const ChartModel& chart,
                                         Paper paper) override {
        return Written([&] {
            const QString path = QString::fromStdString(target.path);
            Put(target, path, ChartBytes(PictureKindOf(path), chart, paper));
        });
    }

    std::optional<std::string> SaveReport(const PictureTarget& target, const ReportModel& report,
                                          Paper paper) override {
        return Written([&] {
            const QString path = QString::fromStdString(target.path);
            Put(target, path, ReportBytes(PictureKindOf(path), report, paper));
        });
    }

    std::optional<std::string> SavePlan(const PictureTarget& target,
                                        const PlanModel& plan) override {
        return Written([&] {
            const QString path = QString::fromStdString(target.path);
            Put(target, path, PlanBytes(PictureKindOf(path), plan));
        });
    }

    std::optional<std::string> SaveSheets(const PictureTarget& target,
                                          const drainage::job::JobReport& report,
                                          const ChartModel& chart, const PlanModel* plan,
                                          Paper paper) override {
        return Written([&] {
            const QString path = QString::fromStdString(target.path);
            Put(target, path, SheetsBytes(path, report, chart, plan, paper));
        });
    }

    Printed Print(const ReportModel& report, const ChoosePrinter& choose,
                  std::string& failure) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(QString::fromStdString(report.name));
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        try {
            if (PrintReport(printer, report)) {
                return Printed::Printed;
            }
            failure = "the printer could not be started";
        } catch (const std::exception& error) {
            failure = error.what();
        }
        return Printed::Failed;
    }

    bool ShowPrintBox(QPrinter& printer, QWidget* owner, const std::string& title) override {
        return drainage::toolkit::ShowPrintBox(printer, owner, QString::fromStdString(title));
    }

    QSizeF SheetSize(Paper paper) override { return PaperPoints(paper); }

    void DrawSheet(QPainter& painter, const drainage::job::JobReport& report,
                   const ChartModel& chart, const PlanModel* plan, std::size_t sheet,
                   Paper paper) override {
        SheetPage(report, sheet, chart, plan, PaperPoints(paper)).Draw(painter);
    }

    void DrawChart(QPainter& painter, const QRectF& area, const ChartModel& chart) override {
        DesignChart(chart, area).Draw(painter);
    }

    void DrawPlan(QPainter& painter, const QRectF& area, const PlanModel& plan) override {
        PlanDrawing(plan, area).Draw(painter);
    }

    std::optional<std::string> SaveSheet(const PictureTarget& target,
                                         const drainage::job::JobReport& report,
                                         const ChartModel& chart, const PlanModel* plan,
                                         std::size_t sheet, Paper paper) override {
        return Written([&] {
            const QString path = QString::fromStdString(target.path);
            Put(target, path, SheetBytes(PictureKindOf(path), report, chart, plan, sheet, paper));
        });
    }

    Printed PrintSheets(const drainage::job::JobReport& report, const ChartModel& chart,
                        const PlanModel* plan, const std::string& name, const ChoosePrinter& choose,
                        std::string& failure) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(QString::fromStdString(name));
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        try {
            if (drainage::report::PrintSheets(printer, report, chart, plan)) {
                return Printed::Printed;
            }
            failure = "the printer could not be started";
        } catch (const std::exception& error) {
            failure = error.what();
        }
        return Printed::Failed;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) ReportLibrary*
drainage_report_library(int version) {
    static Library library;
    return version == ReportLibraryVersion ? &library : nullptr;
}
