#pragma once

#include "layout/RunGrade.hpp"

#include <optional>
#include <string>

namespace drainage::layout {

// What a run laid at one uniform grade must keep: its drain as deep below the
// ground as `drainDepth` where the ground allows, falling at least `minGrade`
// percent toward the outlet, with at least `minCover` of ground over it and at
// most `maxDepth` below it at each end, and at the outlet not below
// `outletInvert`. Elevations and depths in one unit, named by `unit`.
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
// run): its upstream invert the drain depth below the ground there, or deeper
// where the ground does not fall toward the outlet at the least grade.
LaidGrade LayRun(double downSurface, double downInvert, double upSurface, double length,
                 bool atOutlet, const LayingLimits& limits);

} // namespace drainage::layout
