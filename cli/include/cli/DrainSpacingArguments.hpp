#pragma once

#include <optional>
#include <string>

namespace drainage::cli {

// The soil's and the drain's options as typed, each empty until it is given.
struct DrainSpacingArguments {
    std::optional<std::string> k;               // inch/hour, above the drains
    std::optional<std::string> kBelow;          // inch/hour, below the drains
    std::optional<std::string> drainDepth;      // foot below the surface
    std::optional<std::string> waterTable;      // foot below the surface
    std::optional<std::string> barrierDepth;    // foot below the surface
    std::optional<std::string> drainRadius;     // inch
    std::optional<std::string> equivalentDepth; // moody unless given
    std::string method = "hooghoudt";
};

} // namespace drainage::cli
