// The network command's rows and bill compared byte for byte with what an
// earlier build, which held every run's result, wrote for the same files
// (tests/cli/networks: the README's field, and a shuffled system of every kind
// of run made by make-system.py). The expected files were written once by
// that build and are not to be made again from this one.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(DRAINAGE_NETWORKS_DIR) + "/" + name;
}

struct FixtureCase {
    const char* input;
    std::vector<std::string> options;
    const char* expected; // the rows; the bill beside it as NAME-bill.csv
};

const FixtureCase Cases[] = {
    {"field.csv", {}, "field.expected"},
    {"system.csv", {}, "system.expected"},
    {"system.csv",
     {"--min-velocity", "1.2", "--units", "si", "--material", "clay", "--sediment", "5"},
     "system-si.expected"},
};

std::vector<std::string> Arguments(const FixtureCase& c, const std::string& file,
                                   const std::string& bill) {
    std::vector<std::string> arguments = {"network", file, "--bill", bill};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    return arguments;
}

TEST(NetworkFixtures, RowsAndBillAsTheEarlierBuildWroteThem) {
    for (const FixtureCase& c : Cases) {
        SCOPED_TRACE(c.expected);
        const std::string expected = ReadWholeFile(Fixture(std::string(c.expected) + ".csv"));
        const std::string expectedBill =
            ReadWholeFile(Fixture(std::string(c.expected) + "-bill.csv"));

        const std::string bill = TempPath("bill.csv");
        const CliResult fromFile = RunCli(Arguments(c, Fixture(c.input), bill));
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out, expected);
        EXPECT_EQ(ReadWholeFile(bill), expectedBill);

        // Standard input is copied aside to be read again, to the same bytes.
        const std::string pipedBill = TempPath("bill.csv");
        const CliResult piped =
            RunBinary(Arguments(c, "-", pipedBill), ReadWholeFile(Fixture(c.input)));
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.out, expected);
        EXPECT_EQ(ReadWholeFile(pipedBill), expectedBill);
    }
}

// With a chart to draw, the command holds every run's result (the chart needs
// them) rather than streaming the rows: the same rows and bill, to the byte.
TEST(NetworkFixtures, TheSameRowsAndBillWhenAChartIsDrawnBeside) {
    if (!DRAINAGE_REPORT_BUILT) {
        GTEST_SKIP() << "this build has no report library";
    }
    for (const FixtureCase& c : Cases) {
        SCOPED_TRACE(c.expected);
        const std::string bill = TempPath("charted-bill.csv");
        const std::string chart = TempPath("network.svg");
        std::vector<std::string> arguments = Arguments(c, Fixture(c.input), bill);
        arguments.insert(arguments.end(), {"--chart", chart});
        const CliResult charted = RunBinary(arguments);
        EXPECT_EQ(charted.status, 0) << charted.err;
        EXPECT_EQ(charted.out, ReadWholeFile(Fixture(std::string(c.expected) + ".csv")));
        EXPECT_EQ(ReadWholeFile(bill),
                  ReadWholeFile(Fixture(std::string(c.expected) + "-bill.csv")));
        EXPECT_TRUE(std::filesystem::exists(chart));
    }
}

// The copy of the input lives in a file that no name points to: the
// temporary folder is as empty after the command as before it. Where there is
// no such folder, the copy is held in memory, to the same rows.
TEST(NetworkFixtures, TheCopyOfTheInputLeavesNothingBehind) {
    const std::string folder = TempPath("tmp");
    std::filesystem::create_directory(folder);
    const char* const before = std::getenv("TMPDIR");
    const std::string saved = before != nullptr ? before : "";
    for (const std::string& tmp : {folder, folder + "/none"}) {
        SCOPED_TRACE(tmp);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        const CliResult result = RunCli({"network", "-"}, ReadWholeFile(Fixture("system.csv")));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, ReadWholeFile(Fixture("system.expected.csv")));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
    if (before != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

} // namespace
