/*
 * Lays an answer out as labelled lines under the material's caption, the two lengths first and the
 * details after them.
 */
#include "work/LateralReport.hpp"

#include "work/DetailColumns.hpp"
#include "work/MaterialName.hpp"
#include "work/TextLayout.hpp"

#include <vector>

namespace drainage::cli {

std::string LateralReport(const LateralAnswer& answer, Material material, bool withDetails,
                          UnitSystem units) {
    const bool metric = units == UnitSystem::Si;
    std::vector<LabelledValue> lines = {
        {metric ? MetricMaxLengthLabel : MaxLengthLabel, answer.maxLength},
        {metric ? MetricRequiredLengthLabel : RequiredLengthLabel, answer.requiredLength},
    };
    // AnswerLateral fills these texts only when called with details, so both calls need the same
    // choice.
    if (withDetails) {
        for (const DetailColumn& column : DetailColumns(units)) {
            lines.emplace_back(column.label, answer.*column.value);
        }
    }
    std::string out(MaterialCaption(material));
    out += '\n';
    AppendLabelledLines(out, lines);
    return out;
}

} // namespace drainage::cli
