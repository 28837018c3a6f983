#pragma once

#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "work/LateralAnswer.hpp"

#include <array>
#include <span>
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

// The unstepped capacity length comes last, so that the lines and columns
// before it stay as they always were.
inline constexpr std::array<DetailColumn, 6> UsDetailColumns = {{
    {ManningNLabel, "n_used", &LateralAnswer::n},
    {FlowAreaLabel, "flow_area_ft2", &LateralAnswer::flowArea},
    {CapacityLabel, "capacity_ft3_per_s", &LateralAnswer::capacity},
    {VelocityLabel, "velocity_ft_per_s", &LateralAnswer::velocity},
    {LateralAreaLabel, "lateral_area_acres", &LateralAnswer::acres},
    {CapacityLengthLabel, "capacity_length_ft", &LateralAnswer::capacityLength},
}};

inline constexpr std::array<DetailColumn, 6> MetricDetailColumns = {{
    {ManningNLabel, "n_used", &LateralAnswer::n},
    {MetricFlowAreaLabel, "flow_area_cm2", &LateralAnswer::flowArea},
    {MetricCapacityLabel, "capacity_l_per_s", &LateralAnswer::capacity},
    {MetricVelocityLabel, "velocity_m_per_s", &LateralAnswer::velocity},
    {MetricLateralAreaLabel, "lateral_area_ha", &LateralAnswer::acres},
    {MetricCapacityLengthLabel, "capacity_length_m", &LateralAnswer::capacityLength},
}};

inline std::span<const DetailColumn> DetailColumns(UnitSystem units) {
    return units == UnitSystem::Si ? std::span<const DetailColumn>(MetricDetailColumns)
                                   : std::span<const DetailColumn>(UsDetailColumns);
}

} // namespace drainage::cli
