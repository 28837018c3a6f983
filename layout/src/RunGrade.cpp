#include "layout/RunGrade.hpp"

#include <cmath>
#include <cstdio>

namespace drainage::layout {

namespace {

// Three figures are as close as a ground survey's grade is known.
std::string Percent(double grade) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", grade);
    return text;
}

} // namespace

RunGrade GivenGrade(double slope, double minGrade) {
    return {slope, slope < minGrade ? "below the minimum grade" : "ok"};
}

RunGrade GradeFromFall(double fall, double length, double minGrade) {
    const double slope = fall / length * 100;
    // Elevations read as doubles leave a level ground a rounding off level.
    if (std::fabs(slope) < 1e-9) {
        return {std::nullopt, "level: the ground does not fall toward the outlet"};
    }
    if (slope < 0) {
        return {std::nullopt,
                "uphill: the ground rises " + Percent(-slope) + " % toward the outlet"};
    }
    return GivenGrade(slope, minGrade);
}

} // namespace drainage::layout
