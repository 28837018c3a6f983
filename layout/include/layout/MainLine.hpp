#pragma once

#include "layout/PlanPoint.hpp"

#include <vector>

namespace drainage::layout {

// The main as a line from its outlet, in the plan's system, measured along
// its length from the outlet (its chainage).
class MainLine {
public:
    // At least two points, the outlet first, no two alike in a row.
    explicit MainLine(std::vector<PlanPoint> points);

    double Length() const { return ends_.back(); }
    PlanPoint At(double chainage) const;
    // The unit direction away from the outlet at a chainage (that of the
    // segment after a corner).
    PlanPoint Direction(double chainage) const;
    // The part of the main between two chainages, from the first.
    std::vector<PlanPoint> Between(double from, double to) const;
    const std::vector<PlanPoint>& Points() const { return points_; }

private:
    std::size_t SegmentAt(double chainage) const;

    std::vector<PlanPoint> points_;
    std::vector<double> ends_; // the chainage of each point
};

} // namespace drainage::layout
