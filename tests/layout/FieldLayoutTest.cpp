#include "LayoutFixtures.hpp"

#include "layout/FieldLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <tuple>

namespace {

using namespace drainage::layout;

constexpr int Utm15North = 32615;
constexpr int Nad83Utm15North = 26915;
// NAD83 / Indiana East, in US survey feet.
constexpr int IndianaEastFeet = 2965;
constexpr int LongitudeLatitude = 4326;
constexpr double MetresPerFoot = 0.3048;
constexpr double MetresPerUsFoot = 1200.0 / 3937.0;

// A field's corner, well inside zone 15 north.
constexpr double West = 500000;
constexpr double South = 4500000;

std::vector<const LaidRun*> Of(const Layout& layout, bool lateral) {
    std::vector<const LaidRun*> runs;
    for (const LaidRun& run : layout.runs) {
        if (run.lateral == lateral) {
            runs.push_back(&run);
        }
    }
    return runs;
}

double Total(const std::vector<const LaidRun*>& runs) {
    return std::accumulate(runs.begin(), runs.end(), 0.0,
                           [](double sum, const LaidRun* run) { return sum + run->length; });
}

class FieldLayout : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The 400 m (east-west) by 300 m rectangle, in metres.
    std::string Rectangle400By300() {
        const std::string path = folder + "rectangle.geojson";
        WritePolygons(path, {Utm15North}, {{Rectangle(West, South, West + 400, South + 300)}});
        return path;
    }
    LayoutOptions Metric(const std::string& field, MainEdge edge, double spacing) {
        LayoutOptions options;
        options.field = field;
        options.edge = edge;
        options.metric = true;
        options.spacing = spacing;
        options.slope = 0.1;
        return options;
    }
    std::string folder;
};

// 400 m along the main at 20 m: laterals at 10, 30, … 390 m, twenty of them,
// each across the whole 300 m; the main cut at each junction, 10 m to the
// first and 20 m between the others, each run emptying into the one below.
TEST_F(FieldLayout, RectangleFromTheSouthEdge) {
    LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 20);
    options.mainSlope = 0.2;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    const auto mains = Of(layout, false);
    ASSERT_EQ(laterals.size(), 20u);
    ASSERT_EQ(mains.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const LaidRun& lateral = *laterals[i];
        EXPECT_EQ(lateral.id, "L" + std::to_string(i + 1));
        EXPECT_EQ(lateral.to, "M" + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(lateral.length, 300);
        EXPECT_EQ(lateral.spacing, 20);
        EXPECT_EQ(lateral.slope, 0.1);
        EXPECT_EQ(lateral.status, "ok");
        // From the main at the south edge to the north one.
        EXPECT_DOUBLE_EQ(lateral.down.x, West + 10 + 20.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(lateral.down.y, South);
        EXPECT_DOUBLE_EQ(lateral.up.y, South + 300);
        const LaidRun& main = *mains[i];
        EXPECT_EQ(main.id, "M" + std::to_string(i + 1));
        EXPECT_EQ(main.to, i == 0 ? "" : "M" + std::to_string(i));
        EXPECT_DOUBLE_EQ(main.length, i == 0 ? 10 : 20);
        EXPECT_EQ(main.slope, 0.2);
    }
    EXPECT_DOUBLE_EQ(Total(mains), 390);
    EXPECT_EQ(layout.cutOffPieces, 0u);
    EXPECT_EQ(layout.outsideLength, 0);
    // The outlet at the south-west corner.
    EXPECT_DOUBLE_EQ(layout.outlet.x, West);
    EXPECT_DOUBLE_EQ(layout.outlet.y, South);
}

// Each edge and outlet end: the count, the length of each lateral, and where
// the first one joins the main (half a spacing from the outlet's corner).
struct EdgeCase {
    MainEdge edge;
    OutletEnd outlet;
    std::size_t laterals;
    double length;
    XY firstJunction; // from the south-west corner
};

TEST_F(FieldLayout, EachEdgeAndOutlet) {
    const std::string field = Rectangle400By300();
    const std::vector<EdgeCase> cases = {
        {MainEdge::South, OutletEnd::Default, 20, 300, {10, 0}},
        {MainEdge::South, OutletEnd::East, 20, 300, {390, 0}},
        {MainEdge::North, OutletEnd::Default, 20, 300, {10, 300}},
        {MainEdge::West, OutletEnd::Default, 15, 400, {0, 10}},
        {MainEdge::West, OutletEnd::North, 15, 400, {0, 290}},
        {MainEdge::East, OutletEnd::South, 15, 400, {400, 10}},
    };
    for (const EdgeCase& c : cases) {
        LayoutOptions options = Metric(field, c.edge, 20);
        options.outlet = c.outlet;
        const Layout layout = LayOut(options);
        const auto laterals = Of(layout, true);
        SCOPED_TRACE(static_cast<int>(c.edge) * 10 + static_cast<int>(c.outlet));
        ASSERT_EQ(laterals.size(), c.laterals);
        EXPECT_DOUBLE_EQ(Total(laterals), c.length * static_cast<double>(c.laterals));
        EXPECT_DOUBLE_EQ(laterals.front()->down.x - West, c.firstJunction.x);
        EXPECT_DOUBLE_EQ(laterals.front()->down.y - South, c.firstJunction.y);
    }
}

// The setback shortens each lateral at its far end, and leaves out a lateral
// nearer the side than that: at a 25 m setback, those at 10 and 390 m.
TEST_F(FieldLayout, SetbackFromTheBoundary) {
    LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 20);
    options.setback = 25;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 18u);
    EXPECT_DOUBLE_EQ(laterals.front()->down.x, West + 30);
    for (const LaidRun* lateral : laterals) {
        EXPECT_NEAR(lateral->length, 275, 1e-6);
    }
    // The main reaches the last lateral: 30 m, then 17 spacings.
    EXPECT_NEAR(Total(Of(layout, false)), 30 + 17 * 20, 1e-9);
}

