#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drainage::cli {

// How a file writes its numbers: the decimal mark and the thousands separator
// that spreadsheets put in figures exported as shown.
struct NumberConvention {
    char decimalMark = '.';
    char thousandsSeparator = ',';
};

inline constexpr NumberConvention PointConvention = {'.', ','};
inline constexpr NumberConvention CommaConvention = {',', '.'};

// A text that is wholly a number of the convention, blanks and tabs around it
// allowed: an optional sign, digits (those before the decimal mark either
// ungrouped or in proper groups of three, "1,200" and "12,345,678" where the
// mark is a point, the first group never starting with 0), at most one decimal
// mark with digits on at least one side, and an optional exponent ("1e-9").
// Gives the number as the core reads its texts, without blanks, separators or
// a decimal comma ("1.200,5" gives "1200.5"), in `scratch` or viewing `text`;
// nothing for any other text: "3 1/2", "12ft", "1,2", "0,1" and "0,375" where
// the mark is a point, "0.375" where it is a comma, "" and "1,2345".
std::optional<std::string_view> StrictNumber(std::string_view text, NumberConvention convention,
                                             std::string& scratch);

// The same, with the form most cells hold (digits with at most one decimal
// point, where the mark is a point) taken in line at each caller.
inline std::optional<std::string_view>
StrictNumberInLine(std::string_view text, NumberConvention convention, std::string& scratch) {
    if (convention.decimalMark == '.' && !text.empty() && text.size() <= 16) {
        bool point = false;
        bool plain = true;
        for (char c : text) {
            if (c == '.' && !point) {
                point = true;
            } else if (c < '0' || c > '9') {
                plain = false;
                break;
            }
        }
        if (plain && text.size() > (point ? 1u : 0u)) {
            return text;
        }
    }
    return StrictNumber(text, convention, scratch);
}

} // namespace drainage::cli
