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

QString Path(const std::string& path) {
    return QString::fromStdString(path);
}

class Library final : public ReportLibrary {
public:
    std::optional<std::string> SaveChart(const std::string& path, const ChartModel& chart,
                                         Paper paper) override {
        return Written([&] { WriteChart(Path(path), chart, paper); });
    }

    std::optional<std::string> SaveReport(const std::string& path, const ReportModel& report,
                                          Paper paper) override {
        return Written([&] { WriteReport(Path(path), report, paper); });
    }

    std::optional<std::string> SavePlan(const std::string& path, const PlanModel& plan) override {
        return Written([&] { WritePlan(Path(path), plan); });
    }

    std::optional<std::string> SaveSheets(const std::string& path,
                                          const drainage::job::JobReport& report,
                                          const ChartModel& chart, const PlanModel* plan,
                                          Paper paper) override {
        return Written([&] { WriteSheets(Path(path), report, chart, plan, paper); });
    }

    Printed Print(const ReportModel& report, const ChoosePrinter& choose) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(QString::fromStdString(report.name));
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        return PrintReport(printer, report) ? Printed::Printed : Printed::Failed;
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

    std::optional<std::string> SaveSheet(const std::string& path,
                                         const drainage::job::JobReport& report,
                                         const ChartModel& chart, const PlanModel* plan,
                                         std::size_t sheet, Paper paper) override {
        return Written([&] { WriteSheet(Path(path), report, chart, plan, sheet, paper); });
    }

    Printed PrintSheets(const drainage::job::JobReport& report, const ChartModel& chart,
                        const PlanModel* plan, const std::string& name,
                        const ChoosePrinter& choose) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(QString::fromStdString(name));
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        return drainage::report::PrintSheets(printer, report, chart, plan) ? Printed::Printed
                                                                           : Printed::Failed;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) ReportLibrary*
drainage_report_library(int version) {
    static Library library;
    return version == ReportLibraryVersion ? &library : nullptr;
}
