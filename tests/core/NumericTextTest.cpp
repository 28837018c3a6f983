#include "core/NumericText.hpp"
#include "RaisedCause.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// Same 64-bit value, sign of zero included.
::testing::AssertionResult SameBits(double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << std::hexfloat << actual << " is not " << expected;
    return ::testing::AssertionFailure() << out.str();
}

std::string Repeated(char c, std::size_t count) {
    return std::string(count, c);
}

struct AwkwardCase {
    const char* what;
    std::string text;
    double number;
};

TEST(TextToNumber, ReadsTheAwkwardFormsToTheBit) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double tiniest = 0x0.0000000000001p-1022;
    // 1 + 2^-53, exactly halfway between 1 and the next 64-bit float.
    const std::string halfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";
    const AwkwardCase cases[] = {
        {"exponent mark alone", "1e", 1.0},
        {"exponent sign alone", "1e+", 1.0},
        {"exponent minus alone", "1E-", 1.0},
        {"exponent then letters", "1E+2x", 100.0},
        {"point alone", ".", 0.0},
        {"minus and point alone", "-.", 0.0},
        {"minus alone", "-", 0.0},
        {"two signs", "+-7", 0.0},
        {"point then exponent", "5.e2", 500.0},
        {"fraction only then exponent", ".5e1", 5.0},
        {"second point ends it", "5.5.5", 5.5},
        {"exponent with a point ends it", "1e5.5", 1e5},
        {"minus zero", "-0", -0.0},
        {"minus zero with a fraction", "-0.000e-5", -0.0},
        {"plus zero", "+0", 0.0},
        {"zero with a huge exponent", "0e99999999999999999999", 0.0},
        {"beyond the range", "1e400", infinity},
        {"beyond the range, negative", "-1e400", -infinity},
        {"below the range", "1e-400", 0.0},
        {"below the range, negative", "-1e-400", -0.0},
        {"exponent beyond 64 bits", "1e99999999999999999999", infinity},
        {"negative exponent beyond 64 bits", "-1e-99999999999999999999", -0.0},
        {"large mantissa, small exponent, below", "10000e-330", 0.0},
        {"small mantissa, large exponent, beyond", "0.001e312", infinity},
        {"small mantissa, large exponent, inside", "0.00001e313", 1e308},
        {"largest float", "1.7976931348623158e308", 0x1.fffffffffffffp+1023},
        {"past the largest float's half step", "1.7976931348623159e308", infinity},
        {"largest subnormal", "2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"smallest subnormal", "4.9406564584124654e-324", tiniest},
        {"twice the smallest subnormal", "0.1e-322", 2 * tiniest},
        {"just above half the smallest subnormal", "2.4703282292062328e-324", tiniest},
        {"just below half the smallest subnormal", "-2.4703282292062327e-324", -0.0},
        {"halfway goes to the even neighbour", halfwayAboveOne, 1.0},
        {"halfway in a thousand digits", halfwayAboveOne + Repeated('0', 945), 1.0},
        {"past halfway at the thousandth digit", halfwayAboveOne + Repeated('0', 944) + "1",
         0x1.0000000000001p+0},
        // 2^64 + 1: its digits taken modulo 2^64 would be 1.
        {"twenty digits past 64 bits", "18446744073709551617", 0x1p64},
        {"thousand-digit integer", "1" + Repeated('0', 999), infinity},
        {"thousand-digit integer scaled back", "1" + Repeated('0', 999) + "e-999", 1.0},
        {"thousand-digit fraction", "0." + Repeated('0', 999) + "1", 0.0},
        {"thousand-digit fraction scaled back", "-0." + Repeated('0', 999) + "1e1000", -1.0},
        {"thousand-digit fraction scaled part way", "0." + Repeated('0', 999) + "1e650", 0.0},
        {"thousand-digit integer scaled part way", "-1" + Repeated('0', 999) + "e-650", -infinity},
        {"infinity is not a number here", "inf", 0.0},
        {"nor is NaN", "-nan", 0.0},
        {"nor a hexadecimal form", "0x1p3", 0.0},
        {"newline is not a blank", "\n5", 0.0},
        // Up to fifteen digits with no exponent take one division; the
        // expected values are the compiler's own reading of the same digits.
        {"point with no digits after it", "5.", 5.0},
        {"minus zero with a point", "-0.0", -0.0},
        {"fifteen digits, whole", "999999999999999", 999999999999999.0},
        {"sixteen digits, whole", "9999999999999999", 9999999999999999.0},
        {"fifteen digits, all after the point", ".000000000000001", 1e-15},
        {"sixteen digits, all after the point", "0.000000000000001", 1e-15},
        {"fifteen digits, point inside", "3.14159265358979", 3.14159265358979},
        {"sixteen digits, point inside", "3.141592653589793", 3.141592653589793},
        {"fifteen digits, one after the point", "12345678901234.5", 12345678901234.5},
        {"fifteen digits that round", "0.12345678901237", 0.12345678901237},
        {"sixteen digits past 2^53 with a tie", "9007199254740993", 9007199254740992.0},
        {"fifteen digits then blanks", ".100000000000001  ", 0.100000000000001},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameBits(TextToNumber(c.text), c.number)) << c.what << ": \"" << c.text << "\"";
    }
}

