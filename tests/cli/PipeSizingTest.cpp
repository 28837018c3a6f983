#include "CliRun.hpp"
#include "UsageCase.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The figure in a CSV answer's column: the header row names it.
std::string Column(const CliResult& result, const std::string& name) {
    const std::vector<std::string> lines = Lines(result.out);
    if (lines.size() != 2) {
        return "(not one header and one row: " + result.out + result.err + ")";
    }
    std::vector<std::string> header;
    std::vector<std::string> row;
    for (auto [line, fields] : {std::pair{lines[0], &header}, std::pair{lines[1], &row}}) {
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1) {
            fields->push_back(line.substr(start, comma - start));
        }
        fields->push_back(line.substr(start));
    }
    for (std::size_t i = 0; i < header.size() && i < row.size(); ++i) {
        if (header[i] == name) {
            return row[i];
        }
    }
    return "(no column " + name + ")";
}

struct WorkedProblem {
    const char* question;
    std::vector<std::string> arguments;
    const char* answerColumn;
    const char* answer;
    double capacityUsed; // percent, by hand
    const char* parallel;
    const char* status;
};

// Problems of the kind drainage guides work, by hand from Manning's equation
// for a pipe flowing full: Q = 1.486 / n x pi D^2 / 4 x (D / 4)^(2/3) x S^(1/2),
// and the design flow DC / 12 / 86,400 ft/s over the drained area. A share by
// hand agrees with the program's to a few parts in a hundred thousand (the
// program holds the section's figures at 32 bits, as the length does).
TEST(PipeQuestions, WorkedProblemsFromManningsEquation) {
    const WorkedProblem problems[] = {
        // 0.3151 ft3/s; at 0.1 % 6 in plastic carries 0.1538, 8 in 0.3312.
        {"the smallest tubing for 20 acres at 3/8 in/day on a 0.1 % grade",
         {"--size", "--area", "20", "--slope", "0.1", "--dc", "0.375"},
         "diameter_in",
         "8",
         95.145,
         "1",
         "ok"},
        // 0.9886 ft3/s; at 0.2 % 10 in (n 0.017) carries 0.7493, 12 in 1.2184.
        {"the main at a junction carrying 62.75 acres, 0.2 %",
         {"--size", "--area", "62.75", "--slope", "0.2", "--dc", "0.375"},
         "diameter_in",
         "12",
         81.140,
         "1",
         "ok"},
        // 8 in (n 0.015) carries 0.4684 at 0.2 %: 2.11 of them, so 3.
        {"how many 8 in pipes replace that 12 in main",
         {"--check", "--diameter", "8", "--slope", "0.2", "--area", "62.75", "--dc", "0.375"},
         "status",
         "over capacity",
         211.08,
         "3",
         "over capacity"},
        // 100 ft x 1,300 ft at 3/8 in/day: 0.04702 ft3/s; 4 in at 0.1 % carries 0.05216.
        {"does a planned 1,300 ft lateral of 4 in at 0.1 % fit",
         {"--check", "--diameter", "4", "--slope", "0.1", "--length", "1300", "--dc", "0.375",
          "--spacing", "100"},
         "status",
         "fits",
         90.149,
         "1",
         "fits"},
        // 6 in at 0.01 % already carries 0.04863 ft3/s.
        {"the grade a 6 in line needs for a 1,300 ft run",
         {"--min-slope", "--diameter", "6", "--length", "1300", "--dc", "0.375", "--spacing",
          "100"},
         "slope_pct",
         "0.01",
         96.690,
         "1",
         "ok"},
        // The velocity is 1.486 / n R^(2/3) S^(1/2) = 24.77 S^(1/2): 1 ft/s from
        // S = 0.1630 %, so the next step up.
        {"and for 1 ft/s, so that it does not silt up",
         {"--min-slope", "--diameter", "6", "--length", "1300", "--min-velocity", "1", "--dc",
          "0.375", "--spacing", "100"},
         "slope_pct",
         "0.17",
         23.451,
         "1",
         "ok"},
    };
    for (const WorkedProblem& p : problems) {
        SCOPED_TRACE(p.question);
        std::vector<std::string> arguments = p.arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Column(result, p.answerColumn), p.answer);
        EXPECT_NEAR(std::atof(Column(result, "capacity_used_pct").c_str()), p.capacityUsed,
                    p.capacityUsed * 5e-5);
        EXPECT_EQ(Column(result, "parallel_count"), p.parallel);
        EXPECT_EQ(Column(result, "status"), p.status);
    }
}

