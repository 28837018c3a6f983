#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* ResultHeader =
    "drained_acres,design_flow_ft3_per_s,diameter_in,n_used,capacity_ft3_per_s,"
    "capacity_used_pct,velocity_ft_per_s,status";

// Twelve laterals of 660 ft at 66 ft spacing (an acre each) into a submain
// that drains nothing itself, into a main of 6 in that drains 3 acres of its
// own: 1, 12 and 15 acres. Notes pass through, one quoted.
std::string Field() {
    std::string csv = "id,to,length,spacing,area,slope,diameter,note\n";
    for (int i = 1; i <= 12; ++i) {
        csv += "L" + std::to_string(i) + ",S,660,66,,0.2,," +
               (i == 12 ? "\"by the road, south\"" : "") + "\n";
    }
    csv += "S,M,400,,,0.1,,submain\nM,,300,,3,0.15,6,main\n";
    return csv;
}

// The fields of a CSV line with no quotes in it.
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

// The results of each run of a network's output, by id (the first column):
// drained acres to status, the last eight fields.
std::map<std::string, std::vector<std::string>> ResultsById(const std::string& out) {
    std::map<std::string, std::vector<std::string>> results;
    const std::vector<std::string> lines = Lines(out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        results[fields.front()] = std::vector<std::string>(
            fields.end() - std::min<std::size_t>(8, fields.size()), fields.end());
    }
    return results;
}

double Number(const std::string& text) {
    return std::atof(text.c_str());
}

// Hand figures: 0.375 in/day is 0.03125 / 86,400 ft/s, so an acre gives
// 0.015755 ft3/s. Flowing full, 1.486 / 0.015 x A x (D / 4)^(2/3) x S^(1/2):
// 3 in at 0.2 % carries 0.03425, 6 in at 0.1 % 0.1538 and 8 in 0.3312, 6 in
// at 0.15 % 0.1883.
TEST(Network, AFieldOfLateralsIntoASubmainIntoAMain) {
    const std::string bill = TempPath("bill.csv");
    const CliResult result = RunCli({"--network", "-", "--bill", bill}, Field());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0],
              std::string("id,to,length,spacing,area,slope,diameter,note,") + ResultHeader);
    // In input order, each row as it came.
    EXPECT_EQ(lines[12].rfind("L12,S,660,66,,0.2,,\"by the road, south\",1,", 0), 0u);
    EXPECT_EQ(lines[14].rfind("M,,300,,3,0.15,6,main,15,", 0), 0u);

    const auto results = ResultsById(result.out);
    struct Expected {
        const char* id;
        const char* acres;
        double flow;
        const char* diameter;
        double used;
        const char* status;
    };
    const Expected expected[] = {
        {"L1", "1", 0.0157552, "3", 46.000, "ok"},
        {"L12", "1", 0.0157552, "3", 46.000, "ok"},
        {"S", "12", 0.1890625, "8", 57.087, "ok"},
        {"M", "15", 0.2363281, "6", 125.48, "over capacity"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const std::vector<std::string>& r = results.at(e.id);
        EXPECT_EQ(r[0], e.acres);
        EXPECT_NEAR(Number(r[1]), e.flow, 1e-7);
        EXPECT_EQ(r[2], e.diameter);
        EXPECT_EQ(r[3], "0.015");
        EXPECT_NEAR(Number(r[5]), e.used, e.used * 5e-5);
        EXPECT_EQ(r[7], e.status);
    }
    // Sized and given alike: 12 x 660 ft of 3 in, the submain, the main.
    EXPECT_EQ(ReadWholeFile(bill), "material,diameter_in,length_ft,runs\n"
                                   "plastic,3,7920,12\n"
                                   "plastic,6,300,1\n"
                                   "plastic,8,400,1\n");
}

