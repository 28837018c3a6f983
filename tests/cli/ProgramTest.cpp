#include "CliRun.hpp"
#include "UsageCase.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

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

// One lateral's answer written to --output: the file holds what standard
// output would; an answer that fails leaves the file as it was.
TEST(OneLateral, OutputHoldsTheAnswerAndAFailureLeavesTheFileAsItWas) {
    const std::string output = TempPath("lateral.txt");
    const CliResult written = RunCli({"--diameter", "4", "--output", output});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadWholeFile(output), RunCli({"--diameter", "4"}).out);

    const CliResult failed = RunCli({"--diameter", "4", "--slope", "-1", "--output", output});
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.err, "");
    EXPECT_EQ(ReadWholeFile(output), RunCli({"--diameter", "4"}).out);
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
    // 480 feet x 100 feet / 43560 square feet an acre; the capacity length of
    // the worked example, 473.477722 feet, last.
    EXPECT_EQ(result.out, "Corrugated plastic tubing\n"
                          "Maximum length (feet)                          480\n"
                          "Amount Required  (feet)                        440\n"
                          "Manning's n                                  0.015\n"
                          "Open flow area (ft²)                    0.04908739\n"
                          "Capacity flowing full (ft³/s)   0.0171252069425391\n"
                          "Velocity (ft/s)                  0.348871841347979\n"
                          "Area one lateral drains (acres)   1.10192837465565\n"
                          "Unstepped capacity length (ft)            473.4777\n");
}

