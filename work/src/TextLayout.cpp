/*
 * Pads text into columns by counting UTF-8 code points rather than bytes, so a two-byte letter
 * takes one place.
 */
#include "work/TextLayout.hpp"

#include <algorithm>

namespace drainage::cli {

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (char c : text) {
        // Count every byte except the continuation bytes of a UTF-8 sequence.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
    out.append(text);
    const std::size_t used = DisplayWidth(text);
    // The widths are unsigned, so the subtraction would wrap for text wider than its column; such
    // text goes out whole, without padding.
    if (used < width) {
        out.append(width - used, ' ');
    }
}

void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
    const std::size_t used = DisplayWidth(text);
    if (used < width) {
        out.append(width - used, ' ');
    }
    out.append(text);
}

void AppendLabelledLines(std::string& out, const std::vector<LabelledValue>& lines) {
    std::size_t labelWidth = 0;
    std::size_t valueWidth = 0;
    for (const auto& [label, value] : lines) {
        labelWidth = std::max(labelWidth, DisplayWidth(label));
        valueWidth = std::max(valueWidth, DisplayWidth(value));
    }
    for (const auto& [label, value] : lines) {
        // A line without a value ends at its label, with no trailing spaces, though its label
        // still counts towards the column width.
        if (value.empty()) {
            out.append(label);
        } else {
            AppendLeftAligned(out, label, labelWidth + 1);
            AppendRightAligned(out, value, valueWidth);
        }
        out += '\n';
    }
}

} // namespace drainage::cli
