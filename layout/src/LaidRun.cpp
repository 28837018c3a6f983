#include "layout/LaidRun.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace drainage::layout {

namespace {

std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// A cover within this of the least keeps it: it is the least, worked out
// through the elevations' rounding. (No end is laid deeper than allowed: the
// depth is a bound of the laying, whose cost is cover.)
constexpr double Rounding = 1e-9;

void CheckEnd(double surface, double invert, const char* end, const LayingLimits& limits,
              std::vector<std::string>& faults) {
    const double depth = surface - invert;
    if (limits.minCover && depth < *limits.minCover - Rounding) {
        faults.push_back("cover " + Figure(*limits.minCover - depth) + " " + limits.unit +
                         " short at the " + end + " end");
    }
}

} // namespace

LaidGrade LayRun(double downSurface, double downInvert, double upSurface, double length,
                 double upHighest, bool atOutlet, const LayingLimits& limits) {
    LaidGrade laid;
    double upInvert = std::min(upSurface - limits.drainDepth, upHighest);
    if (limits.maxDepth) {
        upInvert = std::max(upInvert, upSurface - *limits.maxDepth);
    }
    laid.upInvert = std::max(upInvert, downInvert + length * limits.minGrade / 100);
    const double slope = (laid.upInvert - downInvert) / length * 100;
    std::vector<std::string> faults;
    if (atOutlet && limits.outletInvert && downInvert < *limits.outletInvert) {
        faults.push_back("reaches the outlet " + Figure(*limits.outletInvert - downInvert) + " " +
                         limits.unit + " below its invert");
    }
    CheckEnd(downSurface, downInvert, "downstream", limits, faults);
    CheckEnd(upSurface, laid.upInvert, "upstream", limits, faults);
    std::string status;
    for (const std::string& fault : faults) {
        status += (status.empty() ? "" : "; ") + fault;
    }
    laid.grade = {slope, status.empty() ? "ok" : status};
    return laid;
}

} // namespace drainage::layout