TEST(OneLateral, ASectionTooSmallForAFlowAreaHasNoVelocity) {
    // a is 8.3e-27 feet: its area lies below the smallest 32-bit float, so A, R,
    // Q and L are all 0.
    const CliResult result = RunCli({"--diameter", "1e-25", "--details"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "Maximum length (feet)               0");
    EXPECT_EQ(lines[4], "Open flow area (ft²)                0");
    EXPECT_EQ(lines[5], "Capacity flowing full (ft³/s)       0");
    EXPECT_EQ(lines[6], "Velocity (ft/s)");
    EXPECT_EQ(lines[7], "Area one lateral drains (acres)     0");
    EXPECT_EQ(lines[8], "Unstepped capacity length (ft)      0");
}

TEST(OneLateral, ANegativeNumberIsAValueNotAnOption) {
    const CliResult result = RunCli({"--dc", "-0.375"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "drainage-laterals-cli: Invalid input data. Please Check your input data.\n");
}

// Every message is the program's, and says how to mend what it refuses: the
// option meant, the names a material takes, the value an option lacks, the
// system's reason a file cannot be read or written.
TEST(Usage, EachMessageIsTheProgramsAndSaysHowToMendTheMistake) {
    const std::string missing = TempPath("no-such-folder");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message; // the first line on standard error
    } cases[] = {
        {{"--diamter", "4"}, 2, "lateral has no option --diamter; did you mean --diameter?"},
        {{"table", "--slope", "0.1"}, 2, "table has no option --slope; did you mean --slopes?"},
        {{"--material", "plastik"},
         2,
         "unknown material \"plastik\": use plastic, clay, smooth or other, or the window's "
         "captions"},
        {{"network", "-", "--material", "Plastic tubing"},
         2,
         "unknown material \"Plastic tubing\": use plastic, clay, smooth or other, or the "
         "window's captions"},
        {{"--material", "other", "--n", "0.011", "--n", "0.013"},
         2,
         "--n is given more than once; give it once"},
        {{"table", "--format", "csv", "--format", "text"},
         2,
         "--format is given more than once; give it once"},
        {{"--dc"}, 2, "--dc needs a value"},
        {{"--units", "metric"}, 2, "--units \"metric\": use us or si"},
        {{"network"}, 2, "network needs FILE"},
        {{"--csv", missing + "/field.csv"},
         1,
         "cannot read " + missing + "/field.csv: No such file or directory"},
        {{"--output", missing + "/answer.txt"},
         1,
         "cannot write " + missing + "/answer.txt: No such file or directory"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        EXPECT_EQ(Lines(result.err).at(0), "drainage-laterals-cli: " + c.message);
    }
}

TEST(Usage, AMalformedCommandLineIsRefusedWithExitStatus2) {
    const UsageCase cases[] = {
        {{"--material", "other"},
         "drainage-laterals-cli: --material other needs --n, the Manning's n of the material"},
        {{"--n", "0.02"},
         "drainage-laterals-cli: --n is read only with --material other; the n of plastic "
         "follows from the material"},
        {{"--csv", "-", "--table"}, "drainage-laterals-cli: lateral has no option --table"},
        {{"--table", "--slope", "1"},
         "drainage-laterals-cli: table has no option --slope; did you mean --slopes?"},
        {{"--diameters", "3,4"},
         "drainage-laterals-cli: lateral has no option --diameters; did you mean --diameter?"},
        {{"--format", "csv"}, "drainage-laterals-cli: lateral has no option --format"},
        {{"--material", "wood"},
         "drainage-laterals-cli: unknown material \"wood\": use plastic, clay, smooth or other, or "
         "the window's captions"},
        {{"--table", "--format", "xml"},
         "drainage-laterals-cli: --format \"xml\": use text or csv"},
        {{"--width", "3"}, "drainage-laterals-cli: lateral has no option --width"},
        {{"--dc"}, "drainage-laterals-cli: --dc needs a value"},
        // Each list is one argument; a blank would leave the rest unread.
        {{"--table", "--slopes", "0.1", "0.2"},
         "drainage-laterals-cli: table takes no argument \"0.2\""},
        // A value option never takes the next option as its value.
        {{"--area", "--details"},
         "drainage-laterals-cli: --area needs a value; \"--details\" is an option"},
        {{"--slope", "--table"},
         "drainage-laterals-cli: --slope needs a value; \"--table\" is an option"},
        {{"--table", "--dc="}, "drainage-laterals-cli: \"--dc=\" gives no value after \"=\""},
        {{"--dc=", "--window-reading"},
         "drainage-laterals-cli: \"--dc=\" gives no value after \"=\""},
        // Numbers are read strictly.
        {{"--diameter", "3 inches"},
         "drainage-laterals-cli: --diameter: \"3 inches\" is not a number"},
        {{"--area", "1,2"},
         "drainage-laterals-cli: --area \"1,2\": write the decimal mark as a point, 1.2"},
        {{"--n", "", "--material", "other"}, "drainage-laterals-cli: --n: \"\" is not a number"},
        {{"--csv", "-", "--sediment", "some"},
         "drainage-laterals-cli: --sediment: \"some\" is not a number"},
        {{"--table", "--diameters", "3,,4"},
         "drainage-laterals-cli: --diameters: an empty item in \"3,,4\""},
        {{"--table", "--diameters", ","},
         "drainage-laterals-cli: --diameters: an empty item in \",\""},
        {{"--table", "--slopes", "4;6"},
         "drainage-laterals-cli: --slopes: \"4;6\" is not a number"},
        {{"--table", "--slopes", ""}, "drainage-laterals-cli: --slopes: an empty item in \"\""},
        // The batch's own options.
        {{"--csv", "-", "--delimiter", "|"},
         "drainage-laterals-cli: --delimiter: \"|\" is not \",\", \";\" or \"tab\""},
        {{"--csv", "-", "--max-record-size", "lots"},
         "drainage-laterals-cli: --max-record-size: \"lots\" is not a size (bytes, or a number "
         "with K, M or G)"},
        {{"--delimiter", ";"}, "drainage-laterals-cli: --delimiter needs --csv"},
        // The user's text, its control characters escaped and its length cut.
        {{"--material", "wood\r\x1B[2J"},
         "drainage-laterals-cli: unknown material \"wood\\r\\x1B[2J\": use plastic, clay, smooth "
         "or "
         "other, or the window's captions"},
        {{"--diameter", std::string(1000, '9') + "x"},
         "drainage-laterals-cli: --diameter: \"" + std::string(60, '9') + "...\" is not a number"},
        {{"--width\r", "3"}, "drainage-laterals-cli: lateral has no option --width\\r"},
    };
    ExpectUsageErrors(cases);
}

TEST(Usage, NumbersMayHaveBlanksAndExponentsAndMaterialsTakeBlanksAndCaptions) {
    EXPECT_EQ(ValueAfter(RunCli({"--area", " 1e3 "}).out, "Amount Required  (feet)"), "435600");
    EXPECT_EQ(Lines(RunCli({"--material", " Clay "}).out).at(0), "Clay and concrete tile");
    EXPECT_EQ(Lines(RunCli({"--material", "SMOOTH WALL"}).out).at(0), "Smooth Wall");
    // The window's reading takes the number a text begins with.
    EXPECT_EQ(
        ValueAfter(RunCli({"--window-reading", "--area", "1,200"}).out, "Amount Required  (feet)"),
        "440");
    EXPECT_EQ(RunCli({"--window-reading", "--diameter", "6 inches"}).status, 0);
}

TEST(Usage, VersionAndHelpAnswerOnStandardOutput) {
    const CliResult version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "drainage-laterals-cli " DRAINAGE_PROJECT_VERSION "\n");

    const CliResult help = RunCli({"lateral", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* text :
         {"Usage: drainage-laterals-cli lateral [OPTIONS]", "--dc TEXT=0.375", "--spacing TEXT=100",
          "--diameter TEXT=3", "--slope TEXT=0.05", "--sediment TEXT=0", "--area TEXT=1",
          "--material TEXT:{plastic,clay,smooth,other}=plastic", "--n TEXT", "--csv FILE",
          "--details", "--window-reading", "--delimiter SEP", "--decimal-comma",
          "--max-record-size SIZE=16M", "--output FILE"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
    const CliResult table = RunCli({"table", "--help"});
    for (const char* text :
         {"--diameters TEXT=3,4,5,6,8,10,12,15", "--slopes TEXT=0.05,0.1,0.2,0.3,0.5,1.0",
          "--format TEXT:{text,csv}=text"}) {
        EXPECT_NE(table.out.find(text), std::string::npos) << text;
    }
    const CliResult program = RunCli({"--help"});
    EXPECT_NE(program.out.find("Usage: drainage-laterals-cli [OPTIONS] [COMMAND]"),
              std::string::npos);
    EXPECT_NE(program.out.find("Exit status:"), std::string::npos);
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

// The program run by a shell, for pipes and limits; gives the shell's status of
// the program and what it wrote to standard error.
CliResult RunInShell(const std::string& script) {
    const std::string err = TempPath("shell-stderr");
    const std::string command =
        "bash -c 'PROGRAM=" DRAINAGE_CLI_PROGRAM "; " + script + "' 2> " + err;
    const int wait = std::system(command.c_str());
    CliResult result;
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    std::ifstream in(err);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

TEST(Limits, AClosedOutputPipeEndsTheProgramAtOnceAndQuietly) {
    std::string csv = "dc,spacing,diameter,slope,area\n";
    for (int i = 0; i < 100000; ++i) {
        csv += "0.375,100,3,0.05,1\n";
    }
    const std::string file = WriteTempFile("many.csv", csv);
    // 141 is 128 + SIGPIPE, as a shell gives it.
    const CliResult result =
        RunInShell("\"$PROGRAM\" --csv " + file + " | head -1 > /dev/null; exit ${PIPESTATUS[0]}");
    EXPECT_EQ(result.status, 141);
    EXPECT_EQ(result.err, "");
}

TEST(Limits, ARecordBeyondTheLimitStopsTheBatchNamingItsLine) {
    const std::string field(2000, 'x');
    const std::string sheet = "dc,notes\n1,a\n1," + field + "\n";
    const CliResult over =
        RunCli(WithStartValues({"--csv", "-", "--max-record-size", "1K"}, sheet), sheet);
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "drainage-laterals-cli: standard input, line 3: a record longer than "
                        "the limit of 1024 bytes\n");
    const CliResult raised =
        RunCli(WithStartValues({"--csv", "-", "--max-record-size", "2K"}, sheet), sheet);
    EXPECT_EQ(raised.status, 0) << raised.err;
}

TEST(Limits, RunningOutOfMemoryEndsWithStatus1AndAMessage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
#else
    // A 300 MB field, with the record limit raised above it, in 200 MB of
    // address space: the reader's buffer cannot grow to hold it.
    const CliResult result = RunInShell(
        "ulimit -v 200000; { printf \"dc,notes\\n1,\"; head -c 300000000 /dev/zero | tr \"\\\\0\" "
        "x; } | \"$PROGRAM\" --csv - --max-record-size 1G --spacing 100 --diameter 3 --slope 0.05 "
        "--area 1 > /dev/null");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "drainage-laterals-cli: out of memory\n");
#endif
}

} // namespace
