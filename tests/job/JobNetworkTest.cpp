// The job's network beyond what the worked example shows: the fittings of a
// junction of every kind, a bill priced in part, `soil` spacings, and a
// network table long enough to go on to a second sheet.
#include "job/JobNetwork.hpp"
#include "job/JobError.hpp"
#include "job/JobFile.hpp"
#include "job/JobSheets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace drainage;
using namespace drainage::job;

// A run of the runs file: planned diameters, so that the fittings are known.
struct Row {
    const char* id;
    const char* to;
    double length;
    std::optional<float> spacing;
    double area;
    double diameter;
};

JobRuns RunsOf(const std::vector<Row>& rows) {
    JobRuns runs;
    runs.fileName = "runs.csv";
    std::size_t line = 2;
    for (const Row& row : rows) {
        runs.ids.emplace_back(row.id);
        runs.tos.emplace_back(row.to);
        runs.lines.push_back(line++);
        PipeRun run;
        run.length = row.length;
        run.spacing = row.spacing;
        run.area = row.area;
        run.pipe.slope = 0.5; // steep enough for each planned pipe to carry its water
        run.diameter = row.diameter;
        runs.runs.push_back(run);
    }
    return runs;
}

TEST(JobNetwork, CountsTheFittingsOfEveryKindOfJoin) {
    Job job = ReadJob("[design]\ndc = 0.375\njunction = \"wye\"\n"
                      "[prices]\nfittings = { wye = 7 }\n"
                      "[[prices.pipe]]\nmaterial = \"plastic\"\ndiameter = 4\nprice = 0.5\n",
                      "job.toml");
    // Two laterals into a submain, which with an intake's run and a third
    // lateral empties into the main at the outlet.
    const JobNetwork network = WorkNetwork(job, std::nullopt,
                                           RunsOf({{"L1", "S", 500, 50.0f, 0, 4},
                                                   {"L2", "S", 500, 50.0f, 0, 4},
                                                   {"S", "M", 200, {}, 0, 5},
                                                   {"P", "M", 100, {}, 0.5, 4},
                                                   {"L3", "M", 300, 50.0f, 0, 4},
                                                   {"M", "", 400, {}, 1, 6}}));
    std::vector<std::tuple<FittingKind, double, double, int>> fittings;
    for (const FittingLine& line : network.bill.fittings) {
        fittings.emplace_back(line.kind, line.diameter, line.branch.value_or(0), line.count);
    }
    // S drains the two laterals (1.15 acres), more than P's 0.5: S continues
    // the main, by a reducer from 6 to 5 in, and P joins by a wye beside L3.
    const std::vector<std::tuple<FittingKind, double, double, int>> expected = {
        {FittingKind::Wye, 5, 4, 2},     {FittingKind::Wye, 6, 4, 2},
        {FittingKind::EndCap, 4, 0, 4},  {FittingKind::EndCap, 5, 0, 1},
        {FittingKind::Reducer, 6, 5, 1}, {FittingKind::Outlet, 6, 0, 1},
    };
    EXPECT_EQ(fittings, expected);
    // Priced in part: the 4 in pipe (1400 ft at 0.5) and the four wyes (at 7).
    ASSERT_TRUE(network.bill.total);
    EXPECT_DOUBLE_EQ(*network.bill.total, 1400 * 0.5 + 4 * 7);
    EXPECT_FALSE(network.bill.allPriced);
    EXPECT_FALSE(network.bill.pipeCost[1]); // 5 in: no price
}

// The summary of the network above, each figure tallied by hand from its six
// runs, and the index of the sheets that follow it.
TEST(JobNetwork, TheSummaryTalliesTheRunsTheirPipesAndTheSheets) {
    const Job job = ReadJob("[design]\ndc = 0.375\njunction = \"wye\"\nmin_velocity = 1.4\n"
                            "[prices]\nfittings = { wye = 7 }\n"
                            "[[prices.pipe]]\nmaterial = \"plastic\"\ndiameter = 4\nprice = 0.5\n",
                            "job.toml");
    const JobNetwork network = WorkNetwork(job, std::nullopt,
                                           RunsOf({{"L1", "S", 500, 50.0f, 0, 4},
                                                   {"L2", "S", 500, 50.0f, 0, 4},
                                                   {"S", "M", 200, {}, 0, 5},
                                                   {"P", "M", 100, {}, 0.5, 4},
                                                   {"L3", "M", 300, 50.0f, 0, 4},
                                                   {"M", "", 400, {}, 1, 6}}));
    const JobReport report = MakeJobReport(job, std::nullopt, &network, TitleBlock{});
    const Sheet& summary = report.sheets.front();
    ASSERT_EQ(summary.title, "Summary");
    ASSERT_EQ(summary.blocks.size(), 3u);
    // Laterals are the runs with a spacing; the outlet's run M drains them all
    // (500 and 500 and 300 ft at 50 ft: 1300 * 50 / 43560 acres) besides the
    // 0.5 and 1 acre of P and M: 2.99 acres. Every 4 in run flows 1.336 ft/s
    // full at 0.5 %, below the 1.4 asked; the 5 and 6 in runs are faster.
    const std::vector<std::vector<std::string>> rows = {
        {"Item", "Value"},
        {"Drainage coefficient", "0.375 in/day"},
        {"Pipe material", "corrugated plastic tubing"},
        {"Laterals", "4 in: 3 runs, 1300 ft"},
        {"Submains and mains", "4 in: 1 run, 100 ft, 5 in: 1 run, 200 ft and 6 in: 1 run, 400 ft"},
        {"Area drained at the outlets", "2.99 acres"},
        {"Pipe to order", "2000 ft"},
        {"Fittings to order", "11"}, // 4 wyes, 5 end caps, a reducer, an outlet
        {"Cost of the bill", "$728.00 (lines without a price left out)"},
        {"Slow runs", "L1, L2, P and L3: below 1.4 ft/s: fine soil may settle in it"},
    };
    EXPECT_EQ(summary.blocks[0].rows, rows);
    EXPECT_EQ(summary.blocks[0].flagged.back(), true);
    EXPECT_EQ(summary.blocks[1].text, "Sheets");
    // Every sheet of the report, the summary first, numbered from 1.
    std::vector<std::vector<std::string>> index = {{"Sheet", "Shows"}};
    for (std::size_t i = 0; i < report.sheets.size(); ++i) {
        index.push_back({std::to_string(i + 1), report.sheets[i].title});
    }
    EXPECT_EQ(index.size(), 6u); // the summary, the network, the bill, the chart, the method
    EXPECT_EQ(summary.blocks[2].rows, index);
}

