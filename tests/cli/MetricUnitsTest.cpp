// Every answer of the command line in metric units: one table of metric
// laterals, each run as one lateral, as a row of a batch and as a cell of a
// design table; the batch's metric columns and the table's metric layout.
// Expected values are worked by the separate model
// tests/core/metric-lateral-model.py, and by hand where noted.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct MetricCase {
    const char* what;
    // Inputs that differ from the metric start values, by CSV column name.
    std::vector<std::pair<std::string, std::string>> inputs;
    const char* maxLength;      // metres, down to a whole 5 m
    const char* requiredLength; // metres, up to a whole metre
};

const MetricCase Cases[] = {
    // By hand: the start lateral's 473.478 ft and 435.6 ft times 0.3048 are
    // 144.3 m and 132.8 m.
    {"the start values, converted", {}, "140", "133"},
    {"10 mm/day, 20 m, 100 mm at 0.1 %",
     {{"dc", "10"}, {"spacing", "20"}, {"diameter", "100"}, {"slope", "0.1"}, {"area", "1"}},
     "610",
     "500"},
    // Plastic tubing's n by the diameter in inches: 203.2 mm is 8 inches.
    {"plastic 203.2 mm",
     {{"dc", "10"}, {"spacing", "20"}, {"diameter", "203.2"}, {"slope", "0.1"}, {"area", "1"}},
     "4050",
     "500"},
    {"plastic 203.3 mm",
     {{"dc", "10"}, {"spacing", "20"}, {"diameter", "203.3"}, {"slope", "0.1"}, {"area", "1"}},
     "3575",
     "500"},
    // The 32-bit spacing makes 1 ha at 25 m 400.000006 m: 400, not 401.
    {"1 ha at 25 m",
     {{"dc", "12"},
      {"spacing", "25"},
      {"diameter", "150"},
      {"slope", "0.2"},
      {"sediment", "10"},
      {"area", "1"}},
     "1565",
     "400"},
    {"clay 150 mm",
     {{"dc", "12"},
      {"spacing", "25"},
      {"diameter", "150"},
      {"slope", "0.2"},
      {"sediment", "10"},
      {"area", "1"},
      {"material", "clay"}},
     "1810",
     "400"},
};

std::vector<std::string> Options(const MetricCase& c) {
    std::vector<std::string> arguments = {"--units", "si"};
    for (const auto& [name, text] : c.inputs) {
        arguments.push_back("--" + name);
        arguments.push_back(text);
    }
    return arguments;
}

std::string Input(const MetricCase& c, const std::string& name, const std::string& start) {
    for (const auto& [column, text] : c.inputs) {
        if (column == name) {
            return text;
        }
    }
    return start;
}

TEST(MetricUnits, OneLateralAnswersInMetres) {
    for (const MetricCase& c : Cases) {
        const CliResult result = RunCli(Options(c));
        ASSERT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(ValueAfter(result.out, "Maximum length (m)"), c.maxLength) << c.what;
        EXPECT_EQ(ValueAfter(result.out, "Amount required (m)"), c.requiredLength) << c.what;
    }
}

TEST(MetricUnits, ABatchAnswersEachRowInMetres) {
    std::string csv = "DC (mm/day),Spacing (m),Diameter (mm),Slope (%),Sediment (%),Area (ha),"
                      "Material\n";
    for (const MetricCase& c : Cases) {
        csv += Input(c, "dc", "9.525") + "," + Input(c, "spacing", "30.48") + "," +
               Input(c, "diameter", "76.2") + "," + Input(c, "slope", "0.05") + "," +
               Input(c, "sediment", "0") + "," + Input(c, "area", "0.40468564224") + "," +
               Input(c, "material", "plastic") + "\n";
    }
    const CliResult result = RunCli({"--units", "si", "--csv", "-"}, csv);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), std::size(Cases) + 1);
    EXPECT_EQ(lines[0].substr(lines[0].find("Material")),
              "Material,max_length_m,required_length_m,status");
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const std::string& line = lines[i + 1];
        EXPECT_EQ(line.substr(line.rfind(',', line.rfind(',', line.rfind(',') - 1) - 1) + 1),
                  std::string(Cases[i].maxLength) + "," + Cases[i].requiredLength + ",ok")
            << Cases[i].what;
    }
}

