#include "UsageCase.hpp"

#include "cli/OldForms.hpp"
#include "cli/commands/CheckCommand.hpp"
#include "cli/commands/JobFileCommand.hpp"
#include "cli/commands/LateralCommand.hpp"
#include "cli/commands/MinSlopeCommand.hpp"
#include "cli/commands/NetworkFileCommand.hpp"
#include "cli/commands/SizeCommand.hpp"
#include "cli/commands/SpacingCommand.hpp"
#include "cli/commands/TableCommand.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using drainage::cli::BatchOutcome;
using drainage::cli::Streams;

// The options a command's parser fills from its arguments, the command's name
// first, without running it.
template <typename C> typename C::Options Parsed(const std::vector<std::string>& arguments) {
    CLI::App program;
    typename C::Options options;
    C::Register(program, options);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    program.parse(reversed);
    return options;
}

TEST(CommandLine, EachCommandFillsItsOptions) {
    const auto size = Parsed<drainage::cli::SizeCommand>(
        {"size", "--area", "20", "--slope", "0.1", "--format", "CSV", "--units", "SI"});
    EXPECT_EQ(size.question, drainage::PipeQuestion::Size);
    EXPECT_EQ(size.inputs.area, "20");
    EXPECT_EQ(size.inputs.slope, "0.1");
    EXPECT_FALSE(size.inputs.dc);
    EXPECT_FALSE(size.length);
    EXPECT_EQ(size.format, "csv");
    EXPECT_EQ(size.common.units, "si");

    const auto minSlope = Parsed<drainage::cli::MinSlopeCommand>(
        {"min-slope", "--diameter", "6", "--length", "1,300", "--min-velocity", "1"});
    EXPECT_EQ(minSlope.question, drainage::PipeQuestion::MinSlope);
    EXPECT_EQ(minSlope.inputs.diameter, "6");
    EXPECT_EQ(minSlope.length, "1,300"); // read (and refused) when run
    EXPECT_EQ(minSlope.minVelocity, "1");

    const auto lateral = Parsed<drainage::cli::LateralCommand>(
        {"lateral", "--csv", "-", "--delimiter", ";", "--decimal-comma", "--material", "clay"});
    EXPECT_EQ(lateral.csv, "-");
    EXPECT_EQ(lateral.reading.delimiter, ";");
    EXPECT_TRUE(lateral.common.decimalComma);
    EXPECT_EQ(lateral.inputs.material, "clay");
    EXPECT_FALSE(lateral.details);

    const auto table = Parsed<drainage::cli::TableCommand>(
        {"table", "--diameters", "4,6", "--chart", "chart.png", "--details"});
    EXPECT_EQ(table.diameters, "4,6");
    EXPECT_FALSE(table.slopes);
    EXPECT_EQ(table.pictures.chart, "chart.png");
    EXPECT_TRUE(table.details);

    const auto network = Parsed<drainage::cli::NetworkFileCommand>(
        {"network", "field.csv", "--bill", "bill.csv", "--window-reading"});
    EXPECT_EQ(network.file, "field.csv");
    EXPECT_EQ(network.bill, "bill.csv");
    EXPECT_TRUE(network.common.windowReading);

    const auto job = Parsed<drainage::cli::JobFileCommand>(
        {"job", "north80.toml", "--bill", "bill.csv", "--report", "plan.pdf", "--paper", "a4"});
    EXPECT_EQ(job.file, "north80.toml");
    EXPECT_EQ(job.bill, "bill.csv");
    EXPECT_EQ(job.pictures.report, "plan.pdf");
    EXPECT_EQ(job.pictures.paper, "a4");
    EXPECT_FALSE(job.output);

    const auto spacing = Parsed<drainage::cli::SpacingCommand>(
        {"spacing", "--k", "1", "--method", "ELLIPSE", "--barrier-depth", "10", "--dc", "0.375"});
    EXPECT_EQ(spacing.soil.k, "1");
    EXPECT_EQ(spacing.soil.method, "ellipse");
    EXPECT_EQ(spacing.soil.barrierDepth, "10");
    EXPECT_FALSE(spacing.soil.kBelow);
    EXPECT_EQ(spacing.inputs.dc, "0.375");
}

