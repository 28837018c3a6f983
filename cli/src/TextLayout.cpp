#include "cli/TextLayout.hpp"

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

} // namespace drainage::cli