// Spacings and lengths whose acres are not exact in binary, so that a sum
// taken in row order would differ in its last bits.
TEST(Network, RowsInAnyOrderGiveTheSameAnswers) {
    std::vector<std::string> rows;
    for (int i = 1; i <= 12; ++i) {
        rows.push_back("L" + std::to_string(i) + ",S," + std::to_string(300 + 37 * i) +
                       ",43.3,0.3");
    }
    rows.push_back("S,M,400,,0.1");
    rows.push_back("T,M,100,47.1,0.4");
    rows.push_back("M,,300,,0.15");
    const auto csv = [&rows] {
        std::string text = "id,to,length,spacing,slope\n";
        for (const std::string& row : rows) {
            text += row + "\n";
        }
        return text;
    };
    const CliResult first = RunCli({"--network", "-"}, csv());
    ASSERT_EQ(first.status, 0) << first.err;
    std::mt19937 random(18);
    for (int shuffle = 0; shuffle < 10; ++shuffle) {
        std::shuffle(rows.begin(), rows.end(), random);
        const CliResult again = RunCli({"--network", "-"}, csv());
        EXPECT_EQ(ResultsById(again.out), ResultsById(first.out));
    }
}

struct RunCase {
    const char* what;
    std::string row;
    const char* status;
};