TEST(MetricUnits, ADesignTableCellIsTheLateralsMaximumLength) {
    for (const MetricCase& c : Cases) {
        std::vector<std::string> arguments = {"--units", "si", "--table", "--format", "csv"};
        for (const auto& [name, text] : c.inputs) {
            if (name == "diameter" || name == "slope") {
                arguments.push_back("--" + name + "s");
            } else if (name == "area") {
                continue;
            } else {
                arguments.push_back("--" + name);
            }
            arguments.push_back(text);
        }
        if (Input(c, "diameter", "").empty()) {
            arguments.insert(arguments.end(), {"--diameters", "76.2", "--slopes", "0.05"});
        }
        const CliResult result = RunCli(arguments);
        ASSERT_EQ(result.status, 0) << c.what << "\n" << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0].substr(0, 13), "diameter_mm,n") << c.what;
        EXPECT_EQ(lines[1].substr(lines[1].rfind(',') + 1), c.maxLength) << c.what;
    }
}

// Each figure converted from the one the calculation holds: by hand, the open
// area of a 100 mm bore is 78.54 cm2 and the velocity Q / A = 1.4157 L/s /
// 78.54 cm2 = 0.1803 m/s; a 610 m lateral 20 m apart drains 1.22 ha.
TEST(MetricUnits, DetailsAreInMetricUnits) {
    const CliResult result = RunCli({"--units", "si", "--dc", "10", "--spacing", "20", "--diameter",
                                     "100", "--slope", "0.1", "--details"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Labels in a column one blank wider than the widest, figures right-aligned.
    EXPECT_EQ(result.out, "Corrugated plastic tubing\n"
                          "Maximum length (m)                         610\n"
                          "Amount required (m)                        203\n"
                          "Manning's n                              0.015\n"
                          "Open flow area (cm²)                  78.53982\n"
                          "Capacity flowing full (L/s)   1.41573656443742\n"
                          "Velocity (m/s)                0.18025717725731\n"
                          "Area one lateral drains (ha)              1.22\n"
                          "Unrounded capacity length (m)         611.5982\n");

    const CliResult batch = RunCli({"--units", "si", "--csv", "-", "--details"},
                                   "dc,spacing,diameter,slope\n10,20,100,0.1\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, "dc,spacing,diameter,slope,max_length_m,required_length_m,status,n_used,"
                         "flow_area_cm2,capacity_l_per_s,velocity_m_per_s,lateral_area_ha,"
                         "capacity_length_m\n"
                         "10,20,100,0.1,610,203,ok,0.015,78.53982,1.41573656443742,"
                         "0.18025717725731,1.22,611.5982\n");
}

// A header's unit is checked against the units the batch reads in.
TEST(MetricUnits, AHeadersUnitMustBeTheOneOfTheUnitsChosen) {
    const std::string hectares = "Area (ha),diameter\n1,76.2\n";
    const CliResult metric = RunCli({"--units", "si", "--csv", "-", "--slope", "0.05"}, hectares);
    EXPECT_EQ(metric.status, 0) << metric.err;
    // 10000 m2 / 30.48 m = 328.08 m.
    EXPECT_EQ(Lines(metric.out).at(1), "1,76.2,140,329,ok");

    const CliResult us = RunCli({"--csv", "-"}, hectares);
    EXPECT_EQ(us.status, 2);
    EXPECT_NE(us.err.find("column \"Area (ha)\" is in ha; area is read in acres"),
              std::string::npos)
        << us.err;

    const CliResult acres = RunCli({"--units", "si", "--csv", "-"}, "Area (acres)\n1\n");
    EXPECT_EQ(acres.status, 2);
    EXPECT_NE(acres.err.find("column \"Area (acres)\" is in acres; area is read in ha"),
              std::string::npos)
        << acres.err;

    const CliResult inches = RunCli({"--units", "si", "--csv", "-"}, "Diameter (in)\n3\n");
    EXPECT_EQ(inches.status, 2);
    EXPECT_NE(inches.err.find("diameter is read in mm"), std::string::npos) << inches.err;
}

TEST(MetricUnits, ATableListsTheStandardDiametersInMillimetres) {
    const CliResult table = RunCli({"--units", "si", "--table"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Maximum length (m) of one lateral: Corrugated plastic tubing");
    EXPECT_EQ(lines[1], "Drainage coefficient 9.525 mm/day, spacing 30.48 m, sediment 0 %");
    EXPECT_EQ(lines[4], "Diameter (mm)      n  0.05    0.1    0.2    0.3    0.5    1.0");
    // The US start lateral's lengths converted: 3 inches at 0.05 % is 144.3 m.
    EXPECT_EQ(lines[5], "         76.2  0.015   140    200    285    350    455    645");
    EXPECT_EQ(lines[9], "        203.2  0.015  1970   2790   3945   4830   6240   8825");
    EXPECT_EQ(lines[10], "          254  0.017  3155   4460   6310   7730   9980  14115");
    EXPECT_EQ(lines[12], "          381   0.02  7910  11185  15820  19380  25020  35380");
}

// The US field of the drain spacing's examples converted exactly: 1 in/hr is
// 0.6096 m/day, 3.5, 1 and 10 ft are 1.0668, 0.3048 and 3.048 m, 3/8 in/day is
// 9.525 mm/day and 0.2 in 5.08 mm.
const std::vector<std::string> Field = {
    "--units",       "si",     "--drain-spacing", "--k",   "0.6096", "--drain-depth", "1.0668",
    "--water-table", "0.3048", "--barrier-depth", "3.048", "--dc",   "9.525"};

std::vector<std::string> FieldWith(std::vector<std::string> more) {
    std::vector<std::string> arguments = Field;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct SpacingCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* spacing;    // m, down to a whole half metre
    double equivalentDepth; // m; 0 where the method has none
    const char* waterTableHeight;
};

TEST(MetricUnits, DrainSpacingIsInMetresDownToAHalfMetre) {
    const SpacingCase cases[] = {
        // Solved at 75.767 ft (23.094 m); Moody's d at 23 m = 75.459 ft, D/L =
        // 0.086139: 6.5 / (1 + D/L (8/pi ln(6.5 / (0.2/12)) - 3.427)) = 3.22822 ft.
        {"Moody", FieldWith({"--drain-radius", "5.08"}), "23", 0.9839666313454972, "0.762"},
        // The series' 75.048 ft is 22.875 m.
        {"series", FieldWith({"--drain-radius", "5.08", "--equivalent-depth", "series"}), "22.5",
         -1, "0.762"},
        // By hand: sqrt(4 x 0.6096 x (0.762^2 + 2 x 1.9812 x 0.762) / 0.009525) = 30.358 m.
        {"ellipse", FieldWith({"--method", "ellipse"}), "30", 0, "0.762"},
        // By hand: sqrt(4 x 0.5 x (0.7^2 + 2 x 1.8 x 0.7) / 0.007) = sqrt(860) = 29.33 m.
        {"a metric ellipse",
         {"--units", "si", "--drain-spacing", "--k", "0.5", "--drain-depth", "1.2", "--water-table",
          "0.5", "--barrier-depth", "3", "--dc", "7", "--method", "ellipse"},
         "29",
         0,
         "0.7"},
    };
    for (const SpacingCase& c : cases) {
        const CliResult result = RunCli(c.arguments);
        ASSERT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(ValueAfter(result.out, "Spacing (m)"), c.spacing) << c.what;
        EXPECT_EQ(ValueAfter(result.out, "Water table height (m)"), c.waterTableHeight) << c.what;
        if (c.equivalentDepth > 0) {
            EXPECT_NEAR(std::stod(ValueAfter(result.out, "Equivalent depth (m)")),
                        c.equivalentDepth, 1e-12)
                << c.what;
        } else if (c.equivalentDepth == 0) {
            EXPECT_EQ(result.out.find("Equivalent depth"), std::string::npos) << c.what;
        }
    }
}

TEST(MetricUnits, DrainSpacingCarriesOnToAMetricLateral) {
    // At 29 m and 7 mm/day a 100 mm lateral carries 611.598 m x (10 x 20) /
    // (7 x 29) = 602.6 m of the 10 mm/day, 20 m case, down to 600; 4 ha needs
    // 40000 / 29 = 1379.3 m, up to 1380.
    const CliResult result = RunCli({"--units",
                                     "si",
                                     "--drain-spacing",
                                     "--k",
                                     "0.5",
                                     "--drain-depth",
                                     "1.2",
                                     "--water-table",
                                     "0.5",
                                     "--barrier-depth",
                                     "3",
                                     "--dc",
                                     "7",
                                     "--method",
                                     "ellipse",
                                     "--diameter",
                                     "100",
                                     "--slope",
                                     "0.1",
                                     "--area",
                                     "4",
                                     "--format",
                                     "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The ellipse has no equivalent depth: its field is empty.
    EXPECT_EQ(result.out, "spacing_m,equivalent_depth_m,water_table_height_m,method,max_length_m,"
                          "required_length_m\n"
                          "29,,0.7,ellipse,600,1380\n");

    // A planned 27.432 m (90 ft): the US 0.282456692999454 in/day x 25.4.
    const CliResult planned = RunCli(FieldWith({"--drain-radius", "5.08", "--spacing", "27.432"}));
    ASSERT_EQ(planned.status, 0) << planned.err;
    EXPECT_NEAR(std::stod(ValueAfter(planned.out, "Drainage rate (mm/day)")),
                0.282456692999454 * 25.4, 1e-13);
    EXPECT_EQ(ValueAfter(planned.out, "Against --dc"), "too wide");
}

TEST(MetricUnits, ABatchOfFieldsIsReadAndAnsweredInMetricUnits) {
    const std::string fields =
        "field,K (m/day),drain_depth (m),water_table (m),barrier_depth (m),dc (mm/day),"
        "drain_radius (mm)\n"
        "north,0.6096,1.0668,0.3048,3.048,9.525,5.08\n";
    const CliResult result = RunCli({"--units", "si", "--drain-spacing", "--csv", "-"}, fields);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].find("spacing_m")),
              "spacing_m,equivalent_depth_m,water_table_height_m,method,status");
    EXPECT_EQ(lines[1], "north,0.6096,1.0668,0.3048,3.048,9.525,5.08,23,0.983966631345497,0.762,"
                        "hooghoudt/moody,ok");

    const CliResult us = RunCli({"--drain-spacing", "--csv", "-"}, fields);
    EXPECT_EQ(us.status, 2);
    EXPECT_NE(us.err.find("k is read in in/hr"), std::string::npos) << us.err;
}

// A hand-worked sizing (no published metric problem is used): Manning in SI,
// Q = A R^(2/3) S^(1/2) / n, times 1.486 / 1.4859 for the US coefficient.
// 76.2 mm at 0.1 %: A = 4.5604e-3 m2, R = 0.01905 m, Q = 0.6858 L/s. A main
// draining 10 ha at 10 mm/day carries 0.01 x 100000 / 86400 = 11.574 L/s; at
// 0.2 % the capacity grows as D^(8/3), so 152.4 mm carries 0.6858 x sqrt(2) x
// 2^(8/3) = 6.16 L/s, too little, and 203.2 mm (8 inches, n 0.015 still)
// 0.6858 x sqrt(2) x (8/3)^(8/3) = 13.26 L/s: 87.3 % used.
TEST(MetricUnits, SizingIsInMillimetresAndLitresASecond) {
    const CliResult size = RunCli({"--units", "si", "--size", "--dc", "10", "--area", "10",
                                   "--slope", "0.2", "--format", "csv"});
    ASSERT_EQ(size.status, 0) << size.err;
    const std::vector<std::string> lines = Lines(size.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "dc_mm_per_day,diameter_mm,n_used,design_flow_l_per_s,capacity_l_per_s,"
                        "capacity_used_pct,velocity_m_per_s,parallel_count,status");
    std::string row = lines[1];
    std::replace(row.begin(), row.end(), ',', ' ');
    std::vector<std::string> cells = Words(row);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0], "10"); // the dc it was worked out for
    cells.erase(cells.begin());
    EXPECT_EQ(cells[0], "203.2");
    EXPECT_EQ(cells[1], "0.015");
    EXPECT_NEAR(std::stod(cells[2]), 11.5741, 1e-4);
    EXPECT_NEAR(std::stod(cells[3]), 13.26, 0.01);
    EXPECT_NEAR(std::stod(cells[4]), 87.3, 0.1);
    EXPECT_EQ(cells[7], "ok");

    // A lateral 200 m long at 20 m carries 0.01 / 86400 x 20 x 200 = 0.46296
    // L/s; a 76.2 mm pipe at 0.1 % uses 67.5 % of it, and carries 296.3 m.
    const CliResult check = RunCli({"--units", "si", "--check", "--dc", "10", "--spacing", "20",
                                    "--length", "200", "--diameter", "76.2", "--slope", "0.1"});
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(ValueAfter(check.out, "Inside diameter (mm)"), "76.2");
    EXPECT_NEAR(std::stod(ValueAfter(check.out, "Design flow (L/s)")), 0.46296, 1e-5);
    EXPECT_NEAR(std::stod(ValueAfter(check.out, "Capacity flowing full (L/s)")), 0.6858, 1e-3);
    EXPECT_NEAR(std::stod(ValueAfter(check.out, "Capacity length (m)")), 296.3, 0.1);
    EXPECT_EQ(ValueAfter(check.out, "Status"), "fits");

    // The velocity grows as S^(1/2): 0.3 m/s needs 0.1 % x (0.3 / 0.1504)^2 =
    // 0.398 %, the next hundredth 0.4 %.
    const CliResult grade =
        RunCli({"--units", "si", "--min-slope", "--dc", "10", "--spacing", "20", "--length", "200",
                "--diameter", "76.2", "--min-velocity", "0.3"});
    ASSERT_EQ(grade.status, 0) << grade.err;
    EXPECT_EQ(ValueAfter(grade.out, "Least grade (%)"), "0.4");
}

TEST(MetricUnits, UnitsMustBeUsOrSi) {
    const CliResult result = RunCli({"--units", "metric"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--units"), std::string::npos) << result.err;
}

// By hand: the lateral L1 drains 20 m x 200 m = 0.4 ha and carries 0.46296
// L/s (as in the check above); the main M drains its own 10 ha and L1's, 10.4
// ha, at 10 mm/day 0.01 x 104000 / 86400 = 12.037 L/s, which at 0.2 % the
// 203.2 mm pipe (13.26 L/s, as in the sizing above) carries at 90.8 %.
TEST(MetricUnits, ANetworkIsReadAndSizedInMetricUnits) {
    const std::string bill = TempPath("bill-si.csv");
    const CliResult result =
        RunCli({"--units", "si", "--dc", "10", "--network", "-", "--bill", bill},
               "id,to,Length (m),slope,spacing (m),area (ha)\nL1,M,200,0.1,20,\nM,,100,0.2,,10\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(lines[0].find("drained")),
              "drained_ha,design_flow_l_per_s,diameter_mm,n_used,capacity_l_per_s,"
              "capacity_used_pct,velocity_m_per_s,status");
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string row = lines[i];
        std::replace(row.begin(), row.end(), ',', ' ');
        rows.push_back(Words(row));
    }
    ASSERT_EQ(rows[0].size(), 13u);
    ASSERT_EQ(rows[1].size(), 12u); // the main's empty spacing
    EXPECT_NEAR(std::stod(rows[0][5]), 0.4, 1e-8);
    EXPECT_NEAR(std::stod(rows[0][6]), 0.46296, 1e-5);
    EXPECT_EQ(rows[0][7], "76.2");
    EXPECT_NEAR(std::stod(rows[1][4]), 10.4, 1e-8);
    EXPECT_NEAR(std::stod(rows[1][5]), 12.037, 1e-3);
    EXPECT_EQ(rows[1][6], "203.2");
    EXPECT_NEAR(std::stod(rows[1][9]), 90.8, 0.1);
    EXPECT_EQ(rows[1][11], "ok");

    std::ifstream billFile(bill);
    const std::string billText((std::istreambuf_iterator<char>(billFile)),
                               std::istreambuf_iterator<char>());
    EXPECT_EQ(billText, "material,diameter_mm,length_m,runs\nplastic,76.2,200,1\n"
                        "plastic,203.2,100,1\n");

    // A US file's units are refused, not misread.
    const CliResult feet =
        RunCli({"--units", "si", "--network", "-"}, "id,to,length (ft),slope\nA,,100,0.1\n");
    EXPECT_EQ(feet.status, 2);
    EXPECT_NE(feet.err.find("length is read in m"), std::string::npos) << feet.err;
}

} // namespace