// A field in US survey feet laid out in international feet: 1320 by 660 ft US
// is 1320.00264 by 660.00132 ft, so at 66 ft twenty laterals of 660.00132 ft.
TEST_F(FieldLayout, FieldInUsSurveyFeet) {
    const std::string path = folder + "feet.gpkg";
    const double west = 400000;
    const double south = 1800000;
    WritePolygons(path, {IndianaEastFeet}, {{Rectangle(west, south, west + 1320, south + 660)}});
    LayoutOptions options = Metric(path, MainEdge::South, 66);
    options.metric = false;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 20u);
    const double feet = MetresPerUsFoot / MetresPerFoot;
    for (const LaidRun* lateral : laterals) {
        EXPECT_NEAR(lateral->length, 660 * feet, 1e-9);
    }
    // The junctions in the field's own feet: 33 international feet is
    // 33 / 1.000002 US feet.
    EXPECT_NEAR(laterals.front()->down.x - west, 33 / feet, 1e-9);
    EXPECT_NEAR(Total(Of(layout, false)), 33 + 19 * 66, 1e-9);
}

// A field in metres laid out in feet, and the same in metres.
TEST_F(FieldLayout, MetresGivenInFeet) {
    LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 20 / MetresPerFoot);
    options.metric = false;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 20u);
    EXPECT_NEAR(laterals.front()->length, 300 / MetresPerFoot, 1e-9);
    EXPECT_NEAR(laterals.back()->down.x, West + 390, 1e-9);
}

// A field in longitude and latitude is laid out in the UTM zone of its
// centroid: the rectangle made in zone 15 and written in degrees comes back
// the same, and the runs' ends are given in degrees.
TEST_F(FieldLayout, FieldInLongitudeAndLatitude) {
    Outline degrees;
    for (const XY& corner : Rectangle(West, South, West + 400, South + 300)) {
        degrees.push_back(Transformed(corner, Utm15North, LongitudeLatitude));
    }
    const std::string path = folder + "degrees.geojson";
    WritePolygons(path, {LongitudeLatitude}, {{degrees}});
    const Layout layout = LayOut(Metric(path, MainEdge::South, 20));
    EXPECT_NE(layout.planSystem.find("UTM zone 15N"), std::string::npos) << layout.planSystem;
    const auto laterals = Of(layout, true);
    // The outline's edges are straight in the zone, not in degrees: its south
    // edge bows a few centimetres, so the laterals are within that of 300 m.
    ASSERT_EQ(laterals.size(), 20u);
    for (const LaidRun* lateral : laterals) {
        EXPECT_NEAR(lateral->length, 300, 0.05);
    }
    const XY firstEnd = Transformed({laterals.front()->down.x, laterals.front()->down.y},
                                    LongitudeLatitude, Utm15North);
    EXPECT_NEAR(firstEnd.x, West + 10, 0.05);
    EXPECT_NEAR(laterals.front()->down.x, -93, 0.01); // zone 15's central meridian
}

