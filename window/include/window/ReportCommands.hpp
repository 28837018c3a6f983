#pragma once

#include "report/ReportContent.hpp"

#include <functional>

namespace drainage::toolkit {
class Dialogs;
}

namespace drainage::window {

// Ctrl+S and Ctrl+P: the design report of what the window shows, saved to a
// file or printed. Each first calculates as Calculate does, through
// `calculate`, which gives false when that ended in the warning; then nothing
// is saved or printed. `design` reads the boxes as they then stand.
class ReportCommands {
public:
    ReportCommands(toolkit::Dialogs& dialogs, std::function<bool()> calculate,
                   std::function<report::LateralDesign()> design);

    void Save();
    void Print();

private:
    std::optional<report::ReportModel> CalculatedReport(report::LateralDesign& design);

    toolkit::Dialogs& dialogs_;
    std::function<bool()> calculate_;
    std::function<report::LateralDesign()> design_;
};

} // namespace drainage::window
