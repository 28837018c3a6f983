// The metric form of a lateral: inputs converted to US units before the
// calculation reads them, its unstepped lengths converted back and rounded the
// safe way. Expected values are worked by hand where noted, else by the separate
// model tests/core/metric-lateral-model.py (exact rationals for the rounding).
#include "core/MetricUnits.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"
#include "core/LateralCalculation.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace drainage;

namespace {

// Feet as the 32-bit floats the capacity length is held in: 50 m is
// 164.041994... feet, which lies between two floats; 6250 feet is 1905 m
// exactly (6250 x 0.3048), with its neighbours either side.
struct MaxLengthCase {
    const char* what;
    float feet;
    std::int32_t metres;
};

const MaxLengthCase MaxLengthCases[] = {
    {"zero", 0.0f, 0},
    {"16.4 ft is 4.99872 m, under the first step", 16.4f, 0},
    {"the float below 50 m (49.9999992 m)", 164.0419921875f, 45},
    {"the float above 50 m (50.0000039 m)", 164.04200744628906f, 50},
    {"exactly 1905 m", 6250.0f, 1905},
    {"the float below 1905 m", 6249.99951171875f, 1900},
    {"the float above 1905 m", 6250.00048828125f, 1905},
    {"the start lateral, 473.48 ft = 144.316 m by hand", 473.47772216796875f, 140},
};

TEST(MetricUnits, MaximumLengthGoesDownToAWholeFiveMetres) {
    for (const MaxLengthCase& c : MaxLengthCases) {
        EXPECT_EQ(SafeMaxLengthMetres(c.feet), c.metres) << c.what;
    }
    // 1e10 feet is 3.048e9 m, beyond 2^31.
    EXPECT_EQ(RaisedCause([] { SafeMaxLengthMetres(1e10f); }), FailureCause::OutOfRange);
}

struct RequiredCase {
    const char* what;
    double feet;
    std::int32_t metres;
};

const RequiredCase RequiredCases[] = {
    {"1000 ft is 304.8 m", 1000.0, 305},
    {"500 m divided by 0.3048, 500 m to 1 part in 10^16", 1640.4199475065616, 500},
    {"1640.5 ft is 500.0244 m", 1640.5, 501},
    {"500 m and 1 part in 2^24, within a float's spacing", 1640.42004528321, 500},
    {"500 m and 1 part in 2^22, beyond it", 1640.4203386131546, 501},
    {"1 acre at 100 ft, 435.6 ft = 132.77 m by hand", 435.6, 133},
    {"zero", 0.0, 0},
};

TEST(MetricUnits, AmountRequiredGoesUpToAWholeMetre) {
    for (const RequiredCase& c : RequiredCases) {
        EXPECT_EQ(SafeRequiredLengthMetres(c.feet), c.metres) << c.what;
    }
    EXPECT_EQ(RaisedCause([] { SafeRequiredLengthMetres(1e10); }), FailureCause::OutOfRange);
}

// 22.5 m is 73.8188976... feet; the US field's solved 75.767 ft is 23.094 m.
TEST(MetricUnits, SpacingGoesDownToAWholeHalfMetre) {
    EXPECT_EQ(SafeSpacingMetres(75.76737408625945), 23.0);
    EXPECT_EQ(SafeSpacingMetres(22.5 / 0.3048), 22.5);
    EXPECT_EQ(SafeSpacingMetres(22.49 / 0.3048), 22.0);
    EXPECT_EQ(SafeSpacingMetres(22.99 / 0.3048), 22.5);
    EXPECT_EQ(SafeSpacingMetres(0.4 / 0.3048), 0.0);
}

// The text handed to the calculation reads back to the metric number over the
// exact factor, so a diameter in mm gives plastic tubing's n by its inches.
TEST(MetricUnits, InputsReachTheCalculationInUsUnits) {
    EXPECT_EQ(TextToNumber(UsText(Quantity::Diameter, "76.2")), 76.2 / 25.4);
    EXPECT_EQ(TextToNumber(UsText(Quantity::Length, "30.48")), 30.48 / 0.3048);
    EXPECT_EQ(TextToNumber(UsText(Quantity::DepthPerDay, "9.525")), 9.525 / 25.4);
    EXPECT_EQ(TextToNumber(UsText(Quantity::Area, "1")), 1 / 0.40468564224);
    EXPECT_EQ(UsText(Quantity::Unitless, "0.05"), "0.05");
    // Read as the calculation reads a text: the number it begins with.
    EXPECT_EQ(TextToNumber(UsText(Quantity::Length, "20 m")), 20 / 0.3048);
    // Beyond the 64-bit range, as the text itself is.
    EXPECT_EQ(TextToNumber(UsText(Quantity::Diameter, "1e400")), HUGE_VAL);
    EXPECT_EQ(TextToNumber(UsText(Quantity::Area, "-1e308")), -HUGE_VAL);

    // 203.2 mm is 8 inches, 304.8 mm 12: the n of 8 and below, of 12 and below.
    const struct {
        const char* millimetres;
        const char* n;
    } tubing[] = {{"203.2", "0.015"}, {"203.3", "0.017"}, {"304.8", "0.017"}, {"304.9", "0.02"}};
    for (const auto& t : tubing) {
        EXPECT_EQ(RoughnessText(UsText(Quantity::Diameter, t.millimetres)), t.n) << t.millimetres;
    }
}

struct MetricLateral {
    const char* what;
    LateralTexts texts;
    Material material;
    double capacityMetres; // within one float step
    const char* maxLength;
    double requiredMetres;
    const char* requiredLengthText;
};

LateralTexts Texts(const char* dc, const char* spacing, const char* diameter, const char* slope,
                   const char* sediment, const char* area) {
    LateralTexts texts;
    texts.dc = dc;
    texts.spacing = spacing;
    texts.diameter = diameter;
    texts.slope = slope;
    texts.sediment = sediment;
    texts.area = area;
    return texts;
}

constexpr Material Plastic = Material::CorrugatedPlastic;

const MetricLateral MetricLaterals[] = {
    // By hand: the start lateral's 473.478 ft and 435.6 ft times 0.3048.
    {"the start values", StartTexts(UnitSystem::Si), Plastic, 144.31600971679688, " 140", 132.77088,
     "133"},
    // By hand in SI: Q = 1.486/0.015 x 7.854e-3 x 0.025^(2/3) x 0.1^0.5 m3/s
    // (1.486 for 1.4859) = 1.4158e-3; D = 0.01 / 86400 x 20 = 2.3148e-6 m2/s.
    {"10 mm/day, 20 m, 100 mm at 0.1 %", Texts("10", "20", "100", "0.1", "0", "1"), Plastic,
     611.5982036132813, " 610", 499.9999961853028, "500"},
    {"plastic 203.2 mm takes 8 inches' n", Texts("10", "20", "203.2", "0.1", "0", "1"), Plastic,
     4051.315875, " 4050", 499.9999961853028, "500"},
    {"plastic 203.3 mm takes the next n", Texts("10", "20", "203.3", "0.1", "0", "1"), Plastic,
     3579.38337890625, " 3575", 499.9999961853028, "500"},
    // The 32-bit spacing makes it 400.000006 m: not a metre more for that.
    {"1 ha at 25 m needs 400 m", Texts("12", "25", "150", "0.2", "10", "1"), Plastic,
     1569.702587109375, " 1565", 400.0000062500002, "400"},
};

TEST(MetricUnits, ALateralInMetricUnitsIsTheUsOneConverted) {
    for (const MetricLateral& c : MetricLaterals) {
        const LateralResult result = CalculateLateral(c.texts, c.material, UnitSystem::Si);
        ASSERT_FALSE(result.failure) << c.what << ": " << result.failure->text;
        EXPECT_TRUE(WithinOneFloatUlp(*result.capacityLength, c.capacityMetres)) << c.what;
        EXPECT_EQ(*result.maxLength, c.maxLength) << c.what;
        EXPECT_NEAR(*result.requiredLength, c.requiredMetres, c.requiredMetres * 1e-15) << c.what;
        EXPECT_EQ(*result.requiredLengthText, c.requiredLengthText) << c.what;
        // The steps stay in feet: the diameter in feet is the millimetres / 304.8.
        EXPECT_FLOAT_EQ(result.steps->a,
                        static_cast<float>(TextToNumber(c.texts.diameter) / 25.4 / 12))
            << c.what;
    }
}

TEST(MetricUnits, FailuresNameTheInputAndNoFeet) {
    LateralTexts texts = StartTexts(UnitSystem::Si);
    texts.spacing = "0";
    LateralResult result = CalculateLateral(texts, Plastic, UnitSystem::Si);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->input, LateralInput::Spacing);
    EXPECT_EQ(result.failure->text, "invalid input: spacing");

