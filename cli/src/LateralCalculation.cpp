#include "cli/LateralCalculation.hpp"

#include "core/NumericText.hpp"

#include <array>
#include <utility>

namespace drainage::cli {

namespace {

constexpr double SquareFeetPerAcre = 43560;

// The n of every material but Other is one of a few constants: their figures
// are written once, by the same rule as any other n.
std::string RoughnessFigure(float n) {
    static const std::array<float, 5> constants = {
        Roughness(13.0f), Roughness(9.0f), Roughness(8.0f),
        static_cast<float>(TextToNumber(RoughnessText(Material::ClayConcreteTile, {}))),
        static_cast<float>(TextToNumber(RoughnessText(Material::SmoothWall, {})))};
    static const std::array<std::string, 5> figures = [] {
        std::array<std::string, 5> written;
        for (std::size_t i = 0; i < constants.size(); ++i) {
            written[i] = PlainText(constants[i]);
        }
        return written;
    }();
    for (std::size_t i = 0; i < constants.size(); ++i) {
        if (n == constants[i]) {
            return figures[i];
        }
    }
    return PlainText(n);
}

void AddDetails(const CapacitySteps& k, LateralAnswer& answer) {
    answer.n = RoughnessFigure(k.n);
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
