#include "report/ReportLibrary.hpp"

#include "report/DesignChart.hpp"
#include "report/NetworkChart.hpp"
#include "report/PictureFile.hpp"
#include "report/SheetPage.hpp"
#include "toolkit/PrintBox.hpp"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

using namespace drainage;
using namespace drainage::report;

ChartModel ChartOf(const job::NetworkChartData& data) {
    NetworkDesign network;
    network.dc = data.dc;
    network.material = data.material;
    network.n = data.n;
    network.sediment = data.sediment;
    network.diameters = data.diameters;
    for (const job::ChartedRun& run : data.runs) {
        network.runs.push_back({run.id, run.slope, run.designFlow});
    }
    return NetworkChart(network);
}

class Library final : public ReportLibrary {
public:
    std::optional<std::string> Save(const QString& path, const ReportModel& report) override {
        try {
            WriteReport(path, report, Paper::Letter);
            return std::nullopt;
        } catch (const PictureError& error) {
            return std::string(error.what());
        }
    }

    Printed Print(const ReportModel& report, const QString& name,
                  const ChoosePrinter& choose) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(name);
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        return PrintReport(printer, report) ? Printed::Printed : Printed::Failed;
    }

    bool ShowPrintBox(QPrinter& printer, QWidget* owner, const QString& title) override {
        return drainage::toolkit::ShowPrintBox(printer, owner, title);
    }

    QSizeF SheetSize() override { return PaperPoints(Paper::Letter); }

    void DrawSheet(QPainter& painter, const job::JobReport& report, std::size_t sheet) override {
        SheetPage(report, sheet, ChartOf(report.chart), SheetSize()).Draw(painter);
    }

    void DrawNetworkChart(QPainter& painter, const QRectF& area,
                          const job::NetworkChartData& chart) override {
        const ChartModel model = ChartOf(chart);
        DesignChart(model, area).Draw(painter);
    }

    std::optional<std::string> SaveSheets(const QString& path,
                                          const job::JobReport& report) override {
        try {
            const ChartModel chart = ChartOf(report.chart);
            const QFileInfo file(path);
            if (file.suffix().toLower() == QLatin1String("pdf")) {
                WriteSheets(path, report, chart, Paper::Letter);
                return std::nullopt;
            }
            for (std::size_t sheet = 0; sheet < report.sheets.size(); ++sheet) {
                const QString numbered =
                    report.sheets.size() == 1
                        ? path
                        : file.path() + QLatin1Char('/') + file.completeBaseName() +
                              QStringLiteral("-%1.").arg(sheet + 1) + file.suffix();
                WriteSheet(numbered, report, chart, sheet, Paper::Letter);
            }
            return std::nullopt;
        } catch (const PictureError& error) {
            return std::string(error.what());
        }
    }

    Printed PrintSheets(const job::JobReport& report, const QString& name,
                        const ChoosePrinter& choose) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(name);
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        return report::PrintSheets(printer, report, ChartOf(report.chart)) ? Printed::Printed
                                                                           : Printed::Failed;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) ReportLibrary*
drainage_report_library(int version) {
    static Library library;
    return version == ReportLibraryVersion ? &library : nullptr;
}
