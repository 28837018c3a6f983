#include "cli/LateralCalculation.hpp"

#include "core/CalculationFailure.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/Sediment.hpp"

namespace drainage::cli {

namespace {

constexpr double SquareFeetPerAcre = 43560;

void AddDetails(const CapacitySteps& k, LateralAnswer& answer) {
    answer.n = PlainText(k.n);
    answer.flowArea = PlainText(k.A);
    answer.capacity = PlainText(k.Q);
    // A section so small that its area is below the smallest float has no
    // velocity to show.
    answer.velocity = k.A > 0 ? PlainText(k.Q / k.A) : std::string();
    // The lateral of the length shown, not of the unstepped capacity length, so
    // that the figure can be checked by hand against the column beside it.
    const double shownLength = TextToNumber(answer.maxLength);
    answer.acres = PlainText(shownLength * k.spacing / SquareFeetPerAcre);
}

} // namespace

LateralAnswer CalculateLateral(const LateralInputs& inputs, bool withDetails) {
    LateralAnswer answer;
    try {
        const std::string n = RoughnessText(inputs.material, inputs.diameter, inputs.n);
        const std::string sediment = SignedText(HeldSediment(inputs.sediment));
        const CapacitySteps k = CapacityLengthSteps(inputs.dc, inputs.spacing, n, inputs.diameter,
                                                    inputs.slope, sediment);
        answer.maxLength = CapacityLengthText(k.L);
        answer.requiredLength = RequiredLengthText(RequiredLength(inputs.area, k.spacing));
        if (withDetails) {
            AddDetails(k, answer);
        }
        answer.ok = true;
    } catch (const CalculationFailure&) {
        answer = LateralAnswer{};
    }
    return answer;
}

} // namespace drainage::cli
