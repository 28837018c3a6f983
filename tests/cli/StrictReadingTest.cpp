// One table of cells, each read strictly (as the batch reads by default) and
// as the window reads its boxes (--window-reading), with the results and
// status each gives. The lengths are worked by hand: 3-inch plastic tubing at
// 0.05 % is 480 feet; the required length is area x 43560 / 100 feet, in 10-foot
// steps counted from half a step up with ties to even (1 acre 440, 1.2 acres
// 530, 1.5 acres 660, 2 acres 880, 3 acres 1310, 1200 acres 522720, 1200.5 acres
// 522940); a 3-inch lateral at 0.1 % is 670 feet, a 12-inch one at 0.05 % 16850
// and clay tile 550, the smooth wall's n 650.
#include "CliRun.hpp"
#include "UsageCase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ReadingCase {
    const char* what;
    std::string csv;    // a header and one row
    std::string strict; // what the row ends with, read strictly
    std::string window; // and read as the window reads
};

const ReadingCase Cases[] = {
    {"thousands in groups", "area\n\"1,200\"\n", "480,522720,ok", "480,440,ok"},
    {"thousands and a decimal point", "area\n\"1,200.5\"\n", "480,522940,ok", "480,440,ok"},
    {"thousands in two groups", "area\n\"1,000,000\"\n", "480,435600000,ok", "480,440,ok"},
    {"a group of two is no group", "area\n\"1,20\"\n", ",,invalid input: area is not a number",
     "480,440,ok"},
    {"a group of four is no group", "area\n\"1,2345\"\n", ",,invalid input: area is not a number",
     "480,440,ok"},
    {"a decimal comma in a comma file", "area\n\"1,2\"\n", ",,invalid input: area is not a number",
     "480,440,ok"},
    // A group never follows a leading 0: these are decimal marks of the other
    // convention, never 375 (the window reads the 0 they begin with).
    {"0 and a group in a comma file", "dc\n\"0,375\"\n", ",,invalid input: dc is not a number",
     ",,invalid input"},
    {"0 and a group before a point", "area\n\"0,375.5\"\n", ",,invalid input: area is not a number",
     "480,0,ok"},
    {"a first group starting with 0", "area\n\"01,200\"\n", ",,invalid input: area is not a number",
     "480,440,ok"},
    {"0 and a group in a semicolon file", "dc;sediment\n0.375;0\n",
     ";;invalid input: dc is not a number", "480;440;ok"},
    {"a group of 0 after a leading digit", "area;sediment\n1.000;0\n", "480;435600;ok",
     "480;440;ok"},
    {"a fraction", "area\n3 1/2\n", ",,invalid input: area is not a number", "480,1310,ok"},
    {"a unit after the number", "diameter\n12ft\n", ",,invalid input: diameter is not a number",
     "16850,440,ok"},
    {"a decimal comma in a tab file", "slope\tsediment\n0,1\t0\n",
     "\t\tinvalid input: slope is not a number", "0\t440\tok"},
    {"a decimal comma in a semicolon file", "slope;sediment\n0,1;0\n", "670;440;ok", "0;440;ok"},
    {"a thousands point in a semicolon file", "area;sediment\n1.200;0\n", "480;522720;ok",
     "480;530;ok"},
    {"thousands and a decimal comma", "area;sediment\n1.200,5;0\n", "480;522940;ok", "480;530;ok"},
    {"a decimal point in a semicolon file", "area;sediment\n1.5;0\n",
     ";;invalid input: area is not a number", "480;660;ok"},
    {"blanks around a number", "area\n 2 \n", "480,880,ok", "480,880,ok"},
    {"an exponent", "area\n1e3\n", "480,435600,ok", "480,435600,ok"},
    {"a sign", "area\n+1\n", "480,440,ok", "480,440,ok"},
    {"no digits before the point", "area\n.5\n", "480,220,ok", "480,220,ok"},
    {"not a number at all", "area\nnan\n", ",,invalid input: area is not a number", "480,0,ok"},
    {"an empty drainage coefficient", "dc,area\n,1\n", ",,invalid input: dc is empty",
     ",,invalid input"},
    {"a blank spacing", "spacing,area\n  ,1\n", ",,invalid input: spacing is empty",
     ",,invalid input"},
    {"an empty sediment is none", "sediment,area\n,1\n", "480,440,ok", "480,440,ok"},
    {"an empty n of another material is the prompt's", "material,n\nother,\n", "650,440,ok",
     "650,440,ok"},
    {"an n that is not a number", "material,n\nother,rough\n", ",,invalid input: n is not a number",
     ",,invalid input"},
    {"an n for clay tile", "material,n\nclay,0.5\n",
     ",,invalid input: n is read only for material other", "550,440,ok"},
    {"an empty material", "material,area\n,1\n", ",,invalid input: material is empty",
     ",,unknown material"},
    {"the window's caption of a material", "material\nClay and concrete tile\n", "550,440,ok",
     "550,440,ok"},
    {"a caption in capitals", "material\n SMOOTH WALL \n", "650,440,ok", "650,440,ok"},
};

