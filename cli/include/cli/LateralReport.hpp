#pragma once

#include "cli/LateralAnswer.hpp"
#include "core/Roughness.hpp"

#include <string>
#include <string_view>

namespace drainage::cli {

// The window's labels of its two results.
inline constexpr std::string_view MaxLengthLabel = "Maximum length (feet)";
inline constexpr std::string_view RequiredLengthLabel = "Amount Required  (feet)";

// The window's warning when a lateral cannot be worked out.
inline constexpr std::string_view InvalidInputWarning =
    "Invalid input data. Please Check your input data.";

// One worked-out lateral as text: the material's caption, then each result
// under its window label with the window's text right-aligned in one column,
// then the details when they were worked out.
std::string LateralReport(const LateralAnswer& answer, Material material, bool withDetails);

} // namespace drainage::cli
