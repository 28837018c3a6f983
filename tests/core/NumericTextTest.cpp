#include "core/NumericText.hpp"
#include "RaisedCause.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace drainage;

namespace {

struct TextCase {
    const char* text;
    double number;
};

TEST(TextToNumber, ReadsTheNumberATextBeginsWith) {
    const TextCase cases[] = {
        {"0.375", 0.375},   {"", 0.0},      {"abc", 0.0},     {" 25", 25.0},  {"3 abc", 3.0},
        {"12abc", 12.0},    {"1e39", 1e39}, {"-1e39", -1e39}, {"1E-9", 1e-9}, {"2.5e-3", 0.0025},
        {".5", 0.5},        {"-.5", -0.5},  {"+7", 7.0},      {"1.2.3", 1.2}, {"1,5", 1.0},
        {"-", 0.0},         {".", 0.0},     {"e5", 0.0},      {"3e", 3.0},    {"3e+", 3.0},
        {"  \t-20", -20.0}, {"0x10", 0.0},  {"- 5", 0.0},     {"100", 100.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToNumber(c.text), c.number) << "text \"" << c.text << "\"";
    }
}

TEST(TextToNumber, BeyondTheDoubleRangeGivesAnInfinityOfItsSign) {
    EXPECT_EQ(TextToNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TextToNumber("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(TextToNumber("1e-400"), 0.0);
}

TEST(TextToNumber, ReadsBackWhatSignedTextWrites) {
    EXPECT_EQ(TextToNumber(SignedText(0)), 0.0);
    EXPECT_EQ(TextToNumber(SignedText(37)), 37.0);
    EXPECT_EQ(TextToNumber(SignedText(-470)), -470.0);
}

TEST(PlainText, KeepsSevenDigitsForFloatsAndFifteenForDoubles) {
    EXPECT_EQ(PlainText(0.015f), "0.015");
    EXPECT_EQ(PlainText(0.017f), "0.017");
    EXPECT_EQ(PlainText(0.02f), "0.02");
    EXPECT_EQ(PlainText(0.013), "0.013");
    EXPECT_EQ(PlainText(0.011), "0.011");
    EXPECT_EQ(PlainText(100.0f), "100");
    EXPECT_EQ(PlainText(-2.5f), "-2.5");
    EXPECT_EQ(PlainText(1234567.0f), "1234567");
    // The float nearest 0.015 is 0.01499999966472387..., which only the 7-digit
    // rule turns back into "0.015".
    EXPECT_EQ(PlainText(static_cast<double>(0.015f)), "0.0149999996647239");
}

TEST(PlainText, UsesAnExponentOnlyWhereDigitsWouldRunOut) {
    EXPECT_EQ(PlainText(1e39), "1E+39");
    EXPECT_EQ(PlainText(12345678.0f), "1.234568E+07");
}

TEST(PlainText, WritesIntegersAsTheirDigits) {
    EXPECT_EQ(PlainText(std::int32_t{440}), "440");
    EXPECT_EQ(PlainText(std::int32_t{0}), "0");
    EXPECT_EQ(PlainText(std::int32_t{-430}), "-430");
}

TEST(SignedText, PutsABlankOrAMinusInTheSignPosition) {
    EXPECT_EQ(SignedText(130), " 130");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-470), "-470");
}

struct RoundCase {
    double x;
    std::int32_t rounded;
};

TEST(RoundLong, SendsTiesToTheEvenNeighbour) {
    const RoundCase cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {47.8477722, 48},
        {44.06, 44},
        {99.5, 100},
        {2147483647.0, 2147483647},
        {-2147483648.5, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundLong(c.x), c.rounded) << c.x;
    }
}

TEST(RoundLong, RaisesOutsideThe32BitRange) {
    const double outside[] = {2147483647.5,
                              2147483648.0,
                              -2147483648.6,
                              1e300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double x : outside) {
        EXPECT_EQ(RaisedCause([x] { RoundLong(x); }), FailureCause::OutOfRange) << x;
    }
}

TEST(RoundInteger, RoundsTo16BitsAndRaisesOutside) {
    EXPECT_EQ(RoundInteger(89.5), 90);
    EXPECT_EQ(RoundInteger(88.5), 88);
    EXPECT_EQ(RoundInteger(-32768.5), -32768);
    EXPECT_EQ(RoundInteger(32766.5), 32766);
    for (double x : {40000.0, 32767.5, -32769.0}) {
        EXPECT_EQ(RaisedCause([x] { RoundInteger(x); }), FailureCause::OutOfRange) << x;
    }
}

} // namespace