// The title block's revision line, from whichever of its three parts the job gives.
TEST(JobNetwork, TheRevisionLineWritesWhicheverPartsAreGiven) {
    struct Case {
        const char* revision;
        const char* date;
        const char* note;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"", "", "", ""},
        {"B", "", "", "Rev. B"},
        {"", "2027-01-03", "", "Rev. -, 2027-01-03"},
        {"", "", "laterals regraded", "Rev. -: laterals regraded"},
        {"B", "2027-01-03", "laterals regraded", "Rev. B, 2027-01-03: laterals regraded"},
    };
    for (const Case& c : cases) {
        JobTitle title;
        title.revision = c.revision;
        title.revisionDate = c.date;
        title.revisionNote = c.note;
        EXPECT_EQ(TitleBlockOf(title, "2027-01-04", "drainage 1").revision, c.line)
            << c.revision << "|" << c.date << "|" << c.note;
    }
}

TEST(JobNetwork, GivesSoilRunsTheJobsSpacingOrRefusesThemNamingTheirLine) {
    const Job job = ReadJob("[design]\ndc = 0.375\n", "north80.toml");
    JobRuns runs = RunsOf({{"L1", "M", 660, {}, 0, 4}, {"M", "", 100, {}, 0, 6}});
    runs.soilRuns = {0};
    try {
        WorkNetwork(job, std::nullopt, runs);
        ADD_FAILURE() << "worked without a spacing";
    } catch (const JobError& error) {
        EXPECT_STREQ(error.what(), "runs.csv:2: spacing \"soil\" needs the spacing from the "
                                   "soil, and north80.toml has no [soil]");
    }
    JobSpacing spacing;
    spacing.spacing = 66;
    spacing.spacingFeet = 66;
    const JobNetwork network = WorkNetwork(job, spacing, runs);
    ASSERT_TRUE(network.runs.runs[0].spacing);
    EXPECT_EQ(*network.runs.runs[0].spacing, 66.0f);
    EXPECT_DOUBLE_EQ(network.results[0].drainedAcres, 660.0 * 66 / 43560); // an acre
}

TEST(JobNetwork, ALongNetworkGoesOnToFurtherSheetsWithItsRemarksAtTheEnd) {
    const Job job = ReadJob("[design]\ndc = 0.375\nmin_velocity = 1.4\n", "job.toml");
    std::vector<Row> rows;
    std::vector<std::string> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back("L" + std::to_string(i + 1));
    }
    for (const std::string& id : ids) {
        rows.push_back({id.c_str(), "M", 300, 40.0f, 0, 4});
    }
    rows.push_back({"M", "", 500, {}, 0, 12});
    const JobNetwork network = WorkNetwork(job, std::nullopt, RunsOf(rows));
    const JobReport report = MakeJobReport(job, std::nullopt, &network, TitleBlock{});
    std::vector<std::string> titles;
    for (const Sheet& sheet : report.sheets) {
        titles.push_back(sheet.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Summary", "Network", "Network (continued)",
                                                "Bill of materials", "Network chart",
                                                "Method and assumptions"}));
    // 41 runs: 34 on the first sheet, 7 on the next, each table under its header.
    EXPECT_EQ(report.sheets[1].blocks.back().rows.size(), 35u);
    const std::vector<SheetBlock>& last = report.sheets[2].blocks;
    EXPECT_EQ(last.front().rows.size(), 8u);
    // Every lateral of 4 in at 0.5 % flows 1.336 ft/s full: each is flagged
    // and named in a remark after the table.
    EXPECT_EQ(last[1].text, "Remarks");
    EXPECT_EQ(last[2].text, "L1: below 1.4 ft/s: fine soil may settle in it.");
    EXPECT_TRUE(last.front().flagged[1]);
    EXPECT_EQ(last.front().rows[1][9], "below 1.4 ft/s");
}

} // namespace
