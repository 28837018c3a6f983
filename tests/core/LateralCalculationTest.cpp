// The whole of one lateral as Calculate works it out: both texts, the lengths
// before stepping, and for a failure which input it is told against and why.
#include "core/LateralCalculation.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"
#include "core/NumericText.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace drainage;

namespace {

constexpr std::optional<LateralInput> NoInput = std::nullopt;

struct Row {
    const char* what;
    LateralTexts texts;
    // Expected: each part present only where it was worked out.
    std::optional<double> capacityLength; // published to 8 digits, within one float step
    const char* maxLength;
    std::optional<double> requiredLength;
    const char* requiredLengthText;
    // For a failure: the input it is told against (or none) and the cause.
    bool fails = false;
    std::optional<LateralInput> input = std::nullopt;
    FailureCause cause = FailureCause::InvalidOperation;
    const char* status = nullptr;
};

// The start values with the n box of 3-inch plastic tubing.
LateralTexts Boxes() {
    LateralTexts texts;
    texts.n = "0.015";
    return texts;
}

// A row for a failure before anything was worked out.
Row Fails(const char* what, const LateralTexts& texts, std::optional<LateralInput> input,
          FailureCause cause, const char* status) {
    return {what, texts, {}, nullptr, {}, nullptr, true, input, cause, status};
}

template <typename Change> LateralTexts BoxesWith(Change change) {
    LateralTexts texts = Boxes();
    change(texts);
    return texts;
}

using enum LateralInput;
using enum FailureCause;

// Lengths by hand, as in the README's worked example: Q = 1.486 / n x A x
// R^(2/3) x sqrt(S), the capacity length Q / D with D = DC / (12 x 86,400) x
// spacing, so it scales with 1 / n, 1 / DC and 1 / spacing; the amount required
// is area x 43,560 / spacing.
const Row Rows[] = {
    {"start values", Boxes(), 473.477722, " 480", 435.6, "440"},
    {"20 % sediment", BoxesWith([](auto& t) { t.sediment = "20"; }), 376.79187, " 380", 435.6,
     "440"},
    // 990 is an odd number of tens: the tie goes up.
    {"spacing 44", BoxesWith([](auto& t) { t.spacing = "44"; }), 473.477722 * 100 / 44, " 1080",
     990.0, "1000"},
    {"slope 0 carries nothing", BoxesWith([](auto& t) { t.slope = "0"; }), 0.0, " 0", 435.6, "440"},
    Fails("dc 0", BoxesWith([](auto& t) { t.dc = "0"; }), DrainageCoefficient, DivisionByZero,
          "invalid input: drainage coefficient"),
    // 0 / 0: no water to carry and no capacity either.
    Fails("dc 0 at slope 0", BoxesWith([](auto& t) {
              t.dc = "0";
              t.slope = "0";
          }),
          DrainageCoefficient, InvalidOperation, "invalid input: drainage coefficient"),
    Fails("negative dc", BoxesWith([](auto& t) { t.dc = "-0.375"; }), DrainageCoefficient,
          NotAboveZero, "invalid input: drainage coefficient"),
    Fails("dc beyond the float range", BoxesWith([](auto& t) { t.dc = "1e39"; }),
          DrainageCoefficient, NotAboveZero, "invalid input: drainage coefficient"),
    Fails("spacing 0", BoxesWith([](auto& t) { t.spacing = "0"; }), Spacing, DivisionByZero,
          "invalid input: spacing"),
    Fails("negative spacing", BoxesWith([](auto& t) { t.spacing = "-100"; }), Spacing, NotAboveZero,
          "invalid input: spacing"),
    Fails("n 0", BoxesWith([](auto& t) { t.n = "0"; }), ManningN, DivisionByZero,
          "invalid input: Manning's n"),
    Fails("negative n", BoxesWith([](auto& t) { t.n = "-0.015"; }), ManningN, NotAboveZero,
          "invalid input: Manning's n"),
    // 0 / 0 for the share of the bore the sediment leaves.
    Fails("diameter 0", BoxesWith([](auto& t) { t.diameter = "0"; }), Diameter, InvalidOperation,
          "invalid input: inside diameter"),
    // A negative perimeter, so a negative hydraulic radius to the power 2/3.
    Fails("negative diameter", BoxesWith([](auto& t) { t.diameter = "-3"; }), Diameter,
          NegativeRoot, "invalid input: inside diameter"),
    // 5e39 / 12 feet is beyond the 32-bit range.
    Fails("diameter beyond the float range", BoxesWith([](auto& t) { t.diameter = "5e39"; }),
          Diameter, Overflow, "invalid input: inside diameter"),
    // An infinite diameter times no sediment.
    Fails("infinite diameter", BoxesWith([](auto& t) { t.diameter = "1e400"; }), Diameter,
          InvalidOperation, "invalid input: inside diameter"),
    Fails("negative slope", BoxesWith([](auto& t) { t.slope = "-1"; }), Slope, NegativeRoot,
          "invalid input: slope"),
    Fails("slope beyond the float range", BoxesWith([](auto& t) { t.slope = "1e41"; }), Slope,
          Overflow, "invalid input: slope"),
    // Sediment the box has not held: 100 % makes the chord's cosine -1, whose
    // arc cosine divides by a zero root; 150 % and -5 % take it beyond +-1.
    Fails("sediment 100 not held", BoxesWith([](auto& t) { t.sediment = "100"; }), Sediment,
          DivisionByZero, "invalid input: sediment"),
    Fails("sediment 150 not held", BoxesWith([](auto& t) { t.sediment = "150"; }), Sediment,
          NegativeRoot, "invalid input: sediment"),
    Fails("sediment -5 not held", BoxesWith([](auto& t) { t.sediment = "-5"; }), Sediment,
          NegativeRoot, "invalid input: sediment"),
    // The maximum length stands when only the amount required fails.
    {"negative area",
     BoxesWith([](auto& t) { t.area = "-1"; }),
     473.477722,
     " 480",
     {},
     nullptr,
     true,
     Area,
     NotAboveZero,
     "invalid input: area"},
    // 5e6 x 43,560 / 100 = 2,178,000,000 feet, beyond 2,147,483,647.
    {"area 5e6", BoxesWith([](auto& t) { t.area = "5e6"; }), 473.477722, " 480", 2178000000.0,
     nullptr, true, NoInput, OutOfRange, "invalid input: amount required beyond 2147483640 feet"},
    // 473.48 x 0.375 / 1e-9, about 1.8e11 feet: its 10-foot steps leave the
    // 32-bit range.
    {"dc 1e-9",
     BoxesWith([](auto& t) { t.dc = "1e-9"; }),
     473.477722 * 0.375 / 1e-9,
     nullptr,
     {},
     nullptr,
     true,
     NoInput,
     OutOfRange,
     "invalid input: maximum length beyond 2147483640 feet"},
    // About 1.8e42 feet, beyond the 32-bit float itself.
    Fails("dc 1e-40", BoxesWith([](auto& t) { t.dc = "1e-40"; }), NoInput, Overflow,
          "invalid input: maximum length beyond 2147483640 feet"),
};

void Check(const Row& row, const LateralResult& result) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(result.capacityLength.has_value(), row.capacityLength.has_value());
    ASSERT_EQ(result.steps.has_value(), row.capacityLength.has_value());
    if (row.capacityLength) {
        EXPECT_EQ(*result.capacityLength, result.steps->L);
        // Scaled rows are a product of the published figure: within a few parts
        // in 10^7.
        EXPECT_NEAR(*result.capacityLength, *row.capacityLength, 3e-7 * *row.capacityLength + 1e-4);
    }
    EXPECT_EQ(result.maxLength,
              row.maxLength ? std::optional<std::string>(row.maxLength) : std::nullopt);
    ASSERT_EQ(result.requiredLength.has_value(), row.requiredLength.has_value());
    if (row.requiredLength) {
        EXPECT_DOUBLE_EQ(*result.requiredLength, *row.requiredLength);
    }
    EXPECT_EQ(result.requiredLengthText, row.requiredLengthText
                                             ? std::optional<std::string>(row.requiredLengthText)
                                             : std::nullopt);
    ASSERT_EQ(result.failure.has_value(), row.fails);
    if (row.fails) {
        EXPECT_EQ(result.failure->input, row.input);
        EXPECT_EQ(result.failure->cause, row.cause);
        EXPECT_EQ(result.failure->text, row.status);
    }
}

