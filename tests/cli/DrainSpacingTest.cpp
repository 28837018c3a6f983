#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drains 3.5 ft deep holding the water table 1 ft below the surface (h = 2.5
// ft) in a soil of 1 in/hr over a barrier at 10 ft, tubing of 0.2 in effective
// radius. The figures below are from a separate model (a few lines of Python
// with its own mathematics library), the ellipse's by hand:
// sqrt(4 x 24 x (2.5^2 + 2 x 6.5 x 2.5) / 0.375) = 99.6 ft.
std::vector<std::string> Field(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {
        "--drain-spacing", "--k", "1", "--drain-depth", "3.5", "--water-table", "1",
        "--barrier-depth", "10"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

const std::vector<std::string> Design = {"--dc", "0.375", "--drain-radius", "0.2"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DrainSpacing, AnswersTheSpacingRoundedDownWithItsDepthHeightAndMethod) {
    struct Case {
        std::vector<std::string> more;
        std::string out;
    };
    const Case cases[] = {
        // 75.767 ft solved; d at 75 ft.
        {Design, "Spacing (feet)                          75\n"
                 "Equivalent depth (feet)   3.21822474338078\n"
                 "Water table height (feet)              2.5\n"
                 "Method                     hooghoudt/moody\n"},
        // 75.048 ft solved.
        {Joined(Design, {"--equivalent-depth", "series"}),
         "Spacing (feet)                          75\n"
         "Equivalent depth (feet)   3.14913038630093\n"
         "Water table height (feet)              2.5\n"
         "Method                    hooghoudt/series\n"},
        {{"--dc", "0.375", "--method", "ellipse"},
         "Spacing (feet)                 99\n"
         "Water table height (feet)     2.5\n"
         "Method                    ellipse\n"},
        {Joined(Design, {"--format", "csv"}),
         "spacing_ft,equivalent_depth_ft,water_table_height_ft,method\n"
         "75,3.21822474338078,2.5,hooghoudt/moody\n"},
        {{"--dc", "0.375", "--method", "ellipse", "--format", "csv"},
         "spacing_ft,equivalent_depth_ft,water_table_height_ft,method\n"
         "99,,2.5,ellipse\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(Field(c.more));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out);
    }
    // Blanks around a number and a plus sign are the number itself.
    EXPECT_EQ(RunCli(Field({"--dc", " +0.375 ", "--drain-radius", "0.2\t"})).out, cases[0].out);
    // A deep barrier: 86.41 ft solved, d 4.5646 ft at 86 ft.
    const CliResult deep = RunCli(Joined({"--drain-spacing", "--k", "1", "--drain-depth", "3.5",
                                          "--water-table", "1", "--format", "csv"},
                                         Design));
    EXPECT_EQ(deep.out, "spacing_ft,equivalent_depth_ft,water_table_height_ft,method\n"
                        "86,4.5646070510968,2.5,hooghoudt/moody\n");
}

// The lateral at the answered spacing is what the one-lateral command gives at
// that spacing, word for word.
TEST(DrainSpacing, CarriesTheSpacingOnToTheLateralsLength) {
    const std::vector<std::string> pipe = {"--diameter", "4", "--slope", "0.1", "--area", "40"};
    const CliResult lateral = RunCli(Joined({"--dc", "0.375", "--spacing", "75"}, pipe));
    ASSERT_EQ(lateral.status, 0) << lateral.err;
    const CliResult result = RunCli(Field(Joined(Design, pipe)));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Spacing (feet)                          75\n"
                          "Equivalent depth (feet)   3.21822474338078\n"
                          "Water table height (feet)              2.5\n"
                          "Method                     hooghoudt/moody\n"
                          "\n" +
                              lateral.out);

    const CliResult csv = RunCli(Field(Joined(Design, {"--material", "clay", "--format", "csv"})));
    const CliResult clay = RunCli({"--dc", "0.375", "--spacing", "75", "--material", "clay"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "spacing_ft,equivalent_depth_ft,water_table_height_ft,method,max_length_ft,"
                       "required_length_ft\n"
                       "75,3.21822474338078,2.5,hooghoudt/moody," +
                           ValueAfter(clay.out, "Maximum length (feet)") + "," +
                           ValueAfter(clay.out, "Amount Required  (feet)") + "\n");
}

// The rate at 60 ft: (8 x 24 x 2.85398 x 2.5 + 4 x 24 x 2.5^2) / 60^2 = 0.5472
// in/day; at 90 ft 0.28246 in/day, too little for 0.375.
TEST(DrainSpacing, ChecksAPlannedSpacing) {
    struct Case {
        std::vector<std::string> more;
        std::string out;
    };
    const Case cases[] = {
        {{"--drain-radius", "0.2", "--spacing", "60"},
         "Drainage rate (in/day)  0.547196871866183\n"
         "Equivalent depth (feet)  2.85397653899637\n"
         "Method                    hooghoudt/moody\n"},
        {{"--drain-radius", "0.2", "--spacing", "60", "--dc", "0.375"},
         "Drainage rate (in/day)  0.547196871866183\n"
         "Equivalent depth (feet)  2.85397653899637\n"
         "Against --dc                       drains\n"
         "Method                    hooghoudt/moody\n"},
        {{"--drain-radius", "0.2", "--spacing", "90", "--dc", "0.375", "--format", "csv"},
         "drainage_rate_in_per_day,equivalent_depth_ft,verdict\n"
         "0.282456692999454,3.51645669436578,too wide\n"},
        // 4 x 24 x 38.75 / 80^2.
        {{"--method", "ellipse", "--spacing", "80", "--format", "csv"},
         "drainage_rate_in_per_day,equivalent_depth_ft\n"
         "0.58125,\n"},
        // The lateral at the planned spacing, its drainage coefficient the
        // one-lateral start value.
        {{"--drain-radius", "0.2", "--spacing", "90", "--format", "csv", "--area", "40"},
         "drainage_rate_in_per_day,equivalent_depth_ft,max_length_ft,required_length_ft\n"
         "0.282456692999454,3.51645669436578," +
             ValueAfter(RunCli({"--spacing", "90", "--area", "40"}).out, "Maximum length (feet)") +
             ",19360\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(Field(c.more));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

// What cannot be worked out: status 3, its own message, nothing on standard
// output.
TEST(DrainSpacing, InputsThatCannotBeWorkedOutGetStatusThree) {
    struct Case {
        std::vector<std::string> more;
        std::string err;
    };
    const Case cases[] = {
        {{"--water-table", "3.5"}, "--water-table must be above --drain-depth"},
        {{"--water-table", "4"}, "--water-table must be above --drain-depth"},
        {{"--barrier-depth", "3.5"}, "--barrier-depth must be below --drain-depth"},
        {{"--k", "0"}, "--k must be above 0"},
        {{"--k-below", "-1"}, "--k-below must be above 0"},
        {{"--dc", "0"}, "--dc must be above 0"},
        {{"--drain-radius", "0"}, "--drain-radius must be above 0"},
        {{"--barrier-depth", "3.55", "--drain-radius", "0.6"},
         "--drain-radius must be below the depth of the layer under the drains "
         "(--barrier-depth less --drain-depth)"},
        {{"--dc", "10000"},
         "no spacing found for --dc: the laterals would have to be less than 1 foot apart"},
        {{"--dc", "1e8"},
         "no spacing found for --dc: even laterals 4 drain radii apart drain less"},
        {{"--k", "1e10", "--dc", "1e-6"},
         "no spacing found for --dc: it would be more than 2147483647 feet"},
        {{"--spacing", "0"}, "--spacing must be above 0"},
        // Narrower than the drain: the check holds to the solve's range.
        {{"--spacing", "0.0001"},
         "--spacing is too narrow for --drain-radius: the spacing must be at least 4 drain "
         "radii, the narrowest the equations are worked for"},
        {{"--diameter", "0"}, "Invalid input data. Please Check your input data."},
    };
    for (const Case& c : cases) {
        // Each option once: a later one takes the place of the field's.
        std::vector<std::string> arguments = {"--drain-spacing"};
        std::vector<std::pair<std::string, std::string>> options = {
            {"--k", "1"},           {"--drain-depth", "3.5"},
            {"--water-table", "1"}, {"--barrier-depth", "10"},
            {"--dc", "0.375"},      {"--drain-radius", "0.2"}};
        for (std::size_t i = 0; i < c.more.size(); i += 2) {
            bool replaced = false;
            for (auto& option : options) {
                if (option.first == c.more[i]) {
                    option.second = c.more[i + 1];
                    replaced = true;
                }
            }
            if (!replaced) {
                options.emplace_back(c.more[i], c.more[i + 1]);
            }
        }
        for (const auto& [option, value] : options) {
            arguments.push_back(option);
            arguments.push_back(value);
        }
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 3) << c.err;
        EXPECT_EQ(result.out, "") << c.err;
        EXPECT_EQ(result.err, "drainage-laterals-cli: " + c.err + "\n");
    }
}

TEST(DrainSpacing, AMalformedCommandLineGetsStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message; // the first line
    };
    const Case cases[] = {
        {Field({"--dc", "0.375"}),
         "drainage-laterals-cli: spacing needs --drain-radius, the drain's effective "
         "radius (inches): for corrugated tubing it is far smaller than half the bore, so it "
         "is never guessed"},
        {Field({"--drain-radius", "0.2"}),
         "drainage-laterals-cli: spacing needs --dc, the drainage coefficient "
         "(inch/day), or --spacing, a planned spacing to check"},
        {Field({"--dc", "0.375", "--method", "ellipse", "--k-below", "2"}),
         "drainage-laterals-cli: --k-below does not apply to --method ellipse, which has one K "
         "and no radial resistance"},
        {Field({"--dc", "0.375", "--method", "ellipse", "--equivalent-depth", "series"}),
         "drainage-laterals-cli: --equivalent-depth does not apply to --method ellipse, which "
         "has one K and no radial resistance"},
        {{"--drain-spacing", "--k", "1", "--drain-depth", "3.5", "--water-table", "1", "--dc",
          "0.375", "--method", "ellipse"},
         "drainage-laterals-cli: --method ellipse needs --barrier-depth, the depth of the "
         "restrictive layer below the surface (feet)"},
        {Field(Joined(Design, {"--method", "donnan"})),
         "drainage-laterals-cli: --method \"donnan\": use hooghoudt or ellipse"},
        {Field(Joined(Design, {"--equivalent-depth", "table"})),
         "drainage-laterals-cli: --equivalent-depth \"table\": use moody or series"},
        {Field({"--dc", "0.375", "--drain-radius", "0.2in"}),
         "drainage-laterals-cli: --drain-radius: \"0.2in\" is not a number"},
        {Field({"--dc", "x", "--drain-radius", "0.2"}),
         "drainage-laterals-cli: --dc: \"x\" is not a number"},
        {Field({"--dc", "0.375", "--drain-radius", "inf"}),
         "drainage-laterals-cli: --drain-radius: \"inf\" is not a number"},
        {Field({"--dc", "0.375", "--drain-radius", "1e999"}),
         "drainage-laterals-cli: --drain-radius: \"1e999\" is not a number"},
        {Field({"--dc", "0.375", "--drain-radius", "+-1"}),
         "drainage-laterals-cli: --drain-radius: \"+-1\" is not a number"},
        {Field({"--dc", "0.375", "--drain-radius", ""}),
         "drainage-laterals-cli: --drain-radius: \"\" is not a number"},
        {{"--drain-spacing", "--drain-depth", "3.5", "--water-table", "1", "--dc", "0.375",
          "--drain-radius", "0.2"},
         "drainage-laterals-cli: spacing needs --k"},
        // The soil's options belong to the spacing alone.
        {{"--k", "1", "--dc", "0.375"},
         "drainage-laterals-cli: lateral has no option --k; did you mean --n?"},
        {{"--method", "ellipse"}, "drainage-laterals-cli: lateral has no option --method"},
        {Field(Joined(Design, {"--table"})),
         "drainage-laterals-cli: spacing has no option --table"},
        {Field(Joined(Design, {"--details"})),
         "drainage-laterals-cli: --details with spacing needs one of the pipe's inputs "
         "(--diameter, --slope, --material, --sediment, --area)"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        ASSERT_FALSE(Lines(result.err).empty()) << c.message;
        EXPECT_EQ(Lines(result.err).front(), c.message);
    }
}

} // namespace

namespace {

// One spacing a row, the soil of each row from its own cells or the options,
// other columns passed through, and a row that cannot be worked out saying why
// in its status. The figures are those of the one-field cases above.
TEST(DrainSpacingBatch, AnswersEachRowWithItsStatus) {
    const std::string file =
        WriteTempFile("fields.csv", "field,k,drain_depth,water_table,barrier_depth,dc\n"
                                    "north,1,3.5,1,10,0.375\n"
                                    "deep,1,3.5,1,,0.375\n"
                                    "wet,1,3.5,3.5,10,0.375\n"
                                    "typo,1,3.5,1 ft,10,0.375\n"
                                    "no rate,1,3.5,1,10,\n");
    const CliResult result = RunCli({"--drain-spacing", "--csv", file, "--drain-radius", "0.2"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "field,k,drain_depth,water_table,barrier_depth,dc,spacing_ft,equivalent_depth_ft,"
              "water_table_height_ft,method,status\n"
              "north,1,3.5,1,10,0.375,75,3.21822474338078,2.5,hooghoudt/moody,ok\n"
              "deep,1,3.5,1,,0.375,86,4.5646070510968,2.5,hooghoudt/moody,ok\n"
              "wet,1,3.5,3.5,10,0.375,,,,,invalid input: the water table must be above the "
              "drains\n"
              "typo,1,3.5,1 ft,10,0.375,,,,,invalid input: water_table is not a number\n"
              "no rate,1,3.5,1,10,,,,,,invalid input: dc is empty\n");
    EXPECT_EQ(result.err, "drainage-laterals-cli: 5 rows: 2 ok, 3 invalid input\n");

    // The ellipse reads neither k_below nor the radius: 99 ft.
    const CliResult ellipse = RunCli({"--drain-spacing", "--csv", "-", "--method", "ellipse"},
                                     "k,k_below,drain_depth,water_table,barrier_depth,dc\n"
                                     "1,x,3.5,1,10,0.375\n");
    EXPECT_EQ(ellipse.out, "k,k_below,drain_depth,water_table,barrier_depth,dc,spacing_ft,"
                           "equivalent_depth_ft,water_table_height_ft,method,status\n"
                           "1,x,3.5,1,10,0.375,99,,2.5,ellipse,ok\n");
}

// A semicolon file writes its numbers with a decimal comma, in and out; the
// options standing for its columns keep their decimal point.
TEST(DrainSpacingBatch, ReadsADecimalCommaFileWithDefaultsFromTheOptions) {
    const CliResult result =
        RunCli({"--drain-spacing", "--csv", "-", "--water-table", "1", "--drain-radius", "0.2",
                "--barrier-depth", "10", "--equivalent-depth", "series"},
               "K (in/hr);drain_depth (ft);DC (inch/day)\n"
               "1;3,5;0,375\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "K (in/hr);drain_depth (ft);DC (inch/day);spacing_ft;"
                          "equivalent_depth_ft;water_table_height_ft;method;status\n"
                          "1;3,5;0,375;75;3,14913038630093;2,5;hooghoudt/series;ok\n");
}

TEST(DrainSpacingBatch, AConductivityInOtherUnitsStopsTheBatch) {
    const CliResult result = RunCli({"--drain-spacing", "--csv", "-"}, "k (cm/hr)\n2.5\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cm/hr"), std::string::npos) << result.err;
}

TEST(DrainSpacingBatch, RefusesOptionsTheBatchDoesNotTake) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--details"}, "--details cannot be given with --csv"},
        {{"--format", "csv"}, "--format cannot be given with --csv"},
        {{"--window-reading"}, "spacing has no option --window-reading"}};
    for (const auto& [option, message] : cases) {
        const CliResult result = RunCli(Joined({"--drain-spacing", "--csv", "-"}, option));
        EXPECT_EQ(result.status, 2) << option[0];
        EXPECT_EQ(Lines(result.err).at(0), "drainage-laterals-cli: " + message);
    }
}

// The figures a row of the batch adds: those of the one-field command given the
// row's inputs as options (its CSV row), and the row's status.
std::string OneFieldFigures(const std::vector<std::string>& arguments) {
    const CliResult one = RunCli(Joined(arguments, {"--format", "csv"}));
    EXPECT_EQ(one.status, 0) << one.err;
    const std::vector<std::string> lines = Lines(one.out);
    return lines.size() == 2 ? lines[1] : "no CSV row: " + one.out;
}

// With any of the pipe's columns, or an option standing for one, each row's
// answered spacing goes on to its lateral as the one-field command carries it
// on, the lateral's cells read by the lateral batch's rules. The columns follow
// from the header and the options, whatever the first row comes to.
TEST(DrainSpacingBatch, CarriesEachRowsSpacingOnToItsLateral) {
    const std::string file =
        WriteTempFile("laterals.csv",
                      "field,k,drain_depth,water_table,barrier_depth,dc,diameter,material,n,area\n"
                      "flat,1,3.5,1,10,0.375,0,plastic,,40\n"
                      "north,1,3.5,1,10,0.375,4,plastic,,40\n"
                      "deep,1,3.5,1,,0.375,5,clay,,40\n"
                      "sandy,2,4,1.5,12,0.5,4,other,0.015,10\n"
                      "typo,1,3.5,1,10,0.375,4,clay,0.02,40\n"
                      "odd,1,3.5,1,10,0.375,4,steel,,40\n");
    const CliResult result =
        RunCli({"--drain-spacing", "--csv", file, "--drain-radius", "0.2", "--slope", "0.1"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> field = {"--drain-spacing", "--drain-radius", "0.2", "--slope",
                                            "0.1"};
    const std::string north = OneFieldFigures(Joined(
        field, {"--k", "1", "--drain-depth", "3.5", "--water-table", "1", "--barrier-depth", "10",
                "--dc", "0.375", "--diameter", "4", "--material", "plastic", "--area", "40"}));
    const std::string deep = OneFieldFigures(
        Joined(field, {"--k", "1", "--drain-depth", "3.5", "--water-table", "1", "--dc", "0.375",
                       "--diameter", "5", "--material", "clay", "--area", "40"}));
    const std::string sandy =
        OneFieldFigures(Joined(field, {"--k", "2", "--drain-depth", "4", "--water-table", "1.5",
                                       "--barrier-depth", "12", "--dc", "0.5", "--diameter", "4",
                                       "--material", "other", "--n", "0.015", "--area", "10"}));
    EXPECT_EQ(result.out,
              "field,k,drain_depth,water_table,barrier_depth,dc,diameter,material,n,area,"
              "spacing_ft,equivalent_depth_ft,water_table_height_ft,method,max_length_ft,"
              "required_length_ft,status\n"
              "flat,1,3.5,1,10,0.375,0,plastic,,40,,,,,,,invalid input: diameter must be above 0\n"
              "north,1,3.5,1,10,0.375,4,plastic,,40," +
                  north +
                  ",ok\n"
                  "deep,1,3.5,1,,0.375,5,clay,,40," +
                  deep +
                  ",ok\n"
                  "sandy,2,4,1.5,12,0.5,4,other,0.015,10," +
                  sandy +
                  ",ok\n"
                  "typo,1,3.5,1,10,0.375,4,clay,0.02,40,,,,,,,invalid input: n is read only for "
                  "material other\n"
                  "odd,1,3.5,1,10,0.375,4,steel,,40,,,,,,,unknown material\n");
    // The required lengths by hand: 40 acres x 43,560 / 75 ft = 23,232 ft, and
    // / 86 ft = 20,260.5 ft, each up to the next 10 ft.
    EXPECT_EQ(north.substr(0, 3) + north.substr(north.rfind(',')), "75,,23240");
    EXPECT_EQ(deep.substr(0, 3) + deep.substr(deep.rfind(',')), "86,,20270");
    EXPECT_EQ(result.err, "drainage-laterals-cli: 6 rows: 3 ok, 2 invalid input, "
                          "1 unknown material\n");
}

// A planned spacing, from its column or --spacing, is checked a row at a time
// as the one-field check does: the rate it drains, the equivalent depth, and
// where the rows have a dc the verdict; then the lateral at that spacing. The
// rates are those of the one-field check above.
TEST(DrainSpacingBatch, ChecksEachRowsPlannedSpacing) {
    const std::vector<std::string> soil = {
        "--drain-spacing", "--k", "1", "--drain-depth", "3.5", "--water-table", "1",
        "--barrier-depth", "10"};
    const CliResult checked =
        RunCli(Joined(soil, {"--csv", "-", "--drain-radius", "0.2"}), "field,spacing,dc\n"
                                                                      "near,60,0.375\n"
                                                                      "wide,90,0.375\n"
                                                                      "unplanned,,0.375\n");
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, "field,spacing,dc,drainage_rate_in_per_day,equivalent_depth_ft,verdict,"
                           "status\n"
                           "near,60,0.375,0.547196871866183,2.85397653899637,drains,ok\n"
                           "wide,90,0.375,0.282456692999454,3.51645669436578,too wide,ok\n"
                           "unplanned,,0.375,,,,invalid input: spacing is empty\n");

    // --spacing for every row, no dc and so no verdict: the ellipse's
    // 4 x 24 x (2.5^2 + 2 x 6.5 x 2.5) / 80^2 = 0.58125 in/day.
    const CliResult ellipse =
        RunCli({"--drain-spacing", "--csv", "-", "--spacing", "80", "--method", "ellipse"},
               "k,drain_depth,water_table,barrier_depth\n"
               "1,3.5,1,10\n");
    EXPECT_EQ(ellipse.out, "k,drain_depth,water_table,barrier_depth,drainage_rate_in_per_day,"
                           "equivalent_depth_ft,status\n"
                           "1,3.5,1,10,0.58125,,ok\n");

    // With the pipe (at the start slope, which one field takes and a batch is
    // given): 40 acres x 43,560 / 90 ft = 19,360 ft required.
    const CliResult lateral = RunCli(
        Joined(soil, {"--csv", "-", "--drain-radius", "0.2", "--area", "40", "--slope", "0.05"}),
        "spacing,dc,diameter\n"
        "90,0.375,5\n");
    const std::string one =
        OneFieldFigures(Joined(soil, {"--drain-radius", "0.2", "--area", "40", "--spacing", "90",
                                      "--dc", "0.375", "--diameter", "5"}));
    EXPECT_EQ(lateral.out, "spacing,dc,diameter,drainage_rate_in_per_day,equivalent_depth_ft,"
                           "verdict,max_length_ft,required_length_ft,status\n"
                           "90,0.375,5," +
                               one + ",ok\n");
    EXPECT_EQ(one.substr(one.rfind(',')), ",19360");
}

// In metric units the batch reads metric columns and carries the spacing it
// answers in metres on to the metric lateral, as the one-field command does.
// The field above in SI: 1 in/hr = 0.6096 m/day, 3.5 ft = 1.0668 m, 1 ft =
// 0.3048 m, 10 ft = 3.048 m, 3/8 in/day = 9.525 mm/day, 0.2 in = 5.08 mm; its
// 75.77 ft are 23.09 m, down to 23 m. Required by hand: the start area of
// 0.40468564224 ha x 10,000 / 23 m = 175.95 m, up to 176 m; at a planned 20 m,
// 10 ha x 10,000 / 20 m = 5,000 m.
TEST(DrainSpacingBatch, CarriesAMetricSpacingOnToTheMetricLateral) {
    const std::vector<std::string> soil = {"--units",
                                           "si",
                                           "--drain-spacing",
                                           "--k",
                                           "0.6096",
                                           "--drain-depth",
                                           "1.0668",
                                           "--water-table",
                                           "0.3048",
                                           "--barrier-depth",
                                           "3.048",
                                           "--dc",
                                           "9.525",
                                           "--drain-radius",
                                           "5.08"};
    const CliResult answered = RunCli(Joined(soil, {"--csv", "-"}), "field,diameter,slope\n"
                                                                    "north,101.6,0.1\n");
    const std::string one =
        OneFieldFigures(Joined(soil, {"--diameter", "101.6", "--slope", "0.1"}));
    EXPECT_EQ(answered.status, 0) << answered.err;
    EXPECT_EQ(answered.out, "field,diameter,slope,spacing_m,equivalent_depth_m,"
                            "water_table_height_m,method,max_length_m,required_length_m,status\n"
                            "north,101.6,0.1," +
                                one + ",ok\n");
    EXPECT_EQ(one.substr(0, 3) + one.substr(one.rfind(',')), "23,,176");

    // The pipe at the start diameter and slope, which a batch must be given.
    const CliResult planned =
        RunCli(Joined(soil, {"--csv", "-", "--diameter", "76.2", "--slope", "0.05"}),
               "field,spacing (m),area (ha)\n"
               "north,20,10\n");
    const std::string check = OneFieldFigures(Joined(soil, {"--spacing", "20", "--area", "10"}));
    EXPECT_EQ(planned.out, "field,spacing (m),area (ha),drainage_rate_mm_per_day,"
                           "equivalent_depth_m,verdict,max_length_m,required_length_m,status\n"
                           "north,20,10," +
                               check + ",ok\n");
    EXPECT_EQ(check.substr(check.rfind(',')), ",5000");
}

} // namespace
