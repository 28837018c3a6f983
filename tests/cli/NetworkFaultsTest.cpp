// What a network does below a run that cannot be worked out, wherever that run
// and the runs below it stand in the file, and how it counts the faults it
// does not list.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
        fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Each run's drained acres and status, by id.
std::map<std::string, std::pair<std::string, std::string>> Statuses(const std::string& out) {
    std::map<std::string, std::pair<std::string, std::string>> statuses;
    const std::vector<std::string> lines = Lines(out);
    const std::vector<std::string> header = Fields(lines.at(0));
    const auto column = [&header](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        statuses[fields.at(0)] = {fields.at(column("drained_acres")), fields.at(column("status"))};
    }
    return statuses;
}

// D is the outlet, the first row of the file in some of the orders tried; M empties into it and U,
// level and so not sized, into M. Beside them a system of its own: L into E. L drains 500 x 50 /
// 43,560 acres and E one of its own.
TEST(NetworkFaults, RunsBelowAFailedRunAreNotSizedWhereverTheyStandInTheFile) {
    std::vector<std::string> rows = {"D,,100,,1,1,12", "M,D,100,,1,1,", "U,M,500,50,,0,",
                                     "E,,100,,1,1,", "L,E,500,50,,0.1,"};
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"D", {"", "upstream not worked out"}},
        {"M", {"", "upstream not worked out"}},
        {"U", {"", "invalid input: slope must be above 0"}},
        {"E", {"", "ok"}},
        {"L", {"", "ok"}},
    };
    std::sort(rows.begin(), rows.end());
    int orders = 0;
    do {
        std::string csv = "id,to,length,spacing,area,slope,diameter\n";
        for (const std::string& row : rows) {
            csv += row + "\n";
        }
        const std::string bill = TempPath("bill.csv");
        const CliResult result = RunCli({"--network", "-", "--bill", bill}, csv);
        ASSERT_EQ(result.status, 0) << result.err;
        auto statuses = Statuses(result.out);
        const std::string order = "order " + rows[0] + " | " + rows[1] + " | " + rows[2] + " | " +
                                  rows[3] + " | " + rows[4];
        ASSERT_EQ(statuses.size(), 5u) << order;
        // The drained acres pass through the lateral's 32-bit spacing and length, so they are
        // written to the 7 significant digits a float holds.
        EXPECT_NEAR(std::atof(statuses["E"].first.c_str()), 1 + 500.0 * 50 / 43560, 1e-6) << order;
        EXPECT_NEAR(std::atof(statuses["L"].first.c_str()), 500.0 * 50 / 43560, 1e-6) << order;
        statuses["E"].first = statuses["L"].first = "";
        EXPECT_EQ(statuses, expected) << order;
        // The bill holds the two runs worked out and nothing of the others.
        const std::vector<std::string> billLines = Lines(ReadWholeFile(bill));
        double length = 0;
        int runs = 0;
        for (std::size_t i = 1; i < billLines.size(); ++i) {
            const std::vector<std::string> fields = Fields(billLines[i]);
            length += std::atof(fields.at(2).c_str());
            runs += std::atoi(fields.at(3).c_str());
        }
        EXPECT_EQ(length, 600) << order;
        EXPECT_EQ(runs, 2) << order;
        ++orders;
    } while (std::next_permutation(rows.begin(), rows.end()));
    EXPECT_EQ(orders, 120); // every order, D first in 24 of them
}

TEST(NetworkFaults, MessagesCountWhatTheyDoNotList) {
    const std::string prefix = "drainage-laterals-cli: standard input";
    // A loop of 13 runs: the first ten named, and 3 more.
    std::string loop = "id,to,length,slope\nout,,1,1\n";
    for (int i = 0; i < 13; ++i) {
        loop += "r" + std::to_string(i) + ",r" + std::to_string((i + 1) % 13) + ",1,1\n";
    }
    const CliResult looped = RunCli({"--network", "-", "--dc", "0.375"}, loop);
    EXPECT_EQ(looped.status, 2);
    std::string lines = "lines 3";
    std::string ids = "\"r0\"";
    for (int i = 1; i < 10; ++i) {
        lines += ", " + std::to_string(i + 3);
        ids += " -> \"r" + std::to_string(i) + "\"";
    }
    EXPECT_EQ(looped.err, prefix + ", " + lines + " and 3 more: a loop, the water going round " +
                              ids + " -> (3 more) -> \"r0\"\n");

    // 23 runs that empty into no run: twenty named, then the count of the rest.
    std::string unknown = "id,to,length,slope\nout,,1,1\n";
    std::string expected;
    for (int i = 0; i < 23; ++i) {
        unknown += "r" + std::to_string(i) + ",nowhere" + std::to_string(i) + ",1,1\n";
        if (i < 20) {
            expected += prefix + ", line " + std::to_string(i + 3) + ": to \"nowhere" +
                        std::to_string(i) + "\" names no run\n";
        }
    }
    expected += prefix + ": and 3 more faults\n";
    const CliResult faults = RunCli({"--network", "-", "--dc", "0.375"}, unknown);
    EXPECT_EQ(faults.status, 2);
    EXPECT_EQ(faults.err, expected);

    // 22 ragged rows: twenty named, then the count of the rest.
    std::string ragged = "id,to,length,slope\nout,,1,1\n";
    std::string raggedMessages;
    for (int i = 0; i < 22; ++i) {
        ragged += "r" + std::to_string(i) + ",out,1\n";
        if (i < 20) {
            raggedMessages += prefix + ", line " + std::to_string(i + 3) +
                              ": malformed row: 3 fields where the header has 4\n";
        }
    }
    raggedMessages += prefix + ": and 2 more malformed rows\n";
    const CliResult malformed = RunCli({"--network", "-", "--dc", "0.375"}, ragged);
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.out, "");
    EXPECT_EQ(malformed.err, raggedMessages);
}

