#pragma once

#include "core/LateralLength.hpp"

#include <string>
#include <string_view>

namespace drainage {

// The figures a designer checks beside the length, from the same calculation
// steps at the widths they are held in, as texts: the n used, the open flow
// area above the sediment (ft²), the capacity flowing full above it (ft³/s),
// the velocity at that capacity (ft/s; empty where the flow area is below the
// smallest float) and the acres one lateral of the length shown drains at the
// spacing.
struct LateralDetails {
    std::string n;
    std::string flowArea;
    std::string capacity;
    std::string velocity;
    std::string acres;
};

// The details of a lateral worked out to `steps` and shown as `maxLength`.
LateralDetails DetailsOf(const CapacitySteps& steps, std::string_view maxLength);

} // namespace drainage