TEST(TextToNumber, ReadsOnlyTheTextItIsGiven) {
    const std::string_view buffer = "123e45";
    EXPECT_EQ(TextToNumber(buffer.substr(0, 2)), 12.0);
    EXPECT_EQ(TextToNumber(buffer.substr(0, 4)), 123.0);
    EXPECT_EQ(TextToNumber(buffer.substr(0, 5)), 123e4);
    EXPECT_EQ(TextToNumber(buffer.substr(0, 0)), 0.0);
}

// The exact decimal digits of number times base^power, worked in limbs of nine
// decimal digits, least significant first.
std::string DigitsTimesPower(std::uint64_t number, std::uint64_t base, int power) {
    constexpr std::uint64_t limbSize = 1'000'000'000;
    std::vector<std::uint64_t> limbs;
    for (; number != 0; number /= limbSize) {
        limbs.push_back(number % limbSize);
    }
    while (power > 0) {
        // As many factors at once as keep a limb's product within 64 bits.
        std::uint64_t factor = 1;
        for (; power > 0 && factor * base <= 2 * limbSize; --power) {
            factor *= base;
        }
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % limbSize;
            carry = product / limbSize;
        }
        for (; carry != 0; carry /= limbSize) {
            limbs.push_back(carry % limbSize);
        }
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        digits += Repeated('0', 9 - limb.size()) + limb;
    }
    return digits;
}

struct DecimalText {
    std::string digits;    // no point
    std::int64_t exponent; // of ten
};

// The point halfway between a positive finite 64-bit float and the next one up,
// exactly, as digits times a power of ten: the inputs on which a reader that is
// not correctly rounded goes wrong.
DecimalText HalfwayAbove(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int binaryExponent = (biased == 0 ? 1 : biased) - 1075;
    // (2 mantissa + 1) 2^power, and 2^-k = 5^k 10^-k.
    const std::uint64_t odd = 2 * mantissa + 1;
    const int power = binaryExponent - 1;
    if (power >= 0) {
        return {DigitsTimesPower(odd, 2, power), 0};
    }
    return {DigitsTimesPower(odd, 5, -power), power};
}

// The texts on which both readers must agree: the forms TextToNumber reads, with
// blanks, signs and trailing parts that strtod treats the same way (no "inf",
// "nan" or "0x", and only blanks and tabs in front).
class RandomNumberText {
public:
    explicit RandomNumberText(std::uint64_t seed) : random_(seed) {}

