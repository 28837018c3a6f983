#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one rule of what a layout's laid-grade figures need, for the layout
// command's options and a job file's [layout] keys alike, each named as its
// asker writes it ("--min-cover", "min_cover").
namespace drainage::job {

struct LaidGradeNames {
    std::string_view dem;
    std::string_view minGrade;
    std::string_view minCover;
    std::string_view maxDepth;
    std::string_view outletInvert;
};

struct LaidGradeGiven {
    bool dem = false;
    bool minGrade = false;
    bool minCover = false;
    bool maxDepth = false;
    bool outletInvert = false;
};

// A run laid at one grade from its downstream invert (any of the least cover,
// the greatest depth and the outlet's invert given) is laid on the ground of
// an elevation model, at no less than the least grade: why not, or none.
std::optional<std::string> LaidGradeFault(const LaidGradeNames& names, const LaidGradeGiven& given);

} // namespace drainage::job
