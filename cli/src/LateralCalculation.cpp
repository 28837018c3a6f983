#include "cli/LateralCalculation.hpp"

#include "core/LateralDetails.hpp"

#include <utility>

namespace drainage::cli {

namespace {

void AddDetails(const CapacitySteps& k, LateralAnswer& answer) {
    LateralDetails details = DetailsOf(k, answer.maxLength);
    answer.n = std::move(details.n);
    answer.flowArea = std::move(details.flowArea);
    answer.capacity = std::move(details.capacity);
    answer.velocity = std::move(details.velocity);
    answer.acres = std::move(details.acres);
}

// What the calculation came to, with the details when asked for.
LateralAnswer Answer(LateralResult result, bool withDetails) {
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

} // namespace

LateralAnswer AnswerLateral(const LateralTexts& typed, Material material, bool withDetails) {
    return Answer(CalculateLateral(typed, material), withDetails);
}

LateralAnswer AnswerLateral(const LateralValues& typed, Material material, bool withDetails) {
    return Answer(CalculateLateral(typed, material), withDetails);
}

} // namespace drainage::cli
