#include "window/ReportCommands.hpp"

#include "report/PageText.hpp"
#include "report/PictureFile.hpp"
#include "toolkit/Dialogs.hpp"

#include <QDate>
#include <QPrinter>

namespace drainage::window {

namespace {

const QString SaveTitle = QStringLiteral("Save the design report");
const QString PrintTitle = QStringLiteral("Print the design report");

} // namespace

ReportCommands::ReportCommands(toolkit::Dialogs& dialogs, std::function<bool()> calculate,
                               std::function<report::LateralDesign()> design)
    : dialogs_(dialogs), calculate_(std::move(calculate)), design_(std::move(design)) {}

std::optional<report::ReportModel> ReportCommands::CalculatedReport(report::LateralDesign& design) {
    if (!calculate_()) {
        return std::nullopt;
    }
    design = design_();
    return report::DesignReport(design, QDate::currentDate().toString(Qt::ISODate).toStdString());
}

void ReportCommands::Save() {
    report::LateralDesign design;
    const std::optional<report::ReportModel> model = CalculatedReport(design);
    if (!model) {
        return;
    }
    const std::optional<QString> path = dialogs_.getSaveFileName(
        SaveTitle, report::ToQString(report::ReportBaseName(design) + ".pdf"),
        {QStringLiteral("PDF (*.pdf)"), QStringLiteral("SVG (*.svg)"),
         QStringLiteral("PNG (*.png)")});
    if (!path) {
        return;
    }
    try {
        report::WriteReport(*path, *model, report::Paper::Letter);
    } catch (const report::PictureError& error) {
        dialogs_.showMessage(QMessageBox::Critical, SaveTitle,
                             QStringLiteral("The report was not saved: ") +
                                 QString::fromStdString(error.what()) + QLatin1Char('.'));
    }
}

void ReportCommands::Print() {
    report::LateralDesign design;
    const std::optional<report::ReportModel> model = CalculatedReport(design);
    if (!model) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setDocName(report::ToQString(report::ReportBaseName(design)));
    if (!dialogs_.choosePrinter(printer, PrintTitle)) {
        return;
    }
    if (!report::PrintReport(printer, *model)) {
        dialogs_.showMessage(QMessageBox::Critical, PrintTitle,
                             QStringLiteral("The report was not printed: the printer could "
                                            "not be started."));
    }
}

} // namespace drainage::window
