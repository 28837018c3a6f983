/*
 * Rewrites arbitrary bytes so that no raw control character remains, cut after a given number of
 * characters. ShownText sorts by the byte at its position, asks SequenceLength about bytes from
 * 0x80 up, and escapes what is not accepted. An escape counts as one character, however long it
 * prints.
 */
#include "job/ShownText.hpp"

#include <cstdio>

namespace drainage::job {

namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

// The length of the UTF-8 sequence at text[p], or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t p) {
    const auto c = static_cast<unsigned char>(text[p]);
    // 0x80 to 0xC1 give 0: continuation bytes and leads of overlong forms. 0xF5 and up get 3 here,
    // so the next line must still refuse them.
    const std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || text.size() - p < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[p + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string ShownText(std::string_view text, std::size_t characters) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t p = 0; p < text.size();) {
        // Tested only while text remains, so a text of exactly `characters` characters gets no
        // dots.
        if (shown == characters) {
            out += "...";
            break;
        }
        ++shown;
        const auto c = static_cast<unsigned char>(text[p]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[p++];
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++p;
            continue;
        }
        const std::size_t length = c < 0x80 ? 0 : SequenceLength(text, p);
        if (length == 0) {
            AppendEscape(out, "\\x%02X", c);
            ++p;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[p + 1]) < 0xA0) {
            // After 0xC2 the second byte equals the code point: C2 85 is U+0085.
            AppendEscape(out, "\\u%04X", static_cast<unsigned char>(text[p + 1]));
            p += 2;
        } else {
            out.append(text.substr(p, length));
            p += length;
        }
    }
    return out;
}

} // namespace drainage::job
