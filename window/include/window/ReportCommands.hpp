#pragma once

#include "report/ReportModel.hpp"
#include "window/ReportLoader.hpp"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace drainage::toolkit {
class Dialogs;
}
namespace drainage::report {
class ReportLibrary;
}

namespace drainage::window {

// Ctrl+S and Ctrl+P: the design report of what the window shows, saved to a
// file or printed. Each first calculates as Calculate does, through
// `calculate`, which gives false when that ended in the warning; then nothing
// is saved or printed. `report` works out the report of the boxes as they
// then stand, finished for the library to draw. The
// report library that writes and prints is loaded on the first of them, from
// the first of `libraryPlaces` that holds it.
class ReportCommands {
public:
    ReportCommands(toolkit::Dialogs& dialogs, std::function<bool()> calculate,
                   std::function<std::optional<report::ReportModel>()> report,
                   QStringList libraryPlaces);

    void Save();
    void Print();

private:
    report::ReportLibrary* Library(const QString& title, const QString& notDone);
    std::optional<report::ReportModel> CalculatedReport();

    toolkit::Dialogs& dialogs_;
    std::function<bool()> calculate_;
    std::function<std::optional<report::ReportModel>()> report_;
    ReportLoader loader_;
};

} // namespace drainage::window
