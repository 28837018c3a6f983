// The report of the worked example job, read back through pdftotext: the
// title block on every sheet, the equations written out, the figures to the
// digits a reader uses and the remark on the slow run.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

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

TEST(JobReport, EverySheetCarriesTheTitleBlock) {
    const std::string pdf = TempPath("plan.pdf");
    const CliResult result = RunBinary({"job", DRAINAGE_JOB_EXAMPLE, "--report", pdf});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string info = Shell(std::string(DRAINAGE_PDFINFO) + " '" + pdf + "'");
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info; // Letter
    constexpr int Sheets = 6;
    EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
    const std::regex date("\\b20[0-9][0-9]-[01][0-9]-[0-3][0-9]\\b");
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
        EXPECT_TRUE(std::regex_search(rest, date)) << "sheet " << page;
        // No figure in exponent form.
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]e[-+]?[0-9]"))) << text;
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
    EXPECT_TRUE(std::regex_search(text, std::regex("Reducer +6 ?× ?4 +1 ")));
}

} // namespace
