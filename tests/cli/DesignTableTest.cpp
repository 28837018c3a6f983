// Each cell of a design table must be the maximum length that the same lateral
// gets on its own.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> StandardDiameters = {"3", "4", "5", "6", "8", "10", "12", "15"};
const std::vector<std::string> StandardSlopes = {"0.05", "0.1", "0.2", "0.3", "0.5", "1.0"};

std::vector<std::string> SplitOn(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, separator)) {
        cells.push_back(cell);
    }
    if (!line.empty() && line.back() == separator) {
        cells.emplace_back();
    }
    return cells;
}

struct TableCase {
    const char* what;
    std::vector<std::string> common; // the options of both the table and each lateral
    std::vector<std::string> diameters;
    std::vector<std::string> slopes;
};

const TableCase Tables[] = {
    {"plastic tubing, no sediment",
     {"--dc", "0.375", "--spacing", "100", "--material", "plastic", "--sediment", "0"},
     StandardDiameters,
     StandardSlopes},
    {"clay tile, 20 % sediment",
     {"--dc", "0.5", "--spacing", "60", "--material", "clay", "--sediment", "20"},
     StandardDiameters,
     StandardSlopes},
    {"another material, sediment held to 90",
     {"--dc", "0.25", "--spacing", "80", "--material", "other", "--n", "0.012", "--sediment",
      "150"},
     StandardDiameters,
     StandardSlopes},
    {"chosen diameters and slopes",
     {"--dc", "0.375", "--spacing", "100", "--material", "plastic"},
     {"4", "12.5", "18"},
     {"0.15", "2"}},
};

