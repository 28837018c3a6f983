#include "core/NumberWriter.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace drainage;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

enum class Form { Plain, FloatHeld, PlainFloat };

// What a writer writes, with the buffer around it checked untouched: it
// starts writing where it is told, stops where it says, and never writes
// more than it may.
std::string Written(Form form, double number) {
    constexpr char Untouched = '#';
    constexpr std::size_t Before = 5;
    std::array<char, 64> buffer{};
    buffer.fill(Untouched);
    char* const at = buffer.data() + Before;
    char* end = at;
    switch (form) {
    case Form::Plain:
        end = NumberWriter::Plain(at, number);
        break;
    case Form::FloatHeld:
        end = NumberWriter::FloatHeld(at, number);
        break;
    case Form::PlainFloat:
        end = NumberWriter::Plain(at, static_cast<float>(number));
        break;
    }
    const auto length = static_cast<std::size_t>(end - at);
    EXPECT_LE(length, NumberWriter::NumberTextMost) << std::hexfloat << number;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (i < Before || i >= Before + length) {
            EXPECT_EQ(buffer[i], Untouched) << "byte " << i << " of " << std::hexfloat << number;
        }
    }
    return std::string(at, end);
}

// printf's %.{digits}G, which the writers follow, in the C locale the tests
// run in.
std::string Printed(double number, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", digits, number);
    return text;
}

struct EdgeCase {
    double number;
    Form form;
    const char* text;
};

} // namespace

// The edges where the layout changes, ties broken to the even digit, the
// ends of the range and the values that are not numbers.
TEST(NumberWriter, WritesTheEdgesAsPrintfWould) {
    const EdgeCase cases[] = {
        {0.0, Form::Plain, "0"},
        {-0.0, Form::Plain, "-0"},
        {-0.0, Form::FloatHeld, "-0"},
        {-0.0, Form::PlainFloat, "-0"},
        // Exact ties of the last digit kept, to the even one.
        {100000000000002.5, Form::Plain, "100000000000002"},
        {100000000000003.5, Form::Plain, "100000000000004"},
        {1234567.5, Form::FloatHeld, "1234568"},
        {1234568.5, Form::FloatHeld, "1234568"},
        {0.125, Form::Plain, "0.125"},
        // 999999.95 is a little below its decimal text, so it rounds down.
        {999999.95, Form::FloatHeld, "999999.9"},
        // Rounding up past the digits kept moves the point, or the layout.
        {9999999.5, Form::FloatHeld, "1E+07"},
        {0.000099999996, Form::FloatHeld, "0.0001"},
        {0.0001, Form::Plain, "0.0001"},
        {0.00001, Form::Plain, "1E-05"},
        {123456789012345.0, Form::Plain, "123456789012345"},
        {1e15, Form::Plain, "1E+15"},
        {1234567.0, Form::PlainFloat, "1234567"},
        {12345678.0, Form::PlainFloat, "1.234568E+07"},
        {-2.5, Form::Plain, "-2.5"},
        // The largest and the smallest, normal and not.
        {std::numeric_limits<double>::max(), Form::Plain, "1.79769313486232E+308"},
        {-std::numeric_limits<double>::max(), Form::FloatHeld, "-1.797693E+308"},
        {std::numeric_limits<double>::min(), Form::Plain, "2.2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), Form::Plain, "4.94065645841247E-324"},
        {-std::numeric_limits<double>::denorm_min(), Form::FloatHeld, "-4.940656E-324"},
        {std::numeric_limits<float>::max(), Form::PlainFloat, "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), Form::PlainFloat, "1.401298E-45"},
        {-1.23456789012345e-300, Form::Plain, "-1.23456789012345E-300"},
        {-0.0000123456789012345, Form::Plain, "-1.23456789012345E-05"},
        {-0.000123456789012345, Form::Plain, "-0.000123456789012345"},
        {NotANumber, Form::Plain, "NaN"},
        {-NotANumber, Form::FloatHeld, "NaN"},
        {NotANumber, Form::PlainFloat, "NaN"},
        {Infinity, Form::Plain, "Infinity"},
        {-Infinity, Form::FloatHeld, "-Infinity"},
        {-Infinity, Form::PlainFloat, "-Infinity"},
    };
    for (const EdgeCase& edge : cases) {
        EXPECT_EQ(Written(edge.form, edge.number), edge.text) << std::hexfloat << edge.number;
    }
}

// Every form against printf on a wide seeded table: any bits; at each power
// of ten from 1E-30 to 1E+30, numbers of 1 to 17 digits (a few, as lengths
// and areas have, or many, as quotients have); and the ties of the 7th and
// 15th digits with the doubles either side of them.
TEST(NumberWriter, WritesWhatPrintfWritesOverAWideTable) {
    std::vector<double> numbers;
    std::mt19937_64 pick(29);
    for (int i = 0; i < 200000; ++i) {
        numbers.push_back(std::bit_cast<double>(pick()));
    }
    for (int power = -30; power <= 30; ++power) {
        const double scale = std::pow(10.0, power);
        for (int count = 1; count <= 17; ++count) {
            const auto most = static_cast<std::uint64_t>(std::pow(10.0, count));
            for (int i = 0; i < 200; ++i) {
                numbers.push_back(static_cast<double>(pick() % most) * scale);
            }
        }
        for (const int kept : {7, 15}) {
            for (int i = 0; i < 500; ++i) {
                // kept digits, then a 5: exactly half way wherever it is exact.
                const auto first = static_cast<double>(pick() % 9 + 1);
                const double digits = std::floor(first * std::pow(10.0, kept - 1) +
                                                 static_cast<double>(pick() % 1000000));
                const double tie = (digits * 10 + 5) * scale;
                numbers.insert(numbers.end(),
                               {tie, std::nextafter(tie, 0.0), std::nextafter(tie, Infinity)});
            }
        }
    }
    for (const double number : numbers) {
        // printf's words for these are not the writers' ("NAN", "INF").
        if (!std::isfinite(number)) {
            continue;
        }
        const auto widened = static_cast<double>(static_cast<float>(number));
        ASSERT_EQ(Written(Form::Plain, number), Printed(number, 15)) << std::hexfloat << number;
        ASSERT_EQ(Written(Form::FloatHeld, number), Printed(number, 7)) << std::hexfloat << number;
        if (std::isfinite(widened)) {
            ASSERT_EQ(Written(Form::PlainFloat, number), Printed(widened, 7))
                << std::hexfloat << number;
        }
    }
}

TEST(NumberWriter, WritesIntegersWithTheirSignPosition) {
    const auto plain = [](std::int32_t number) {
        char text[NumberWriter::NumberTextMost];
        return std::string(text, NumberWriter::Plain(text, number));
    };
    const auto signedText = [](std::int32_t number) {
        char text[NumberWriter::NumberTextMost];
        return std::string(text, NumberWriter::Signed(text, number));
    };
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(plain(0), "0");
    EXPECT_EQ(plain(lowest), "-2147483648");
    EXPECT_EQ(plain(highest), "2147483647");
    EXPECT_EQ(signedText(0), " 0");
    EXPECT_EQ(signedText(-470), "-470");
    EXPECT_EQ(signedText(highest), " 2147483647");
    EXPECT_EQ(signedText(lowest), "-2147483648");
}
