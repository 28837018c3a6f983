#include "core/LateralLength.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"
#include "core/NumericText.hpp"

#include <gtest/gtest.h>

#include <ios>
#include <optional>
#include <string>

using namespace drainage;

namespace {

// The window's inputs at start, with the n written for a 3-inch plastic tubing.
struct Inputs {
    std::string DC = "0.375";
    std::string spacing = "100";
    std::string n = "0.015";
    std::string diameter = "3";
    std::string slope = "0.05";
    std::string sediment = "0";
    std::string area = "1";

    float L() const { return CapacityLengthSteps(DC, spacing, n, diameter, slope, sediment).L; }
    std::string maxText() const { return CapacityLengthText(L()); }
    // With the spacing as the capacity length narrows it.
    std::string requiredText() const {
        return RequiredLengthText(RequiredLength(area, static_cast<float>(TextToNumber(spacing))));
    }
};

TEST(CapacityLength, WorkedExampleStepByStep) {
    const Inputs in;
    const auto k = CapacityLengthSteps(in.DC, in.spacing, in.n, in.diameter, in.slope, in.sediment);
    EXPECT_EQ(k.DC, 0.375f);
    EXPECT_EQ(k.spacing, 100.0f);
    EXPECT_TRUE(WithinOneFloatUlp(k.n, 0.0149999997));
    EXPECT_EQ(k.a, 0.25f);
    EXPECT_TRUE(WithinOneFloatUlp(k.s, 0.000500000024));
    EXPECT_EQ(k.b, 0.0f);
    EXPECT_EQ(k.pi, 3.1415927410125732f);
    EXPECT_EQ(k.x, 1.0f);
    EXPECT_EQ(k.Theta, 0.0f);
    EXPECT_TRUE(WithinOneFloatUlp(k.A, 0.0490873866));
    EXPECT_TRUE(MatchesPrinted(k.P, 0.785398185));
    EXPECT_EQ(k.R, 0.0625f);
    EXPECT_TRUE(MatchesPrinted(k.C, 0.765862519));
    EXPECT_TRUE(MatchesPrinted(k.Q, 0.0171252069));
    EXPECT_TRUE(MatchesPrinted(k.D, 3.61689815e-5));
    EXPECT_TRUE(WithinOneFloatUlp(k.L, 473.477722));
    EXPECT_EQ(CapacityLengthText(k.L), " 480");
    EXPECT_EQ(in.requiredText(), "440");
}

// The drainage water per foot of line, ((10^-7 x 9.64506173) x 100) x 0.375 in
// 64-bit steps from the 64-bit float nearest 10^-7, to the last bit: a 10^-7 a
// few units off (a library pow(10, -7) can be) shows here.
TEST(CapacityLength, DrainageWaterStartsFromTheNearestDoubleToTenToTheMinusSeven) {
    const Inputs in;
    const auto k = CapacityLengthSteps(in.DC, in.spacing, in.n, in.diameter, in.slope, in.sediment);
    EXPECT_EQ(k.D, 0x1.2f684bdaebcd8p-15) << std::hexfloat << k.D;
}

TEST(CapacityLength, TwentyPercentSediment) {
    Inputs in;
    in.sediment = "20";
    EXPECT_TRUE(WithinOneFloatUlp(in.L(), 376.79187));
    EXPECT_EQ(in.maxText(), " 380");
    EXPECT_EQ(in.requiredText(), "440");
}

// The 32-bit quantities of the steps, in their order (pi is the same for all).
struct Narrowed {
    float DC, spacing, n, a, s, b, x, Theta, A, R, L;
};

struct NarrowingCase {
    const char* what;
    Inputs in;
    Narrowed expected;
};

// Every 32-bit quantity of the steps, compared to the bit. The expected floats
// come from a short throwaway script, kept out of the tree, that follows the
// steps' formulas in 64-bit arithmetic and rounds each 32-bit step by packing it
// into an IEEE single. Run again with one rounding left out at a time, the same
// script showed which later quantity each rounding changes; the comments name
// the rounding each row is there for, with the value it would give without.
TEST(CapacityLength, Every32BitStepToTheBit) {
    const NarrowingCase cases[] = {
        // 1 - x x rounded inside the inverse cosine: Theta 0.643501103 without
        // the rounding of -x x, or with x left at 64 bits. pi narrowed: A
        // 0.0465326793 with pi at 64 bits.
        {"3 in, 10 %",
         {.sediment = "10"},
         {0.375f, 100.0f, 0.0149999997f, 0.25f, 0.000500000024f, 0.0250000004f, 0.800000012f,
          0.643501043f, 0.0465326831f, 0.0600791574f, 437.169922f}},
        // The rates narrowed: L 30.320406 with DC or n at 64 bits. a and b
        // narrowed: x 0.25999999 with either at 64 bits.
        {"1 in, 37 %, inexact rates",
         {.DC = "0.3", .spacing = "65.6", .n = "0.013", .diameter = "1", .sediment = "37"},
         {0.300000012f, 65.5999985f, 0.0130000003f, 0.0833333358f, 0.000500000024f, 0.0308333337f,
          0.26000002f, 1.30777407f, 0.0036195782f, 0.0155156516f, 30.3204041f}},
        // Theta narrowed: L 373.160034 with Theta at 64 bits; x narrowed: Theta
        // 1.83381855 without.
        {"5 in, 63 %",
         {.diameter = "5", .sediment = "63"},
         {0.375f, 100.0f, 0.0149999997f, 0.416666657f, 0.000500000024f, 0.262499988f, -0.259999961f,
          1.83381844f, 0.0458644107f, 0.0484188497f, 373.160004f}},
        // s, A and R narrowed: L 31957.3145 with any of them at 64 bits.
        {"15 in, 10 %",
         {.diameter = "15", .sediment = "10"},
         {0.375f, 100.0f, 0.0149999997f, 1.25f, 0.000500000024f, 0.125f, 0.800000012f, 0.643501043f,
          1.16331708f, 0.300395787f, 31957.3164f}},
        // 1 - x x rounded a second time after adding 1: Theta 1.09280109 without.
        {"3 in, 27 %",
         {.sediment = "27"},
         {0.375f, 100.0f, 0.0149999997f, 0.25f, 0.000500000024f, 0.0675000027f, 0.459999979f,
          1.09280121f, 0.0383942835f, 0.0522956327f, 328.8414f}},
        // The spacing narrowed: L 11.2235203 with it at 64 bits.
        {"1 in, 63 %, inexact rates",
         {.DC = "0.3", .spacing = "65.6", .n = "0.013", .diameter = "1", .sediment = "63"},
         {0.300000012f, 65.5999985f, 0.0130000003f, 0.0833333358f, 0.000500000024f, 0.0525000021f,
          -0.26000002f, 1.83381855f, 0.00183457637f, 0.00968377013f, 11.2235212f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Inputs& in = c.in;
        const auto k =
            CapacityLengthSteps(in.DC, in.spacing, in.n, in.diameter, in.slope, in.sediment);
        const Narrowed& e = c.expected;
        EXPECT_EQ(k.DC, e.DC);
        EXPECT_EQ(k.spacing, e.spacing);
        EXPECT_EQ(k.n, e.n);
        EXPECT_EQ(k.a, e.a);
        EXPECT_EQ(k.s, e.s);
        EXPECT_EQ(k.b, e.b);
        EXPECT_EQ(k.pi, 3.1415927410125732f);
        EXPECT_EQ(k.x, e.x);
        EXPECT_EQ(k.Theta, e.Theta);
        EXPECT_EQ(k.A, e.A);
        EXPECT_EQ(k.R, e.R);
        EXPECT_EQ(k.L, e.L);
    }
}

struct MaxCase {
    const char* what;
    std::string Inputs::*field;
    const char* text;
    const char* maxL;
    const char* required;
};

TEST(CapacityLength, ResultTextsForChangedInputs) {
    const MaxCase cases[] = {
        {"clay and concrete tile n", &Inputs::n, "0.013", " 550", "440"},
        {"smooth wall n", &Inputs::n, "0.011", " 650", "440"},
        {"sediment 20", &Inputs::sediment, "20", " 380", "440"},
        {"sediment 90", &Inputs::sediment, "90", " 10", "440"},
        // x narrows to 1: the full pipe.
        {"sediment 1e-9", &Inputs::sediment, "1e-9", " 480", "440"},
        // L is 0 and 0.5 ties to 0.
        {"slope 0", &Inputs::slope, "0", " 0", "440"},
        {"diameter 6", &Inputs::diameter, "6", " 3010", "440"},
        {"text after the number", &Inputs::diameter, "3 inches", " 480", "440"},
    };
    for (const auto& c : cases) {
        Inputs in;
        in.*c.field = c.text;
        EXPECT_EQ(in.maxText(), c.maxL) << c.what;
        EXPECT_EQ(in.requiredText(), c.required) << c.what;
    }
}

struct StepCase {
    float L;
    const char* text;
};

// Next multiple of 10 above; an exact multiple v stays when v/10 is even and
// goes up when it is odd.
TEST(CapacityLengthText, StepsUpTo10FeetWithTiesToEven) {
    const StepCase cases[] = {
        {473.48f, " 480"},  {6.37f, " 10"},
        {0.0f, " 0"},       {10.0f, " 20"},
        {460.0f, " 460"},   {470.0f, " 480"},
        {440.0f, " 440"},   {990.0f, " 1000"},
        {-473.48f, "-470"}, {2147483520.0f, " 2147483520"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CapacityLengthText(c.L), c.text) << c.L;
    }
}

struct StepFailureCase {
    const char* what;
    float L;
};

TEST(CapacityLengthText, RaisesWhenTheStepLeavesThe32BitRange) {
    const StepFailureCase cases[] = {
        // 2^31 / 10 + 0.5 rounds to 214748365, and ten of those overflow.
        {"ten times the count", 2147483648.0f},
        {"the count itself", 1e11f},
        {"a negative count", -1e11f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedCause([&] { CapacityLengthText(c.L); }), FailureCause::OutOfRange)
            << c.what;
    }
}

struct RequiredCase {
    const char* area;
    float spacing;
    const char* text;
};

TEST(RequiredLengthText, StepsTheAreaOverTheSpacing) {
    const RequiredCase cases[] = {
        {"1", 100.0f, "440"}, {"1", 44.0f, "1000"}, // exactly 990, a tie that goes up
        {"1", 99.0f, "440"},                        // exactly 440, a tie that stays
        {"1", 4356.0f, "20"},                       // exactly 10 goes up
        {"0", 100.0f, "0"},   {"-0", 100.0f, "0"},           {"not a number", 100.0f, "0"},
        {"", 100.0f, "0"},    {"2.5 acres", 100.0f, "1090"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequiredLengthText(RequiredLength(c.area, c.spacing)), c.text)
            << "area \"" << c.area << "\", spacing " << c.spacing;
    }
}

struct RequiredFailureCase {
    const char* what;
    const char* area;
    float spacing;
    FailureCause cause;
};

TEST(RequiredLengthText, RaisesForAZeroSpacingOrAnOutOfRangeLength) {
    const RequiredFailureCase cases[] = {
        {"area over a zero spacing", "1", 0.0f, FailureCause::DivisionByZero},
        {"no area over a zero spacing", "0", 0.0f, FailureCause::InvalidOperation},
        // A negative area would be a negative length of line.
        {"negative area", "-1", 100.0f, FailureCause::NotAboveZero},
        {"slightly negative area", "-1e-9", 100.0f, FailureCause::NotAboveZero},
        {"infinite area", "1e400", 100.0f, FailureCause::NotAboveZero},
        {"negative infinite area", "-1e400", 100.0f, FailureCause::NotAboveZero},
        // About 2.18e9 feet: the count of steps fits, ten times it does not.
        {"area 5e6", "5e6", 100.0f, FailureCause::OutOfRange},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedCause([&] { RequiredLengthText(RequiredLength(c.area, c.spacing)); }),
                  c.cause)
            << c.what;
    }
}

struct FailureCase {
    const char* what;
    std::string Inputs::*field;
    const char* text;
    FailureCause cause;
};

TEST(CapacityLength, RaisesForEveryInputItCannotWorkWith) {
    const FailureCase cases[] = {
        // x = (0 - 2 x 0) / 0 at step 8.
        {"diameter 0", &Inputs::diameter, "0", FailureCause::InvalidOperation},
        {"diameter empty", &Inputs::diameter, "", FailureCause::InvalidOperation},
        {"diameter not a number", &Inputs::diameter, "abc", FailureCause::InvalidOperation},
        // The full circle's perimeter is negative, so is R, and R^(2/3) at step 13.
        {"negative diameter", &Inputs::diameter, "-3", FailureCause::NegativeRoot},
        // 1.486 / 0 at step 13.
        {"n 0", &Inputs::n, "0", FailureCause::DivisionByZero},
        {"n empty", &Inputs::n, "", FailureCause::DivisionByZero},
        {"n not a number", &Inputs::n, "n", FailureCause::DivisionByZero},
        // Q / 0 at step 16.
        {"DC 0", &Inputs::DC, "0", FailureCause::DivisionByZero},
        {"DC empty", &Inputs::DC, "", FailureCause::DivisionByZero},
        {"spacing 0", &Inputs::spacing, "0", FailureCause::DivisionByZero},
        {"spacing not a number", &Inputs::spacing, "wide", FailureCause::DivisionByZero},
        // s^0.5 at step 14.
        {"negative slope", &Inputs::slope, "-1", FailureCause::NegativeRoot},
        {"negative infinite slope", &Inputs::slope, "-1e400", FailureCause::NegativeRoot},
        // Inside the inverse cosine at step 9: 1 - x x below 0 for x outside
        // [-1, 1], and exactly 0 for x = -1, which then divides by its root.
        {"negative sediment", &Inputs::sediment, "-5", FailureCause::NegativeRoot},
        {"sediment 100", &Inputs::sediment, "100", FailureCause::DivisionByZero},
        {"sediment 150", &Inputs::sediment, "150", FailureCause::NegativeRoot},
        // Negative or out-of-range rates would give a negative length, or a
        // zero one that looks like an answer.
        {"negative DC", &Inputs::DC, "-0.375", FailureCause::NotAboveZero},
        {"negative spacing", &Inputs::spacing, "-100", FailureCause::NotAboveZero},
        {"negative n", &Inputs::n, "-0.015", FailureCause::NotAboveZero},
        {"DC 1e39", &Inputs::DC, "1e39", FailureCause::NotAboveZero},
        {"spacing 1e39", &Inputs::spacing, "1e39", FailureCause::NotAboveZero},
        {"n 1e39", &Inputs::n, "1e39", FailureCause::NotAboveZero},
        // Each watched narrowing beyond the 32-bit range; let through as an
        // infinity, each would fail later for another cause, or not at all.
        {"a beyond 32 bits", &Inputs::diameter, "1e40", FailureCause::Overflow},
        {"s beyond 32 bits", &Inputs::slope, "1e41", FailureCause::Overflow},
        {"b beyond 32 bits", &Inputs::sediment, "1e42", FailureCause::Overflow},
        // b is 5e37, and x = (a - 2 b) / a is -4e38.
        {"x beyond 32 bits", &Inputs::sediment, "2e40", FailureCause::Overflow},
        // The full circle of 3.3e19 feet has an area of 8.7e38 square feet.
        {"A beyond 32 bits", &Inputs::diameter, "4e20", FailureCause::Overflow},
        // DC narrows to a denormal near 1e-44, and L is some 1.8e46 feet.
        {"L beyond 32 bits", &Inputs::DC, "1e-44", FailureCause::Overflow},
    };
    for (const auto& c : cases) {
        Inputs in;
        in.*c.field = c.text;
        EXPECT_EQ(RaisedCause([&] { in.L(); }), c.cause) << c.what;
    }
}

TEST(CapacityLength, TinyDrainageCoefficientFailsOnlyWhenStepped) {
    Inputs in;
    in.DC = "1e-9";
    float L = 0;
    ASSERT_NO_THROW(L = in.L());
    EXPECT_GT(L, 1e11f);
    EXPECT_EQ(RaisedCause([&] { CapacityLengthText(L); }), FailureCause::OutOfRange);
}

} // namespace
