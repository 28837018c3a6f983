#pragma once

#include <string>
#include <string_view>

namespace drainage {

// Manning's n of corrugated plastic tubing by inside diameter in inches:
// 0.02 above 12, 0.017 above 8 up to 12, 0.015 for 8 and below (zero, negative
// and negative infinite diameters included). Both tests are strict.
float Roughness(const float& a);

// The n text for a diameter text: the number it begins with, narrowed to 32 bits
// (so a diameter within half a float step of 8 or 12 counts as 8 or 12), through
// Roughness, written with the 7-digit rule: "0.015", "0.017" or "0.02".
std::string RoughnessText(std::string_view diameterText);

} // namespace drainage
