/*
 * Accepts a text only if all of it, blanks around it aside, is one decimal number in the given
 * convention, and gives it with a point as decimal mark and no thousands separators. The result
 * views either the caller's text or scratch, so it holds only while that one lives unchanged.
 */
#include "tables/StrictNumber.hpp"

namespace drainage::cli {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::string_view> StrictNumber(std::string_view text, NumberConvention convention,
                                             std::string& scratch) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    const std::size_t size = text.size();
    std::size_t p = 0;
    if (p < size && (text[p] == '+' || text[p] == '-')) {
        ++p;
    }
    // The whole part: digits, or groups of three after a first group of one to
    // three that does not start with 0: "0,375" is a decimal comma where a
    // point belongs, never 375.
    const bool leadingZero = p < size && text[p] == '0';
    bool grouped = false;
    std::size_t group = 0;
    std::size_t wholeDigits = 0;
    for (; p < size; ++p) {
        if (IsDigit(text[p])) {
            ++group;
            ++wholeDigits;
        } else if (text[p] == convention.thousandsSeparator) {
            // Checks the group that ends here: "1,234,567" passes, "1234,567" fails on a first
            // group of four and "1,23,456" on a second group of two.
            if (group == 0 || group > 3 || (grouped && group != 3) || leadingZero) {
                return std::nullopt;
            }
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // No separator follows the last group, so it is checked here: "1,23" fails.
    if (grouped && group != 3) {
        return std::nullopt;
    }
    bool hasMark = false;
    std::size_t fractionDigits = 0;
    if (p < size && text[p] == convention.decimalMark) {
        hasMark = true;
        for (++p; p < size && IsDigit(text[p]); ++p) {
            ++fractionDigits;
        }
    }
    // One digit on either side of the mark is enough: "5." and ".5" pass, a lone sign or mark does
    // not.
    if (wholeDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (p < size && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < size && (text[p] == '+' || text[p] == '-')) {
            ++p;
        }
        const std::size_t exponentStart = p;
        while (p < size && IsDigit(text[p])) {
            ++p;
        }
        if (p == exponentStart) {
            return std::nullopt;
        }
    }
    if (p != size) {
        return std::nullopt;
    }
    // Nothing to rewrite, so scratch stays untouched.
    if (!grouped && (!hasMark || convention.decimalMark == '.')) {
        return text;
    }
    // With a decimal comma and points between thousands, "1.234,5" becomes "1234.5"; a leading
    // plus is kept.
    scratch.clear();
    for (char c : text) {
        if (c == convention.decimalMark) {
            scratch.push_back('.');
        } else if (c != convention.thousandsSeparator) {
            scratch.push_back(c);
        }
    }
    return std::string_view(scratch);
}

} // namespace drainage::cli
