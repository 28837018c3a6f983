// Where a picture's labels go, tried without painting.
#include "report/LabelPlacement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace drainage::report;

namespace {

// A place beside a point, by where the label stands from it: left of it (-1),
// over it (0) or right of it (1); above it (-1), level with it (0) or below
// it (1).
struct Side {
    int across;
    int down;
    const char* name;
};

// The label's box at that place, `gap` clear of the point: a corner place
// has its nearest corner the gap off the point on both axes, a place level
// with the point has its middle level with it, one over or under it is
// centred across it.
LabelBox At(const Side& side, double x, double y, double width, double height, double gap) {
    const double left = side.across > 0   ? x + gap
                        : side.across < 0 ? x - gap - width
                                          : x - width / 2;
    const double top = side.down > 0 ? y + gap : side.down < 0 ? y - gap - height : y - height / 2;
    return {left, top, width, height};
}

// The places round a point in the order a label takes them, as the rule
// reads: a corner before a side, since at a corner the label leaves the
// point's own row and column clear (where the dots of its neighbours at the
// same flow or grade stand) and touches the dot's ring at one corner only;
// right of the point before left of it, since a label read from left to right
// then starts at its dot; above before below, as a caption stands over what
// it names; and of the sides, level beside the point before over or under it,
// for the same reason as right before left. The places are listed in no
// order and sorted by the rule.
std::vector<Side> PlacesInTurn() {
    std::vector<Side> places = {
        {0, 1, "under"},        {-1, 0, "left"}, {1, 1, "lower right"}, {0, -1, "over"},
        {-1, -1, "upper left"}, {1, 0, "right"}, {-1, 1, "lower left"}, {1, -1, "upper right"}};
    const auto rank = [](const Side& s) {
        const bool corner = s.across != 0 && s.down != 0;
        return std::make_tuple(!corner, s.across == 0, s.across<0, s.down> 0);
    };
    std::sort(places.begin(), places.end(),
              [&rank](const Side& a, const Side& b) { return rank(a) < rank(b); });
    return places;
}

Side Named(const char* name) {
    const std::vector<Side> places = PlacesInTurn();
    return *std::find_if(places.begin(), places.end(),
                         [name](const Side& s) { return std::string(s.name) == name; });
}

void ExpectBox(const LabelBox& got, const LabelBox& want, const char* where) {
    EXPECT_DOUBLE_EQ(got.left, want.left) << where;
    EXPECT_DOUBLE_EQ(got.top, want.top) << where;
    EXPECT_DOUBLE_EQ(got.width, want.width) << where;
    EXPECT_DOUBLE_EQ(got.height, want.height) << where;
}

// Each place is taken where every place before it is taken (by a dot at the
// middle of each, which meets that place alone) and it is free.
TEST(LabelPlacement, EachPlaceIsTakenWhereTheOnesBeforeItAreTaken) {
    const std::vector<Side> places = PlacesInTurn();
    ASSERT_STREQ(places.front().name, "upper right");
    for (std::size_t k = 0; k < places.size(); ++k) {
        LabelPlacement placement({0, 0, 200, 200});
        for (std::size_t j = 0; j < k; ++j) {
            const LabelBox before = At(places[j], 100, 100, 40, 10, 3);
            placement.Block({before.left + 19.5, before.top + 4.5, 1, 1});
        }
        const PlacedLabel placed = placement.Place(100, 100, 40, 10, 3);
        EXPECT_FALSE(placed.leader) << places[k].name;
        ExpectBox(placed.box, At(places[k], 100, 100, 40, 10, 3), places[k].name);
    }
    // With all eight taken, the label goes further out, to the first place
    // of the rule there, clear of them all, and is joined to its point.
    LabelPlacement ringed({0, 0, 200, 200});
    std::vector<LabelBox> dots;
    for (const Side& side : places) {
        const LabelBox near = At(side, 100, 100, 40, 10, 3);
        dots.push_back({near.left + 19.5, near.top + 4.5, 1, 1});
        ringed.Block(dots.back());
    }
    const PlacedLabel out = ringed.Place(100, 100, 40, 10, 3);
    EXPECT_TRUE(out.leader);
    for (const LabelBox& dot : dots) {
        EXPECT_FALSE(out.box.Meets(dot));
    }
    EXPECT_GT(out.box.left, 103) << "right of the point";
    EXPECT_LT(out.box.Bottom(), 97) << "above the point";
    EXPECT_LT(out.box.left, 103 + 2 * 10) << "no further out than it must";
}

// A label is kept in its field: at an edge or a corner it takes the first
// place of the rule that lies wholly inside, however near the edge the point.
TEST(LabelPlacement, AtAnEdgeTheFirstPlaceInsideIsTaken) {
    struct Case {
        double x, y;
        LabelBox field;
        const char* where;
        const char* place; // the first of the rule's places wholly inside
    };
    const LabelBox square{0, 0, 200, 200};
    const Case cases[] = {
        {190, 100, square, "near the right edge", "upper left"},
        {100, 8, square, "near the top", "lower right"},
        {190, 8, square, "in the upper right corner", "lower left"},
        {8, 192, square, "in the lower left corner", "upper right"},
        {100, 192, square, "near the foot", "upper right"},
        {150, 100, square, "a label's width from the right", "upper right"},
        // Places that end at the field's edge to the bit are inside it.
        {157, 100, square, "the upper right place ending at the right edge", "upper right"},
        {100, 13, square, "the upper right place ending at the top", "upper right"},
        {43, 100, {0, 0, 80, 200}, "the upper left place ending at the left edge", "upper left"},
        {100, 10, {0, 0, 200, 23}, "the lower right place ending at the foot", "lower right"},
    };
    for (const Case& c : cases) {
        const LabelBox& field = c.field;
        LabelPlacement placement(field);
        const PlacedLabel placed = placement.Place(c.x, c.y, 40, 10, 3);
        EXPECT_TRUE(placed.box.Within(field)) << c.where;
        EXPECT_FALSE(placed.leader) << c.where;
        ExpectBox(placed.box, At(Named(c.place), c.x, c.y, 40, 10, 3), c.where);
    }
}

// A line is as much in the way as a box: a label lies across no line (it
// would hide it, or be read as the line's own), but may run along one.
TEST(LabelPlacement, ALabelLiesAcrossNoLine) {
    struct Case {
        double x1, y1, x2, y2;
        const char* line;
        const char* place;
    };
    const Case cases[] = {
        // Rising to the right through the point (up the page is -y): across
        // the upper right and lower left places, clear of the lower right.
        {50, 150, 150, 50, "rising through the point", "lower right"},
        // Falling through it: clear of the upper right.
        {50, 50, 150, 150, "falling through the point", "upper right"},
        // Level through it: across the places level with it, not the corners.
        {0, 100, 200, 100, "level through the point", "upper right"},
        // Rising to the point and ending there: across the lower left only.
        {50, 150, 100, 100, "ending at the point from below", "upper right"},
        // Along the upper right place's foot and its side: it runs along them.
        {103, 97, 143, 97, "along the upper right place's foot", "upper right"},
        {103, 80, 103, 97, "along the upper right place's near side", "upper right"},
        // Through the upper right place only, well clear of the point.
        {120, 80, 125, 90, "a short stretch inside the upper right place", "lower right"},
        // Down through the upper right and lower right places beside the point.
        {110, 50, 110, 150, "upright, right of the point", "upper left"},
    };
    for (const Case& c : cases) {
        LabelPlacement placement({0, 0, 200, 200});
        placement.BlockLine(c.x1, c.y1, c.x2, c.y2);
        const PlacedLabel placed = placement.Place(100, 100, 40, 10, 3);
        EXPECT_FALSE(placed.leader) << c.line;
        ExpectBox(placed.box, At(Named(c.place), 100, 100, 40, 10, 3), c.line);
    }
    // In a field too small for any place further out, lines across every
    // place near the point: the place across the fewest, as for boxes.
    LabelPlacement fenced({55, 85, 90, 30});
    fenced.BlockLine(101, 0, 101, 200); // the places right of the point, over and under it
    fenced.BlockLine(70, 0, 70, 200);   // those left of it
    fenced.BlockLine(0, 94, 200, 94);   // those above it
    fenced.BlockLine(0, 108, 200, 108); // those below it
    ExpectBox(fenced.Place(100, 100, 40, 10, 3).box, At(Named("right"), 100, 100, 40, 10, 3),
              "fenced in: right of the point, across one line");
}

// A label may stand against another box: boxes that only touch do not hide
// each other, so a label is not sent off its point by a neighbour that
// touches its place on any side.
TEST(LabelPlacement, ABoxThatOnlyTouchesAPlaceLeavesItFree) {
    const LabelBox first = At(PlacesInTurn().front(), 100, 100, 40, 10, 3);
    const LabelBox neighbours[] = {
        {first.left, first.top - 5, 40, 5},   // on top of it
        {first.Right(), first.top, 30, 10},   // at its right
        {first.left - 6, first.top, 6, 10},   // at its left, between it and the point
        {first.left, first.Bottom(), 40, 20}, // under it, down past the point
    };
    for (const LabelBox& n : neighbours) {
        LabelPlacement placement({0, 0, 200, 200});
        placement.Block(n);
        const PlacedLabel placed = placement.Place(100, 100, 40, 10, 3);
        ExpectBox(placed.box, first, "against a neighbour");
        EXPECT_FALSE(placed.leader);
    }
}

// Where no place is free near the point or further out, the label stands
// beside its point where it covers the fewest boxes, and never outside its
// field to cover fewer.
TEST(LabelPlacement, WhereNothingIsFreeTheLeastCoveredPlaceInsideIsTaken) {
    // Everything is covered by one box; the upper right quarter by a second,
    // so that of the places right of the point only the lower right covers
    // one box alone, and the left of the point by a third.
    LabelPlacement covered({0, 0, 200, 200});
    covered.Block({0, 0, 200, 200});
    covered.Block({100, 0, 100, 100});
    covered.Block({0, 0, 100, 200});
    ExpectBox(covered.Place(100, 100, 40, 10, 3).box, At(Named("lower right"), 100, 100, 40, 10, 3),
              "the place under one box");
    // At the right edge the places right of the point lie outside: the
    // first of the rule's inside, under two boxes, rather than one outside
    // under one.
    LabelPlacement edge({0, 0, 200, 200});
    edge.Block({0, 0, 200, 200});
    edge.Block({0, 0, 188, 200});
    ExpectBox(edge.Place(190, 100, 40, 10, 3).box, At(Named("upper left"), 190, 100, 40, 10, 3),
              "inside, under two boxes");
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
    // Pressed against the bottom, they stack upward within it; against the
    // top, downward within it.
    const std::vector<double> low = SpreadApart({298, 299}, 11, 0, 300);
    EXPECT_LE(std::max(low[0], low[1]), 300 - 5.5);
    EXPECT_GE(std::abs(low[0] - low[1]), 11);
    const std::vector<double> high = SpreadApart({1, 0.5, 2}, 11, 0, 300);
    EXPECT_GE(std::min({high[0], high[1], high[2]}), 5.5);
    EXPECT_GE(std::abs(high[0] - high[1]), 11);
    EXPECT_GE(std::abs(high[0] - high[2]), 11);
    EXPECT_GE(std::abs(high[1] - high[2]), 11);
}

} // namespace
