#pragma once

#include "core/DesignFacts.hpp"
#include "core/LateralCalculation.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"
#include "report/ChartModel.hpp"
#include "report/ReportModel.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::report {

// One lateral as the window's boxes hold it before Calculate, and the units
// its texts are in: in metric units the texts are metric (StartTexts gives
// the start values in either), and so is every figure, label and title of
// the chart and the report. The texts are viewed, as LateralTexts views them:
// whoever fills them keeps them alive while the design is worked out.
struct LateralDesign {
    LateralTexts texts;
    Material material = StartMaterial;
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

// The chart of a design table: each pipe's capacity as the length of lateral
// it carries before any stepping or rounding (feet or m) against grade (%), one
// line for each diameter labelled with it and its n, and a title with the
// material, drainage coefficient, spacing and sediment. A cell that cannot be
// worked out, or whose length is 0, is left out of its line.
ChartModel DesignTableChart(const TableDesign& table);

// The classic guide for mains: the area each pipe drains at capacity (acres,
// or ha) at the table's drainage coefficient against grade (%), flowing full
// above the sediment, one line for each of the table's diameters labelled
// with it and its n. A cell that cannot be worked out is left out of its line.
ChartModel DrainedAreaChart(const TableDesign& table);

// The report of one lateral, worked out as Calculate works it out, with its
// unstepped capacity length, and the chart of its material (the standard
// diameters and grades and its own, which takes the place of a standard one
// within 3 % of it) with the design marked on its line under the stepped
// length the window shows; nothing where Calculate would warn. The footer
// names the program and its version, and the date given.
std::optional<ReportModel> DesignReport(const LateralDesign& design, std::string_view date);

// The footer of a sheet: the program, its version and the date.
std::string SheetFooter(std::string_view date);

// A file name for the report of a design: "lateral-3in-0.05pct", in metric
// units "lateral-76.2mm-0.05pct".
std::string ReportBaseName(const LateralDesign& design);

} // namespace drainage::report
