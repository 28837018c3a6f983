#include "report/ReportLibrary.hpp"

#include "report/PictureFile.hpp"
#include "toolkit/PrintBox.hpp"

#include <QPageSize>
#include <QPrinter>

namespace {

using namespace drainage::report;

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

    Printed Print(const ReportModel& report, const QString& name, const ChoosePrinter& choose,
                  std::string& failure) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(name);
        if (!choose(printer)) {
            return Printed::NotAsked;
        }
        try {
            if (PrintReport(printer, report)) {
                return Printed::Printed;
            }
            failure = "the printer could not be started";
        } catch (const PictureError& error) {
            failure = error.what();
        }
        return Printed::Failed;
    }

    bool ShowPrintBox(QPrinter& printer, QWidget* owner, const QString& title) override {
        return drainage::toolkit::ShowPrintBox(printer, owner, title);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) ReportLibrary*
drainage_report_library(int version) {
    static Library library;
    return version == ReportLibraryVersion ? &library : nullptr;
}