// The figures come from a separate model of the steps (the section and
// Manning's equation in Python with each 32-bit step rounded to an IEEE
// single), written as the program writes numbers: 15 significant digits, 7 for
// the 32-bit n, share and length.
TEST(PipeQuestions, CsvHasOneHeaderAndOneRow) {
    const CliResult size =
        RunCli({"--size", "--area", "20", "--slope", "0.1", "--format", "csv", "--dc", "0.375"});
    // The flow's inputs first: the dc, and for a lateral the spacing.
    EXPECT_EQ(size.out, "dc_in_per_day,diameter_in,n_used,design_flow_ft3_per_s,capacity_ft3_per_s,"
                        "capacity_used_pct,velocity_ft_per_s,parallel_count,status\n"
                        "0.375,8,0.015,0.3151042,0.3311826,95.14516,0.9487681,1,ok\n");
    const CliResult slope =
        RunCli({"--min-slope", "--diameter", "3", "--length", "1300", "--sediment", "20",
                "--format", "csv", "--dc", "0.375", "--spacing", "100"});
    EXPECT_EQ(Lines(slope.out).at(0),
              "dc_in_per_day,spacing_ft,slope_pct,diameter_in,n_used,design_flow_ft3_per_s,"
              "capacity_ft3_per_s,capacity_used_pct,velocity_ft_per_s,parallel_count,status");
    EXPECT_EQ(Lines(slope.out).at(1),
              "0.375,100,0.6,3,0.015,0.04701968,0.04720939,99.59814,1.121406,1,ok");
    // The window's 480 ft maximum is its capacity length stepped up: over.
    const CliResult check = RunCli({"--check", "--diameter", "3", "--slope", "0.05", "--length",
                                    "480", "--format", "csv", "--dc", "0.375", "--spacing", "100"});
    EXPECT_EQ(check.out, "dc_in_per_day,spacing_ft,diameter_in,n_used,design_flow_ft3_per_s,"
                         "capacity_ft3_per_s,capacity_used_pct,velocity_ft_per_s,parallel_count,"
                         "status,capacity_length_ft\n"
                         "0.375,100,3,0.015,0.01736111,0.01712521,101.3775,0.3488718,2,"
                         "over capacity,473.4777\n");
    // At the capacity length itself (the 32-bit length in full), all of the
    // capacity; at its 7 digits shown, 473.4777 ft, 99.99999 %.
    const CliResult atCapacity =
        RunCli({"--check", "--diameter", "3", "--slope", "0.05", "--length", "473.47772216796875",
                "--format", "csv", "--dc", "0.375", "--spacing", "100"});
    EXPECT_EQ(Column(atCapacity, "capacity_used_pct"), "100");
    EXPECT_EQ(Column(atCapacity, "status"), "fits");
}

TEST(PipeQuestions, TextAnswerUnderLabels) {
    const CliResult result = RunCli({"--check", "--diameter", "3", "--slope", "0.05", "--length",
                                     "480", "--dc", "0.375", "--spacing", "100"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Corrugated plastic tubing\n"
                          "Drainage coefficient (inch/day)         0.375\n"
                          "Spacing (feet)                            100\n"
                          "Inside diameter (inches)                    3\n"
                          "Manning's n                             0.015\n"
                          "Design flow (ft³/s)                0.01736111\n"
                          "Capacity flowing full (ft³/s)      0.01712521\n"
                          "Capacity used (%)                    101.3775\n"
                          "Velocity (ft/s)                     0.3488718\n"
                          "Pipes side by side                          2\n"
                          "Status                          over capacity\n"
                          "Capacity length (feet)               473.4777\n");
}

struct AnswerCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* column;
    const char* value;
};

// Answers that are no failure: exit status 0.
TEST(PipeQuestions, AnswersThatAreNoFailure) {
    const AnswerCase cases[] = {
        // 31.5 ft3/s against 13.7 for 36 in: three of the largest.
        {"no listed diameter carries 2,000 acres",
         {"--size", "--area", "2000", "--slope", "0.1", "--dc", "0.375"},
         "status",
         "no listed diameter carries it"},
        {"and so three of the largest",
         {"--size", "--area", "2000", "--slope", "0.1", "--dc", "0.375"},
         "parallel_count",
         "3"},
        {"a yard's own list, in any order",
         {"--size", "--area", "20", "--slope", "0.1", "--diameters", "10,7,6", "--dc", "0.375"},
         "diameter_in",
         "10"},
        {"8 in carries 20 acres at 0.1 % at 0.95 ft/s",
         {"--size", "--area", "20", "--slope", "0.1", "--min-velocity", "1", "--dc", "0.375"},
         "status",
         "below minimum velocity"},
        {"no grade up to 100 % for 100 acres on 3 in",
         {"--min-slope", "--diameter", "3", "--area", "100", "--dc", "0.375"},
         "status",
         "no grade up to 100 % carries it"},
        {"with no grade found, no grade",
         {"--min-slope", "--diameter", "3", "--area", "100", "--dc", "0.375"},
         "slope_pct",
         ""},
        // Tile n 0.013: 99.07 becomes 114.3, so 6 in carries 0.1775 at 0.1 %.
        {"tile takes its own n",
         {"--size", "--area", "10", "--slope", "0.1", "--material", "clay", "--dc", "0.375"},
         "diameter_in",
         "6"},
        {"other takes --n",
         {"--size", "--area", "10", "--slope", "0.1", "--material", "other", "--n", "0.013", "--dc",
          "0.375"},
         "diameter_in",
         "6"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Column(result, c.column), c.value);
    }
}

