#pragma once

#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drainage::report {

// A figure under its label, as a report lists it.
struct LabelledValue {
    std::string label;
    std::string value;
};

// Everything the one-page design report shows, as texts ready to print.
struct ReportModel {
    std::string title;
    std::string subtitle;
    std::vector<LabelledValue> inputs;
    std::vector<LabelledValue> results;
    std::vector<LabelledValue> details;
    std::string rounding; // how the lengths are rounded, one sentence
    double diameterInches = 0;
    bool metric = false; // the section dimensioned in mm rather than inches
    std::int16_t sedimentPercent = 0;
    ChartModel chart;
    std::string footer; // the program, its version and the date
    std::string name;   // a file name for it, without its ending: "lateral-3in-0.05pct"
    // The sheet's title block at its foot, when the report has a project.
    std::optional<job::TitleBlock> titleBlock{};
};

} // namespace drainage::report
