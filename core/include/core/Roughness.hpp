#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drainage {

// The pipe materials a lateral can be made of.
enum class Material { CorrugatedPlastic, ClayConcreteTile, SmoothWall, Other };

// Manning's n of corrugated plastic tubing by inside diameter in inches:
// 0.02 above 12, 0.017 above 8 up to 12, 0.015 for 8 and below (zero, negative
// and negative infinite diameters included). Both tests are strict.
float Roughness(const float& a);

// The n text for a diameter text: the number it begins with, narrowed to 32 bits
// (so a diameter within half a float step of 8 or 12 counts as 8 or 12), through
// Roughness, written with the 7-digit rule: "0.015", "0.017" or "0.02".
std::string RoughnessText(std::string_view diameterText);

// What the roughness prompt offers, and what an empty answer stands for.
inline constexpr std::string_view OtherRoughnessDefault = "0.011";

// The n text of a material: plastic tubing by the diameter text as above; clay
// and concrete tile "0.013" and smooth wall "0.011" (64-bit values written with
// the 15-digit rule); any other material the answer as the user typed it, with
// no test of its form, the empty answer standing for the prompt's default.
std::string RoughnessText(Material material, std::string_view diameterText,
                          std::string_view otherAnswer = {});

// The number the n text of a material reads as (TextToNumber of the text
// above), from the diameter as its text reads and, for any other material,
// the answer as its text reads (none for an empty answer).
double RoughnessValue(Material material, double diameter, std::optional<double> otherAnswer);

} // namespace drainage
