/*
 * Compares a text with a name, ignoring blanks and tabs around the text and the case of ASCII
 * letters.
 */
#include "tables/NameMatch.hpp"

namespace drainage::cli {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Only text is trimmed and lowered, so lowerName must come that way already: " Area" matches
// "area".
bool MatchesName(std::string_view text, std::string_view lowerName) {
    if (text == lowerName) {
        return true; // as most files write it
    }
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() != lowerName.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != lowerName[i]) {
            return false;
        }
    }
    return true;
}

} // namespace drainage::cli
