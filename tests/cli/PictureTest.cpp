#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// What a command prints on its standard output, blanks run together, and its
// exit status.
struct Printed {
    int status = -1;
    std::string text;
};

std::string BlanksRunTogether(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    return out;
}

Printed Shell(const std::string& command) {
    Printed printed;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return printed;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        printed.text.append(buffer.data(), n);
    }
    const int wait = ::pclose(pipe);
    printed.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    printed.text = BlanksRunTogether(printed.text);
    return printed;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class Pictures : public ::testing::Test {
protected:
    // In the test process's own folder, which goes when the process ends.
    static std::string Path(const std::string& name) { return TempPath(name); }
};

// The table is printed as ever, and its chart drawn beside it: a line (drawn
// at the lines' width) for each of the eight standard diameters.
TEST_F(Pictures, TableChartHasALineForEachDiameter) {
    const std::string svg = Path("chart.svg");
    const CliResult result = RunBinary({"--table", "--chart", svg});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Maximum length (feet) of one lateral"), std::string::npos);
    EXPECT_EQ(result.err, "");
    const std::string chart = Contents(svg);
    EXPECT_EQ(CountOf(chart, "stroke-width=\"1.3\""), 8u);
    EXPECT_NE(chart.find("Drainage coefficient 0.375 inch/day, spacing 100 feet, sediment 0 %"),
              std::string::npos);
}

// The guide for mains instead: the acres each pipe drains at capacity; a kind
// of chart without a chart is refused.
TEST_F(Pictures, TableChartOfTheAreaMainsDrain) {
    const std::string pdf = Path("mains.pdf");
    const CliResult result = RunBinary({"table", "--chart", pdf, "--chart-kind", "area"});
    EXPECT_EQ(result.status, 0) << result.err;
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " '" + pdf + "' -");
    for (const char* part : {"Area drained at capacity: Corrugated plastic tubing",
                             "Area drained at capacity (acres)", "6 in, n 0.01500"}) {
        EXPECT_NE(text.text.find(part), std::string::npos) << part << "\nin: " << text.text;
    }
    const CliResult alone = RunBinary({"table", "--chart-kind", "area"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--chart-kind needs --chart"), std::string::npos) << alone.err;
}

// A cell that fails leaves a table with the warning and a chart without it.
TEST_F(Pictures, ChartOfATableWithFailingCellsIsStillDrawn) {
    const std::string png = Path("chart.png");
    const CliResult result =
        RunBinary({"--table", "--diameters", "3,0", "--slopes", "0.05,-1", "--chart", png});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("Invalid input data"), std::string::npos);
    // A PNG: its signature, then the width (Letter landscape, 11 inches at 150
    // pixels an inch).
    const std::string image = Contents(png);
    ASSERT_GT(image.size(), 24u);
    EXPECT_EQ(image.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(image[18]) * 256 + static_cast<unsigned char>(image[19]),
              1650);
}

// The worked example with 20 % sediment: 380 and 440 feet, A 0.0420984 ft2 (to
// 4 figures 0.04210), the acre to the hundredth.
TEST_F(Pictures, ReportHoldsTheInputsAndResults) {
    const std::string pdf = Path("lateral.pdf");
    const CliResult result = RunBinary({"--sediment", "20", "--area", "1", "--report", pdf});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ValueAfter(result.out, "Maximum length (feet)"), "380");
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    ASSERT_EQ(text.status, 0);
    for (const char* line : {"Drainage Coefficient (inch/day) 0.375", "Spacing (feet) 100",
                             "Inside diameter (inches) 3", "Slope (%) 0.05", "Area (acre) 1.00",
                             "Percentage Sedimentation (%) 20", "Maximum length (feet) 380",
                             "Amount Required (feet) 440", "Open flow area (ft²) 0.04210"}) {
        EXPECT_NE(text.text.find(line), std::string::npos) << line << "\nin: " << text.text;
    }
    EXPECT_NE(Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'").text.find("612 x 792 pts"),
              std::string::npos);

    EXPECT_EQ(RunBinary({"--report", pdf, "--paper", "A4"}).status, 0);
    EXPECT_NE(Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'").text.find("(A4)"),
              std::string::npos);
}

