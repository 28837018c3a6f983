// The report of the worked example job, read back through pdftotext: the
// title block on every sheet, the equations written out, the figures to the
// digits a reader uses and the remark on the slow run.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Shell(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        text.append(buffer.data(), read);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return text;
}

std::string PageText(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    return Shell(std::string(DRAINAGE_PDFTOTEXT) + " -f " + number + " -l " + number + " '" + pdf +
                 "' -");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text holds a date written 2027-01-03.
bool HasDate(const std::string& text) {
    for (std::size_t i = 0; i + 10 <= text.size(); ++i) {
        bool date = true;
        for (std::size_t k = 0; k < 10 && date; ++k) {
            date = k == 4 || k == 7 ? text[i + k] == '-' : IsDigit(text[i + k]);
        }
        if (date) {
            return true;
        }
    }
    return false;
}

// Whether a figure of the text is in exponent form: 1.02e+04, 3e-7.
bool HasExponent(const std::string& text) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == 'e' && IsDigit(text[i - 1])) {
            const std::size_t next = text[i + 1] == '+' || text[i + 1] == '-' ? i + 2 : i + 1;
            if (next < text.size() && IsDigit(text[next])) {
                return true;
            }
        }
    }
    return false;
}

// The line of the text that starts (after its blanks) with `start`, its blanks taken out.
std::string LineWithoutBlanks(const std::string& text, const std::string& start) {
    for (const std::string& line : Lines(text)) {
        std::string packed;
        for (const char c : line) {
            if (c != ' ') {
                packed += c;
            }
        }
        if (packed.rfind(start, 0) == 0) {
            return packed;
        }
    }
    return "";
}

TEST(JobReport, EverySheetCarriesTheTitleBlock) {
    const std::string pdf = TempPath("plan.pdf");
    const CliResult result = RunBinary({"job", DRAINAGE_JOB_EXAMPLE, "--report", pdf});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string info = Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'");
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info; // Letter
    constexpr int Sheets = 6;
    EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
    for (int page = 1; page <= Sheets; ++page) {
        const std::string text = PageText(pdf, page);
        for (const std::string& part :
             {std::string("Hollow Creek drainage"),
              std::string("Home farm, east 40 (NE 1/4 SE 1/4 Sec. 14)"), std::string("M. Ortega"),
              std::string("J. Lindqvist, P.E."), std::string("R. Okafor"),
              std::string("Drainage Laterals " DRAINAGE_PROJECT_VERSION),
              "Sheet " + std::to_string(page) + " of 6",
              std::string("Rev. A, 2027-01-03: first issue"), std::string("SIGNATURE / SEAL"),
              std::string("DESIGNED BY"), std::string("CHECKED BY")}) {
            EXPECT_NE(text.find(part), std::string::npos) << "sheet " << page << ": " << part;
        }
        // The date the sheets were made, besides the revision's.
        std::string rest = text;
        rest.erase(rest.find("2027-01-03: first issue"), 10);
        EXPECT_TRUE(HasDate(rest)) << "sheet " << page;
        // No figure in exponent form.
        EXPECT_FALSE(HasExponent(text)) << text;
    }
}

