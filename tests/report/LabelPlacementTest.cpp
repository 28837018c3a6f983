// Where a picture's labels go, tried without painting.
#include "report/LabelPlacement.hpp"

#include <gtest/gtest.h>

using namespace drainage::report;

namespace {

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
