#include "cli/options/OptionText.hpp"

#include "cli/MaterialName.hpp"
#include "cli/ShownText.hpp"
#include "cli/StrictNumber.hpp"
#include "cli/UsageError.hpp"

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

std::string OptionNumber(const char* option, const std::string& value, bool windowReading) {
    if (windowReading) {
        return value;
    }
    std::string scratch;
    const std::optional<std::string_view> number = StrictNumber(value, PointConvention, scratch);
    if (!number) {
        throw UsageError(std::string(option) + ": " + Quoted(value) + " is not a number");
    }
    return std::string(*number);
}

std::vector<std::string> ListItems(const char* option, const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma - start);
        std::string scratch;
        const std::optional<std::string_view> number = StrictNumber(item, PointConvention, scratch);
        if (!number) {
            throw UsageError(std::string(option) + ": " +
                             (item.find_first_not_of(" \t") == std::string::npos
                                  ? "an empty item in " + Quoted(list)
                                  : Quoted(item) + " is not a number"));
        }
        items.emplace_back(*number);
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

std::size_t SizeOption(const std::string& text) {
    std::size_t digits = 0;
    std::size_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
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
    if (digits == 0 || shift == 64 || value == 0 || value > (std::size_t(-1) >> 31)) {
        throw UsageError("--max-record-size: " + Quoted(text) +
                         " is not a size (bytes, or a number with K, M or G)");
    }
    return value << shift;
}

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
        choices += choices.size() > 1 ? "," : "";
        choices += name;
    }
    return choices + "}";
}

Material MaterialOption(const std::string& name) {
    const std::optional<Material> material = MaterialFromName(name);
    if (!material) {
        throw UsageError("--material: " + ShownText(name) + " not in " + MaterialChoices());
    }
    return *material;
}

} // namespace drainage::cli