// The earlier forms, in which a flag chose the question, as the command each
// stands for; a command line naming its command stays as it is.
TEST(CommandLine, TheEarlierFormsReadAsCommands) {
    using Arguments = std::vector<std::string>;
    const std::pair<Arguments, Arguments> cases[] = {
        {{}, {"lateral"}},
        {{"--dc", "0.5"}, {"lateral", "--dc", "0.5"}},
        {{"--csv", "in.csv", "--details"}, {"lateral", "--csv", "in.csv", "--details"}},
        {{"--units", "si", "--table"}, {"table", "--units", "si"}},
        {{"--area", "20", "--size", "--slope", "0.1"}, {"size", "--area", "20", "--slope", "0.1"}},
        {{"--network", "f.csv", "--bill", "b.csv"}, {"network", "f.csv", "--bill", "b.csv"}},
        {{"--network=f.csv"}, {"network", "f.csv"}},
        {{"--network"}, {"network"}},
        // The spacing's batch keeps its file; the batch goes before the others.
        {{"--csv", "-", "--drain-spacing", "--k", "1"}, {"spacing", "--csv", "-", "--k", "1"}},
        {{"--table", "--csv", "-"}, {"lateral", "--table", "--csv", "-"}},
        // The program's own options, and a command named.
        {{"--help"}, {"--help"}},
        {{"--version"}, {"--version"}},
        {{"size", "--area", "1"}, {"size", "--area", "1"}},
        {{"sise"}, {"sise"}},
        // After "--" nothing is an option.
        {{"--dc", "1", "--", "--table"}, {"lateral", "--dc", "1", "--", "--table"}},
    };
    for (const auto& [earlier, command] : cases) {
        EXPECT_EQ(drainage::cli::InCommandForm(earlier), command)
            << (earlier.empty() ? std::string("(none)") : earlier[0]);
    }
}

std::string Message(const std::string& text) {
    return "drainage-laterals-cli: " + text;
}

// An option a command does not read is unknown to it, and a misspelt one or a
// misspelt command is answered with the nearest there is.
TEST(CommandLine, AnOptionOrCommandNotKnownIsRefusedWithTheNearest) {
    const UsageCase cases[] = {
        {{"sise", "--area", "20"}, Message("\"sise\" is not a command; did you mean size?")},
        {{"tabel"}, Message("\"tabel\" is not a command; did you mean table?")},
        {{"min-slop"}, Message("\"min-slop\" is not a command; did you mean min-slope?")},
        {{"networks", "-"}, Message("\"networks\" is not a command; did you mean network?")},
        {{"report"}, Message("\"report\" is not a command")},
        {{"size", "--lenght", "1300"},
         Message("size has no option --lenght; did you mean --length?")},
        {{"size", "--area=20", "--slop=0.1"},
         Message("size has no option --slop; did you mean --slope?")},
        {{"lateral", "--diamter", "4"},
         Message("lateral has no option --diamter; did you mean --diameter?")},
        {{"table", "--length", "1300"}, Message("table has no option --length")},
        {{"lateral", "extra"}, Message("lateral takes no argument \"extra\"")},
        // The spacing from the soil answers no pipe question and draws no picture.
        {{"spacing", "--size"}, Message("spacing has no option --size")},
        {{"spacing", "--length", "100"}, Message("spacing has no option --length")},
        {{"spacing", "--chart", "chart.pdf"}, Message("spacing has no option --chart")},
        {{"spacing", "--csv", "-", "--slopes", "1,2"},
         Message("spacing has no option --slopes; did you mean --slope?")},
        // A network reads its runs from the file and makes no report.
        {{"network", "-", "--report", "report.pdf"}, Message("network has no option --report")},
        {{"network", "-", "--details"}, Message("network has no option --details")},
        {{"network", "-", "--length", "100"}, Message("network has no option --length")},
        {{"network"}, Message("network needs FILE")},
        // A job's units and figures are its file's.
        {{"job", "north80.toml", "--units", "si"}, Message("job has no option --units")},
        {{"job", "north80.toml", "--dc", "0.5"}, Message("job has no option --dc")},
        {{"job", "north80.toml", "--paper", "a4"}, Message("--paper needs --report")},
        // The pipe questions read the options of their pipe.
        {{"min-slope", "--diameters", "3,4"},
         Message("min-slope has no option --diameters; did you mean --diameter?")},
        {{"size", "--slopes", "0.1,0.2"},
         Message("size has no option --slopes; did you mean --slope?")},
        {{"size", "--delimiter", ";"}, Message("size has no option --delimiter")},
        {{"min-slope", "--report", "report.pdf"}, Message("min-slope has no option --report")},
        {{"check", "--area", "1", "--diameter", "4", "--slope", "1", "--length", "100"},
         Message("--area cannot be given with --length")},
        // The batch and the table.
        {{"lateral", "--csv", "-", "--report", "r.pdf"},
         Message("--report cannot be given with --csv")},
        {{"lateral", "--max-record-size", "1M"}, Message("--max-record-size needs --csv")},
        {{"lateral", "--jobs", "4"}, Message("--jobs needs --csv")},
        {{"lateral", "--csv", "-", "--jobs", "0"},
         Message("--jobs: \"0\" is not a number of threads (1 or more)")},
        {{"spacing", "--csv", "-", "--jobs", "two"},
         Message("--jobs: \"two\" is not a number of threads (1 or more)")},
        {{"network", "-", "--jobs", "2"}, Message("network has no option --jobs")},
        {{"table", "--delimiter", ";"}, Message("table has no option --delimiter")},
        {{"table", "--bill", "bill.csv"}, Message("table has no option --bill")},
    };
    ExpectUsageErrors(cases);
}

