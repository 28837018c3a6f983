#include "core/NetworkSizing.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace drainage;

namespace {

// A lateral L and a main draining 2 acres of its own, M, into an outlet main
// O of a given 4 in; and a run X whose slope is level, into O too.
struct System {
    std::vector<std::string_view> ids = {"L", "M", "O", "X"};
    std::vector<std::string_view> tos = {"O", "O", "", "O"};
    std::vector<PipeRun> runs = std::vector<PipeRun>(4);

    System() {
        runs[0] = {.length = 1300, .spacing = 100.0f, .pipe = {.slope = 0.1}};
        runs[1] = {.length = 300, .area = 2, .pipe = {.slope = 0.1}};
        runs[2] = {.length = 200, .pipe = {.slope = 0.5}, .diameter = 4};
        runs[3] = {.length = 50, .area = 1, .pipe = {.slope = 0}};
    }
    std::vector<RunResult> Size() const {
        return SizeNetwork(DrainageNetwork(ids, tos), runs, 0.375f, SizingDiameters);
    }
};

TEST(NetworkSizing, EachRunForItsOwnWaterAndAllAboveIt) {
    System system;
    system.runs[3].pipe.slope = 0.1;
    const std::vector<RunResult> results = system.Size();
    // The lateral on its own carries a lateral's design flow, to the bit.
    EXPECT_EQ(results[0].answer.designFlow, LateralDesignFlow(0.375f, 100, 1300));
    EXPECT_EQ(results[0].answer.pipe.diameter, 4); // 0.0470 ft3/s; 4 in carries 0.0522
    // 100 ft x 1,300 ft is 2.984 acres; with M's 2 and X's 1, O drains 5.984.
    EXPECT_DOUBLE_EQ(results[2].drainedAcres, 130000.0 / 43560 + 3);
    EXPECT_EQ(results[2].answer.designFlow, MainDesignFlow(0.375f, results[2].drainedAcres));
    // 0.0943 ft3/s against 4 in at 0.5 % (0.1166): it fits.
    EXPECT_EQ(results[2].answer.verdict, SizingVerdict::Fits);
    EXPECT_EQ(results[2].state, RunResult::State::WorkedOut);
}

TEST(NetworkSizing, ARunThatCannotBeSizedLeavesTheRunsBelowUnknown) {
    const System system;
    const std::vector<RunResult> results = system.Size();
    EXPECT_EQ(results[3].state, RunResult::State::Invalid);
    EXPECT_EQ(results[3].failure, LevelPipeFailure);
    EXPECT_EQ(results[2].state, RunResult::State::UpstreamNotWorkedOut);
    EXPECT_EQ(results[0].state, RunResult::State::WorkedOut);

    System zeroSpacing;
    zeroSpacing.runs[0].spacing = 0.0f;
    EXPECT_EQ(zeroSpacing.Size()[0].failure, "spacing must be above 0");

    // A run its row already failed (a cell the reader refused), though every
    // figure it holds would size: it keeps the reader's word, and the run
    // below it is not sized without its water, nor billed.
    System refused;
    refused.runs[3].pipe.slope = 0.1;
    refused.runs[1].invalid = "unknown material";
    const std::vector<RunResult> afterRefusal = refused.Size();
    EXPECT_EQ(afterRefusal[1].state, RunResult::State::Invalid);
    EXPECT_EQ(afterRefusal[1].failure, "unknown material");
    EXPECT_EQ(afterRefusal[2].state, RunResult::State::UpstreamNotWorkedOut);
    EXPECT_EQ(afterRefusal[0].state, RunResult::State::WorkedOut);
    EXPECT_EQ(afterRefusal[3].state, RunResult::State::WorkedOut);
    const std::vector<BillLine> bill = BillOfMaterials(refused.runs, afterRefusal);
    int billed = 0;
    for (const BillLine& line : bill) {
        billed += line.runs;
    }
    EXPECT_EQ(billed, 2); // L and X
}

TEST(NetworkSizing, BillOfEachMaterialAndDiameter) {
    System system;
    system.runs[3].pipe.slope = 0.1;
    system.runs[1].pipe.material = Material::ClayConcreteTile;
    system.runs[3].length = 0.1;
    system.runs[0].length = 0.2; // so short a lateral takes 3 in
    const std::vector<RunResult> results = system.Size();
    const std::vector<BillLine> bill = BillOfMaterials(system.runs, results);
    ASSERT_EQ(bill.size(), 3u);
    // Plastic first, as the window lists the materials; then by diameter.
    EXPECT_EQ(bill[0].material, Material::CorrugatedPlastic);
    EXPECT_EQ(bill[0].diameter, 3);
    EXPECT_EQ(bill[0].length, 0.1 + 0.2); // smallest first
    EXPECT_EQ(bill[0].runs, 2);
    EXPECT_EQ(bill[1].diameter, 4);
    EXPECT_EQ(bill[1].length, 200);
    EXPECT_EQ(bill[2].material, Material::ClayConcreteTile);

    // A run that no listed diameter carries has no pipe to bill; a given one
    // over capacity is still laid.
    system.runs[3].area = 1e6;
    const std::vector<RunResult> over = system.Size();
    ASSERT_EQ(over[3].answer.verdict, SizingVerdict::NoDiameterCarries);
    ASSERT_EQ(over[2].answer.verdict, SizingVerdict::OverCapacity);
    const std::vector<BillLine> laid = BillOfMaterials(system.runs, over);
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(laid[0].length, 0.2);
    EXPECT_EQ(laid[1].length, 200);
}

// A line's lengths are summed smallest first however they come, equal ones
// side by side or apart: 2^53 and twelve 1s give 2^53 + 12 only with the 1s
// first (each added to 2^53 on its own is lost to rounding).
TEST(NetworkSizing, ABillSumsItsLengthsSmallestFirstInAnyOrder) {
    constexpr double big = 9007199254740992.0; // 2^53
    const std::vector<std::vector<double>> orders = {
        {big, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, big, 1, 1, 1, 1, 1, 1},
        {1, big, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, big},
    };
    for (const std::vector<double>& lengths : orders) {
        BillGathering bill;
        SizingAnswer answer;
        answer.pipe.diameter = 4;
        for (const double length : lengths) {
            PipeRun run;
            run.length = length;
            bill.Add(run, answer);
        }
        const std::vector<BillLine> lines = bill.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].length, big + 12);
        EXPECT_EQ(lines[0].runs, 13);
    }
}

} // namespace