// A field in degrees is laid in the UTM zone its centre lies in: six degrees
// of longitude each from 180° W, north or south of the equator, from 80° S to
// 84° N. Each field a hundredth of a degree wide and 0.003° (333 m) long.
TEST_F(FieldLayout, AFieldInDegreesIsLaidInTheZoneOfItsCentre) {
    const struct {
        double west;
        double south;
        const char* zone; // empty: outside the zones
    } cases[] = {
        {-96.5, 40, "UTM zone 14N"},
        {-95.99, 40, "UTM zone 15N"},
        {-96.5, -30, "UTM zone 14S"},
        {-179.99, 10, "UTM zone 1N"},
        {179.98, 10, "UTM zone 60N"},
        {-93, 83.99, "UTM zone 15N"},
        {-93, -79.99, "UTM zone 15S"},
        {-93, 84.01, ""},
        {-93, -80.01, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.west) + ", " + std::to_string(c.south));
        const std::string path = folder + "degrees" + std::to_string(++n) + ".geojson";
        WritePolygons(path, {LongitudeLatitude},
                      {{Rectangle(c.west, c.south, c.west + 0.01, c.south + 0.003)}});
        if (*c.zone == 0) {
            try {
                LayOut(Metric(path, MainEdge::South, 20));
                ADD_FAILURE() << "laid out";
            } catch (const LayoutError& error) {
                EXPECT_NE(std::string(error.what()).find("lies outside the UTM zones"),
                          std::string::npos)
                    << error.what();
            }
            continue;
        }
        const Layout layout = LayOut(Metric(path, MainEdge::South, 20));
        EXPECT_TRUE(layout.planSystem.ends_with(c.zone)) << layout.planSystem;
    }
}

// The L: 400 m by 150 m along the south, 200 m by a further 150 m on its west
// half. From the south edge, ten laterals of 300 m and ten of 150 m.
TEST_F(FieldLayout, LShapedFromTheSouth) {
    const std::string path = folder + "l.geojson";
    WritePolygons(path, {Utm15North},
                  {{{{West, South},
                     {West + 400, South},
                     {West + 400, South + 150},
                     {West + 200, South + 150},
                     {West + 200, South + 300},
                     {West, South + 300}}}});
    const Layout layout = LayOut(Metric(path, MainEdge::South, 20));
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(laterals[i]->length, i < 10 ? 300 : 150) << i;
    }
    EXPECT_EQ(layout.cutOffPieces, 0u);
}

// A U open to the north, its main along the west side: the laterals south of
// the notch cross the whole 300 m; those beside it stop at the notch, the
// field's east arm cut off from the main (100 m each, not laid).
TEST_F(FieldLayout, PiecesCutOffFromTheMain) {
    const std::string path = folder + "u.geojson";
    WritePolygons(path, {Utm15North},
                  {{{{West, South},
                     {West + 300, South},
                     {West + 300, South + 300},
                     {West + 200, South + 300},
                     {West + 200, South + 100},
                     {West + 100, South + 100},
                     {West + 100, South + 300},
                     {West, South + 300}}}});
    const Layout layout = LayOut(Metric(path, MainEdge::West, 20));
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_DOUBLE_EQ(laterals[i]->length, i < 5 ? 300 : 100) << i;
    }
    EXPECT_EQ(layout.cutOffPieces, 10u);
    EXPECT_DOUBLE_EQ(layout.cutOffLength, 1000);
    EXPECT_EQ(layout.outsideLength, 0);
}

// The L from its north edge: the laterals of the east half reach the field
// across the notch, 150 m of each outside the field, and that is counted.
TEST_F(FieldLayout, LengthOutsideTheFieldCounted) {
    const std::string path = folder + "l.geojson";
    WritePolygons(path, {Utm15North},
                  {{{{West, South},
                     {West + 400, South},
                     {West + 400, South + 150},
                     {West + 200, South + 150},
                     {West + 200, South + 300},
                     {West, South + 300}}}});
    const Layout layout = LayOut(Metric(path, MainEdge::North, 20));
    ASSERT_EQ(Of(layout, true).size(), 20u);
    EXPECT_DOUBLE_EQ(layout.outsideLength, 10 * 150);
}

// A farmstead (a hole in the field) 4 m from the south edge, within the 5 m
// setback, so that the strip below it is not laid in: the five laterals beside
// it start on the main, cross the strip and the farmstead, and run on to 5 m
// short of the north edge, 295 m; 46 m of each lies outside the field.
TEST_F(FieldLayout, AHoleCrossedOnTheWayIsCountedOutsideTheField) {
    const std::string path = folder + "farmstead.geojson";
    Outline hole = Rectangle(West + 100, South + 4, West + 200, South + 50);
    std::reverse(hole.begin(), hole.end());
    WritePolygons(path, {Utm15North}, {{Rectangle(West, South, West + 400, South + 300), hole}});
    LayoutOptions options = Metric(path, MainEdge::South, 20);
    options.setback = 5;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 20u);
    for (const LaidRun* lateral : laterals) {
        EXPECT_NEAR(lateral->length, 295, 1e-9);
    }
    EXPECT_NEAR(layout.outsideLength, 5 * 46, 1e-9);
    EXPECT_EQ(layout.cutOffPieces, 0u);
}