// The forms of earlier versions give the same bytes and status as the command
// they stand for, answers and refusals alike.
TEST(CommandLine, TheEarlierFormsAnswerAsTheirCommands) {
    const std::vector<std::string> soil = {
        "--k",  "1",     "--drain-depth",  "3.5", "--water-table", "1",
        "--dc", "0.375", "--drain-radius", "0.2"};
    const auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::string laterals = "dc,spacing,diameter,slope\n0.375,100,3,0.05\n0.5,50,4,0.1\n";
    const std::string field = "id,to,length,spacing,slope\nL1,M,660,66,0.2\nM,,300,,0.15\n";
    const std::string soils = "k,drain_depth,water_table,dc,drain_radius\n1,3.5,1,0.375,0.2\n";
    struct Pair {
        std::vector<std::string> earlier;
        std::vector<std::string> command;
        std::string input;
    };
    const Pair pairs[] = {
        {{}, {"lateral"}, ""},
        {{"--dc", "0.375", "--spacing", "100", "--diameter", "3", "--slope", "0.05", "--details"},
         {"lateral", "--dc", "0.375", "--spacing", "100", "--diameter", "3", "--slope", "0.05",
          "--details"},
         ""},
        {{"--units", "si", "--dc", "10"}, {"lateral", "--units", "si", "--dc", "10"}, ""},
        {{"--csv", "-"}, {"lateral", "--csv", "-"}, laterals},
        {{"--decimal-comma", "--csv=-"}, {"lateral", "--decimal-comma", "--csv=-"}, laterals},
        {{"--table", "--format", "csv"}, {"table", "--format", "csv"}, ""},
        {{"--units", "si", "--table"}, {"table", "--units", "si"}, ""},
        // The pipe questions with the flow's inputs they need, as answers.
        {{"--size", "--area", "20", "--slope", "0.1", "--dc", "0.375"},
         {"size", "--area", "20", "--slope", "0.1", "--dc", "0.375"},
         ""},
        {{"--min-slope", "--diameter", "6", "--length", "1300", "--min-velocity", "1", "--dc",
          "0.375", "--spacing", "100"},
         {"min-slope", "--diameter", "6", "--length", "1300", "--min-velocity", "1", "--dc",
          "0.375", "--spacing", "100"},
         ""},
        {{"--diameter", "4", "--check", "--slope", "0.1", "--length", "1300", "--dc", "0.375",
          "--spacing", "100"},
         {"check", "--diameter", "4", "--slope", "0.1", "--length", "1300", "--dc", "0.375",
          "--spacing", "100"},
         ""},
        {{"--network", "-"}, {"network", "-"}, field},
        {{"--dc", "0.5", "--network=-"}, {"network", "-", "--dc", "0.5"}, field},
        {with({"--drain-spacing"}, soil), with({"spacing"}, soil), ""},
        {{"--csv", "-", "--drain-spacing"}, {"spacing", "--csv", "-"}, soils},
        // Refusals: a lateral that cannot be worked out, a question short of
        // its inputs, two questions at once.
        {{"--dc", "-0.375"}, {"lateral", "--dc", "-0.375"}, ""},
        {{"--size"}, {"size"}, ""},
        {{"--size", "--check", "--area", "1"}, {"size", "--check", "--area", "1"}, ""},
        {{"--table", "--length", "1300"}, {"table", "--length", "1300"}, ""},
    };
    for (const Pair& pair : pairs) {
        const CliResult earlier = RunCli(pair.earlier, pair.input);
        const CliResult command = RunCli(pair.command, pair.input);
        std::string shown;
        for (const std::string& argument : pair.earlier) {
            shown += argument + " ";
        }
        EXPECT_EQ(earlier.status, command.status) << shown;
        EXPECT_EQ(earlier.out, command.out) << shown;
        EXPECT_EQ(earlier.err, command.err) << shown;
        EXPECT_NE(command.out + command.err, "") << shown;
    }
}