// The same in metric units: 376.79 ft is 114.85 m, down to 110; 435.6 ft is
// 132.77 m, up to 133; A 0.0420984 ft2 is 39.1107 cm2 (39.11); the section dimensioned
// in mm (3 inches, 20 % of it 0.6 inches).
TEST_F(Pictures, MetricReportHoldsTheMetricInputsAndResults) {
    const std::string pdf = Path("lateral-si.pdf");
    const CliResult result = RunBinary({"--units", "si", "--sediment", "20", "--report", pdf});
    EXPECT_EQ(result.status, 0) << result.err;
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    ASSERT_EQ(text.status, 0);
    for (const char* line :
         {"Drainage coefficient (mm/day) 9.525", "Spacing (m) 30.48", "Inside diameter (mm) 76.2",
          "Area (ha) 0.40", "Maximum length (m) 110", "Amount required (m) 133",
          "Open flow area (cm²) 39.11", "76.2 mm", "15.24 mm", "This design: 110 m"}) {
        const std::string words = line;
        // pdftotext lays out a row with blanks between its label and value.
        const std::size_t split = words.rfind(' ');
        const std::size_t label = text.text.find(words.substr(0, split));
        EXPECT_NE(label, std::string::npos) << line << "\nin: " << text.text;
        if (label != std::string::npos) {
            EXPECT_NE(text.text.find(words.substr(split + 1), label), std::string::npos) << line;
        }
    }
}

