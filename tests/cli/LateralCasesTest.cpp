// One table of laterals, each run three ways: as one lateral on the command
// line, as a row of a CSV batch (both reading their numbers as the window does,
// with --window-reading), and through the core as the window's handlers call it.
// All three must give the window's texts.
#include "CliRun.hpp"

#include "core/LateralCalculation.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace drainage;

namespace {

constexpr const char* Warning =
    "drainage-laterals-cli: Invalid input data. Please Check your input data.";

struct LateralCase {
    const char* what;
    // Inputs that differ from the window's start values, by CSV column name.
    std::vector<std::pair<std::string, std::string>> inputs;
    const char* maxLength; // the window's text; nullptr for the warning
    const char* requiredLength;
    // Where a batch's row is not ok when its numbers are read strictly, its
    // status: why the window warns, or what is not a number.
    const char* strict = nullptr;
};

const LateralCase Cases[] = {
    {"start values", {}, " 480", "440"},
    {"clay and concrete tile", {{"material", "clay"}}, " 550", "440"},
    {"smooth wall", {{"material", "smooth"}}, " 650", "440"},
    {"other with the clay n", {{"material", "other"}, {"n", "0.013"}}, " 550", "440"},
    // An empty answer to the roughness prompt stands for its default 0.011.
    {"other with an empty n", {{"material", "other"}, {"n", ""}}, " 650", "440"},
    {"sediment 20", {{"sediment", "20"}}, " 380", "440"},
    {"sediment 90", {{"sediment", "90"}}, " 10", "440"},
    {"sediment 1e-9, the full pipe", {{"sediment", "1e-9"}}, " 480", "440"},
    // The sediment box holds a text to 0 to 90 before Calculate reads it.
    {"sediment 150 held to 90", {{"sediment", "150"}}, " 10", "440"},
    {"sediment 100 held to 90", {{"sediment", "100"}}, " 10", "440"},
    {"sediment -5 held to 0", {{"sediment", "-5"}}, " 480", "440"},
    {"sediment 89.5 rounds to 90", {{"sediment", "89.5"}}, " 10", "440"},
    {"sediment 19.6 rounds to 20", {{"sediment", "19.6"}}, " 380", "440"},
    {"diameter 6", {{"diameter", "6"}}, " 3010", "440"},
    // Plastic tubing's n follows the diameter: 0.017 up to 12, 0.02 above.
    {"plastic 10 inch", {{"diameter", "10"}}, " 10360", "440"},
    {"plastic 12 inch", {{"diameter", "12"}}, " 16850", "440"},
    {"plastic 15 inch at 1 %", {{"diameter", "15"}, {"slope", "1.0"}}, " 116100", "440"},
    {"slope 0", {{"slope", "0"}}, " 0", "440"},
    {"text after a number", {{"diameter", "3 inches"}}, " 480", "440", "diameter is not a number"},
    // The length scales with 1 / spacing: 473.48 x 100 / 44 = 1076.09.
    {"spacing 44, the 990 tie goes up", {{"spacing", "44"}}, " 1080", "1000"},
    {"spacing 99, the 440 tie stays", {{"spacing", "99"}}, " 480", "440"},
    {"spacing 4356, the 10 tie goes up", {{"spacing", "4356"}}, " 20", "20"},
    {"area 0", {{"area", "0"}}, " 480", "0"},
    {"area not a number", {{"area", "none"}}, " 480", "0", "area is not a number"},
    {"diameter 0", {{"diameter", "0"}}, nullptr, nullptr, "diameter must be above 0"},
    {"diameter empty", {{"diameter", ""}}, nullptr, nullptr, "diameter is empty"},
    {"negative diameter", {{"diameter", "-3"}}, nullptr, nullptr, "diameter must be above 0"},
    {"other with n 0", {{"material", "other"}, {"n", "0"}}, nullptr, nullptr, "n must be above 0"},
    {"other with n not a number",
     {{"material", "other"}, {"n", "rough"}},
     nullptr,
     nullptr,
     "n is not a number"},
    {"dc 0", {{"dc", "0"}}, nullptr, nullptr, "dc must be above 0"},
    {"dc empty", {{"dc", ""}}, nullptr, nullptr, "dc is empty"},
    {"negative dc", {{"dc", "-0.375"}}, nullptr, nullptr, "dc must be above 0"},
    {"dc 1e39", {{"dc", "1e39"}}, nullptr, nullptr, "dc is beyond the 32-bit range"},
    {"spacing 0", {{"spacing", "0"}}, nullptr, nullptr, "spacing must be above 0"},
    {"negative slope", {{"slope", "-1"}}, nullptr, nullptr, "slope must be 0 or above"},
    {"negative area", {{"area", "-1"}}, nullptr, nullptr, "area must be 0 or above"},
    // About 2.18e9 feet, beyond the 32-bit range.
    {"area 5e6", {{"area", "5e6"}}, nullptr, nullptr, "amount required beyond 2147483640 feet"},
    // About 1.8e11 feet: the capacity length's 10-foot step leaves the range.
    {"dc 1e-9", {{"dc", "1e-9"}}, nullptr, nullptr, "maximum length beyond 2147483640 feet"},
};

struct WindowAnswer {
    bool warned = false;
    std::string maxLength;
    std::string requiredLength;
};

// The window's boxes as its handlers leave them, then its Calculate.
WindowAnswer AsTheWindowCalculates(const std::map<std::string, std::string>& typed) {
    const auto box = [&typed](const std::string& name, const std::string& start) {
        const auto found = typed.find(name);
        return found == typed.end() ? start : found->second;
    };
    const std::string diameter = box("diameter", "3");
    const std::string material = box("material", "plastic");
    // The material options write the n box; "other" writes the prompt's answer.
    std::string n;
    if (material == "plastic") {
        n = RoughnessText(diameter);
    } else if (material == "clay") {
        n = RoughnessText(Material::ClayConcreteTile, {});
    } else if (material == "smooth") {
        n = RoughnessText(Material::SmoothWall, {});
    } else {
        const std::string answer = box("n", "");
        n = answer.empty() ? RoughnessText(Material::Other, {}, {}) : answer;
    }
    // Leaving the sediment box holds its text, and the drawing writes it again.
    std::string sediment = SignedText(HeldSediment(box("sediment", "0")));
    sediment = SignedText(DrawnSediment(sediment));

    const std::string dc = box("dc", "0.375");
    const std::string spacing = box("spacing", "100");
    const std::string slope = box("slope", "0.05");
    const std::string area = box("area", "1");
    const LateralResult result =
        CalculateLateral({dc, spacing, n, diameter, slope, sediment, area});
    WindowAnswer answer;
    answer.warned = result.failure.has_value();
    answer.maxLength = result.maxLength.value_or("");
    answer.requiredLength = result.requiredLengthText.value_or("");
    return answer;
}

TEST(LateralCases, TheCoreAsTheWindowCallsItGivesTheWindowsTexts) {
    for (const LateralCase& c : Cases) {
        const std::map<std::string, std::string> typed(c.inputs.begin(), c.inputs.end());
        const WindowAnswer answer = AsTheWindowCalculates(typed);
        if (c.maxLength == nullptr) {
            EXPECT_TRUE(answer.warned) << c.what;
            continue;
        }
        ASSERT_FALSE(answer.warned) << c.what;
        EXPECT_EQ(answer.maxLength, c.maxLength) << c.what;
        EXPECT_EQ(answer.requiredLength, c.requiredLength) << c.what;
    }
}

TEST(LateralCases, OneLateralOnTheCommandLineGivesTheSameTexts) {
    for (const LateralCase& c : Cases) {
        std::vector<std::string> arguments = {"--window-reading"};
        for (const auto& [name, text] : c.inputs) {
            arguments.push_back("--" + name);
            arguments.push_back(text);
        }
        const CliResult result = RunCli(arguments);
        if (c.maxLength == nullptr) {
            EXPECT_EQ(result.status, 3) << c.what;
            EXPECT_EQ(result.err, std::string(Warning) + "\n") << c.what;
            EXPECT_EQ(result.out, "") << c.what;
            continue;
        }
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        // Right-aligned in one column: the sign position merges with the blanks.
        EXPECT_EQ(ValueAfter(result.out, "Maximum length (feet)"),
                  WithoutLeadingBlanks(c.maxLength))
            << c.what;
        EXPECT_EQ(ValueAfter(result.out, "Amount Required  (feet)"), c.requiredLength) << c.what;
    }
}

// The table as one batch: the window's texts under --window-reading, a row the
// window warns about saying "invalid input"; read strictly, such a row says why.
std::string BatchOfEveryCase() {
    const std::vector<std::string> columns = {"dc",       "spacing", "diameter", "slope",
                                              "sediment", "area",    "material", "n"};
    const std::map<std::string, std::string> start = {
        {"dc", "0.375"},   {"spacing", "100"}, {"diameter", "3"},       {"slope", "0.05"},
        {"sediment", "0"}, {"area", "1"},      {"material", "plastic"}, {"n", ""}};
    std::string csv = "dc,spacing,diameter,slope,sediment,area,material,n\n";
    for (const LateralCase& c : Cases) {
        std::map<std::string, std::string> row = start;
        for (const auto& [name, text] : c.inputs) {
            row[name] = text;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            csv += (i > 0 ? "," : "") + row[columns[i]];
        }
        csv += "\n";
    }
    return csv;
}

void ExpectEachRowOfOneBatch(bool windowReading) {
    const std::string csv = BatchOfEveryCase();
    std::vector<std::string> arguments = {"--csv", "-"};
    if (windowReading) {
        arguments.push_back("--window-reading");
    }
    const CliResult result = RunCli(arguments, csv);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), std::size(Cases) + 1);
    std::size_t i = 1;
    for (const LateralCase& c : Cases) {
        const std::string& line = lines[i++];
        std::string results = WithoutLeadingBlanks(c.maxLength == nullptr ? "" : c.maxLength) +
                              "," + (c.requiredLength == nullptr ? "" : c.requiredLength) + ",ok";
        if (windowReading && c.maxLength == nullptr) {
            results = ",,invalid input";
        } else if (!windowReading && c.strict != nullptr) {
            results = ",,invalid input: " + std::string(c.strict);
        }
        // Eight inputs and three results: no field adds a comma of its own.
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 10) << c.what;
        ASSERT_GE(line.size(), results.size()) << c.what;
        EXPECT_EQ(line.substr(line.size() - results.size()), results) << c.what;
    }
}