// A command runs from its options alone, without a command line.
TEST(CommandLine, ACommandRunsOnItsOptions) {
    StringSource in("");
    StringSink out;
    std::ostringstream errors;
    Streams streams{in, out, errors};

    // The window's start values: 480 feet of lateral, 440 feet for the acre.
    const BatchOutcome lateral =
        drainage::cli::LateralCommand::Run(drainage::cli::LateralCommand::Options{}, streams);
    EXPECT_EQ(lateral.status, 0);
    EXPECT_EQ(ValueAfter(out.text, "Maximum length (feet)"), "480");
    EXPECT_EQ(ValueAfter(out.text, "Amount Required  (feet)"), "440");

    // 20 acres at 3/8 inch a day on a 0.1 % grade: 0.3151 ft3/s, which 6-inch
    // tubing (0.1538) cannot carry and 8-inch (0.3312) can.
    out.text.clear();
    drainage::cli::SizeCommand::Options size;
    size.inputs.area = "20";
    size.inputs.slope = "0.1";
    size.inputs.dc = "0.375";
    size.format = "csv";
    EXPECT_EQ(drainage::cli::SizeCommand::Run(size, streams).status, 0);
    const std::vector<std::string> rows = Lines(out.text);
    ASSERT_EQ(rows.size(), 2u) << out.text;
    EXPECT_EQ(rows[1].rfind("0.375,8,", 0), 0u) << out.text;

    // What the question needs is the command's own rule, not the parser's.
    drainage::cli::CheckCommand::Options check;
    check.length = "1300";
    check.inputs.slope = "0.1";
    check.inputs.dc = "0.375";
    check.inputs.spacing = "100";
    try {
        drainage::cli::CheckCommand::Run(check, streams);
        ADD_FAILURE() << "check ran without a diameter";
    } catch (const drainage::cli::UsageError& error) {
        EXPECT_EQ(std::string(error.what()), "check needs --diameter");
    }
    EXPECT_EQ(errors.str(), "");
}

// The program's help lists the commands on one screen, an example of each and
// the options they share; each command's help its options, defaults and
// examples.
TEST(CommandLine, HelpListsTheCommandsAndEachCommandItsOptions) {
    const CliResult top = RunCli({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_LE(Lines(top.out).size(), 70u) << top.out;
    const char* const commands[] = {"lateral", "table",   "size",   "min-slope",
                                    "check",   "network", "spacing"};
    for (const std::string command : commands) {
        EXPECT_NE(top.out.find("\n  " + command + " "), std::string::npos) << command;
        EXPECT_NE(top.out.find("    drainage-laterals-cli " + command + " "), std::string::npos)
            << command;
        const CliResult help = RunCli({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.err, "") << command;
        EXPECT_LE(Lines(help.out).size(), 90u) << help.out;
        EXPECT_NE(help.out.find("Usage: drainage-laterals-cli " + command), std::string::npos)
            << help.out;
        std::size_t examples = 0;
        for (const std::string& line : Lines(help.out)) {
            examples += line.rfind("  drainage-laterals-cli " + command + " ", 0) == 0;
        }
        EXPECT_GE(examples, 2u) << help.out;
        EXPECT_LE(examples, 3u) << help.out;
        EXPECT_NE(help.out.find("--units"), std::string::npos) << command;
        // The options' lines within 80 characters (the examples after them are
        // commands to copy, kept whole); characters, not bytes: a UTF-8
        // sequence's following bytes are not counted.
        for (const std::string& line : Lines(help.out.substr(0, help.out.find("\nExamples:")))) {
            const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            EXPECT_LE(characters, 80) << command << ": " << line;
        }
    }
    // A description wrapped onto the next lines reads as written, a blank
    // between each two words, once the wrapping is run together.
    std::string network;
    for (const char c : RunCli({"network", "--help"}).out) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) {
            network += c;
        } else if (network.empty() || network.back() != ' ') {
            network += ' ';
        }
    }
    for (const char* option :
         {" --bill FILE Write the total length of each material and diameter into FILE ",
          " --min-velocity FPS Report a velocity flowing full below this (ft/s; m/s): slow lines "
          "silt up "}) {
        EXPECT_NE(network.find(option), std::string::npos) << option << "\nin: " << network;
    }
    for (const char* shared : {"--units", "--output", "--window-reading", "Exit status:"}) {
        EXPECT_NE(top.out.find(shared), std::string::npos) << shared;
    }
    // An earlier form asks for its command's help.
    EXPECT_EQ(RunCli({"--size", "--help"}).out, RunCli({"size", "--help"}).out);
}

} // namespace