TEST_F(Pictures, NoReportWhereTheWindowWouldWarn) {
    const std::string pdf = Path("lateral.pdf");
    const CliResult result = RunBinary({"--diameter", "0", "--report", pdf});
    EXPECT_EQ(result.status, 3);
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(Pictures, RefusesPicturesOfTheWrongKind) {
    const std::string pdf = Path("x.pdf");
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--chart", pdf}, "lateral has no option --chart"},
        {{"--table", "--report", pdf}, "table has no option --report"},
        {{"--csv", "-", "--report", pdf}, "--report cannot be given with --csv"},
        {{"--paper", "a4"}, "--paper needs --report"},
        {{"--report", pdf, "--paper", "legal"}, "--paper \"legal\": use letter or a4"},
    };
    for (const auto& [arguments, message] : cases) {
        const CliResult result = RunBinary(arguments);
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
    const CliResult unknown = RunBinary({"--report", Path("lateral.doc")});
    EXPECT_EQ(unknown.status, 2); // a usage error, found before anything runs
    EXPECT_NE(unknown.err.find("end it with .pdf, .svg or .png"), std::string::npos);
    const CliResult folder = RunBinary({"--report", Path("none") + "/lateral.pdf"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("cannot write"), std::string::npos) << folder.err;
}

// Four laterals of an acre each into a submain into a 6-inch main, as the
// README sizes them: the sized rows as ever, and a chart with a line for each
// standard diameter and the runs by their ids.
const std::string Field = "id,to,length,spacing,area,slope,diameter\n"
                          "L1,S,660,66,,0.2,\n"
                          "L2,S,660,66,,0.2,\n"
                          "L3,S,660,66,,0.2,\n"
                          "L4,S,660,66,,0.2,4\n"
                          "S,M,400,,,0.1,\n"
                          "M,,300,,3,0.15,6\n";

TEST_F(Pictures, NetworkChartHasALineForEachDiameterAndEachRunById) {
    const std::string pdf = Path("network.pdf");
    const std::string bill = Path("bill.csv");
    const CliResult result = RunBinary({"--network", "-", "--chart", pdf, "--bill", bill}, Field);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(CountOf(result.out, ",ok\n"), 6u) << result.out;
    EXPECT_NE(Contents(bill).find("plastic,5,400,1"), std::string::npos);
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " '" + pdf + "' -");
    ASSERT_EQ(text.status, 0);
    for (const char* part :
         {"Pipe capacity: Corrugated plastic tubing", "3 in, n 0.01500", "10 in, n 0.01700",
          "36 in, n 0.02000", "L1, L2, L3", "L4", "Capacity flowing full", "Grade (%)"}) {
        EXPECT_NE(text.text.find(part), std::string::npos) << part << "\nin: " << text.text;
    }
    const std::string svg = Path("network.svg");
    ASSERT_EQ(RunBinary({"--network", "-", "--diameters", "4,6,8", "--chart", svg}, Field).status,
              0);
    EXPECT_EQ(CountOf(Contents(svg), "stroke-width=\"1.3\""), 3u);
}

// A file that is not a network has no chart, as it has no bill.
TEST_F(Pictures, NoNetworkChartOfAFileThatIsNoNetwork) {
    const std::string png = Path("network.png");
    const CliResult result =
        RunBinary({"--network", "-", "--chart", png}, "id,to,length,slope\nA,X,100,0.1\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("names no run"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(png));
}

// A planned 4-inch lateral 1,300 feet long at 0.1 %, worked by hand from
// Manning's equation: it carries 0.052158 ft³/s, the lateral needs 0.0470197
// (1,300 x 100 ft² at 0.375 inch/day), 90.15 % of it; its capacity length is
// 1442.06 feet. The report holds the inputs and that answer under its labels,
// to 4 figures and the capacity length to the tenth.
TEST_F(Pictures, CheckReportHoldsTheInputsAndTheAnswer) {
    const std::string pdf = Path("check.pdf");
    const CliResult result =
        RunBinary({"--check", "--diameter", "4", "--slope", "0.1", "--length", "1300", "--dc",
                   "0.375", "--spacing", "100", "--report", pdf});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Status"), std::string::npos);
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    ASSERT_EQ(text.status, 0);
    for (const char* part :
         {"Drainage Coefficient (inch/day) 0.375", "Spacing (feet) 100",
          "Length of the lateral (feet) 1300", "Inside diameter (inches) 4", "Slope (%) 0.1",
          "Capacity used (%) 90.15", "Design flow (ft³/s) 0.04702", "Status fits",
          "Capacity length (feet) 1442.1", "Pipes side by side 1", "This design"}) {
        EXPECT_NE(text.text.find(part), std::string::npos) << part << "\nin: " << text.text;
    }
}

// The smallest tubing for 20 acres at 0.1 % is 8 inches; its report goes on A4
// when asked, and a level pipe, which carries nothing, has none.
TEST_F(Pictures, SizeReportAndNoneForALevelPipe) {
    const std::string pdf = Path("size.pdf");
    EXPECT_EQ(RunBinary({"--size", "--area", "20", "--slope", "0.1", "--dc", "0.375", "--report",
                         pdf, "--paper", "a4"})
                  .status,
              0);
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    EXPECT_NE(text.text.find("Inside diameter (inches) 8"), std::string::npos) << text.text;
    EXPECT_NE(text.text.find("Area (acre) 20.00"), std::string::npos) << text.text;
    EXPECT_NE(Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'").text.find("(A4)"),
              std::string::npos);

    const std::string level = Path("level.pdf");
    const CliResult result =
        RunBinary({"--size", "--area", "20", "--slope", "0", "--dc", "0.375", "--report", level});
    EXPECT_EQ(result.status, 3);
    EXPECT_FALSE(fs::exists(level));
}

// Metric units for every picture: a main draining 8 ha at 9.525 mm/day carries
// 0.009525 m x 80,000 m² / 86,400 s, 8.819 L/s, which 203.2 mm (8 inches) takes
// at 0.1 %; and the network's chart in L/s and mm.
TEST_F(Pictures, PipeReportAndNetworkChartInMetricUnits) {
    const std::string pdf = Path("size-si.pdf");
    const CliResult sized = RunBinary({"--units", "si", "--size", "--dc", "9.525", "--area", "8",
                                       "--slope", "0.1", "--report", pdf});
    EXPECT_EQ(sized.status, 0) << sized.err;
    const Printed report = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    for (const char* part :
         {"Drainage coefficient (mm/day)", "Area (ha)", "8.00", "Inside diameter (mm)", "203.2",
          "Design flow (L/s)", "8.819", "Capacity flowing full (L/s)",
          "This design: 8.819 L/s at 0.1 %", "203.2 mm, n 0.01500"}) {
        EXPECT_NE(report.text.find(part), std::string::npos) << part << "\nin: " << report.text;
    }
    const std::string chart = Path("network-si.pdf");
    const std::string metricField = "id,to,length,spacing,area,slope,diameter\n"
                                    "L1,M,200,20,,0.2,\n"
                                    "M,,100,,1,0.15,\n";
    const CliResult network =
        RunBinary({"--units", "si", "--network", "-", "--chart", chart}, metricField);
    EXPECT_EQ(network.status, 0) << network.err;
    const Printed text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " '" + chart + "' -");
    for (const char* part : {"Capacity flowing full (L/s)", "76.2 mm, n 0.01500",
                             "914.4 mm, n 0.02000", "mm/day", "L1", "M"}) {
        EXPECT_NE(text.text.find(part), std::string::npos) << part << "\nin: " << text.text;
    }
}

// The program links no Qt: the pictures' library is loaded only for a picture.
TEST_F(Pictures, ProgramLinksNoQt) {
    const Printed libraries = Shell(std::string("ldd '") + DRAINAGE_CLI_PROGRAM + "'");
    ASSERT_EQ(libraries.status, 0);
    EXPECT_NE(libraries.text.find("libc.so"), std::string::npos) << libraries.text;
    EXPECT_EQ(libraries.text.find("Qt"), std::string::npos) << libraries.text;
}

// The program alone, without the report library beside it: every answer but
// the pictures, which it says it cannot make.
TEST_F(Pictures, WithoutTheReportLibraryPicturesFailAndTheRestWorks) {
    const std::string folder = Path("alone");
    fs::create_directories(folder);
    const std::string program = folder + "/drainage-laterals-cli";
    fs::copy_file(DRAINAGE_CLI_PROGRAM, program);
    const Printed answer = Shell("'" + program + "' --sediment 20 2>&1");
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.text.find("Maximum length (feet) 380"), std::string::npos) << answer.text;
    const Printed picture = Shell("'" + program + "' --report '" + folder + "/x.pdf' 2>&1");
    EXPECT_EQ(picture.status, 1);
    EXPECT_NE(picture.text.find("drainage-laterals-cli: the report library"), std::string::npos)
        << picture.text;
    EXPECT_NE(picture.text.find("is not installed"), std::string::npos) << picture.text;
    EXPECT_FALSE(fs::exists(folder + "/x.pdf"));
}

