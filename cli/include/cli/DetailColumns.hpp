#pragma once

#include "cli/LateralAnswer.hpp"
#include "core/DesignFacts.hpp"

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
    {ManningNLabel, "n_used", &LateralAnswer::n},
    {FlowAreaLabel, "flow_area_ft2", &LateralAnswer::flowArea},
    {CapacityLabel, "capacity_ft3_per_s", &LateralAnswer::capacity},
    {VelocityLabel, "velocity_ft_per_s", &LateralAnswer::velocity},
    {LateralAreaLabel, "lateral_area_acres", &LateralAnswer::acres},
}};

} // namespace drainage::cli
