#pragma once

#include <string>

namespace drainage::cli {

// The options of --drain-spacing as typed; which of them were given the parser
// tells.
struct DrainSpacingArguments {
    bool requested = false;
    std::string k;            // inch/hour, above the drains
    std::string kBelow;       // inch/hour, below the drains
    std::string drainDepth;   // foot below the surface
    std::string waterTable;   // foot below the surface
    std::string barrierDepth; // foot below the surface
    std::string drainRadius;  // inch
    std::string equivalentDepth = "moody";
    std::string method = "hooghoudt";
};

} // namespace drainage::cli
