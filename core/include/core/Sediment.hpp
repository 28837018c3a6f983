#pragma once

#include <cstdint>
#include <string_view>

namespace drainage {

// The sediment percentage that a typed sediment text stands for, as Enter in the
// box or leaving it settles it: the number the text begins with is held to 0 to
// 90 on its 64-bit value, before any rounding (so 90.4 becomes 90 and -0.4
// becomes 0), then rounded to a 16-bit integer with ties to even (89.5 gives 90,
// 88.5 gives 88), and never more than 90. Never fails.
std::int16_t HeldSediment(std::string_view text);
// The same from the number the text reads as (TextToNumber).
std::int16_t HeldSediment(double percent);

// The percentage the pipe drawing shows for the box's text: the text's number
// rounded to a 16-bit integer, capped at 90. Only a text already held to 0 to 90
// reaches it; a number beyond the 16-bit range raises CalculationFailure.
std::int16_t DrawnSediment(std::string_view text);

// Half-width, in drawing units, of the bore (radius 50 about (0, 50)) at height i
// from 0 to 100: the circle meets y = i at x = +-sqrt((100 - i) i), rounded to a
// whole unit. The product is formed in 16-bit integers, at most 2500.
std::int16_t BoreHalfWidth(std::int16_t i);

} // namespace drainage