    // 1e-9 mm/day leaves a capacity length far beyond 10-foot steps.
    texts = StartTexts(UnitSystem::Si);
    texts.dc = "1e-9";
    result = CalculateLateral(texts, Plastic, UnitSystem::Si);
    ASSERT_TRUE(result.failure);
    EXPECT_FALSE(result.failure->input);
    EXPECT_EQ(result.failure->text, "invalid input: maximum length beyond the calculation's range");

    // 2e6 ha at 30.48 m is about 6.6e8 m, 2.2e9 feet.
    texts = StartTexts(UnitSystem::Si);
    texts.area = "2e6";
    result = CalculateLateral(texts, Plastic, UnitSystem::Si);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(*result.maxLength, " 140");
    EXPECT_EQ(result.failure->text,
              "invalid input: amount required beyond the calculation's range");
}

// US units are the calculation as it always was.
TEST(MetricUnits, UsUnitsChangeNothing) {
    const LateralResult us = CalculateLateral(StartTexts(UnitSystem::Us), Plastic, UnitSystem::Us);
    EXPECT_EQ(*us.maxLength, " 480");
    EXPECT_EQ(*us.requiredLengthText, "440");
    EXPECT_TRUE(WithinOneFloatUlp(*us.capacityLength, 473.477722));
}

} // namespace