// A drawn main through the middle of the rectangle from an outlet 50 m west
// of it, laterals on both sides: 150 m each, the first half a spacing in
// from where the main enters the field, the left one first.
TEST_F(FieldLayout, DrawnMainBothSides) {
    const std::string field = Rectangle400By300();
    const std::string main = folder + "main.geojson";
    WriteLine(main, {Utm15North}, {{West - 50, South + 150}, {West + 400, South + 150}});
    LayoutOptions options = Metric(field, MainEdge::Drawn, 20);
    options.main = main;
    options.sides = LateralSides::Both;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 40u);
    EXPECT_EQ(laterals[0]->to, "M1");
    EXPECT_EQ(laterals[1]->to, "M1");
    EXPECT_DOUBLE_EQ(laterals[0]->up.y, South + 300); // left of east is north
    EXPECT_DOUBLE_EQ(laterals[1]->up.y, South);
    EXPECT_DOUBLE_EQ(laterals[0]->down.x, West + 10);
    for (const LaidRun* lateral : laterals) {
        EXPECT_DOUBLE_EQ(lateral->length, 150);
    }
    const auto mains = Of(layout, false);
    ASSERT_EQ(mains.size(), 20u);
    EXPECT_DOUBLE_EQ(mains.front()->length, 60);
    EXPECT_DOUBLE_EQ(layout.outlet.x, West - 50);
    // One side alone: the field's, which for a main through its middle is
    // the left one (the centroid lies on the line).
    options.sides = LateralSides::Right;
    EXPECT_EQ(Of(LayOut(options), true).size(), 20u);
}

// Areas left out are clipped from the field: a pond 100 m across the middle
// of the rectangle cuts the laterals that meet it short, and what lies beyond
// it is cut off.
TEST_F(FieldLayout, AreaLeftOut) {
    const std::string pond = folder + "pond.geojson";
    WritePolygons(pond, {Utm15North},
                  {{Rectangle(West + 100, South + 100, West + 200, South + 200)}});
    LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 20);
    options.exclude = pond;
    const Layout layout = LayOut(options);
    const auto laterals = Of(layout, true);
    ASSERT_EQ(laterals.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const bool meetsPond = i >= 5 && i < 10; // at 110, 130, … 190 m
        EXPECT_DOUBLE_EQ(laterals[i]->length, meetsPond ? 100 : 300) << i;
    }
    EXPECT_EQ(layout.cutOffPieces, 5u);
    EXPECT_DOUBLE_EQ(layout.cutOffLength, 5 * 100);
    ASSERT_EQ(layout.excluded.size(), 1u);
}

// A plane rising 0.2 % to the east and 0.1 % to the north, in 10 m cells
// reaching 20 m past the field.
std::function<double(double, double)> Plane() {
    return [](double x, double y) { return 100 + 0.002 * (x - West) + 0.001 * (y - South); };
}

class Grades : public FieldLayout {
protected:
    std::string Dem(int epsg, const std::string& unit,
                    const std::function<double(double, double)>& elevation = Plane()) {
        const std::string path = folder + "dem.tif";
        WriteRaster(path, {epsg}, West - 20, South + 320, 10, 44, 34, elevation, unit);
        return path;
    }
    LayoutOptions FromDem(const std::string& dem) {
        LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 20);
        options.slope.reset();
        options.dem = dem;
        options.drainDepth = 1.2;
        return options;
    }
};

// With the outlet at the low (west) end, the main falls 0.2 % toward it and
// each lateral 0.1 % toward the main; the drain 1.2 m below the ground.
TEST_F(Grades, PlaneFallingTowardTheOutlet) {
    const Layout layout = LayOut(FromDem(Dem(Utm15North, "m")));
    for (const LaidRun& run : layout.runs) {
        ASSERT_TRUE(run.slope) << run.id << ": " << run.status;
        EXPECT_NEAR(*run.slope, run.lateral ? 0.1 : 0.2, 1e-9) << run.id;
        EXPECT_EQ(run.status, "ok");
        ASSERT_TRUE(run.elevations);
        const double x = run.down.x - West;
        EXPECT_NEAR(run.elevations->downSurface, 100 + 0.002 * x + 0.001 * (run.down.y - South),
                    1e-9);
        EXPECT_NEAR(run.elevations->downInvert, run.elevations->downSurface - 1.2, 1e-12);
    }
}