void ExpectEachRowEndsWith(const std::vector<std::string>& options, bool strict) {
    for (const ReadingCase& c : Cases) {
        std::vector<std::string> arguments = {"--csv", "-"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments = WithStartValues(arguments, c.csv);
        const CliResult result = RunCli(arguments, c.csv);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        const std::string& expected = strict ? c.strict : c.window;
        const std::string& row = lines[1];
        ASSERT_GE(row.size(), expected.size()) << c.what;
        EXPECT_EQ(row.substr(row.size() - expected.size()), expected) << c.what;
        // The row itself is written back as it came.
        const std::string given = Lines(c.csv).at(1);
        EXPECT_EQ(row.substr(0, given.size()), given) << c.what;
    }
}

TEST(StrictReading, ACellThatIsNotWhollyANumberOfTheFilesConventionSaysSo) {
    ExpectEachRowEndsWith({}, true);
}

TEST(StrictReading, WithWindowReadingEachCellIsTheNumberItBeginsWith) {
    ExpectEachRowEndsWith({"--window-reading"}, false);
}

// The command line's numbers: a decimal point and no thousands separator, or
// with --decimal-comma a decimal comma (a list's items then between
// semicolons). A comma where a point belongs is refused saying how to write it.
TEST(StrictReading, AnOptionsNumberHasThePointOrWithDecimalCommaTheComma) {
    const UsageCase refused[] = {
        {{"--dc", "0,375", "--spacing", "86"},
         "drainage-laterals-cli: --dc \"0,375\": write the decimal mark as a point, 0.375"},
        {{"lateral", "--units", "si", "--dc", "9,525"},
         "drainage-laterals-cli: --dc \"9,525\": write the decimal mark as a point (9.525) and "
         "no thousands separator (9525)"},
        {{"--area", "1,200"},
         "drainage-laterals-cli: --area \"1,200\": write the decimal mark as a point (1.200) and "
         "no thousands separator (1200)"},
        {{"--area", "1,234,567"},
         "drainage-laterals-cli: --area \"1,234,567\": write the number without a thousands "
         "separator, 1234567"},
        {{"--area", "1,234.5"},
         "drainage-laterals-cli: --area \"1,234.5\": write the number without a thousands "
         "separator, 1234.5"},
        {{"--decimal-comma", "--dc", "0.375"},
         "drainage-laterals-cli: --dc \"0.375\": with --decimal-comma, write the decimal mark "
         "as a comma, 0,375"},
        {{"size", "--length", "1300", "--spacing", "100", "--slope", "0.1", "--dc", "3/8"},
         "drainage-laterals-cli: --dc: \"3/8\" is not a number"},
        {{"network", "-", "--min-velocity", "0,5"},
         "drainage-laterals-cli: --min-velocity \"0,5\": write the decimal mark as a point, 0.5"},
        {{"spacing", "--k", "1", "--drain-depth", "3,5", "--water-table", "1", "--dc", "0.375",
          "--drain-radius", "0.2"},
         "drainage-laterals-cli: --drain-depth \"3,5\": write the decimal mark as a point, 3.5"},
        // A list's items between commas, or with --decimal-comma semicolons.
        {{"table", "--diameters", "4;6"},
         "drainage-laterals-cli: --diameters: \"4;6\" is not a number"},
        {{"table", "--decimal-comma", "--slopes", "0.1;0.2"},
         "drainage-laterals-cli: --slopes \"0.1\": with --decimal-comma, write the decimal mark "
         "as a comma, 0,1"},
        {{"table", "--decimal-comma", "--diameters", "4;;6"},
         "drainage-laterals-cli: --diameters: an empty item in \"4;;6\""},
    };
    ExpectUsageErrors(refused);

    // Each command line answers as the one beside it, in points and commas.
    const std::pair<std::vector<std::string>, std::vector<std::string>> same[] = {
        {{"--decimal-comma", "--dc", "0,375", "--slope", "0,1"},
         {"--dc", "0.375", "--slope", "0.1"}},
        {{"lateral", "--decimal-comma", "--units", "si", "--dc", "9,525", "--spacing", "20"},
         {"lateral", "--units", "si", "--dc", "9.525", "--spacing", "20"}},
        {{"table", "--decimal-comma", "--diameters", "4;6", "--slopes", "0,1;0,25"},
         {"table", "--diameters", "4,6", "--slopes", "0.1,0.25"}},
        // With the comma the decimal mark, "4,6" is one diameter.
        {{"table", "--decimal-comma", "--diameters", "4,6"}, {"table", "--diameters", "4.6"}},
        {{"size", "--decimal-comma", "--dc", "0,375", "--area", "20", "--slope", "0,1",
          "--diameters", "6;8,5"},
         {"size", "--dc", "0.375", "--area", "20", "--slope", "0.1", "--diameters", "6,8.5"}},
        {{"spacing", "--decimal-comma", "--k", "1", "--drain-depth", "3,5", "--water-table", "1",
          "--dc", "0,375", "--drain-radius", "0,2"},
         {"spacing", "--k", "1", "--drain-depth", "3.5", "--water-table", "1", "--dc", "0.375",
          "--drain-radius", "0.2"}},
    };
    for (const auto& [commas, points] : same) {
        const CliResult expected = RunCli(points);
        ASSERT_EQ(expected.status, 0) << expected.err;
        const CliResult result = RunCli(commas);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, expected.out) << commas[1];
    }

    // A batch's options with --decimal-comma stand for its cells as the point
    // forms do, in a semicolon file and in a comma file alike: 2.5 acres at
    // 50 feet need 2178 feet, 2180 in the window's steps.
    const CliResult one = RunCli(
        {"--dc", "0.5", "--spacing", "50", "--diameter", "4", "--slope", "0.1", "--area", "2.5"});
    const std::string max = ValueAfter(one.out, "Maximum length (feet)");
    const std::vector<std::string> commaOptions = {
        "--csv",      "-", "--decimal-comma", "--dc", "0,5", "--spacing", "50",
        "--diameter", "4", "--slope",         "0,1"};
    const CliResult semicolonFile = RunCli(commaOptions, "id;area\nL1;2,5\n");
    EXPECT_EQ(semicolonFile.out,
              "id;area;max_length_ft;required_length_ft;status\nL1;2,5;" + max + ";2180;ok\n");
    const CliResult commaFile = RunCli(commaOptions, "id,area\nL1,\"2,5\"\n");
    EXPECT_EQ(commaFile.out,
              "id,area,max_length_ft,required_length_ft,status\nL1,\"2,5\"," + max + ",2180,ok\n");
}

} // namespace
