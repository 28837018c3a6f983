#include "core/Sediment.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using namespace drainage;

namespace {

struct SedimentCase {
    const char* text;
    std::int16_t percent;
};

// The box is held to 0 to 90 on the number as typed, before rounding: 90.4 is
// over 90 and becomes 90, -0.4 and -0.6 are under 0 and become 0, while 89.5
// stays and rounds (ties to even) to 90, and 88.5 to 88.
TEST(Sediment, HeldToZeroToNinetyBeforeRounding) {
    const SedimentCase cases[] = {
        {"95", 90},    {"-3", 0},    {"", 0},       {"silt", 0},   {"12abc", 12},
        {"88.5", 88},  {"89.5", 90}, {"2.5", 2},    {"90.4", 90},  {"-0.4", 0},
        {"-0.6", 0},   {"0.4", 0},   {"1e3", 90},   {"150", 90},   {"40000", 90},
        {" 37", 37},   {"90", 90},   {"0", 0},      {"1e400", 90}, {"-1e400", 0},
        {"3.5", 4},    {"89.49", 89},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeldSediment(c.text), c.percent) << "text \"" << c.text << "\"";
    }
}

TEST(Sediment, DrawingCapsAtNinetyWithoutALowerBound) {
    // 91, the first percentage past the cap, would be drawn by a cap one higher.
    const SedimentCase cases[] = {{" 37", 37},  {"95", 90}, {"91", 90},
                                  {"89.5", 90}, {" 0", 0},  {"-2", -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(DrawnSediment(c.text), c.percent) << "text \"" << c.text << "\"";
    }
}

// sqrt((100 - i) i) rounded: 1 gives sqrt(99) = 9.95, 2 gives sqrt(196) = 14,
// 10 gives sqrt(900) = 30, 25 gives sqrt(1875) = 43.3, 50 the radius itself.
TEST(Sediment, BoreHalfWidthSpansTheCircleAtEachHeight) {
    const std::int16_t heights[] = {0, 1, 2, 10, 25, 50, 75, 90};
    const std::int16_t widths[] = {0, 10, 14, 30, 43, 50, 43, 30};
    for (std::size_t row = 0; row < std::size(heights); ++row) {
        EXPECT_EQ(BoreHalfWidth(heights[row]), widths[row]) << "height " << heights[row];
    }
}

} // namespace