TEST(JobReport, WritesTheEquationsTheFiguresAndTheRemarks) {
    const std::string pdf = TempPath("plan-a4.pdf");
    const CliResult result =
        RunBinary({"job", DRAINAGE_JOB_EXAMPLE, "--report", pdf, "--paper", "a4"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'").find("(A4)"),
              std::string::npos);
    const std::string text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    for (const char* part :
         {// The summary
          "62 ft (Hooghoudt's equation, Moody's equivalent depth)",
          "S2: below 0.5 ft/s: fine soil may settle in it",
          // The spacing: the equation with its names, d, before and after rounding
          "Hooghoudt's equation: q L² = 8 K2 d h + 4 K1 h²",
          "Moody, D/L ≤ 0.3: d = D / (1 + (D/L) ((8/π) ln(D/r0) − α))", "Spacing as solved",
          "62.17 ft", "Spacing rounded down to a whole foot", "Equivalent depth at that spacing",
          "2.521 ft",
          // The network: 4 significant figures, whole feet, hundredths of an acre
          "0.03939", "0.5977", "8.82", "90.36", "below 0.5 ft/s",
          "S2: below 0.5 ft/s: fine soil may settle in it.",
          // The bill with its fittings and costs
          "Reducer", "Outlet pipe", "$3087.60", "Total: $4443.40",
          // The method
          "Q = (1.486/n) · A · R^(2/3) · S^(1/2)", "0.0000003617 ft/s", "in 10-foot",
          "no surcharge", "silted section"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // The reducer from the main's 6 in to the first submain's 4 in.
    EXPECT_EQ(LineWithoutBlanks(text, "Reducer"), "Reducer6×41$5.40$5.40");
}

// The one-page reports take the title block from the command line; the
// spacing command writes the spacing's sheet alone.
TEST(JobReport, SingleReportsCarryTheTitleBlockTheyAreGiven) {
    const std::vector<std::string> title = {
        "--project",  "Hollow Creek drainage", "--field",   "East 40",  "--owner", "M. Ortega",
        "--designer", "J. Lindqvist",          "--checker", "R. Okafor"};
    const std::vector<std::string> soil = {"--k",
                                           "0.8",
                                           "--drain-depth",
                                           "3.5",
                                           "--water-table",
                                           "1",
                                           "--barrier-depth",
                                           "8",
                                           "--drain-radius",
                                           "0.2",
                                           "--dc",
                                           "0.375"};
    const struct {
        std::vector<std::string> command;
        const char* shows;
    } cases[] = {
        {{"lateral", "--diameter", "4", "--slope", "0.1"}, "Maximum length (feet)"},
        {{"size", "--dc", "0.375", "--area", "20", "--slope", "0.1"}, "Inside diameter (inches)"},
        {{"check", "--dc", "0.375", "--spacing", "100", "--diameter", "4", "--slope", "0.1",
          "--length", "1300"},
         "Capacity used"},
        {{"spacing"}, "Spacing rounded down to a whole foot"},
    };
    for (const auto& c : cases) {
        const std::string pdf = TempPath(c.command.front() + ".pdf");
        std::vector<std::string> arguments = c.command;
        if (c.command.front() == "spacing") {
            arguments.insert(arguments.end(), soil.begin(), soil.end());
        }
        arguments.push_back("--report");
        arguments.push_back(pdf);
        const CliResult plain = RunBinary(arguments);
        ASSERT_EQ(plain.status, 0) << c.command.front() << ": " << plain.err;
        const std::string untitled = PageText(pdf, 1);
        EXPECT_NE(untitled.find(c.shows), std::string::npos) << untitled;
        arguments.insert(arguments.end(), title.begin(), title.end());
        const CliResult titled = RunBinary(arguments);
        ASSERT_EQ(titled.status, 0) << c.command.front() << ": " << titled.err;
        EXPECT_NE(
            Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'").find("Pages:           1"),
            std::string::npos);
        const std::string text = PageText(pdf, 1);
        for (const char* part : {"Hollow Creek drainage", "East 40", "M. Ortega", "J. Lindqvist",
                                 "R. Okafor", "Sheet 1 of 1", "SIGNATURE / SEAL", c.shows}) {
            EXPECT_NE(text.find(part), std::string::npos) << c.command.front() << ": " << part;
        }
        if (c.command.front() != "spacing") {
            // Without a project a one-page report is as it was.
            EXPECT_EQ(untitled.find("SIGNATURE / SEAL"), std::string::npos) << c.command.front();
        }
    }
    // The spacing's sheet: before and after rounding, as the job's.
    const std::string pdf = TempPath("alone.pdf");
    std::vector<std::string> arguments = {"spacing"};
    arguments.insert(arguments.end(), soil.begin(), soil.end());
    arguments.insert(arguments.end(), {"--report", pdf});
    ASSERT_EQ(RunBinary(arguments).status, 0);
    const std::string alone = PageText(pdf, 1);
    EXPECT_NE(alone.find("62.17 ft"), std::string::npos) << alone;
    EXPECT_NE(alone.find("Hooghoudt's equation"), std::string::npos) << alone;
}

// A metric job: every sheet in mm, m, ha, L/s and m/s, the spacing rounded
// down to a whole half metre, the chart in the same units.
TEST(JobReport, AMetricJobsSheetsAreMetric) {
    const std::string folder = TempPath("metric-job");
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder + "/job.toml")
            << "[job]\nproject = \"Metric trial\"\nunits = \"si\"\n"
               "[soil]\nk = 0.4877\ndrain_depth = 1.0668\nwater_table = 0.3048\n"
               "barrier_depth = 2.4384\ndrain_radius = 5.08\n"
               "[design]\ndc = 9.525\nmin_velocity = 0.25\ndiameters = [101.6, 127, 152.4]\n"
               "[network]\nruns = \"runs.csv\"\n";
        std::ofstream(folder + "/runs.csv")
            << "id,to,length,slope,spacing,area\nL1,S,200,0.15,soil,\nL2,S,200,0.15,soil,\n"
               "S,,100,0.1,,1.5\n";
    }
    const std::string pdf = folder + "/plan.pdf";
    const CliResult result = RunBinary({"job", folder + "/job.toml", "--report", pdf});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string text = Shell(std::string(DRAINAGE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    for (const char* part :
         {"18.5 m (Hooghoudt's equation", "Spacing rounded down to a whole half metre",
          "0.4877 m/day", "5.08 mm", "Length (m)", "Area (ha)", "Flow (L/s)", "Diameter (mm)",
          "Velocity (m/s)", "101.6", "below 0.25 m/s", "Capacity flowing full (L/s)",
          "down to a whole 5 m", "9.525 mm/day"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(text.find("ft/s)"), std::string::npos); // no US column heading
}

} // namespace
