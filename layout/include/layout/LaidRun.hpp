#pragma once

#include "layout/RunGrade.hpp"

#include <optional>
#include <string>

namespace drainage::layout {

// What a run laid at one uniform grade must keep: its drain as deep below the
// ground as `drainDepth` where the ground allows, falling at least `minGrade`
// percent toward the outlet, never more than `maxDepth` below the ground,
// with at least `minCover` of ground over it at each end, and at the outlet
// not below `outletInvert`. Elevations and depths in one unit, named by `unit`.
struct LayingLimits {
    double drainDepth = 0;
    double minGrade = 0;
    std::optional<double> minCover;
    std::optional<double> maxDepth;
    std::optional<double> outletInvert;
    std::string unit;
};

struct LaidGrade {
    double upInvert = 0;
    RunGrade grade; // its status "ok" or each limit not kept, and where
};

// A run laid from its downstream invert (at the outlet for the main's last
// run) at one grade: its upstream invert the drain depth below the ground
// there, deeper where what lies upstream needs it lower (`upHighest`, the
// highest it may be for the runs above it to keep their cover), no deeper
// than the depth allowed, and higher where that would not fall toward the
// outlet at the least grade.
LaidGrade LayRun(double downSurface, double downInvert, double upSurface, double length,
                 double upHighest, bool atOutlet, const LayingLimits& limits);

} // namespace drainage::layout
