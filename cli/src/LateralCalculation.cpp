#include "cli/LateralCalculation.hpp"

#include "core/NumericText.hpp"

#include <utility>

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

LateralAnswer AnswerLateral(const LateralTexts& typed, Material material, bool withDetails) {
    LateralResult result = CalculateLateral(typed, material);
    LateralAnswer answer;
    // The window would warn: nothing of the lateral is shown.
    if (result.failure) {
        answer.failure = result.failure->text;
        answer.failedInput = result.failure->input;
        answer.failureCause = result.failure->cause;
        return answer;
    }
    answer.ok = true;
    answer.maxLength = std::move(*result.maxLength);
    answer.requiredLength = std::move(*result.requiredLengthText);
    if (withDetails) {
        AddDetails(*result.steps, answer);
    }
    return answer;
}

} // namespace drainage::cli