// A run's own list of diameters with an item that is not a number is that
// run's fault alone, however many runs give the same list; a good list is
// read on every row that gives it.
TEST(NetworkFaults, ADiametersListWithAnItemThatIsNotANumber) {
    const std::string csv = "id,to,length,area,slope,diameters\n"
                            "A,,100,20,0.1,4;x\n"
                            "B,,100,20,0.1,4;x\n"
                            "C,,100,20,0.1,4;10\n"
                            "D,,100,20,0.1,4;10\n";
    const CliResult result = RunCli({"--network", "-"}, csv);
    ASSERT_EQ(result.status, 0) << result.err;
    auto statuses = Statuses(result.out);
    for (const char* id : {"A", "B"}) {
        EXPECT_EQ(statuses[id].second, "invalid input: diameters is not a list of numbers") << id;
        EXPECT_EQ(statuses[id].first, "") << id;
    }
    for (const char* id : {"C", "D"}) {
        EXPECT_EQ(statuses[id].second, "ok") << id;
        EXPECT_EQ(statuses[id].first, "20") << id;
    }
}

// A yard's list of diameters in metric units is in millimetres. The main of
// 10.4 ha at 10 mm/day needs 12.037 L/s at 0.2 %, which 203.2 mm carries
// (13.26 L/s): of 150 and 250 mm, 250.
TEST(NetworkFaults, AMetricListOfDiametersIsInMillimetres) {
    const CliResult result =
        RunCli({"--units", "si", "--dc", "10", "--network", "-", "--diameters", "150,250"},
               "id,to,Length (m),slope,spacing (m),area (ha)\nL1,M,200,0.1,20,\nM,,100,0.2,,10\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = Fields(lines[0]);
    const auto column = static_cast<std::size_t>(
        std::find(header.begin(), header.end(), "diameter_mm") - header.begin());
    EXPECT_EQ(Fields(lines[1]).at(column), "150");
    EXPECT_EQ(Fields(lines[2]).at(column), "250");
}

// A bill's lengths are summed smallest first, so that the same runs in any
// order give the same total: 10^15 ft and a thousand runs of 0.3 ft are
// 10^15 + 300 that way, but 10^15 + 250 largest first (each 0.3 added to
// 10^15 rounds to a multiple of 1/8 ft, 0.25).
TEST(NetworkFaults, TheBillIsTheSameInAnyOrderOfTheRuns) {
    std::string small;
    for (int i = 0; i < 1000; ++i) {
        small += "r" + std::to_string(i) + ",,0.3,1,1\n";
    }
    const std::string header = "id,to,length,area,slope\n";
    std::vector<std::string> bills;
    for (const std::string& csv :
         {header + "A,,1e15,1,1\n" + small, header + small + "A,,1e15,1,1\n"}) {
        const std::string bill = TempPath("order-bill.csv");
        const CliResult result = RunCli({"--network", "-", "--bill", bill}, csv);
        ASSERT_EQ(result.status, 0) << result.err;
        bills.push_back(ReadWholeFile(bill));
    }
    EXPECT_EQ(bills[0], bills[1]);
    const std::vector<std::string> lines = Lines(bills[0]);
    ASSERT_EQ(lines.size(), 2u) << bills[0];
    EXPECT_NEAR(std::stod(Fields(lines[1]).at(2)) - 1e15, 300, 1) << bills[0];
    EXPECT_EQ(Fields(lines[1]).at(3), "1001");
}

} // namespace
