#include "core/LateralLength.hpp"
#include "FloatCompare.hpp"
#include "core/CalculationFailure.hpp"

#include <gtest/gtest.h>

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

    float L() const { return CapacityLength(DC, spacing, n, diameter, slope, sediment); }
    std::string maxText() const { return CapacityLengthText(L()); }
    std::string requiredText() const {
        return RequiredLengthText(area, static_cast<float>(std::stod(spacing)));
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

TEST(CapacityLength, TwentyPercentSediment) {
    Inputs in;
    in.sediment = "20";
    EXPECT_TRUE(WithinOneFloatUlp(in.L(), 376.79187));
    EXPECT_EQ(in.maxText(), " 380");
    EXPECT_EQ(in.requiredText(), "440");
}

struct MaxCase {
    const char* what;
    std::string Inputs::*field;
    const char* text;
    const char* maxL;
};

TEST(CapacityLength, ResultTextsForChangedInputs) {
    const MaxCase cases[] = {
        {"clay and concrete tile n", &Inputs::n, "0.013", " 550"},
        {"smooth wall n", &Inputs::n, "0.011", " 650"},
        {"sediment 20", &Inputs::sediment, "20", " 380"},
        {"sediment 90", &Inputs::sediment, "90", " 10"},
        // x narrows to 1: the full pipe.
        {"sediment 1e-9", &Inputs::sediment, "1e-9", " 480"},
        // L is 0 and 0.5 ties to 0.
        {"slope 0", &Inputs::slope, "0", " 0"},
        {"diameter 6", &Inputs::diameter, "6", " 3010"},
        {"text after the number", &Inputs::diameter, "3 inches", " 480"},
    };
    for (const auto& c : cases) {
        Inputs in;
        in.*c.field = c.text;
        EXPECT_EQ(in.maxText(), c.maxL) << c.what;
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

TEST(CapacityLengthText, RaisesWhenTheStepLeavesThe32BitRange) {
    // 2^31 / 10 + 0.5 rounds to 214748365, and ten of those overflow.
    EXPECT_THROW(CapacityLengthText(2147483648.0f), CalculationFailure);
    EXPECT_THROW(CapacityLengthText(1e11f), CalculationFailure);
    EXPECT_THROW(CapacityLengthText(-1e11f), CalculationFailure);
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
        EXPECT_EQ(RequiredLengthText(c.area, c.spacing), c.text)
            << "area \"" << c.area << "\", spacing " << c.spacing;
    }
}

TEST(RequiredLengthText, RaisesForNegativeInfiniteOrOutOfRangeLengths) {
    EXPECT_THROW(RequiredLengthText("-1", 100.0f), CalculationFailure);
    EXPECT_THROW(RequiredLengthText("-1e-9", 100.0f), CalculationFailure);
    EXPECT_THROW(RequiredLengthText("1e400", 100.0f), CalculationFailure);
    // About 2.18e9 feet: beyond the 32-bit range.
    EXPECT_THROW(RequiredLengthText("5e6", 100.0f), CalculationFailure);
}

struct FailureCase {
    const char* what;
    std::string Inputs::*field;
    const char* text;
};

TEST(CapacityLength, RaisesForEveryInputItCannotWorkWith) {
    const FailureCase cases[] = {
        {"diameter 0", &Inputs::diameter, "0"},
        {"diameter empty", &Inputs::diameter, ""},
        {"diameter not a number", &Inputs::diameter, "abc"},
        {"negative diameter", &Inputs::diameter, "-3"},
        {"n 0", &Inputs::n, "0"},
        {"n empty", &Inputs::n, ""},
        {"n not a number", &Inputs::n, "n"},
        {"DC 0", &Inputs::DC, "0"},
        {"DC empty", &Inputs::DC, ""},
        {"spacing 0", &Inputs::spacing, "0"},
        {"spacing not a number", &Inputs::spacing, "wide"},
        {"negative slope", &Inputs::slope, "-1"},
        {"negative infinite slope", &Inputs::slope, "-1e400"},
        {"negative sediment", &Inputs::sediment, "-5"},
        {"sediment 100", &Inputs::sediment, "100"},
        {"sediment 150", &Inputs::sediment, "150"},
        // Negative or out-of-range rates would give a negative length, or a
        // zero one that looks like an answer.
        {"negative DC", &Inputs::DC, "-0.375"},
        {"negative spacing", &Inputs::spacing, "-100"},
        {"negative n", &Inputs::n, "-0.015"},
        {"DC 1e39", &Inputs::DC, "1e39"},
        {"spacing 1e39", &Inputs::spacing, "1e39"},
        {"n 1e39", &Inputs::n, "1e39"},
    };
    for (const auto& c : cases) {
        Inputs in;
        in.*c.field = c.text;
        EXPECT_THROW(in.L(), CalculationFailure) << c.what;
    }
}

TEST(CapacityLength, TinyDrainageCoefficientFailsOnlyWhenStepped) {
    Inputs in;
    in.DC = "1e-9";
    float L = 0;
    ASSERT_NO_THROW(L = in.L());
    EXPECT_GT(L, 1e11f);
    EXPECT_THROW(CapacityLengthText(L), CalculationFailure);
}

} // namespace
