#pragma once

#include "core/LateralLength.hpp"

#include <string>
#include <string_view>

namespace drainage {

// The figures a designer checks beside the length, from the same calculation
// steps at the widths they are held in, as texts: the n used, the open flow
// area above the sediment (ft²), the capacity flowing full above it (ft³/s),
// the velocity at that capacity (ft/s; empty where the flow area is below the
// smallest float), the acres one lateral of the length shown drains at the
// spacing, and the capacity length before the 10-foot steps (feet).
struct LateralDetails {
    std::string n;
    std::string flowArea;
    std::string capacity;
    std::string velocity;
    std::string acres;
    std::string capacityLength;
};

// The details of a lateral worked out to `steps` and shown as `maxLength`.
LateralDetails DetailsOf(const CapacitySteps& steps, std::string_view maxLength);

// The same in metric units (cm², L/s, m/s, ha, m), each figure converted from
// the one the calculation holds and shown at that figure's width: the hectares
// from the metres shown and the spacing as given (metres), so that they too can
// be checked by hand.
LateralDetails MetricDetailsOf(const CapacitySteps& steps, std::string_view maxLengthMetres,
                               std::string_view spacingMetres);
// The same from the spacing as its text reads.
LateralDetails MetricDetailsOf(const CapacitySteps& steps, std::string_view maxLengthMetres,
                               double spacingMetres);

} // namespace drainage