    std::string operator()() {
        std::string text = pick({"", "", "", " ", "\t", "  \t"});
        text += pick({"", "", "-", "+", "--", "-+"});
        if (below(8) == 0) {
            text += nearHalfway();
        } else {
            text += digits();
            if (below(2) == 0) {
                text += "." + digits();
            }
            if (below(3) != 0) {
                text += pick({"e", "E"});
                text += pick({"", "+", "-"});
                text += std::to_string(below(below(4) == 0 ? 100'000 : 400));
            } else if (below(4) == 0) {
                text += pick({"e", "E+", "e-"});
            }
        }
        text += pick({"", "", "", "x", " 5", ".5", "e", "e+", "abc", ",5", "-"});
        return text;
    }

private:
    std::uint64_t below(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_);
    }

    const char* pick(std::initializer_list<const char*> choices) {
        return choices.begin()[below(choices.size())];
    }

    std::string digits() {
        const std::size_t lengths[] = {0, 1, 2, 3, 5, 8, 12, 17, 19, 20, 25, 40, 100, 800};
        std::string text;
        const std::size_t length = lengths[below(std::size(lengths))];
        for (std::size_t i = 0; i < length; ++i) {
            text += static_cast<char>('0' + (below(3) == 0 ? 0 : below(10)));
        }
        return text;
    }

    // A halfway point itself, or a step below or above it, with the point moved
    // about.
    std::string nearHalfway() {
        double x = 0;
        do {
            x = std::bit_cast<double>(random_() >> 1);
        } while (!std::isfinite(x) || x == std::numeric_limits<double>::max());
        auto [digits, exponent] = HalfwayAbove(x);
        switch (below(3)) {
        case 0: // below: cut short
            if (digits.size() > 1) {
                const std::size_t cut = 1 + below(digits.size() - 1);
                exponent += static_cast<std::int64_t>(digits.size() - cut);
                digits.erase(cut);
            }
            break;
        case 1: { // above, by a one far down the digits
            const std::string tail = Repeated('0', below(50)) + "1";
            digits += tail;
            exponent -= static_cast<std::int64_t>(tail.size());
            break;
        }
        default: // the tie itself
            break;
        }
        if (below(2) == 0 && digits.size() > 1) {
            exponent += static_cast<std::int64_t>(digits.size() - 1);
            digits.insert(1, ".");
        }
        return digits + "e" + std::to_string(exponent);
    }

    std::mt19937_64 random_;
};

TEST(TextToNumber, AgreesWithTheCLibraryInTheCLocaleToTheBit) {
    // The test program never sets a locale, so strtod reads "." as the point.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    RandomNumberText randomText(20240917);
    int disagreements = 0;
    for (int i = 0; i < 300'000 && disagreements < 10; ++i) {
        const std::string text = randomText();
        char* stop = nullptr;
        const double read = std::strtod(text.c_str(), &stop);
        // Where strtod finds no number, C libraries differ on the sign of the
        // zero they give; TextToNumber gives +0.
        const double expected = stop == text.c_str() ? 0.0 : read;
        const auto same = SameBits(TextToNumber(text), expected);
        EXPECT_TRUE(same) << "\"" << text << "\"";
        disagreements += same ? 0 : 1;
    }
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

// A double is written as printf's %.15G writes it, whichever way its digits
// are rounded: checked against the C library on the layouts'
// edges, on ties and near-ties of the 15th digit, and on many values of every magnitude, with short
// digits and with long ones.
TEST(PlainText, WritesADoubleAsPrintfsFifteenDigitRule) {
    const auto printed = [](double number) {
        char text[64];
        std::snprintf(text, sizeof text, "%.15G", number);
        return std::string(text);
    };
    std::vector<double> numbers = {0.0,
                                   -0.0,
                                   1.0,
                                   1e-4,
                                   9.99999e-5,
                                   1e-5,
                                   1e14,
                                   1e15,
                                   1e16,
                                   123456789012345.0,
                                   999999999999999.0,
                                   9999999999999999.0,
                                   999999999999999.5,
                                   0.1,
                                   1.0 / 3,
                                   2.0 / 3,
                                   0.215031632770374,
                                   1.0000000000000002,
                                   9.999999999999998,
                                   2.5e-300,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   1.7976931348623157e308,
                                   1e100,
                                   -4.25e21,
                                   1234567890123456.5};
    std::mt19937_64 pick(17);
    for (int i = 0; i < 200000; ++i) {
        numbers.push_back(std::bit_cast<double>(pick()));
        // Few digits, as areas and lengths have: an integer over a power of ten.
        const auto digits = static_cast<double>(pick() % 100000000);
        numbers.push_back(digits / std::pow(10.0, static_cast<double>(pick() % 30)) *
                          std::pow(10.0, static_cast<double>(pick() % 20)));
        // Sixteen digits ending in 5: a tie of the 15th digit below 2^53, the
        // double nearest one above; and their neighbours.
        const auto sixteen = static_cast<double>(pick() % 9000000000000000 + 1000000000000000);
        const double tie = sixteen - std::fmod(sixteen, 10.0) + 5;
        numbers.insert(numbers.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300),
                                       tie * 1e-9, std::nextafter(tie * 1e-9, 0.0)});
        // Quotients, as the details are.
        numbers.push_back(static_cast<double>(pick() % 100000 + 1) /
                          static_cast<double>(pick() % 100000 + 1));
    }
    for (const double number : numbers) {
        if (std::isfinite(number)) {
            ASSERT_EQ(PlainText(number), printed(number)) << std::hexfloat << number;
        }
    }
}

