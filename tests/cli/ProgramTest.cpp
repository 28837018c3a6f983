#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OneLateral, PrintsTheMaterialAndBothResultsUnderTheWindowsLabels) {
    const CliResult result =
        RunCli({"--dc", "0.375", "--spacing", "100", "--diameter", "3", "--slope", "0.05",
                "--sediment", "0", "--area", "1", "--material", "plastic"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The labels in one column, the window's texts right-aligned in the next.
    EXPECT_EQ(result.out, "Corrugated plastic tubing\n"
                          "Maximum length (feet)    480\n"
                          "Amount Required  (feet)  440\n");
    EXPECT_EQ(RunCli({}).out, result.out) << "the defaults are the window's start values";
}

TEST(OneLateral, NamesTheMaterialAsTheWindowsResultCaptionDoes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* caption;
    };
    const Case cases[] = {
        {{"--material", "plastic"}, "Corrugated plastic tubing"},
        {{"--material", "clay"}, "Clay and concrete tile"},
        {{"--material", "SMOOTH"}, "Smooth Wall"},
        {{"--material", "other", "--n", "0.02"}, "Other"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 0) << c.caption << "\n" << result.err;
        EXPECT_EQ(Lines(result.out).at(0), c.caption);
    }
}

TEST(OneLateral, DetailsFollowTheResults) {
    const CliResult result = RunCli({"--details"});
    EXPECT_EQ(result.status, 0) << result.err;
    // A 0.0490873866 ft2 and Q 0.0171252069 ft3/s of the worked example; Q / A;
    // 480 feet x 100 feet / 43560 square feet an acre.
    EXPECT_EQ(result.out, "Corrugated plastic tubing\n"
                          "Maximum length (feet)                          480\n"
                          "Amount Required  (feet)                        440\n"
                          "Manning's n                                  0.015\n"
                          "Open flow area (ft²)                    0.04908739\n"
                          "Capacity flowing full (ft³/s)   0.0171252069425391\n"
                          "Velocity (ft/s)                  0.348871841347979\n"
                          "Area one lateral drains (acres)   1.10192837465565\n");
}

TEST(OneLateral, ASectionTooSmallForAFlowAreaHasNoVelocity) {
    // a is 8.3e-27 feet: its area lies below the smallest 32-bit float, so A, R,
    // Q and L are all 0.
    const CliResult result = RunCli({"--diameter", "1e-25", "--details"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "Maximum length (feet)               0");
    EXPECT_EQ(lines[4], "Open flow area (ft²)                0");
    EXPECT_EQ(lines[5], "Capacity flowing full (ft³/s)       0");
    EXPECT_EQ(lines[6], "Velocity (ft/s)");
    EXPECT_EQ(lines[7], "Area one lateral drains (acres)     0");
}

TEST(OneLateral, ANegativeNumberIsAValueNotAnOption) {
    const CliResult result = RunCli({"--dc", "-0.375"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "Invalid input data. Please Check your input data.\n");
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message; // the first line of the message
};

TEST(Usage, AMalformedCommandLineIsRefusedWithExitStatus2) {
    const UsageCase cases[] = {
        {{"--material", "other"},
         "drainage-laterals-cli: --material other needs --n, the Manning's n of the material"},
        {{"--n", "0.02"},
         "drainage-laterals-cli: --n is read only with --material other; the n of plastic "
         "follows from the material"},
        {{"--csv", "laterals.csv", "--dc", "1"},
         "drainage-laterals-cli: --dc cannot be given with --csv, which reads every input "
         "from the file"},
        {{"--csv", "-", "--table"},
         "drainage-laterals-cli: --table cannot be given with --csv, which reads every input "
         "from the file"},
        {{"--table", "--slope", "1"},
         "drainage-laterals-cli: --slope cannot be given with --table, which takes --diameters "
         "and --slopes and has no area"},
        {{"--diameters", "3,4"}, "drainage-laterals-cli: --diameters needs --table"},
        {{"--format", "csv"}, "drainage-laterals-cli: --format needs --table"},
        {{"--material", "wood"}, "--material: wood not in {plastic,clay,smooth,other}"},
        {{"--table", "--format", "xml"}, "--format: xml not in {text,csv}"},
        {{"--width", "3"}, "The following arguments were not expected: 3 --width"},
        {{"--dc"}, "--dc: 1 required TEXT missing"},
        // Each list is one argument; a blank would leave the rest unread.
        {{"--table", "--slopes", "0.1", "0.2"}, "The following argument was not expected: 0.2"},
    };
    for (const UsageCase& c : cases) {
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        const std::vector<std::string> lines = Lines(result.err);
        ASSERT_EQ(lines.size(), 2u) << result.err;
        EXPECT_EQ(lines[0], c.message);
        EXPECT_EQ(lines[1], "Run with --help for more information.");
    }
}

TEST(Usage, VersionAndHelpAnswerOnStandardOutput) {
    const CliResult version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "drainage-laterals-cli " DRAINAGE_PROJECT_VERSION "\n");

    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* text :
         {"Usage: drainage-laterals-cli [OPTIONS]", "--dc TEXT=0.375", "--spacing TEXT=100",
          "--diameter TEXT=3", "--slope TEXT=0.05", "--sediment TEXT=0", "--area TEXT=1",
          "--material TEXT:{plastic,clay,smooth,other}=plastic", "--n TEXT", "--csv FILE",
          "--table", "--diameters TEXT=3,4,5,6,8,10,12,15",
          "--slopes TEXT=0.05,0.1,0.2,0.3,0.5,1.0", "--format TEXT:{text,csv}=text", "--details",
          "Exit status:"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
}

TEST(Usage, TheProgramsExitStatusesReachTheShell) {
    EXPECT_EQ(RunBinary({}).status, 0);
    EXPECT_EQ(RunBinary({"--diameter", "0"}).status, 3);
    EXPECT_EQ(RunBinary({"--material", "wood"}).status, 2);
    EXPECT_EQ(RunBinary({"--help"}).status, 0);
    const CliResult noFile = RunBinary({"--csv", ""});
    EXPECT_EQ(noFile.status, 1);
    EXPECT_EQ(noFile.err, "drainage-laterals-cli: cannot read : No such file or directory\n");
}

} // namespace
