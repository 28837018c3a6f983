#include "UsageCase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> With(std::vector<std::string> mode, const std::vector<std::string>& more) {
    mode.insert(mode.end(), more.begin(), more.end());
    return mode;
}

const std::vector<std::string> Soil = {
    "--drain-spacing", "--k", "1", "--drain-depth", "3.5", "--water-table", "1", "--dc", "0.375",
    "--drain-radius",  "0.2"};
const std::vector<std::string> SoilBatch = {"--drain-spacing", "--csv", "-"};
const std::vector<std::string> Network = {"--network", "-"};
const std::vector<std::string> Size = {"--size", "--area", "20", "--slope", "0.1"};
const std::vector<std::string> MinSlope = {"--min-slope", "--diameter", "6", "--length", "1300"};
const std::vector<std::string> Check = {"--check", "--diameter", "4",   "--slope",
                                        "0.1",     "--length",   "1300"};
const std::vector<std::string> Batch = {"--csv", "-"};
const std::vector<std::string> Table = {"--table"};

std::string Message(const std::string& text) {
    return "drainage-laterals-cli: " + text;
}

// No option is passed over: each that the mode asked for does not read is
// refused, naming it and the mode. Before these were refused, each of them
// was run as if it had not been given.
TEST(ModeOptions, AnOptionTheModeDoesNotReadIsRefusedNamingBoth) {
    const UsageCase cases[] = {
        // The laterals' spacing from the soil answers no pipe question and
        // draws no picture.
        {With(Soil, {"--size"}), Message("--size cannot be given with --drain-spacing")},
        {With(Soil, {"--min-slope"}), Message("--min-slope cannot be given with --drain-spacing")},
        {With(Soil, {"--check"}), Message("--check cannot be given with --drain-spacing")},
        {With(Soil, {"--network", "-"}), Message("--network cannot be given with --drain-spacing")},
        {With(Soil, {"--length", "100"}), Message("--length cannot be given with --drain-spacing")},
        {With(Soil, {"--min-velocity", "1"}),
         Message("--min-velocity cannot be given with --drain-spacing")},
        {With(Soil, {"--bill", "bill.csv"}),
         Message("--bill cannot be given with --drain-spacing")},
        {With(Soil, {"--chart", "chart.pdf"}),
         Message("--chart cannot be given with --drain-spacing")},
        {With(Soil, {"--report", "report.pdf"}),
         Message("--report cannot be given with --drain-spacing")},
        // Its batch, one spacing a row.
        {With(SoilBatch, {"--slopes", "1,2"}),
         Message("--slopes cannot be given with --csv and --drain-spacing")},
        {With(SoilBatch, {"--size"}),
         Message("--size cannot be given with --csv and --drain-spacing")},
        {With(SoilBatch, {"--chart", "chart.png"}),
         Message("--chart cannot be given with --csv and --drain-spacing")},
        // A network reads its runs from the file and makes no one-lateral report.
        {With(Network, {"--report", "report.pdf"}),
         Message("--report cannot be given with --network")},
        {With(Network, {"--details"}), Message("--details cannot be given with --network")},
        {With(Network, {"--format", "csv"}), Message("--format cannot be given with --network")},
        {With(Network, {"--length", "100"}),
         Message("--length cannot be given with --network, which reads it from the file for "
                 "each run")},
        // The pipe questions read the options of their pipe.
        {With(MinSlope, {"--diameters", "3,4"}),
         Message("--diameters cannot be given with --min-slope")},
        {With(Size, {"--slopes", "0.1,0.2"}), Message("--slopes cannot be given with --size")},
        {With(Size, {"--delimiter", ";"}), Message("--delimiter cannot be given with --size")},
        {With(Check, {"--bill", "bill.csv"}), Message("--bill cannot be given with --check")},
        {With(MinSlope, {"--report", "report.pdf"}),
         Message("--report cannot be given with --min-slope, which draws no picture")},
        // The batch and the table.
        {With(Batch, {"--chart", "chart.pdf"}), Message("--chart cannot be given with --csv")},
        {With(Batch, {"--format", "csv"}), Message("--format cannot be given with --csv")},
        {With(Batch, {"--length", "100"}), Message("--length cannot be given with --csv")},
        {With(Batch, {"--min-velocity", "1"}),
         Message("--min-velocity cannot be given with --csv")},
        {With(Table, {"--min-velocity", "1"}),
         Message("--min-velocity cannot be given with --table")},
        {With(Table, {"--bill", "bill.csv"}), Message("--bill cannot be given with --table")},
        {With(Table, {"--decimal-comma"}), Message("--decimal-comma cannot be given with --table")},
    };
    ExpectUsageErrors(cases);
}

} // namespace