// The outlet at the high (east) end: every run of the main would carry its
// water uphill and has no grade; the laterals still fall to it.
TEST_F(Grades, OutletAtTheHighEnd) {
    LayoutOptions options = FromDem(Dem(Utm15North, "m"));
    options.outlet = OutletEnd::East;
    const Layout layout = LayOut(options);
    for (const LaidRun& run : layout.runs) {
        if (run.lateral) {
            EXPECT_NEAR(run.slope.value_or(-1), 0.1, 1e-9);
        } else {
            EXPECT_FALSE(run.slope) << run.id;
            EXPECT_EQ(run.status, "uphill: the ground rises 0.2 % toward the outlet");
        }
    }
}

// Below the minimum grade a run keeps its grade and says so.
TEST_F(Grades, BelowTheMinimumGrade) {
    LayoutOptions options = FromDem(Dem(Utm15North, "m"));
    options.minGrade = 0.15;
    for (const LaidRun& run : LayOut(options).runs) {
        EXPECT_EQ(run.status, run.lateral ? "below the minimum grade" : "ok") << run.id;
        EXPECT_TRUE(run.slope);
    }
}

// Elevations in feet (by the band's unit) laid out in metres: the same
// figures in feet give the same grades, and the elevations in metres.
TEST_F(Grades, VerticalUnitOfTheBand) {
    const auto feet = [](double x, double y) { return Plane()(x, y) / MetresPerFoot; };
    const Layout layout = LayOut(FromDem(Dem(Utm15North, "ft", feet)));
    const LaidRun& first = layout.runs.front();
    EXPECT_NEAR(*first.slope, 0.1, 1e-9);
    EXPECT_NEAR(first.elevations->downSurface, 100 + 0.002 * 10, 1e-9);
}

// A model in another system is reprojected (NAD83's zone 15 against WGS84's,
// the same grid to a metre), and one with no unit anywhere needs --dem-unit.
TEST_F(Grades, OtherSystemAndGivenUnit) {
    LayoutOptions options = FromDem(Dem(Nad83Utm15North, ""));
    const Layout layout = LayOut(options);
    EXPECT_NEAR(*layout.runs.front().slope, 0.1, 1e-6);

    const double degreeWest = -94;
    const auto flat = [](double, double) { return 250.0; };
    const std::string path = folder + "degrees.tif";
    WriteRaster(path, {LongitudeLatitude}, degreeWest, 41, 0.01, 200, 100, flat, "");
    options.dem = path;
    try {
        LayOut(options);
        ADD_FAILURE() << "a model with no vertical unit was read";
    } catch (const LayoutError& error) {
        EXPECT_EQ(error.Status(), 2);
        EXPECT_NE(std::string(error.what()).find("--dem-unit"), std::string::npos) << error.what();
    }
    options.demUnit = VerticalUnit::Foot;
    const Layout flatLayout = LayOut(options);
    EXPECT_FALSE(flatLayout.runs.front().slope);
    EXPECT_EQ(flatLayout.runs.front().status, "level: the ground does not fall toward the outlet");
    EXPECT_NEAR(flatLayout.runs.front().elevations->downSurface, 250 * MetresPerFoot, 1e-9);
}

// Laid at one grade from the outlet at the high (east) end: going upstream
// the ground falls 0.2 % while the main must rise at least 0.05 %, so it loses
// 0.25 % of its length in cover. To keep 1 m of cover at its far junction,
// 390 m up, it leaves the outlet 1 + 0.975 = 1.975 m deep (within the 2 m
// allowed), 1.975 - 0.0025 d at d m from it. A lateral starts at that depth
// and rises to 1.2 m below the ground 300 m north, where the ground's 0.3 m
// rise gives it (0.3 + 0.775 - 0.0025 d) / 300; the last, at 390 m, rises at
// the least grade and ends 1.15 m deep.
TEST_F(Grades, LaidDeeperFromAHighOutletToKeepTheCover) {
    LayoutOptions options = FromDem(Dem(Utm15North, "m"));
    options.outlet = OutletEnd::East;
    options.minGrade = 0.05;
    options.maxDepth = 2.0;
    options.minCover = 1.0;
    options.outletInvert = 99.7;
    const Layout layout = LayOut(options);
    for (const LaidRun& run : layout.runs) {
        ASSERT_TRUE(run.slope) << run.id;
        ASSERT_TRUE(run.elevations) << run.id;
        const RunElevations& z = *run.elevations;
        const double down = West + 400 - run.down.x;
        if (run.lateral) {
            const bool last = down > 380;
            EXPECT_NEAR(*run.slope, last ? 0.05 : (1.075 - 0.0025 * down) / 3, 1e-9) << run.id;
            EXPECT_NEAR(z.downSurface - z.downInvert, 1.975 - 0.0025 * down, 1e-9) << run.id;
            EXPECT_NEAR(z.upSurface - z.upInvert, last ? 1.15 : 1.2, 1e-9) << run.id;
            EXPECT_EQ(run.status, "ok") << run.id;
            continue;
        }
        EXPECT_NEAR(*run.slope, 0.05, 1e-9) << run.id;
        EXPECT_NEAR(z.upSurface - z.upInvert, 1.975 - 0.0025 * (West + 400 - run.up.x), 1e-9)
            << run.id;
        // The ground at the outlet is 100.8 m, the drain 1.975 m below it.
        EXPECT_EQ(run.status, run.to.empty() ? "reaches the outlet 0.875 m below its invert" : "ok")
            << run.id;
    }

    // No deeper than 1.5 m, the main leaves the outlet at that depth and keeps
    // its cover only to 200 m: its last run, from 370 to 390 m, ends 0.525 m
    // deep.
    options.maxDepth = 1.5;
    options.outletInvert.reset();
    const Layout shallower = LayOut(options);
    const auto mains = Of(shallower, false);
    EXPECT_EQ(mains.front()->status, "ok");
    EXPECT_EQ(mains[9]->status, "ok"); // to 190 m
    EXPECT_EQ(mains.back()->status,
              "cover 0.425 m short at the downstream end; cover 0.475 m short at the upstream end");
}