// A float likewise as %.7G writes its exact value.
TEST(PlainText, WritesAFloatAsPrintfsSevenDigitRule) {
    const auto printed = [](float number) {
        char text[64];
        std::snprintf(text, sizeof text, "%.7G", static_cast<double>(number));
        return std::string(text);
    };
    std::vector<float> numbers = {0.0f,        -0.0f,  1.0f,   0.015f,  0.017f,     0.02f,
                                  1e-4f,       1e-5f,  1e6f,   1e7f,    9999999.0f, 9999999.5f,
                                  16777215.0f, 1e-45f, 1e-38f, 3.4e38f, 0.2993664f, 12345678.0f};
    std::mt19937 pick(7);
    for (int i = 0; i < 300000; ++i) {
        numbers.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(pick())));
        numbers.push_back(static_cast<float>(pick() % 100000 + 1) /
                          static_cast<float>(pick() % 1000 + 1));
        // Eight digits ending in 5: ties of the 7th digit, and their neighbours.
        const auto tie = static_cast<float>(pick() % 9000000 + 1000000) * 10 + 5;
        numbers.insert(numbers.end(), {tie, std::nextafter(tie, 0.0f), tie * 1e-6f});
    }
    for (const float number : numbers) {
        if (std::isfinite(number)) {
            ASSERT_EQ(PlainText(number), printed(number)) << std::hexfloat << number;
        }
    }
}

TEST(PlainText, UsesAnExponentOnlyWhereDigitsWouldRunOut) {
    EXPECT_EQ(PlainText(1e39), "1E+39");
    EXPECT_EQ(PlainText(12345678.0f), "1.234568E+07");
}

// Without their own words these would come out as to_chars writes them,
// "nan" and "inf", which read back as 0.
TEST(PlainText, NamesNotANumberAndTheInfinities) {
    constexpr float floatInfinity = std::numeric_limits<float>::infinity();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PlainText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(PlainText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(PlainText(-std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(PlainText(floatInfinity), "Infinity");
    EXPECT_EQ(PlainText(-floatInfinity), "-Infinity");
    EXPECT_EQ(PlainText(infinity), "Infinity");
    EXPECT_EQ(PlainText(-infinity), "-Infinity");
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

// The digits are written by hand, two at a time from the last: they agree with
// the standard library's to_chars at each change in the number of digits, at
// both ends of the range and over a seeded spread of every width.
TEST(SignedText, WritesTheDigitsToCharsWritesAndPlainTextTheSameWithNoSignPosition) {
    std::vector<std::int32_t> numbers = {
        0, 1, -1, 9, -9, 99, -99, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    for (std::int64_t power = 10; power <= 1'000'000'000; power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            numbers.push_back(static_cast<std::int32_t>(near));
            numbers.push_back(static_cast<std::int32_t>(-near));
        }
    }
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 100'000; ++i) {
        // A magnitude of any width, not mostly ten digits as a uniform draw gives.
        const int bits = static_cast<int>(random() % 32);
        const auto magnitude = static_cast<std::int64_t>(random() >> (64 - bits - 1) >> 1);
        numbers.push_back(static_cast<std::int32_t>(random() % 2 == 0 ? magnitude : -magnitude));
    }
    for (const std::int32_t number : numbers) {
        char digits[16];
        const std::string expected(digits, std::to_chars(digits, digits + 16, number).ptr);
        ASSERT_EQ(PlainText(number), expected);
        ASSERT_EQ(SignedText(number), number < 0 ? expected : " " + expected);
    }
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
