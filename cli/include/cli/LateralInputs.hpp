#pragma once

#include "core/Roughness.hpp"

#include <string_view>

namespace drainage::cli {

// The texts of one lateral, as they would stand in the window's boxes before
// Calculate; each starts with the window's start value. The texts are viewed,
// not held: whoever fills them keeps them alive while they are used.
struct LateralInputs {
    std::string_view dc = "0.375";    // drainage coefficient, inch/day
    std::string_view spacing = "100"; // feet
    std::string_view diameter = "3";  // inside diameter, inches
    std::string_view slope = "0.05";  // percent
    std::string_view sediment = "0";  // percent of the diameter, as typed
    std::string_view area = "1";      // acres
    Material material = Material::CorrugatedPlastic;
    // Read only for Material::Other: the answer to the window's roughness prompt.
    std::string_view n = {};
};

} // namespace drainage::cli