TEST(CalculateLateral, FromTheBoxesGivesEachPartAndTellsAFailureAgainstItsInput) {
    for (const Row& row : Rows) {
        Check(row, CalculateLateral(row.texts));
    }
}

// What each input accepts, as the facts the front ends show say it: its lower
// bound passes exactly when the range includes it, and a little below it fails
// on that input.
TEST(CalculateLateral, EachInputsLowerBoundIsWhereItsRangeSays) {
    struct Bound {
        LateralInput input;
        AcceptedRange range;
        std::string_view LateralTexts::*text;
    };
    const Bound bounds[] = {
        {DrainageCoefficient, DrainageCoefficientRange, &LateralTexts::dc},
        {Spacing, SpacingRange, &LateralTexts::spacing},
        {ManningN, ManningNRange, &LateralTexts::n},
        {Diameter, DiameterRange, &LateralTexts::diameter},
        {Slope, SlopeRange, &LateralTexts::slope},
        {Sediment, SedimentRange, &LateralTexts::sediment},
        {Area, AreaRange, &LateralTexts::area},
    };
    for (const Bound& bound : bounds) {
        const std::string low = PlainText(bound.range.low);
        const std::string below = PlainText(bound.range.low - 0.001);
        LateralTexts atLow = Boxes();
        atLow.*bound.text = low;
        LateralTexts belowLow = Boxes();
        belowLow.*bound.text = below;
        const LateralResult atLowResult = CalculateLateral(atLow);
        const LateralResult belowResult = CalculateLateral(belowLow);
        SCOPED_TRACE(static_cast<int>(bound.input));
        EXPECT_EQ(atLowResult.failure.has_value(), !bound.range.lowIncluded);
        if (atLowResult.failure) {
            EXPECT_EQ(atLowResult.failure->input, bound.input);
        }
        ASSERT_TRUE(belowResult.failure.has_value());
        EXPECT_EQ(belowResult.failure->input, bound.input);
    }
}

