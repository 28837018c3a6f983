#pragma once

#include "cli/OutputBuffer.hpp"
#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace drainage::cli {

// The three questions asked of one pipe.
enum class PipeQuestion {
    Size,     // the smallest listed diameter that carries the flow
    MinSlope, // the least grade at which the given diameter carries it
    Check,    // the share of capacity a planned pipe uses, and whether it fits
};

// One pipe's inputs as the command line gives them, read as the window reads
// its boxes. Exactly one of `length` (a lateral at `spacing`) and `area` (a
// main draining it) is given.
struct PipeSizingRequest {
    PipeQuestion question = PipeQuestion::Size;
    std::string dc{StartDrainageCoefficient};
    std::string spacing{StartSpacing};
    std::optional<std::string> length;   // feet
    std::optional<std::string> area;     // acres
    std::string diameter{StartDiameter}; // for MinSlope and Check
    std::string slope{StartSlope};       // for Size and Check
    std::string sediment{StartSediment}; // held 0 to 90 as the window's box holds it
    Material material = StartMaterial;
    std::string n;                          // read only for Material::Other
    std::vector<std::string> diameters;     // for Size; empty for the standard list
    std::optional<std::string> minVelocity; // ft/s
    bool csv = false;
    // In metric units every text above is metric (mm/day, m, ha, mm, m/s) and
    // so is every figure of the answer (mm, L/s, m/s, m); the standard list is
    // the US one's inside diameters converted exactly.
    UnitSystem units = UnitSystem::Us;
};

// Answers the question: the pipe under labels, or with csv a header row and one
// row. Gives the exit status: Done for every answer, "over capacity" and "no
// listed diameter carries it" included; InvalidInput after a message on
// `errors` when the pipe cannot be worked out.
int RunPipeSizing(const PipeSizingRequest& request, OutputBuffer& out, std::ostream& errors);

} // namespace drainage::cli
