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

} // namespace

LateralResult CalculateLateral(const LateralTexts& boxes) {
    LateralResult result;
    std::optional<LateralInput> failedInput;
    try {
        result.steps = CapacityLengthSteps(boxes.dc, boxes.spacing, boxes.n, boxes.diameter,
                                           boxes.slope, boxes.sediment, failedInput);
    } catch (const CalculationFailure& failure) {
        result.failure = Failure(failedInput, failure.cause(), MaxLengthBeyondRange);
        return result;
    }
    result.capacityLength = result.steps->L;
    try {
        result.maxLength = CapacityLengthText(result.steps->L);
    } catch (const CalculationFailure& failure) {
        result.failure = Failure(std::nullopt, failure.cause(), MaxLengthBeyondRange);
        return result;
    }
    try {
        result.requiredLength = RequiredLength(boxes.area, result.steps->spacing);
        result.requiredLengthText = RequiredLengthText(*result.requiredLength);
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

LateralResult CalculateLateral(const LateralTexts& typed, Material material) {
    const std::string n = RoughnessText(material, typed.diameter, typed.n);
    const std::string sediment = SignedText(HeldSediment(typed.sediment));
    LateralTexts boxes = typed;
    boxes.n = n;
    boxes.sediment = sediment;
    return CalculateLateral(boxes);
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
    LateralResult result = CalculateLateral(us, material);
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

} // namespace drainage
