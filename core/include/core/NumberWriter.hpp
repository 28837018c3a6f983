#pragma once

#include <cstddef>
#include <cstdint>

namespace drainage {

// Writes a number's text into a buffer the caller holds, with no string made
// for it: the text PlainText, FloatHeldText and SignedText give (which are
// these writers' texts, copied into a string). Each writes at `at` and gives
// the end of what it wrote, at most NumberTextMost characters.
//
// At most 7 significant digits for a 32-bit float, 15 for a 64-bit float, as
// printf's %.7G and %.15G round and lay them out (fixed from 1E-4 to below
// 10^digits, else with an exponent of two digits or more), trailing zeros
// dropped; "NaN", "Infinity" and "-Infinity" for what is not a number.
class NumberWriter {
public:
    // A minus, 15 digits, a point and four zeros after it, or an exponent.
    static constexpr std::size_t NumberTextMost = 24;

    static char* Plain(char* at, double number);
    static char* Plain(char* at, float number);
    static char* Plain(char* at, std::int32_t number);
    // A figure worked out in part from 32-bit floats and widened to a double:
    // the 7 significant digits the float held.
    static char* FloatHeld(char* at, double number);
    // The digits with a blank in front of zero and positive numbers.
    static char* Signed(char* at, std::int32_t number);
};

} // namespace drainage
