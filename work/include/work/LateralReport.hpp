#pragma once

#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"
#include "work/LateralAnswer.hpp"

#include <string>
#include <string_view>

namespace drainage::cli {

// One worked-out lateral as text: the material's caption, then each result
// under its window label with the window's text right-aligned in one column,
// then the details when they were worked out; the labels name the units.
std::string LateralReport(const LateralAnswer& answer, Material material, bool withDetails,
                          UnitSystem units = UnitSystem::Us);

} // namespace drainage::cli
