#pragma once

#include "cli/LateralAnswer.hpp"

#include <array>
#include <string>
#include <string_view>

namespace drainage::cli {

// One of the quantities --details adds: its label in text output, its column
// name in CSV output and where the answer holds it.
struct DetailColumn {
    std::string_view label;
    std::string_view csvName;
    std::string LateralAnswer::*value;
};

inline constexpr std::array<DetailColumn, 5> DetailColumns = {{
    {"Manning's n", "n_used", &LateralAnswer::n},
    {"Open flow area (ft²)", "flow_area_ft2", &LateralAnswer::flowArea},
    {"Capacity flowing full (ft³/s)", "capacity_ft3_per_s", &LateralAnswer::capacity},
    {"Velocity (ft/s)", "velocity_ft_per_s", &LateralAnswer::velocity},
    {"Area one lateral drains (acres)", "lateral_area_acres", &LateralAnswer::acres},
}};

} // namespace drainage::cli
