#pragma once

#include <vector>

// Where a picture's labels go, worked out apart from the painter so that it
// can be tried without painting: each label takes the first of a few places
// around its point whose box meets no box already taken (another label, a
// marker) and no line it would lie across, and where none is free near the
// point, a place further out that the painter joins to its point with a
// leader line.
namespace drainage::report {

// A rectangle on the page, in points, y growing downward.
struct LabelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    // Whether the two share any area (boxes that only touch do not).
    bool Meets(const LabelBox& other) const;
    bool Within(const LabelBox& bounds) const;
};

struct PlacedLabel {
    LabelBox box;
    bool leader = false; // set apart from its point: the painter draws a leader
};

class LabelPlacement {
public:
    // Labels are kept inside `bounds`.
    explicit LabelPlacement(const LabelBox& bounds);

    // A box no label may cover: a marker, a point's dot, a label placed by
    // other means.
    void Block(const LabelBox& box);
    // A stretch of a line no label may lie across (a chart's line between two
    // of its points), from (x1, y1) to (x2, y2).
    void BlockLine(double x1, double y1, double x2, double y2);

    // A label of the size beside the point (x, y): the first free place
    // `gap` from the point, then rings further out (with a leader); where
    // nothing is free at all, the least crowded place of the first ring. The
    // box is then taken.
    PlacedLabel Place(double x, double y, double width, double height, double gap);

    const std::vector<LabelBox>& Taken() const { return taken_; }

private:
    bool Free(const LabelBox& box) const;
    int Crowding(const LabelBox& box) const;

    struct Segment {
        double x1, y1, x2, y2;
    };
    // Whether the segment runs through the box's inside (along its edge only
    // does not count).
    static bool Crosses(const Segment& s, const LabelBox& box);

    LabelBox bounds_;
    std::vector<LabelBox> taken_;
    std::vector<Segment> lines_;
};

// Labels of a column (the lines' end labels at the right of a chart): the
// centres wanted, in any order, moved apart the least so that labels of the
// height do not overlap and all stay from `top` to `bottom` where they fit.
std::vector<double> SpreadApart(const std::vector<double>& wanted, double height, double top,
                                double bottom);

} // namespace drainage::report
