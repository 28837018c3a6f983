/*
 * Turns option texts into checked numbers, lists, sizes, separators and materials, and words the
 * refusals. Numbers go through OptionNumber, for lists by way of ListItems, and stay texts; one
 * typed with a decimal comma comes back with a point. A text that does not fit throws UsageError
 * quoting it.
 */
#include "cli/options/OptionText.hpp"

#include "tables/ShownText.hpp"
#include "tables/StrictNumber.hpp"
#include "work/MaterialName.hpp"
#include "work/UsageError.hpp"

#include <algorithm>
#include <optional>

namespace drainage::cli {

std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += text.empty() ? "" : ",";
        text += item;
    }
    return text;
}

std::string Alternatives(const std::string& commaList) {
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = commaList.find(',', start);
        // On the last item comma is npos, and npos - start is still long enough for substr to take
        // the rest.
        items.push_back(commaList.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // "a,b,c" becomes "a, b or c"; two items are joined by " or " alone, and a single one
        // stands as it is.
        text += i == 0 ? "" : i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

namespace {

// Why a number option holding the other convention's mark is refused, and how
// to write it: the mark taken as the decimal mark, or as thousands' separators
// (which an option never has).
std::string MarkRefusal(const char* option, const std::string& value, OptionReading reading) {
    const NumberConvention own = reading.decimalComma ? CommaConvention : PointConvention;
    const char mark = own.decimalMark;
    const char other = own.thousandsSeparator;
    std::string scratch;
    std::string swapped = value;
    std::replace(swapped.begin(), swapped.end(), other, mark);
    // Taken as a decimal mark, the other mark may occur only once and not beside the own mark: 1,5
    // can be meant as 1.5, while 1,234,567 cannot.
    const bool asMark = std::count(value.begin(), value.end(), other) == 1 &&
                        value.find(mark) == std::string::npos &&
                        StrictNumber(swapped, own, scratch).has_value();
    // Both readings can hold at once, as for 1,500, which may mean 1.500 or 1500; the message then
    // offers both spellings rather than choosing one.
    const bool asGroups = StrictNumber(value, own, scratch).has_value();
    std::string ungrouped = value;
    ungrouped.erase(std::remove(ungrouped.begin(), ungrouped.end(), other), ungrouped.end());
    const std::string mended = std::string(option) + " " + Quoted(value) + ": " +
                               (reading.decimalComma ? "with --decimal-comma, " : "");
    const std::string markName = reading.decimalComma ? "a comma" : "a point";
    if (asMark && asGroups) {
        return mended + "write the decimal mark as " + markName + " (" + ShownText(swapped) +
               ") and no thousands separator (" + ShownText(ungrouped) + ")";
    }
    if (asMark) {
        return mended + "write the decimal mark as " + markName + ", " + ShownText(swapped);
    }
    if (asGroups) {
        return std::string(option) + " " + Quoted(value) +
               ": write the number without a thousands separator, " + ShownText(ungrouped);
    }
    return std::string(option) + ": " + Quoted(value) + " is not a number";
}

} // namespace

std::string OptionNumber(const char* option, const std::string& value, OptionReading reading) {
    std::string text = value;
    // Window reading returns the text without a check, only with commas turned into points under
    // --decimal-comma.
    if (reading.windowReading) {
        if (reading.decimalComma) {
            std::replace(text.begin(), text.end(), ',', '.');
        }
        return text;
    }
    if (text.find(reading.decimalComma ? '.' : ',') != std::string::npos) {
        throw UsageError(MarkRefusal(option, value, reading));
    }
    std::replace(text.begin(), text.end(), ',', '.');
    // No comma is left in the text: its whole part can hold no groups.
    std::string scratch;
    const std::optional<std::string_view> number = StrictNumber(text, PointConvention, scratch);
    if (!number) {
        throw UsageError(std::string(option) + ": " + Quoted(value) + " is not a number");
    }
    // Copied into a string because the view may point into text or scratch, which end with this
    // call.
    return std::string(*number);
}

std::vector<std::string> ListItems(const char* option, const std::string& list,
                                   OptionReading reading) {
    // Window reading is switched off in this function's own copy of reading, because OptionNumber
    // would otherwise return the items unchecked.
    reading.windowReading = false;
    const char separator = reading.decimalComma ? ';' : ',';
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = list.find(separator, start);
        const std::string item = list.substr(start, end - start);
        // Refuses 4,,6 as well as a list that ends in a separator, whose last item is empty.
        if (item.find_first_not_of(" \t") == std::string::npos) {
            throw UsageError(std::string(option) + ": an empty item in " + Quoted(list));
        }
        items.push_back(OptionNumber(option, item, reading));
        if (end == std::string::npos) {
            return items;
        }
        start = end + 1;
    }
}

std::size_t SizeOption(const std::string& text) {
    std::size_t digits = 0;
    std::size_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        // Stops before further digits could overflow value; the digits left over then count as the
        // unit, match none and are refused below.
        if (value > (std::size_t(-1) >> 31) / 10) {
            break;
        }
        value = value * 10 + static_cast<std::size_t>(text[digits] - '0');
        ++digits;
    }
    const std::string unit = text.substr(digits);
    const std::size_t shift = unit.empty()                 ? 0
                              : unit == "K" || unit == "k" ? 10
                              : unit == "M" || unit == "m" ? 20
                              : unit == "G" || unit == "g" ? 30
                                                           : 64;
    // The limit leaves room for the largest shift: with a 64-bit size_t it is 2^33 - 1, and
    // shifted by 30 that stays below 2^63. A shift of 64 only marks an unknown unit and is refused
    // here, before the shift is done. 64K gives 64 << 10 = 65536.
    if (digits == 0 || shift == 64 || value == 0 || value > (std::size_t(-1) >> 31)) {
        throw UsageError("--max-record-size: " + Quoted(text) +
                         " is not a size (bytes, or a number with K, M or G)");
    }
    return value << shift;
}

// 0 stands for no separator named; of the word, only the spellings tab and TAB are taken.
char Separator(const std::string& delimiter) {
    if (delimiter.empty()) {
        return 0;
    }
    if (delimiter == "," || delimiter == ";" || delimiter == "\t") {
        return delimiter[0];
    }
    if (delimiter == "tab" || delimiter == "TAB") {
        return '\t';
    }
    throw UsageError("--delimiter: " + Quoted(delimiter) + " is not \",\", \";\" or \"tab\"");
}

std::string MaterialChoices() {
    std::string choices = "{";
    for (std::string_view name : MaterialNames) {
        // choices already holds the brace, so a size above 1 means a name is in it.
        choices += choices.size() > 1 ? "," : "";
        choices += name;
    }
    return choices + "}";
}

Material MaterialOption(const std::string& name) {
    const std::optional<Material> material = MaterialFromName(name);
    if (!material) {
        std::string names;
        for (std::string_view known : MaterialNames) {
            names += names.empty() ? "" : ",";
            names += known;
        }
        throw UsageError("unknown material " + Quoted(name) + ": use " + Alternatives(names) +
                         ", or the window's captions");
    }
    return *material;
}

} // namespace drainage::cli