TEST(Network, EachRunsStatusAndWhatItDoesBelowIt) {
    // Each case is the run U emptying into a main D of 12 in at 1 %, which
    // carries what any of these can bring it.
    const RunCase cases[] = {
        {"a lateral, sized", "U,D,500,50,,0.1,,,", "ok"},
        {"a given diameter too small", "U,D,2000,100,,0.05,3,,", "over capacity"},
        {"a main no listed diameter carries", "U,D,100,,5000,0.05,,,",
         "no listed diameter carries it"},
        {"material from its column, n for other", "U,D,500,50,,0.1,,other,0.02", "ok"},
        {"an unknown material", "U,D,500,50,,0.1,,wood,", "invalid input: unknown material"},
        {"n of a plastic run", "U,D,500,50,,0.1,,plastic,0.02",
         "invalid input: n is read only for material other"},
        {"an empty length", "U,D,,50,,0.1,,,", "invalid input: length is empty"},
        {"both area and spacing", "U,D,500,50,2,0.1,,,",
         "invalid input: give area or spacing but not both"},
        {"a level run", "U,D,500,50,,0,,,", "invalid input: slope must be above 0"},
        {"a negative area", "U,D,500,,-2,0.1,,,", "invalid input: area must be 0 or above"},
        {"a lateral at no spacing", "U,D,500,0,,0.1,,,", "invalid input: spacing must be above 0"},
        {"a given diameter of 0", "U,D,500,50,,0.1,0,,", "invalid input: diameter must be above 0"},
        {"an n of 0 for other", "U,D,500,50,,0.1,,other,0", "invalid input: n must be above 0"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string csv = "id,to,length,spacing,area,slope,diameter,material,n\n" + c.row +
                                "\nD,,100,,1,1,12,,\nE,,100,,1,1,,,\n";
        const CliResult result = RunCli({"--network", "-"}, csv);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto results = ResultsById(result.out);
        EXPECT_EQ(results.at("U")[7], c.status);
        const bool workedOut = std::string(c.status).find("invalid") == std::string::npos;
        // Below a run not worked out, nothing is sized short of its water;
        // a system of its own is not touched.
        EXPECT_EQ(results.at("D")[7] == "upstream not worked out", !workedOut);
        EXPECT_EQ(results.at("D")[0].empty(), !workedOut);
        EXPECT_EQ(results.at("E")[7], "ok");
    }
}

// However little a run drains, it drains: a lateral at half a foot's spacing,
// a main of a hundredth of an acre. Streamed, or with every result held for a
// chart, the network is sized, each run "ok" (half a foot by 660 feet is
// 330 / 43,560 acres).
TEST(Network, TheLeastWaterStillDrains) {
    const std::pair<std::string, const char*> cases[] = {
        {"id,to,length,spacing,slope\nL,M,660,0.5,0.2\nM,,300,,0.15\n", "0.007575758"},
        {"id,to,length,area,slope\nL,M,660,,0.2\nM,,300,0.01,0.15\n", "0.01"},
    };
    for (const auto& [csv, acres] : cases) {
        for (const bool chart : {false, true}) {
            if (chart && !DRAINAGE_REPORT_BUILT) {
                continue; // the chart's path needs the report library
            }
            std::vector<std::string> arguments = {"network", "-"};
            if (chart) {
                arguments.insert(arguments.end(), {"--chart", TempPath("least.svg")});
            }
            const CliResult result = RunBinary(arguments, csv);
            ASSERT_EQ(result.status, 0) << csv << result.err;
            const auto results = ResultsById(result.out);
            EXPECT_EQ(results.at("M")[0], acres) << csv;
            EXPECT_EQ(results.at("M")[7], "ok") << csv;
        }
    }
}

// A run that fails only once it is sized (its flow past the largest double),
// wherever it stands: the runs below it are not worked out, and those above
// and beside it are. The command streams a network in readings of the file
// when it needs no chart and holds every run's result when it draws one; the
// two ways give the same rows, summary and status.
TEST(Network, ARunThatFailsOnlyWhenSizedStreamedOrHeld) {
    const std::string header = "id,to,length,spacing,area,slope\n";
    struct Case {
        const char* what;
        std::string rows;
        std::map<std::string, std::string> statuses;
    };
    const std::string overflow = "invalid input: floating-point overflow";
    const std::string notWorkedOut = "upstream not worked out";
    const Case cases[] = {
        {"a main with nothing above it, below it in the file",
         "M2,,100,,1,0.1\nM1,M2,1000,,1e300,0.1\n",
         {{"M1", overflow}, {"M2", notWorkedOut}}},
        {"a submain under two laterals, above the outlet in the file",
         "O,,100,,1,0.1\nS,O,100,,1e300,0.1\nL1,S,500,50,,0.1\nL2,S,500,50,,0.1\nE,,100,,2,0.1\n",
         {{"O", notWorkedOut}, {"S", overflow}, {"L1", "ok"}, {"L2", "ok"}, {"E", "ok"}}},
        {"a lateral with a lateral above it",
         "L,S,1e300,66,,0.1\nK,L,100,66,,0.1\nS,,100,,1,0.1\n",
         {{"L", overflow}, {"K", "ok"}, {"S", notWorkedOut}}},
        {"a chain, the failure in its middle",
         "C,D,100,,1,0.1\nD,,100,,1,0.1\nB,C,100,,1e300,0.1\nA,B,100,,1,0.1\n",
         {{"A", "ok"}, {"B", overflow}, {"C", notWorkedOut}, {"D", notWorkedOut}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult streamed = RunBinary({"network", "-", "--dc", "0.375"}, header + c.rows);
        EXPECT_EQ(streamed.status, 0) << streamed.err;
        const auto results = ResultsById(streamed.out);
        std::map<std::string, std::string> statuses;
        for (const auto& [id, fields] : results) {
            statuses[id] = fields.back();
        }
        EXPECT_EQ(statuses, c.statuses);
        if (!DRAINAGE_REPORT_BUILT) {
            continue; // every result is held only for a chart, which needs the report library
        }
        const CliResult held = RunBinary(
            {"network", "-", "--dc", "0.375", "--chart", TempPath("failing.svg")}, header + c.rows);
        EXPECT_EQ(held.out, streamed.out);
        EXPECT_EQ(held.err, streamed.err);
        EXPECT_EQ(held.status, streamed.status);
    }
}

TEST(Network, OptionsGiveTheSystemsDefaults) {
    const std::string csv = "id,to,length,area,slope,material,sediment\n"
                            "A,,100,20,0.1,,\n"
                            "B,,100,20,0.1,plastic,20\n";
    // Tile (n 0.013) carries 20 acres (0.3151 ft3/s) at 0.1 % in 8 in; with
    // 20 % sediment plastic needs 10 in.
    const CliResult result =
        RunCli({"--network", "-", "--material", "clay", "--min-velocity", "1"}, csv);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto results = ResultsById(result.out);
    EXPECT_EQ(results.at("A")[2], "8");
    EXPECT_EQ(results.at("A")[3], "0.013");
    EXPECT_EQ(results.at("A")[7], "ok"); // 1.09 ft/s
    EXPECT_EQ(results.at("B")[2], "10");
    EXPECT_EQ(results.at("B")[7], "below minimum velocity");
    // A yard's own list, and a run's own list in a column, which wins.
    const CliResult listed = RunCli({"--network", "-", "--diameters", "12,9"}, csv);
    EXPECT_EQ(ResultsById(listed.out).at("A")[2], "9");
    const CliResult ownLists =
        RunCli({"--network", "-", "--diameters", "12,9"}, "id,to,length,area,slope,diameters\n"
                                                          "A,,100,20,0.1,\"4,10\"\n"
                                                          "B,,100,20,0.1,4;6;8\n"
                                                          "C,,100,20,0.1,\n");
    const auto own = ResultsById(ownLists.out);
    EXPECT_EQ(own.at("A")[2], "10");
    EXPECT_EQ(own.at("B")[2], "8");
    EXPECT_EQ(own.at("C")[2], "9");
    // Twice the drainage coefficient, 0.6302 ft3/s: plastic 10 in (n 0.017)
    // carries 0.5298 at 0.1 %, 12 in 0.8615.
    const CliResult wetter = RunCli({"--network", "-", "--dc", "0.75"}, csv);
    EXPECT_EQ(ResultsById(wetter.out).at("A")[2], "12");
}

// A job sheet as spreadsheets write it where the decimal mark is a comma:
// semicolons, units in the headers, a notes column; the answer and the bill
// come back in the same form. S drains its own 1.5 acres and L1's one: 2.5
// acres, 0.0394 ft3/s, which 4 in carries at 0.1 % (0.0522).
TEST(Network, ReadsItsFileAsTheBatchReadsOne) {
    const std::string bill = TempPath("bill.csv");
    const CliResult result =
        RunCli({"--network", "-", "--bill", bill}, "id;to;Length (ft);spacing;area;Slope (%);note\n"
                                                   "L1;S;660;66;;0,2;north\n"
                                                   "S;;400;;1,5;0,1;by the road\n"
                                                   "X;;12ft;;1;0,1;\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "id;to;Length (ft);spacing;area;Slope (%);note;drained_acres;"
                        "design_flow_ft3_per_s;diameter_in;n_used;capacity_ft3_per_s;"
                        "capacity_used_pct;velocity_ft_per_s;status");
    // The design flow holds the drainage coefficient's float: 7 digits.
    EXPECT_EQ(lines[2].rfind("S;;400;;1,5;0,1;by the road;2,5;0,03938802;", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "X;;12ft;;1;0,1;;;;;;;;;invalid input: length is not a number");
    EXPECT_EQ(ReadWholeFile(bill), "material;diameter_in;length_ft;runs\n"
                                   "plastic;3;660;1\n"
                                   "plastic;4;400;1\n");
}

// With a decimal comma in a file separated by commas, each figure with a
// fraction is quoted, as the cells read are; a whole figure is not. An acre at
// 0.375 in/day is 0.01575521 ft3/s, 2.5 acres 0.03938802.
TEST(Network, ADecimalCommaBetweenCommasIsQuoted) {
    const CliResult result =
        RunCli({"--network", "-", "--decimal-comma"}, "id,to,length,spacing,area,slope\n"
                                                      "L1,S,660,66,,\"0,2\"\n"
                                                      "S,,400,,\"1,5\",\"0,1\"\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("L1,S,660,66,,\"0,2\",1,\"0,01575521\",3,\"0,015\",\"", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("S,,400,,\"1,5\",\"0,1\",\"2,5\",\"0,03938802\",4,\"0,015\",\"", 0),
              0u)
        << lines[2];
    EXPECT_TRUE(lines[2].ends_with("\",ok")) << lines[2];
}

struct MalformedCase {
    const char* what;
    std::string csv;
    std::vector<std::string> messages;
};

TEST(Network, AFileThatIsNotANetworkStopsNamingTheLines) {
    const std::string header = "id,to,length,slope\n";
    const MalformedCase cases[] = {
        {"a repeated id",
         header + "a,,1,1\nb,a,1,1\na,,1,1\n",
         {", line 4: id \"a\" is repeated; it is first on line 2"}},
        {"a to naming no run", header + "a,,1,1\nb,x,1,1\n", {", line 3: to \"x\" names no run"}},
        {"a long id repeated, cut in the message after 60 characters",
         header + std::string(100000, 'x') + ",,1,1\n" + std::string(100000, 'x') + ",,1,1\n",
         {", line 3: id \"" + std::string(60, 'x') + "...\" is repeated; it is first on line 2"}},
        {"a to naming no run, escaped",
         header + "a,,1,1\nb,\"x\ty\",1,1\n",
         {", line 3: to \"x\\ty\" names no run"}},
        {"a loop beside an outlet",
         header + "e,,1,1\nb,c,1,1\nc,d,1,1\nd,b,1,1\n",
         {", lines 3, 4, 5: a loop, the water going round \"b\" -> \"c\" -> \"d\" -> \"b\""}},
        {"no outlet",
         header + "a,b,1,1\nb,a,1,1\n",
         {", no outlet: every run's to names another run, none is empty",
          ", lines 2, 3: a loop, the water going round \"a\" -> \"b\" -> \"a\""}},
        {"no slope column",
         "id,to,length\na,,1\n",
         {": no column \"slope\": a network needs id, to, length and slope"}},
        {"a ragged row, whose water would be missing below it",
         header + "a,,1,1\nb,a,1\n",
         {", line 3: malformed row: 3 fields where the header has 4"}},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult result = RunCli({"--network", "-", "--dc", "0.375"}, c.csv);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        std::string expected;
        for (const std::string& message : c.messages) {
            expected += "drainage-laterals-cli: standard input" + message + "\n";
        }
        EXPECT_EQ(result.err, expected);
    }
}

// Each run into the next, the outlet first: a walk that recursed upstream
// would go 100,000 calls deep.
TEST(Network, AChainOfAHundredThousandRuns) {
    constexpr int length = 100000;
    std::string csv = "id,to,length,area,slope\n";
    for (int i = length - 1; i >= 0; --i) {
        csv += "r" + std::to_string(i) + "," + (i + 1 < length ? "r" + std::to_string(i + 1) : "") +
               ",10,1,1\n";
    }
    const CliResult result = RunCli({"--network", "-"}, csv);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), std::size_t{length} + 1);
    EXPECT_EQ(Fields(lines[1])[5], "100000"); // the outlet drains every acre
    EXPECT_EQ(Fields(lines[length])[5], "1");
}

// A metric lateral of 300 m at 20 m spacing drains 0.6 ha; at 10 mm/day that
// is 60 m3 a day, 60,000 L / 86,400 s = 0.69444... L/s. The spacing and the
// drainage coefficient are held in 32-bit floats, so what comes through them
// is written to a float's 7 significant digits, not the double it widens to
// (0.600000004577637); an area given in hectares alone, wholly 64-bit, keeps
// its 15 digits. The main drains 0.6 + 1 ha: 160,000 L a day, 1.851852 L/s;
// the area alone 212,345.6789 L a day, 2.457705 L/s.
TEST(Network, FiguresThroughAFloatHoldItsDigits) {
    const CliResult result = RunCli({"--units", "si", "--network", "-", "--dc", "10"},
                                    "id,to,length,spacing,area,slope\n"
                                    "L1,M,300,20,,0.2\n"
                                    "M,,100,,1,0.15\n"
                                    "A,,100,,2.123456789,0.15\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> header = Fields(lines[0]);
    ASSERT_EQ(header[6], "drained_ha");
    ASSERT_EQ(header[7], "design_flow_l_per_s");
    const std::pair<std::string, std::string> expected[] = {
        {"0.6", "0.6944444"}, {"1.6", "1.851852"}, {"2.123456789", "2.457705"}};
    for (std::size_t row = 0; row < 3; ++row) {
        const std::vector<std::string> fields = Fields(lines[row + 1]);
        EXPECT_EQ(fields[6], expected[row].first) << lines[row + 1];
        EXPECT_EQ(fields[7], expected[row].second) << lines[row + 1];
    }
}

} // namespace
