#pragma once

#include <cstdint>

namespace drainage::bench {

// The seven inputs of one calculation, already read into 64-bit floats.
struct ParsedInputs {
    double DC = 0;
    double spacing = 0;
    double n = 0;
    double diameter = 0; // inch
    double slope = 0;    // percent
    double sediment = 0; // percent of the diameter
    double area = 0;     // acre
};

// Both results in feet, before they become texts.
struct SteppedLengths {
    std::int32_t capacity = 0;
    std::int32_t required = 0;
};

// The least a calculation can cost: the same Manning steps at the same widths,
// so the same results to the bit, on numbers already read, with no fault
// watched and the sine of Theta taken once. Valid inputs only.
SteppedLengths ArithmeticFloor(const ParsedInputs& in);

// Lower still: the formula itself in 64-bit doubles (the section's arccosine
// and sine, Manning's power and square root) on numbers already read, with no
// 32-bit steps, no fault watched and no text. Its lengths may land a step
// apart from the calculation's; it measures cost, not results.
SteppedLengths FormulaFloor(const ParsedInputs& in);

} // namespace drainage::bench
