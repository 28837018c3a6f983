#include "core/LateralCalculation.hpp"

#include "core/NumericText.hpp"
#include "core/Sediment.hpp"

namespace drainage {

namespace {

std::string_view InputText(LateralInput input) {
    switch (input) {
    case LateralInput::DrainageCoefficient:
        return "invalid input: drainage coefficient";
    case LateralInput::Spacing:
        return "invalid input: spacing";
    case LateralInput::ManningN:
        return "invalid input: Manning's n";
    case LateralInput::Diameter:
        return "invalid input: inside diameter";
    case LateralInput::Slope:
        return "invalid input: slope";
    case LateralInput::Sediment:
        return "invalid input: sediment";
    case LateralInput::Area:
        break;
    }
    return "invalid input: area";
}

// With no commas in them, the texts stand in a CSV field as they are.
constexpr std::string_view MaxLengthBeyondRange =
    "invalid input: maximum length beyond 2147483640 feet";
constexpr std::string_view RequiredLengthBeyondRange =
    "invalid input: amount required beyond 2147483640 feet";

constexpr std::string_view MetricMaxLengthBeyondRange =
    "invalid input: maximum length beyond the calculation's range";
constexpr std::string_view MetricRequiredLengthBeyondRange =
    "invalid input: amount required beyond the calculation's range";

LateralFailure Failure(std::optional<LateralInput> input, FailureCause cause,
                       std::string_view beyondRange) {
    return {input, cause, input ? InputText(*input) : beyondRange};
}

// Calculate on the inputs as the texts of its boxes read. Each part is made in
// the result itself, so that no part is made on the side and then moved in.
LateralResult Calculate(const CapacityInputs& inputs, double area) {
    LateralResult result;
    std::optional<LateralInput> failedInput;
    try {
        result.steps.emplace_from([&] { return CapacityLengthSteps(inputs, failedInput); });
    } catch (const CalculationFailure& failure) {
        result.failure = Failure(failedInput, failure.cause(), MaxLengthBeyondRange);
        return result;
    }
    const CapacitySteps& steps = *result.steps;
    result.capacityLength = steps.L;
    try {
        result.maxLength.emplace_from([&] { return CapacityLengthText(steps.L); });
    } catch (const CalculationFailure& failure) {
        result.failure = Failure(std::nullopt, failure.cause(), MaxLengthBeyondRange);
        return result;
    }
    try {
        const double required = RequiredLength(area, steps.spacing);
        result.requiredLength = required;
        result.requiredLengthText.emplace_from([&] { return RequiredLengthText(required); });
    } catch (const CalculationFailure& failure) {
        // The spacing has passed already, so only the area's own check raises
        // NotAboveZero here; anything else is a length beyond the range.
        const auto input = failure.cause() == FailureCause::NotAboveZero
                               ? std::optional(LateralInput::Area)
                               : std::nullopt;
        result.failure = Failure(input, failure.cause(), RequiredLengthBeyondRange);
    }
    return result;
}

// A lateral worked out in US units, its lengths in metres rounded the safe way.
LateralResult InMetres(LateralResult result) {
    if (result.failure && !result.failure->input) {
        result.failure->text =
            result.maxLength ? MetricRequiredLengthBeyondRange : MetricMaxLengthBeyondRange;
    }
    // The US steps have passed where these come, and within their 10-foot
    // range whole metres never leave the 32-bit range.
    if (result.maxLength) {
        result.maxLength = SignedText(SafeMaxLengthMetres(*result.capacityLength));
    }
    if (result.capacityLength) {
        result.capacityLength =
            static_cast<float>(ToMetric(Quantity::Length, *result.capacityLength));
    }
    if (result.requiredLengthText) {
        result.requiredLengthText = PlainText(SafeRequiredLengthMetres(*result.requiredLength));
    }
    if (result.requiredLength) {
        result.requiredLength = ToMetric(Quantity::Length, *result.requiredLength);
    }
    return result;
}

} // namespace

LateralValues ReadValues(const LateralTexts& typed) {
    LateralValues values;
    values.dc = TextToNumber(typed.dc);
    values.spacing = TextToNumber(typed.spacing);
    if (!typed.n.empty()) {
        values.n = TextToNumber(typed.n);
    }
    values.diameter = TextToNumber(typed.diameter);
    values.slope = TextToNumber(typed.slope);
    values.sediment = TextToNumber(typed.sediment);
    values.area = TextToNumber(typed.area);
    return values;
}

LateralResult CalculateLateral(const LateralTexts& boxes) {
    return Calculate({TextToNumber(boxes.dc), TextToNumber(boxes.spacing), TextToNumber(boxes.n),
                      TextToNumber(boxes.diameter), TextToNumber(boxes.slope),
                      TextToNumber(boxes.sediment)},
                     TextToNumber(boxes.area));
}

LateralResult CalculateLateral(const LateralTexts& typed, Material material) {
    const std::string n = RoughnessText(material, typed.diameter, typed.n);
    const std::string sediment = SignedText(HeldSediment(typed.sediment));
    LateralTexts boxes = typed;
    boxes.n = n;
    boxes.sediment = sediment;
    return CalculateLateral(boxes);
}

// The n text the material writes reads as RoughnessValue gives it, and the held
// sediment's text (SignedText) as the integer itself.
LateralResult CalculateLateral(const LateralValues& typed, Material material) {
    const double n = RoughnessValue(material, typed.diameter, typed.n);
    const auto sediment = static_cast<double>(HeldSediment(typed.sediment));
    return Calculate({typed.dc, typed.spacing, n, typed.diameter, typed.slope, sediment},
                     typed.area);
}

LateralTexts StartTexts(UnitSystem units) {
    LateralTexts texts;
    if (units == UnitSystem::Si) {
        texts.dc = MetricStartDrainageCoefficient;
        texts.spacing = MetricStartSpacing;
        texts.diameter = MetricStartDiameter;
        texts.area = MetricStartArea;
    }
    return texts;
}

LateralResult CalculateLateral(const LateralTexts& typed, Material material, UnitSystem units) {
    if (units == UnitSystem::Us) {
        return CalculateLateral(typed, material);
    }
    const std::string dc = UsText(Quantity::DepthPerDay, typed.dc);
    const std::string spacing = UsText(Quantity::Length, typed.spacing);
    const std::string diameter = UsText(Quantity::Diameter, typed.diameter);
    const std::string area = UsText(Quantity::Area, typed.area);
    LateralTexts us = typed;
    us.dc = dc;
    us.spacing = spacing;
    us.diameter = diameter;
    us.area = area;
    return InMetres(CalculateLateral(us, material));
}

// UsText writes the shortest digits that read back to the converted number, and
// an infinity as a text that reads as that infinity: so the converted number
// itself is what the calculation reads.
LateralResult CalculateLateral(const LateralValues& typed, Material material, UnitSystem units) {
    if (units == UnitSystem::Us) {
        return CalculateLateral(typed, material);
    }
    LateralValues us = typed;
    us.dc = ToUs(Quantity::DepthPerDay, typed.dc);
    us.spacing = ToUs(Quantity::Length, typed.spacing);
    us.diameter = ToUs(Quantity::Diameter, typed.diameter);
    us.area = ToUs(Quantity::Area, typed.area);
    return InMetres(CalculateLateral(us, material));
}

} // namespace drainage