// From typed texts, n follows the material and the sediment is held first.
TEST(CalculateLateral, FromTypedTextsTakesNFromTheMaterialAndHoldsTheSediment) {
    const auto typed = [](auto change) {
        LateralTexts texts;
        change(texts);
        return texts;
    };
    const auto nothing = [](LateralTexts&) {};
    struct TypedRow {
        Row row;
        Material material;
    };
    const TypedRow rows[] = {
        {{"plastic at the start values", typed(nothing), 473.477722, " 480", 435.6, "440"},
         Material::CorrugatedPlastic},
        // A typed n is read only for Other: plastic ignores it.
        {{"plastic ignores a typed n", typed([](auto& t) { t.n = "0"; }), 473.477722, " 480", 435.6,
          "440"},
         Material::CorrugatedPlastic},
        // Q goes with 1 / n: 473.48 x 0.015 / 0.013 = 546.32.
        {{"clay", typed(nothing), 473.477722 * 0.015 / 0.013, " 550", 435.6, "440"},
         Material::ClayConcreteTile},
        // 473.48 x 0.015 / 0.011 = 645.65.
        {{"other with an empty answer", typed(nothing), 473.477722 * 0.015 / 0.011, " 650", 435.6,
          "440"},
         Material::Other},
        {Fails("other answered 0", typed([](auto& t) { t.n = "0"; }), ManningN, DivisionByZero,
               "invalid input: Manning's n"),
         Material::Other},
        // 150 is held to 90: the pipe is 90 % full of sediment but works.
        {{"sediment 150 held to 90",
          typed([](auto& t) { t.sediment = "150"; }),
          {},
          " 10",
          435.6,
          "440"},
         Material::CorrugatedPlastic},
        {{"sediment 19.6 rounds to 20", typed([](auto& t) { t.sediment = "19.6"; }), 376.79187,
          " 380", 435.6, "440"},
         Material::CorrugatedPlastic},
    };
    for (const TypedRow& r : rows) {
        // From the texts, and from the numbers they read as: the same answers.
        for (const LateralResult& result :
             {CalculateLateral(r.row.texts, r.material),
              CalculateLateral(ReadValues(r.row.texts), r.material)}) {
            if (r.row.capacityLength || r.row.fails) {
                Check(r.row, result);
            } else {
                // The 90 % section is checked by its text alone.
                SCOPED_TRACE(r.row.what);
                EXPECT_EQ(result.maxLength, std::optional<std::string>(r.row.maxLength));
                EXPECT_EQ(result.requiredLengthText,
                          std::optional<std::string>(r.row.requiredLengthText));
                EXPECT_FALSE(result.failure.has_value());
            }
        }
    }
}

