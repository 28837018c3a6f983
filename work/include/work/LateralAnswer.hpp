#pragma once

#include "core/CalculationFailure.hpp"
#include "core/LateralInput.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace drainage::cli {

// What one lateral comes to. When the window would answer with its warning,
// `ok` is false and every text is empty.
struct LateralAnswer {
    bool ok = false;
    // When not ok, what failed, for a batch's status: "invalid input: slope",
    // and the input whose step failed (none for a length beyond the range) and
    // why.
    std::string_view failure;
    std::optional<LateralInput> failedInput;
    FailureCause failureCause = FailureCause::InvalidOperation;
    std::string maxLength;      // as the window shows it, with its sign position: " 480"
    std::string requiredLength; // as the window shows it: "440"

    // Filled only when details are asked for; in metric units, each in its
    // metric unit (cm², L/s, m/s, ha, m).
    std::string n;              // Manning's n used
    std::string flowArea;       // open flow area above the sediment, ft^2
    std::string capacity;       // capacity flowing full above the sediment, ft^3/s
    std::string velocity;       // velocity at that capacity, ft/s; empty with no flow area
    std::string acres;          // area one lateral of the maximum length drains at the spacing
    std::string capacityLength; // the capacity length before stepping, feet
};

// The digits of a result text without the sign position of zero and positive
// lengths: " 480" gives "480".
inline std::string_view WithoutSignPosition(std::string_view text) {
    if (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace drainage::cli