std::vector<std::string> TableArguments(const TableCase& t, const std::vector<std::string>& more) {
    std::vector<std::string> arguments = {"--table"};
    arguments.insert(arguments.end(), t.common.begin(), t.common.end());
    const auto commaSeparated = [](const std::vector<std::string>& items) {
        std::string list;
        for (const std::string& item : items) {
            list += (list.empty() ? "" : ",") + item;
        }
        return list;
    };
    if (t.diameters != StandardDiameters) {
        arguments.insert(arguments.end(), {"--diameters", commaSeparated(t.diameters)});
    }
    if (t.slopes != StandardSlopes) {
        arguments.insert(arguments.end(), {"--slopes", commaSeparated(t.slopes)});
    }
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

CliResult OneLateral(const TableCase& t, const std::string& diameter, const std::string& slope,
                     const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = t.common;
    arguments.insert(arguments.end(), {"--diameter", diameter, "--slope", slope});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunCli(arguments);
}

TEST(DesignTable, EachCellIsTheMaximumLengthOfThatLateralOnItsOwn) {
    for (const TableCase& t : Tables) {
        const CliResult table = RunCli(TableArguments(t, {"--format", "csv"}));
        ASSERT_EQ(table.status, 0) << t.what << "\n" << table.err;
        const std::vector<std::string> lines = Lines(table.out);
        ASSERT_EQ(lines.size(), t.diameters.size() + 1) << t.what;
        std::vector<std::string> heading = {"diameter_in", "n"};
        heading.insert(heading.end(), t.slopes.begin(), t.slopes.end());
        EXPECT_EQ(SplitOn(lines[0], ','), heading) << t.what;
        for (std::size_t d = 0; d < t.diameters.size(); ++d) {
            const std::vector<std::string> row = SplitOn(lines[d + 1], ',');
            ASSERT_EQ(row.size(), t.slopes.size() + 2) << t.what << ", row " << d;
            EXPECT_EQ(row[0], t.diameters[d]) << t.what;
            for (std::size_t s = 0; s < t.slopes.size(); ++s) {
                const CliResult lateral = OneLateral(t, t.diameters[d], t.slopes[s]);
                ASSERT_EQ(lateral.status, 0) << t.what << "\n" << lateral.err;
                EXPECT_EQ(row[s + 2], ValueAfter(lateral.out, "Maximum length (feet)"))
                    << t.what << ", " << t.diameters[d] << " in at " << t.slopes[s] << " %";
            }
        }
    }
}

TEST(DesignTable, TheTextTableHoldsTheSameCellsInAlignedColumns) {
    for (const TableCase& t : Tables) {
        const CliResult csv = RunCli(TableArguments(t, {"--format", "csv"}));
        const CliResult text = RunCli(TableArguments(t, {}));
        ASSERT_EQ(text.status, 0) << t.what << "\n" << text.err;
        const std::vector<std::string> csvLines = Lines(csv.out);
        const std::vector<std::string> textLines = Lines(text.out);
        // Title, conditions, a blank line, "Slope (%)", the heading, the rows.
        ASSERT_EQ(textLines.size(), 5 + t.diameters.size()) << t.what;
        EXPECT_EQ(textLines[2], "") << t.what;
        EXPECT_EQ(Words(textLines[3]), (std::vector<std::string>{"Slope", "(%)"})) << t.what;
        // "Slope (%)" stands over the first slope column.
        const std::size_t firstSlopeEnd = textLines[4].find(t.slopes[0]) + t.slopes[0].size();
        EXPECT_LT(textLines[3].find("Slope"), firstSlopeEnd) << t.what;
        for (std::size_t d = 0; d < t.diameters.size(); ++d) {
            EXPECT_EQ(Words(textLines[5 + d]), SplitOn(csvLines[d + 1], ','))
                << t.what << ", row " << d;
            // Right-aligned columns end together.
            EXPECT_EQ(textLines[5 + d].size(), textLines[4].size()) << t.what << ", row " << d;
        }
    }
}

TEST(DesignTable, TitleNamesTheMaterialAndTheConditions) {
    const CliResult table = RunCli(
        {"--table", "--dc", "0.5", "--spacing", "60", "--material", "clay", "--sediment", "95"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Maximum length (feet) of one lateral: Clay and concrete tile");
    // The sediment as the window's box holds it.
    EXPECT_EQ(lines[1], "Drainage coefficient 0.5 inch/day, spacing 60 feet, sediment 90 %");
}

TEST(DesignTable, PlasticTubingsNFollowsTheDiameter) {
    const CliResult table =
        RunCli({"--table", "--format", "csv", "--diameters", "3,8,8.0000001,10,12,12.000001,15"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    // 0.015 up to 8 inches, 0.017 above 8 up to 12, 0.02 above 12; a diameter
    // that narrows to 8 counts as 8, one whose 32-bit value lies above 12 as more.
    const std::vector<std::string> expected = {"0.015", "0.015", "0.015", "0.017",
                                               "0.017", "0.02",  "0.02"};
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(SplitOn(lines[i + 1], ',')[1], expected[i]) << lines[i + 1];
    }
}

TEST(DesignTable, PublishedFiguresStandInTheStartTable) {
    const CliResult table = RunCli({"--table", "--format", "csv"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(SplitOn(lines[1], ',')[2], "480");  // 3 inches at 0.05 %
    EXPECT_EQ(SplitOn(lines[4], ',')[2], "3010"); // 6 inches at 0.05 %
}

TEST(DesignTable, CellsThatCannotBeWorkedOutAreMarkedAndTheWarningGiven) {
    const std::vector<std::string> arguments = {"--table", "--diameters", "3,0", "--slopes",
                                                "0.05,-1"};
    std::vector<std::string> asCsv = arguments;
    asCsv.insert(asCsv.end(), {"--format", "csv"});
    const CliResult csv = RunCli(asCsv);
    EXPECT_EQ(csv.status, 3);
    EXPECT_EQ(csv.err,
              "drainage-laterals-cli: Invalid input data. Please Check your input data.\n");
    EXPECT_EQ(csv.out, "diameter_in,n,0.05,-1\n3,0.015,480,\n0,0.015,,\n");

    const CliResult text = RunCli(arguments);
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(text.err,
              "drainage-laterals-cli: Invalid input data. Please Check your input data.\n");
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(Words(lines[5]), (std::vector<std::string>{"3", "0.015", "480", "-"}));
    EXPECT_EQ(Words(lines[6]), (std::vector<std::string>{"0", "0.015", "-", "-"}));
}

TEST(DesignTable, DetailsGiveALineForEachCellWithThatLateralsDetails) {
    const TableCase& t = Tables[1];
    const CliResult table = RunCli(TableArguments(t, {"--format", "csv", "--details"}));
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), t.diameters.size() * t.slopes.size() + 1);
    EXPECT_EQ(lines[0],
              "diameter_in,slope_pct,max_length_ft,n_used,flow_area_ft2,"
              "capacity_ft3_per_s,velocity_ft_per_s,lateral_area_acres,capacity_length_ft");
    const std::vector<std::string> labels = {
        "Maximum length (feet)",         "Manning's n",     "Open flow area (ft²)",
        "Capacity flowing full (ft³/s)", "Velocity (ft/s)", "Area one lateral drains (acres)",
        "Unstepped capacity length (ft)"};
    std::size_t i = 1;
    for (const std::string& diameter : t.diameters) {
        for (const std::string& slope : t.slopes) {
            const std::vector<std::string> cells = SplitOn(lines[i++], ',');
            ASSERT_EQ(cells.size(), 9u);
            EXPECT_EQ(cells[0], diameter);
            EXPECT_EQ(cells[1], slope);
            const CliResult lateral = OneLateral(t, diameter, slope, {"--details"});
            for (std::size_t j = 0; j < labels.size(); ++j) {
                EXPECT_EQ(cells[j + 2], ValueAfter(lateral.out, labels[j]))
                    << diameter << " in at " << slope << " %: " << labels[j];
            }
        }
    }
}

} // namespace
