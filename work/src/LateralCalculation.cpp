/*
 * Turns the calculation of one lateral into an answer made of texts, from inputs given either as
 * typed texts or as numbers already read. Both ways meet in one function, which hands on the
 * failure alone or moves the lengths out of the result, adding the details of the steps when
 * asked.
 */
#include "work/LateralCalculation.hpp"

#include "core/LateralDetails.hpp"
#include "core/NumericText.hpp"

#include <utility>

namespace drainage::cli {

namespace {

void MoveDetails(LateralDetails details, LateralAnswer& answer) {
    answer.n = std::move(details.n);
    answer.flowArea = std::move(details.flowArea);
    answer.capacity = std::move(details.capacity);
    answer.velocity = std::move(details.velocity);
    answer.acres = std::move(details.acres);
    answer.capacityLength = std::move(details.capacityLength);
}

// What the calculation came to, with the details when asked for: in metric
// units from the spacing in metres as typed.
LateralAnswer Answer(LateralResult result, bool withDetails, UnitSystem units,
                     double spacingMetres) {
    LateralAnswer answer;
    // The window would warn: nothing of the lateral is shown.
    if (result.failure) {
        answer.failure = result.failure->text;
        answer.failedInput = result.failure->input;
        answer.failureCause = result.failure->cause;
        return answer;
    }
    answer.ok = true;
    // Past the failure test both lengths are taken as present and read without a check.
    answer.maxLength = std::move(*result.maxLength);
    answer.requiredLength = std::move(*result.requiredLengthText);
    if (withDetails) {
        // The details are worked from answer.maxLength, so it has to be set before this call.
        MoveDetails(units == UnitSystem::Si
                        ? MetricDetailsOf(*result.steps, answer.maxLength, spacingMetres)
                        : DetailsOf(*result.steps, answer.maxLength),
                    answer);
    }
    return answer;
}

} // namespace

LateralAnswer AnswerLateral(const LateralTexts& typed, Material material, bool withDetails,
                            UnitSystem units) {
    // The spacing is read as a number here only for the metric details; other answers do not use
    // it.
    return Answer(CalculateLateral(typed, material, units), withDetails, units,
                  TextToNumber(typed.spacing));
}

LateralAnswer AnswerLateral(const LateralValues& typed, Material material, bool withDetails,
                            UnitSystem units) {
    return Answer(CalculateLateral(typed, material, units), withDetails, units, typed.spacing);
}

} // namespace drainage::cli
