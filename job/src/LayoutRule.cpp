/*
 * Checks which laid-grade settings are given together and returns the message for the first rule
 * broken, or nullopt when they fit.
 */
#include "job/LayoutRule.hpp"

#include <utility>

namespace drainage::job {

std::optional<std::string> LaidGradeFault(const LaidGradeNames& names,
                                          const LaidGradeGiven& given) {
    for (const auto& [name, asked] :
         {std::pair{names.minCover, given.minCover}, std::pair{names.maxDepth, given.maxDepth},
          std::pair{names.outletInvert, given.outletInvert}}) {
        if (asked && !given.dem) {
            return std::string(name) + " is read only with " + std::string(names.dem);
        }
    }
    // Past the loop, any of the three that is given has dem with it, so only minGrade can still be
    // lacking.
    if ((given.minCover || given.maxDepth || given.outletInvert) && !given.minGrade) {
        return std::string(names.minCover) + ", " + std::string(names.maxDepth) + " and " +
               std::string(names.outletInvert) + " lay each run at one grade: they need " +
               std::string(names.minGrade) + ", the least grade to lay at";
    }
    return std::nullopt;
}

} // namespace drainage::job