// From the low end, where the laterals' ground (0.1 %) is flatter than the
// least grade asked (0.15 %): each rises 0.45 m over its 300 m while the ground
// rises 0.3 m, so to end with the 1.1 m of cover asked it starts 1.25 m deep,
// and the main is laid at that depth, following its ground at 0.2 %; its run
// at the outlet, 10 m, rises at the least grade from 1.245 m.
TEST_F(Grades, LaidDeeperForLateralsSteeperThanTheGround) {
    LayoutOptions options = FromDem(Dem(Utm15North, "m"));
    options.minGrade = 0.15;
    options.minCover = 1.1;
    for (const LaidRun& run : LayOut(options).runs) {
        const RunElevations& z = *run.elevations;
        EXPECT_EQ(run.status, "ok") << run.id;
        if (run.lateral) {
            EXPECT_NEAR(*run.slope, 0.15, 1e-9) << run.id;
            EXPECT_NEAR(z.downSurface - z.downInvert, 1.25, 1e-9) << run.id;
            EXPECT_NEAR(z.upSurface - z.upInvert, 1.1, 1e-9) << run.id;
        } else {
            EXPECT_NEAR(*run.slope, run.to.empty() ? 0.15 : 0.2, 1e-9) << run.id;
            EXPECT_NEAR(z.downSurface - z.downInvert, run.to.empty() ? 1.245 : 1.25, 1e-9)
                << run.id;
        }
    }
}

// As deep as the cover asks, even below the drain depth; as shallow as the
// depth allowed asks, even above it; every run at its ground's grade.
TEST_F(Grades, CoverAndDepthBoundTheDrainDepth) {
    LayoutOptions options = FromDem(Dem(Utm15North, "m"));
    options.minGrade = 0.05;
    for (const auto& [cover, depth, laid] :
         {std::tuple{std::optional<double>(1.5), std::optional<double>(), 1.5},
          std::tuple{std::optional<double>(), std::optional<double>(1.0), 1.0}}) {
        options.minCover = cover;
        options.maxDepth = depth;
        for (const LaidRun& run : LayOut(options).runs) {
            const RunElevations& z = *run.elevations;
            EXPECT_EQ(run.status, "ok") << run.id;
            EXPECT_NEAR(z.downSurface - z.downInvert, laid, 1e-9) << run.id;
            EXPECT_NEAR(z.upSurface - z.upInvert, laid, 1e-9) << run.id;
            EXPECT_NEAR(*run.slope, run.lateral ? 0.1 : 0.2, 1e-9);
        }
    }
}

// The lines' layer in the field's own system, read back.
TEST_F(FieldLayout, LinesWrittenAndReadBack) {
    for (const std::string name : {"lines.gpkg", "lines.geojson"}) {
        LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 100);
        options.lines = folder + name;
        const Layout layout = LayOut(options);
        const ReadLayer read = ReadLines(options.lines);
        EXPECT_EQ(read.epsg, Utm15North) << name;
        ASSERT_EQ(read.features.size(), layout.runs.size()) << name;
        ASSERT_EQ(read.features.size(), 8u);
        const ReadFeature& first = read.features.front();
        EXPECT_EQ(first.Text("id"), "L1");
        EXPECT_EQ(first.Text("to"), "M1");
        EXPECT_EQ(first.Text("kind"), "lateral");
        EXPECT_EQ(first.Real("length_m"), 300);
        EXPECT_EQ(first.Real("spacing_m"), 100);
        EXPECT_EQ(first.Real("slope_pct"), 0.1);
        EXPECT_EQ(first.Text("grade_status"), "ok");
        ASSERT_EQ(first.points.size(), 2u);
        EXPECT_DOUBLE_EQ(first.points[0].x, West + 50);
        EXPECT_DOUBLE_EQ(first.points[1].y, South + 300);
        const ReadFeature& main = read.features[4];
        EXPECT_EQ(main.Text("id"), "M1");
        EXPECT_EQ(main.Text("kind"), "main");
        EXPECT_EQ(main.Real("length_m"), 50);
    }
}

