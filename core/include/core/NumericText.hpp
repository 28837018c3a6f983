#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drainage {

// The number a text begins with: leading blanks skipped, then an optional sign,
// digits with at most one decimal point "." and an optional exponent. A text that
// does not begin with a number gives 0. Never fails; a number beyond the 64-bit
// range gives an infinity of its sign. Independent of the process locale.
double TextToNumber(std::string_view text);

// Number to text with no sign position: at most 7 significant digits for a 32-bit
// float, 15 for a 64-bit float, trailing zeros dropped, "0.015" rather than ".015".
std::string PlainText(float number);
std::string PlainText(double number);
std::string PlainText(std::int32_t number);

// The digits with one blank in front of zero and positive numbers, a minus in
// front of negative ones: 130 gives " 130".
std::string SignedText(std::int32_t number);

// Nearest 32-bit / 16-bit signed integer, ties to the even neighbour. Raise
// CalculationFailure when the rounded value does not fit (or x is not a number).
std::int32_t RoundLong(double x);
std::int16_t RoundInteger(double x);

} // namespace drainage
