// The rules a sheet is laid out and written by, tried without painting: where
// labels go, and how figures are written.
#include "report/LabelPlacement.hpp"
#include "report/SheetFigures.hpp"

#include <gtest/gtest.h>

using namespace drainage::report;

namespace {

TEST(SheetFigures, EachKindToItsDigitsNeverInExponentForm) {
    const struct {
        const char* text;
        FigureKind kind;
        const char* written;
    } cases[] = {
        {"1.2604166668764", FigureKind::Significant, "1.260"},
        {"0.597700012", FigureKind::Significant, "0.5977"},
        {"0.015", FigureKind::Significant, "0.01500"},
        {"46.00005", FigureKind::Significant, "46.00"},
        {"9.99996", FigureKind::Significant, "10.00"}, // rounds up a figure's place
        {"1.02e+04", FigureKind::Significant, "10200"},
        {"123456.7", FigureKind::Significant, "123457"},
        {"0", FigureKind::Significant, "0.000"},
        {"1676.84", FigureKind::Tenth, "1676.8"},
        {" 480", FigureKind::Whole, "480"},
        {"132.6", FigureKind::Whole, "133"},
        {"0.40468564224", FigureKind::Hundredth, "0.40"},
        {"3.5", FigureKind::AsGiven, "3.5"},
        {"ok", FigureKind::Significant, "ok"},
        {"-", FigureKind::Significant, "-"},
        {"", FigureKind::Whole, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetFigure(c.text, c.kind), c.written) << c.text;
    }
}

TEST(SheetFigures, APipesFigureByItsColumn) {
    EXPECT_EQ(KindOfColumn("design_flow_ft3_per_s"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("velocity_m_per_s"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("capacity_used_pct"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("n_used"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("capacity_length_ft"), FigureKind::Tenth);
    EXPECT_EQ(KindOfColumn("slope_pct"), FigureKind::AsGiven);
    EXPECT_EQ(KindOfColumn("diameter_mm"), FigureKind::AsGiven);
    EXPECT_EQ(KindOfColumn("parallel_count"), FigureKind::AsGiven);
}

// A label 40 x 10 beside a point at (100, 100) in a 200 x 200 field.
TEST(LabelPlacement, FirstFreePlaceThenFurtherOutWithALeader) {
    LabelPlacement free({0, 0, 200, 200});
    const PlacedLabel first = free.Place(100, 100, 40, 10, 3);
    EXPECT_FALSE(first.leader);
    // Upper right of the point, clear of it by the gap.
    EXPECT_DOUBLE_EQ(first.box.left, 103);
    EXPECT_DOUBLE_EQ(first.box.Bottom(), 97);

    // A second label at the same point takes another place, meeting nothing.
    const PlacedLabel second = free.Place(100, 100, 40, 10, 3);
    EXPECT_FALSE(second.box.Meets(first.box));
    EXPECT_FALSE(second.leader);

    // With a wide marker row through the point's ring, the label goes further
    // out and is joined to its point.
    LabelPlacement crowded({0, 0, 200, 200});
    crowded.Block({40, 80, 120, 40});
    const PlacedLabel out = crowded.Place(100, 100, 40, 10, 3);
    EXPECT_TRUE(out.leader);
    EXPECT_FALSE(out.box.Meets({40, 80, 120, 40}));
    EXPECT_TRUE(out.box.Within({0, 0, 200, 200}));

    // Near the right edge the label turns to the left of its point.
    LabelPlacement edge({0, 0, 200, 200});
    EXPECT_LT(edge.Place(190, 100, 40, 10, 3).box.Right(), 190);
}

TEST(LabelPlacement, ColumnLabelsMoveApartTheLeast) {
    // Two lines ending 2 apart (150 mm beside 152.4 mm), one clear of them.
    const std::vector<double> placed = SpreadApart({100, 102, 150}, 11, 0, 300);
    EXPECT_GE(placed[1] - placed[0], 11);
    EXPECT_NEAR((placed[0] + placed[1]) / 2, 101, 5.5); // about where they were
    EXPECT_DOUBLE_EQ(placed[2], 150);
    // Pressed against the bottom, they stack upward within it.
    const std::vector<double> low = SpreadApart({298, 299}, 11, 0, 300);
    EXPECT_LE(std::max(low[0], low[1]), 300 - 5.5);
    EXPECT_GE(std::abs(low[0] - low[1]), 11);
}

} // namespace
