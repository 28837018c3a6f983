#pragma once

namespace drainage {

// The seven inputs of a lateral, in the order the window lists them.
enum class LateralInput { DrainageCoefficient, Spacing, ManningN, Diameter, Slope, Sediment, Area };

} // namespace drainage
