#pragma once

#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"
#include "report/ChartModel.hpp"
#include "report/ReportModel.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::report {

// The texts of one lateral as they stand in the window's boxes before
// Calculate, each starting at the window's start value. In metric units the
// texts are metric (CalculateLateral with UnitSystem::Si), and so is every
// figure, label and title of the chart and the report.
struct LateralDesign {
    std::string dc{StartDrainageCoefficient};
    std::string spacing{StartSpacing};
    std::string diameter{StartDiameter};
    std::string slope{StartSlope};
    std::string sediment{StartSediment};
    std::string area{StartArea};
    Material material = StartMaterial;
    std::string n; // read only for Material::Other, as the n box holds it
    UnitSystem units = UnitSystem::Us;
};

// A design table: one line of the chart for each diameter, a point at each slope.
struct TableDesign {
    std::string dc{StartDrainageCoefficient};
    std::string spacing{StartSpacing};
    Material material = StartMaterial;
    std::string n;
    std::string sediment{StartSediment};
    std::vector<std::string> diameters;
    std::vector<std::string> slopes;
    UnitSystem units = UnitSystem::Us;
};

// The inside diameters (inches) and grades (%) a chart of a material shows
// when no list is given.
extern const std::vector<std::string> ChartDiameters;
extern const std::vector<std::string> ChartSlopes;
// The same diameters in millimetres, for a chart in metric units.
extern const std::vector<std::string> MetricChartDiameters;

// The diameters a chart in the units shows when no list is given.
const std::vector<std::string>& ChartDiametersIn(UnitSystem units);

// The table of the design's drainage coefficient, spacing, material and
// sediment over the lists given.
TableDesign TableOf(const LateralDesign& design, std::vector<std::string> diameters,
                    std::vector<std::string> slopes);

// The chart of a design table: maximum length (feet, as the window shows it)
// against grade (%), one line for each diameter labelled with it and its n,
// and a title with the material, drainage coefficient, spacing and sediment.
// A cell that cannot be worked out, or whose length is 0, is left out of its line.
ChartModel DesignTableChart(const TableDesign& table);

// The report of one lateral, worked out as Calculate works it out, with the
// chart of its material (the standard diameters and grades and its own) and
// the design marked on it; nothing where Calculate would warn. The footer
// names the program and its version, and the date given.
std::optional<ReportModel> DesignReport(const LateralDesign& design, std::string_view date);

// A file name for the report of a design: "lateral-3in-0.05pct", in metric
// units "lateral-76.2mm-0.05pct".
std::string ReportBaseName(const LateralDesign& design);

} // namespace drainage::report