TEST(LateralCases, EachAsARowOfOneBatchGivesTheSameTexts) {
    ExpectEachRowOfOneBatch(true);
}

TEST(LateralCases, ReadStrictlyEachRowTheWindowWarnsAboutSaysWhy) {
    ExpectEachRowOfOneBatch(false);
}

// US units are the default: asked for, they give the same answer byte for byte,
// its messages and status too, each way the cases are run.
TEST(LateralCases, UsUnitsGiveTheSameAnswers) {
    const auto expectSame = [](std::vector<std::string> arguments, const std::string& input,
                               const char* what) {
        const CliResult plain = RunCli(arguments, input);
        arguments.insert(arguments.end(), {"--units", "us"});
        const CliResult us = RunCli(arguments, input);
        EXPECT_EQ(us.status, plain.status) << what;
        EXPECT_EQ(us.out, plain.out) << what;
        EXPECT_EQ(us.err, plain.err) << what;
    };
    for (const LateralCase& c : Cases) {
        for (const bool windowReading : {false, true}) {
            std::vector<std::string> arguments = {"--details"};
            if (windowReading) {
                arguments.push_back("--window-reading");
            }
            for (const auto& [name, text] : c.inputs) {
                arguments.push_back("--" + name);
                arguments.push_back(text);
            }
            expectSame(arguments, "", c.what);
        }
    }
    expectSame({"--csv", "-"}, BatchOfEveryCase(), "the batch");
    expectSame({"--csv", "-", "--details", "--window-reading"}, BatchOfEveryCase(), "the batch");
    expectSame({"--table"}, "", "the table");
    expectSame({"--table", "--details", "--format", "csv"}, "", "the table");
}

} // namespace