// What is not a layout: each with its status and the words that say why.
struct BadCase {
    const char* what;
    std::function<void(LayoutOptions&, const std::string& folder)> change;
    int status;
    const char* says;
};

TEST_F(FieldLayout, BadInputs) {
    const std::string field = Rectangle400By300();
    const std::string line = folder + "line.geojson";
    WriteLine(line, {Utm15North}, {{West, South}, {West + 10, South + 10}});
    const std::string noSystem = folder + "nosystem.shp";
    WritePolygons(noSystem, {}, {{Rectangle(0, 0, 10, 10)}});
    // GeoJSON without a crs member is longitude and latitude by the format's rule.
    const std::string metresAsDegrees = folder + "nocrs.geojson";
    WritePolygons(metresAsDegrees, {}, {{Rectangle(West, South, West + 400, South + 300)}});
    // In degrees, but north of the UTM zones' 84° N.
    const std::string polar = folder + "polar.geojson";
    WritePolygons(polar, {}, {{Rectangle(-93, 84.5, -92.99, 84.503)}});
    const std::string text = folder + "notes.txt";
    {
        std::FILE* file = std::fopen(text.c_str(), "w");
        std::fputs("a field\n", file);
        std::fclose(file);
    }
    const std::string farMain = folder + "far.geojson";
    WriteLine(farMain, {Utm15North}, {{West - 50, South - 50}, {West - 10, South - 50}});
    const std::string smallDem = folder + "small.tif";
    WriteRaster(smallDem, {Utm15North}, West, South + 100, 10, 10, 10, Plane(), "m");
    const std::string oddUnit = folder + "odd.tif";
    WriteRaster(oddUnit, {Utm15North}, West - 20, South + 320, 10, 44, 34, Plane(), "fathom");
    // Two millionths from the international foot: another unit, not the one given.
    const std::string usFeet = folder + "usfeet.tif";
    WriteRaster(usFeet, {Utm15North}, West - 20, South + 320, 10, 44, 34, Plane(),
                "US survey foot");
    // Heights in metres above NAVD88, said by its compound system alone (a
    // virtual raster over a GeoTIFF, whose band says no unit).
    const std::string navd88 = folder + "navd88.vrt";
    WriteRaster(folder + "navd88.tif", {Utm15North}, West - 20, South + 320, 10, 44, 34, Plane(),
                "");
    std::ofstream(navd88) << "<VRTDataset rasterXSize=\"44\" rasterYSize=\"34\">\n"
                             "  <SRS>EPSG:32615+5703</SRS>\n"
                             "  <GeoTransform>"
                          << std::to_string(West - 20) << ", 10, 0, " << std::to_string(South + 320)
                          << ", 0, -10</GeoTransform>\n"
                             "  <VRTRasterBand dataType=\"Float64\" band=\"1\">\n"
                             "    <SimpleSource><SourceFilename relativeToVRT=\"1\">navd88.tif"
                             "</SourceFilename><SourceBand>1</SourceBand></SimpleSource>\n"
                             "  </VRTRasterBand>\n"
                             "</VRTDataset>\n";
    const std::string holed = folder + "holed.tif";
    WriteRaster(
        holed, {Utm15North}, West - 20, South + 320, 10, 44, 34,
        [](double x, double y) { return x > West + 200 && y > South + 250 ? NAN : 1.0; }, "m");

    const std::vector<BadCase> cases = {
        {"no such field",
         [](LayoutOptions& o, const std::string& f) { o.field = f + "none.geojson"; }, 1,
         "no such file"},
        {"not a GIS file", [&](LayoutOptions& o, const std::string&) { o.field = text; }, 1,
         "as a GIS vector file"},
        {"no polygon", [&](LayoutOptions& o, const std::string&) { o.field = line; }, 2,
         "has no polygon"},
        {"no coordinate system", [&](LayoutOptions& o, const std::string&) { o.field = noSystem; },
         2, "no coordinate system"},
        {"metres read as degrees",
         [&](LayoutOptions& o, const std::string&) { o.field = metresAsDegrees; }, 2,
         "lies outside the UTM zones"},
        {"a field beyond 84° N", [&](LayoutOptions& o, const std::string&) { o.field = polar; }, 2,
         "lies outside the UTM zones"},
        {"no such layer", [](LayoutOptions& o, const std::string&) { o.layer = "fields"; }, 2,
         "has no layer \"fields\" (its layers: field)"},
        {"spacing 0", [](LayoutOptions& o, const std::string&) { o.spacing = 0; }, 2,
         "spacing must be above 0"},
        {"negative setback", [](LayoutOptions& o, const std::string&) { o.setback = -1; }, 2,
         "setback must be 0 or more"},
        {"no grade", [](LayoutOptions& o, const std::string&) { o.slope.reset(); }, 2,
         "--slope, or --dem"},
        {"level slope", [](LayoutOptions& o, const std::string&) { o.slope = 0; }, 2,
         "slope must be above 0"},
        {"slope and model", [&](LayoutOptions& o, const std::string&) { o.dem = smallDem; }, 2,
         "not both"},
        {"no main", [](LayoutOptions& o, const std::string&) { o.edge = MainEdge::Drawn; }, 2,
         "the main is needed"},
        {"edge and drawn", [&](LayoutOptions& o, const std::string&) { o.main = line; }, 2,
         "not both"},
        {"outlet off the edge",
         [](LayoutOptions& o, const std::string&) { o.outlet = OutletEnd::North; }, 2,
         "west or east end"},
        {"main short of the field",
         [&](LayoutOptions& o, const std::string&) {
             o.edge = MainEdge::Drawn;
             o.main = farMain;
         },
         2, "does not reach the field"},
        {"main not a line",
         [&](LayoutOptions& o, const std::string&) {
             o.edge = MainEdge::Drawn;
             o.main = field;
         },
         2, "has no line string"},
        {"setback over the field", [](LayoutOptions& o, const std::string&) { o.setback = 200; }, 2,
         "nothing of the field is left"},
        {"spacing wider than the field",
         [](LayoutOptions& o, const std::string&) { o.spacing = 900; }, 2,
         "no lateral fits in the field at a spacing of 900 m"},
        {"model short of the field",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = smallDem;
         },
         2, "does not cover"},
        {"model with an unknown unit",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = oddUnit;
         },
         2, "\"fathom\""},
        {"model in feet asked in metres",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = smallDem;
             o.demUnit = VerticalUnit::Foot;
         },
         2, "not in the --dem-unit"},
        {"model in US survey feet asked in feet",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = usFeet;
             o.demUnit = VerticalUnit::Foot;
         },
         2, "elevations are in 0.304800609601 m units by its band's unit (US survey foot)"},
        {"model in metres by its vertical system asked in feet",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = navd88;
             o.demUnit = VerticalUnit::Foot;
         },
         2, "elevations are in 1 m units by its vertical coordinate system, not in the --dem-unit"},
        {"model with a hole",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = holed;
         },
         2, "has no elevation at"},
        {"model not a raster",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = field;
         },
         1, "as a raster"},
        {"laid without a model", [](LayoutOptions& o, const std::string&) { o.maxDepth = 2; }, 2,
         "need an elevation model"},
        {"laid without a least grade",
         [&](LayoutOptions& o, const std::string&) {
             o.slope.reset();
             o.dem = smallDem;
             o.outletInvert = 90;
         },
         2, "minimum grade above 0"},
        {"lines of no known kind",
         [](LayoutOptions& o, const std::string& f) { o.lines = f + "lines.shp"; }, 2,
         "end it with .gpkg or .geojson"},
        {"lines in no folder",
         [](LayoutOptions& o, const std::string& f) { o.lines = f + "none/lines.gpkg"; }, 1,
         "cannot write"},
    };
    for (const BadCase& c : cases) {
        LayoutOptions options = Metric(field, MainEdge::South, 20);
        c.change(options, folder);
        try {
            LayOut(options);
            ADD_FAILURE() << c.what << ": laid out";
        } catch (const LayoutError& error) {
            EXPECT_EQ(error.Status(), c.status) << c.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// A lines file that could not be written leaves the one that stood there.
TEST_F(FieldLayout, LinesFileKeptWhenTheLayoutFails) {
    const std::string lines = folder + "lines.geojson";
    {
        std::FILE* file = std::fopen(lines.c_str(), "w");
        std::fputs("kept\n", file);
        std::fclose(file);
    }
    LayoutOptions options = Metric(Rectangle400By300(), MainEdge::South, 20);
    options.lines = lines;
    options.slope.reset();
    options.dem = folder + "none.tif";
    EXPECT_THROW(LayOut(options), LayoutError);
    std::FILE* file = std::fopen(lines.c_str(), "r");
    char text[16] = {};
    ASSERT_NE(std::fgets(text, sizeof text, file), nullptr);
    std::fclose(file);
    EXPECT_STREQ(text, "kept\n");
}

} // namespace