// Every quantity of two calculations, bit for bit.
bool SameSteps(const CapacitySteps& a, const CapacitySteps& b) {
    using S = CapacitySteps;
    const auto bits = [](auto value) {
        if constexpr (sizeof value == 4) {
            return std::uint64_t{std::bit_cast<std::uint32_t>(value)};
        } else {
            return std::bit_cast<std::uint64_t>(value);
        }
    };
    for (float S::*f : {&S::DC, &S::spacing, &S::n, &S::a, &S::s, &S::b, &S::pi, &S::x, &S::Theta,
                        &S::A, &S::R, &S::L}) {
        if (bits(a.*f) != bits(b.*f)) {
            return false;
        }
    }
    for (double S::*d : {&S::P, &S::C, &S::Q, &S::D}) {
        if (bits(a.*d) != bits(b.*d)) {
            return false;
        }
    }
    return true;
}

// From the numbers the typed texts read as, every part comes out as from the
// texts, bit for bit: over each material, diameters on both sides of the n
// steps at 8 and 12 inches (and within half a float step of them), sediments
// held at both ends and rounded to even, answers for n empty, blank, zero and
// typed, and inputs that fail; in US units and in metric ones, where the
// inputs are converted (203.2 mm is 8 inches, 304.8 mm 12 inches; 1e308 m is
// beyond the 64-bit range in feet, 1e-310 mm/day below the normal floats).
TEST(CalculateLateral, FromTheNumbersTheTypedTextsReadAsGivesTheSameBits) {
    const char* const diameters[] = {"3", "8",  "8.0000001", "8.01",  "12",    "12.0000001", "15",
                                     "0", "-4", "1e39",      "203.2", "203.3", "304.8"};
    const char* const sediments[] = {"0", "19.5", "20.5", "89.5", "90.4", "150", "-1", ""};
    const char* const ns[] = {"", " ", "0", "0.012", "-0.01", "abc"};
    const char* const others[][3] = {{"0.375", "100", "1"},  {"0", "100", "1"},
                                     {"0.375", "0", "1"},    {"0.375", "100", "-1"},
                                     {"1e-30", "1", "1e30"}, {"1e-310", "1e308", "1e308"}};
    const auto sameBits = [](std::optional<double> a, std::optional<double> b) {
        return a.has_value() == b.has_value() &&
               (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
    };
    for (const UnitSystem units : {UnitSystem::Us, UnitSystem::Si}) {
        for (const Material material : {Material::CorrugatedPlastic, Material::ClayConcreteTile,
                                        Material::SmoothWall, Material::Other}) {
            for (const char* diameter : diameters) {
                for (const char* sediment : sediments) {
                    for (const char* n : ns) {
                        for (const auto& other : others) {
                            LateralTexts texts;
                            texts.dc = other[0];
                            texts.spacing = other[1];
                            texts.area = other[2];
                            texts.diameter = diameter;
                            texts.sediment = sediment;
                            texts.n = n;
                            texts.slope = "0.2";
                            const LateralResult fromTexts =
                                CalculateLateral(texts, material, units);
                            const LateralResult fromNumbers =
                                CalculateLateral(ReadValues(texts), material, units);
                            SCOPED_TRACE(std::string(units == UnitSystem::Si ? "si " : "us ") +
                                         diameter + " " + sediment + " [" + n + "] " + other[0] +
                                         " " + other[1] + " " + other[2]);
                            ASSERT_EQ(fromTexts.steps.has_value(), fromNumbers.steps.has_value());
                            if (fromTexts.steps) {
                                EXPECT_TRUE(SameSteps(*fromTexts.steps, *fromNumbers.steps));
                            }
                            EXPECT_TRUE(sameBits(fromTexts.capacityLength.optional(),
                                                 fromNumbers.capacityLength.optional()));
                            EXPECT_EQ(fromTexts.maxLength, fromNumbers.maxLength);
                            EXPECT_TRUE(sameBits(fromTexts.requiredLength.optional(),
                                                 fromNumbers.requiredLength.optional()));
                            EXPECT_EQ(fromTexts.requiredLengthText, fromNumbers.requiredLengthText);
                            ASSERT_EQ(fromTexts.failure.has_value(),
                                      fromNumbers.failure.has_value());
                            if (fromTexts.failure) {
                                EXPECT_EQ(fromTexts.failure->input, fromNumbers.failure->input);
                                EXPECT_EQ(fromTexts.failure->cause, fromNumbers.failure->cause);
                                EXPECT_EQ(fromTexts.failure->text, fromNumbers.failure->text);
                            }
                        }
                    }
                }
            }
        }
    }
}

} // namespace