// The same for every command that draws a picture: the answer is printed, the
// picture is said to be impossible, and the run ends as a failure, so that a
// script that goes on to print the picture does not take the run for done.
// (Each answer's figure is worked by hand: a 3-inch lateral at 0.1 and 0.2 %
// carries 0.02422 and 0.03425 ft³/s, which 100 feet at 0.375 inch a day fill
// at 670 and 950 feet to the ten; 20 acres at 0.375 inch a day are 0.3151042
// ft³/s; a lateral of 660 by 66 feet drains an acre, and the main below it
// that and its own 3.)
TEST_F(Pictures, WithoutTheReportLibraryEachCommandPrintsItsAnswerAndFails) {
    const std::string folder = Path("alone-each");
    fs::create_directories(folder);
    const std::string program = folder + "/drainage-laterals-cli";
    fs::copy_file(DRAINAGE_CLI_PROGRAM, program);
    std::ofstream(folder + "/runs.csv") << "id,to,length,spacing,area,slope,diameter\n"
                                           "L1,M,660,66,,0.2,\n"
                                           "M,,300,,3,0.15,6\n";
    struct Case {
        std::string arguments;
        std::string answer; // a part of the answer printed
    };
    const Case cases[] = {
        {"table --chart x.svg", "670 950"},
        {"size --dc 0.375 --area 20 --slope 0.1 --report x.pdf", "0.3151042"},
        {"check --dc 0.375 --spacing 100 --diameter 4 --slope 0.1 --length 1300 --report x.svg",
         "Capacity length (feet) 1442.06"},
        {"network runs.csv --chart x.png", "M,,300,,3,0.15,6,4,"},
        {"spacing --dc 0.375 --k 1 --drain-depth 3.5 --water-table 1 --drain-radius 0.2 "
         "--report x.pdf",
         "Spacing (feet)"},
    };
    for (const Case& c : cases) {
        const Printed run =
            Shell("cd '" + folder + "' && ./drainage-laterals-cli " + c.arguments + " 2>&1");
        EXPECT_EQ(run.status, 1) << c.arguments << ": " << run.text;
        EXPECT_NE(run.text.find(c.answer), std::string::npos) << c.arguments << ": " << run.text;
        EXPECT_NE(run.text.find("is not installed, so drainage-laterals-cli makes no pictures"),
                  std::string::npos)
            << c.arguments << ": " << run.text;
        for (const char* picture : {"x.svg", "x.pdf", "x.png"}) {
            EXPECT_FALSE(fs::exists(folder + "/" + picture)) << c.arguments;
        }
    }
}

// A report library cut short (a copy interrupted halfway) or built for another
// machine, beside the program: refused with a message before it is loaded,
// where loading it would end the program with SIGBUS, and the rest works.
TEST_F(Pictures, ADamagedReportLibraryIsRefusedBeforeItIsLoaded) {
    const std::string module =
        fs::path(DRAINAGE_CLI_PROGRAM).parent_path() / "libdrainage-report.so";
    const std::string whole = Contents(module);
    ASSERT_GT(whole.size(), 4096u);
    std::string foreign = whole;
    foreign[18] = static_cast<char>(0xB7); // e_machine: a 64-bit ARM's
    foreign[19] = 0;
    const std::pair<const char*, std::string> damages[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"cut before its last byte", whole.substr(0, whole.size() - 1)},
        {"cut inside its header", whole.substr(0, 40)},
        {"of another machine", foreign},
    };
    int n = 0;
    for (const auto& [what, contents] : damages) {
        const std::string folder = Path("damaged-" + std::to_string(++n));
        fs::create_directories(folder);
        const std::string program = folder + "/drainage-laterals-cli";
        fs::copy_file(DRAINAGE_CLI_PROGRAM, program);
        std::ofstream(folder + "/libdrainage-report.so", std::ios::binary) << contents;
        const Printed picture = Shell("'" + program + "' --report '" + folder + "/x.pdf' 2>&1");
        EXPECT_EQ(picture.status, 1) << what << ": " << picture.text;
        EXPECT_NE(picture.text.find("libdrainage-report.so is damaged or not this program's report "
                                    "library"),
                  std::string::npos)
            << what << ": " << picture.text;
        EXPECT_FALSE(fs::exists(folder + "/x.pdf")) << what;
    }
}

} // namespace