TEST(PipeQuestions, InputsThatCannotBeWorkedOut) {
    const CliResult level = RunCli({"--size", "--area", "20", "--slope", "0", "--dc", "0.375"});
    EXPECT_EQ(level.status, 3);
    EXPECT_EQ(level.out, "");
    EXPECT_EQ(level.err, "drainage-laterals-cli: invalid input: slope must be above 0\n");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--size", "--area", "-1", "--slope", "0.1", "--dc", "0.375"},
             {"--size", "--length", "100", "--dc", "0", "--spacing", "100", "--slope", "0.1"},
             {"--check", "--diameter", "0", "--area", "1", "--slope", "1", "--dc", "0.375"},
             {"--min-slope", "--diameter", "-6", "--area", "1", "--dc", "0.375"}}) {
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 3) << arguments[2];
        EXPECT_EQ(result.err,
                  "drainage-laterals-cli: Invalid input data. Please Check your input data.\n");
    }
}

TEST(PipeQuestions, OptionsThatDoNotGoTogether) {
    const UsageCase cases[] = {
        {{"--size", "--area", "1", "--length", "100"},
         "drainage-laterals-cli: --area cannot be given with --length"},
        {{"--size"}, "drainage-laterals-cli: size needs --length (a lateral) or --area (a main)"},
        {{"--size", "--check", "--area", "1"}, "drainage-laterals-cli: size has no option --check"},
        {{"--size", "--area", "1", "--diameter", "6"},
         "drainage-laterals-cli: size has no option --diameter; did you mean --diameters?"},
        {{"--min-slope", "--length", "1", "--slope", "1", "--diameter", "6"},
         "drainage-laterals-cli: min-slope has no option --slope"},
        // The pipe and the flow are never start values: every missing
        // option named at once.
        {{"--check", "--area", "1", "--slope", "1", "--dc", "0.375"},
         "drainage-laterals-cli: check needs --diameter"},
        {{"--check", "--area", "1", "--diameter", "6", "--dc", "0.375"},
         "drainage-laterals-cli: check needs --slope"},
        {{"size", "--length", "1300", "--slope", "0.1"},
         "drainage-laterals-cli: --length needs --spacing and --dc: the design flow of a lateral "
         "is dc × spacing × length"},
        {{"size", "--length", "1300", "--slope", "0.1", "--dc", "0.375"},
         "drainage-laterals-cli: --length needs --spacing: the design flow of a lateral is dc × "
         "spacing × length"},
        {{"min-slope", "--diameter", "6", "--area", "20"},
         "drainage-laterals-cli: --area needs --dc: the design flow of a main is dc × area"},
        {{"check", "--length", "1300"},
         "drainage-laterals-cli: check needs --diameter and --slope, and --length needs --spacing "
         "and --dc: the design flow of a lateral is dc × spacing × length"},
        {{"size", "--area", "20", "--dc", "0.375"}, "drainage-laterals-cli: size needs --slope"},
        {{"--size", "--area", "1", "--spacing", "50"},
         "drainage-laterals-cli: --spacing cannot be given with --area"},
        {{"--length", "100"}, "drainage-laterals-cli: lateral has no option --length"},
        {{"--min-velocity", "1"}, "drainage-laterals-cli: lateral has no option --min-velocity"},
        {{"--check", "--diameter", "3", "--slope", "1", "--area", "1", "--diameters", "3,4"},
         "drainage-laterals-cli: check has no option --diameters; did you mean --diameter?"},
        {{"--network", "-", "--slope", "1"},
         "drainage-laterals-cli: network has no option --slope"},
        {{"--network", "-", "--csv", "-"},
         "drainage-laterals-cli: lateral has no option --network"},
        {{"--bill", "bill.csv"}, "drainage-laterals-cli: lateral has no option --bill"},
        {{"--size", "--area", "1", "--details"},
         "drainage-laterals-cli: size has no option --details"},
    };
    ExpectUsageErrors(cases);
}

} // namespace
