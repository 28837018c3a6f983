#include "window/ReportCommands.hpp"

#include "report/ReportLibrary.hpp"
#include "toolkit/Dialogs.hpp"

namespace drainage::window {

namespace {

const QString SaveTitle = QStringLiteral("Save the design report");
const QString PrintTitle = QStringLiteral("Print the design report");

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ReportCommands::ReportCommands(toolkit::Dialogs& dialogs, std::function<bool()> calculate,
                               std::function<std::optional<report::ReportModel>()> report,
                               QStringList libraryPlaces)
    : dialogs_(dialogs), calculate_(std::move(calculate)), report_(std::move(report)),
      loader_(std::move(libraryPlaces)) {}

// The library first: where it is missing, the message says so and the window
// stays as it was, not even recalculated.
report::ReportLibrary* ReportCommands::Library(const QString& title, const QString& notDone) {
    QString failure;
    report::ReportLibrary* library = loader_.Library(failure);
    if (library == nullptr) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             notDone + QStringLiteral(": ") + failure + QLatin1Char('.'));
    }
    return library;
}

std::optional<report::ReportModel> ReportCommands::CalculatedReport() {
    if (!calculate_()) {
        return std::nullopt;
    }
    return report_();
}

void ReportCommands::Save() {
    const QString notSaved = QStringLiteral("The report was not saved");
    report::ReportLibrary* library = Library(SaveTitle, notSaved);
    const std::optional<report::ReportModel> model =
        library != nullptr ? CalculatedReport() : std::nullopt;
    if (!model) {
        return;
    }
    const std::optional<QString> path =
        dialogs_.getSaveFileName(SaveTitle, Text(model->name + ".pdf"),
                                 {QStringLiteral("PDF (*.pdf)"), QStringLiteral("SVG (*.svg)"),
                                  QStringLiteral("PNG (*.png)")});
    if (!path) {
        return;
    }
    if (const std::optional<std::string> failure =
            library->SaveReport({path->toStdString()}, *model, report::Paper::Letter)) {
        dialogs_.showMessage(QMessageBox::Critical, SaveTitle,
                             notSaved + QStringLiteral(": ") + QString::fromStdString(*failure) +
                                 QLatin1Char('.'));
    }
}

void ReportCommands::Print() {
    const QString notPrinted = QStringLiteral("The report was not printed");
    report::ReportLibrary* library = Library(PrintTitle, notPrinted);
    const std::optional<report::ReportModel> model =
        library != nullptr ? CalculatedReport() : std::nullopt;
    if (!model) {
        return;
    }
    const toolkit::PrintBox box = [library](QPrinter& printer, QWidget* owner,
                                            const QString& title) {
        return library->ShowPrintBox(printer, owner, title.toStdString());
    };
    std::string failure;
    const report::ReportLibrary::Printed printed = library->Print(
        *model, [&](QPrinter& printer) { return dialogs_.choosePrinter(printer, PrintTitle, box); },
        failure);
    if (printed == report::ReportLibrary::Printed::Failed) {
        dialogs_.showMessage(QMessageBox::Critical, PrintTitle,
                             notPrinted + QStringLiteral(": ") + QString::fromStdString(failure) +
                                 QLatin1Char('.'));
    }
}

} // namespace drainage::window
