#pragma once

#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"

#include <optional>
#include <string>
#include <vector>

// What the report of a job shows, sheet by sheet, worked out and written as
// texts ready to print: a report library lays it out and draws it, and works
// nothing out again except the network chart's lines.
namespace drainage::job {

// The title block every sheet carries.
struct TitleBlock {
    std::string project;
    std::string field;
    std::string owner;
    std::string designer;
    std::string checker;
    std::string date;     // the day the sheets were made, 2027-01-03
    std::string program;  // its name and version
    std::string revision; // "Rev. B, 2027-01-03: laterals regraded", or empty
};

enum class BlockKind {
    Heading,      // a heading within the sheet
    Text,         // a paragraph, wrapped
    Equation,     // a line of its own, set apart
    Table,        // rows of cells, the first the header
    NetworkChart, // the job's network chart, drawn in the space left
    Plan,         // the plan of the field the runs were laid out across, in the space left
};

struct SheetBlock {
    BlockKind kind = BlockKind::Text;
    std::string text{};
    std::vector<std::vector<std::string>> rows{}; // a table's, its header first
    std::vector<bool> flagged{};                  // a table's rows to mark, header included
};

struct Sheet {
    std::string title;
    std::vector<SheetBlock> blocks;
};

// A run of the network chart: its grade and design flow, the pipe it was
// given and whether it is below the minimum velocity.
struct ChartedRun {
    std::string id;
    double slope = 0;      // percent
    double designFlow = 0; // cubic foot per second
    double diameter = 0;   // inches; 0 where no listed pipe carries it
    bool slow = false;
};

// The network chart's pipe and runs: the texts and the minimum velocity in the
// job's units (inch/day, inches, ft/s; or mm/day, mm, m/s), each run's flow
// and pipe in US units (ft³/s, inches), as the network chart reads them.
struct NetworkChartData {
    std::string dc;
    Material material = Material::CorrugatedPlastic;
    std::string n;
    std::string sediment;
    std::vector<std::string> diameters; // empty: the standard list
    std::vector<ChartedRun> runs;
    std::optional<double> minVelocity;
    UnitSystem units = UnitSystem::Us;
};

struct JobReport {
    TitleBlock title;
    std::vector<Sheet> sheets;
    NetworkChartData chart; // for a sheet with a NetworkChart block
};

} // namespace drainage::job
