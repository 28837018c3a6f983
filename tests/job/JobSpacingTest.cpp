// Every figure of a job's [soil] reaches the soil the spacing is worked from,
// in US units whichever units the job is written in.
#include "job/JobSpacing.hpp"
#include "job/JobFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace drainage;
using namespace drainage::job;

void ExpectNear(double got, double want, const char* what) {
    EXPECT_NEAR(got, want, 1e-12 * std::fabs(want)) << what;
}

TEST(JobSpacing, EverySoilFigureReachesTheSoilWorkedInUsUnits) {
    struct Case {
        const char* what;
        std::string text;
        DrainedSoil soil; // in inch/hour, foot and inch
        double dc;        // inch/day
    };
    const std::string soil = "[soil]\nk = 0.8\nk_below = 0.5\ndrain_depth = 3.5\n"
                             "water_table = 1\nbarrier_depth = 8\ndrain_radius = 0.2\n"
                             "equivalent_depth = \"series\"\n[design]\ndc = 0.375\n";
    // The same soil in metric figures: m/day, m and mm, dc in mm/day.
    const std::string metric = "[job]\nunits = \"si\"\n[soil]\nk = 0.4\nk_below = 0.3\n"
                               "drain_depth = 1.1\nwater_table = 0.3\nbarrier_depth = 2.4\n"
                               "drain_radius = 5\n[design]\ndc = 10\n";
    const double inchPerHour = 1 / 0.0254 / 24; // of a metre a day
    const Case cases[] = {
        {"US figures as written",
         soil,
         {0.8, 0.5, 3.5, 1, 8, 0.2, SpacingMethod::Hooghoudt, DepthMethod::Series},
         0.375},
        {"metric figures converted",
         metric,
         {0.4 * inchPerHour, 0.3 * inchPerHour, 1.1 / 0.3048, 0.3 / 0.3048, 2.4 / 0.3048, 5 / 25.4,
          SpacingMethod::Hooghoudt, DepthMethod::Moody},
         10 / 25.4},
        {"no k_below: k below the drains too, no barrier: a deep one",
         "[soil]\nk = 0.8\ndrain_depth = 3.5\nwater_table = 1\ndrain_radius = 0.2\n"
         "[design]\ndc = 0.375\n",
         {0.8, 0.8, 3.5, 1, INFINITY, 0.2, SpacingMethod::Hooghoudt, DepthMethod::Moody},
         0.375},
        {"the ellipse, its one K and its barrier",
         "[soil]\nmethod = \"ellipse\"\nk = 0.8\ndrain_depth = 3.5\nwater_table = 1\n"
         "barrier_depth = 8\n[design]\ndc = 0.375\n",
         {0.8, 0.8, 3.5, 1, 8, 0, SpacingMethod::Ellipse, DepthMethod::Moody},
         0.375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JobSpacing worked = WorkSpacing(ReadJob(c.text, "north80.toml"));
        const DrainedSoil& got = worked.soil;
        ExpectNear(got.kAbove, c.soil.kAbove, "k");
        ExpectNear(got.kBelow, c.soil.kBelow, "k_below");
        ExpectNear(got.drainDepth, c.soil.drainDepth, "drain_depth");
        ExpectNear(got.waterTable, c.soil.waterTable, "water_table");
        if (std::isinf(c.soil.barrierDepth)) {
            EXPECT_TRUE(std::isinf(got.barrierDepth)) << got.barrierDepth;
        } else {
            ExpectNear(got.barrierDepth, c.soil.barrierDepth, "barrier_depth");
        }
        ExpectNear(got.drainRadius, c.soil.drainRadius, "drain_radius");
        EXPECT_EQ(got.method, c.soil.method);
        EXPECT_EQ(got.depthMethod, c.soil.depthMethod);
        ExpectNear(worked.dc, c.dc, "dc");
        // The spacing is the one the soil drains at that rate.
        ExpectNear(worked.answer.spacing, SolveSpacing(c.soil, c.dc).spacing, "spacing");
    }
}

} // namespace
