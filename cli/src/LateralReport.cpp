#include "cli/LateralReport.hpp"

#include "cli/DetailColumns.hpp"
#include "cli/MaterialName.hpp"
#include "cli/TextLayout.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace drainage::cli {

std::string LateralReport(const LateralAnswer& answer, Material material, bool withDetails) {
    std::vector<std::pair<std::string_view, std::string_view>> lines = {
        {MaxLengthLabel, answer.maxLength},
        {RequiredLengthLabel, answer.requiredLength},
    };
    if (withDetails) {
        for (const DetailColumn& column : DetailColumns) {
            lines.emplace_back(column.label, answer.*column.value);
        }
    }
    std::size_t labelWidth = 0;
    std::size_t valueWidth = 0;
    for (const auto& [label, value] : lines) {
        labelWidth = std::max(labelWidth, DisplayWidth(label));
        valueWidth = std::max(valueWidth, DisplayWidth(value));
    }
    std::string out(MaterialCaption(material));
    out += '\n';
    for (const auto& [label, value] : lines) {
        if (value.empty()) {
            out.append(label); // no trailing blanks for a value there is not
        } else {
            AppendLeftAligned(out, label, labelWidth + 1);
            AppendRightAligned(out, value, valueWidth);
        }
        out += '\n';
    }
    return out;
}

} // namespace drainage::cli
