/*
 * Turns a job into editable texts keyed "table.key" and back, going through the job's TOML text
 * both ways. JobKeyTexts flattens the text JobText writes, and JobFromKeyTexts lays edited texts
 * over the same kind of table, writes it out and has ReadJob read it. An error from that reading
 * names a line of the made-up text, so it is traced back to the key on that line and thrown as a
 * JobKeyError.
 */
#include "job/JobForm.hpp"

#include "core/NumericText.hpp"
#include "job/JobFile.hpp"

#include <toml++/toml.h>

#include <optional>
#include <sstream>

namespace drainage::job {

namespace {

// Strings come out without quotes and arrays without brackets, item by item through this same
// function: [4, 6] gives "4, 6", which ValueOf can put back in brackets for a Numbers key.
std::string ValueText(const toml::node& node) {
    if (const auto* text = node.as_string()) {
        return text->get();
    }
    if (const auto* list = node.as_array()) {
        std::string joined;
        for (const toml::node& item : *list) {
            joined += (joined.empty() ? "" : ", ") + ValueText(item);
        }
        return joined;
    }
    // A figure as the job file writes it, not to seventeen digits.
    if (const auto* figure = node.as_floating_point()) {
        return PlainText(figure->get());
    }
    std::ostringstream out;
    node.visit([&out](const auto& value) { out << value; });
    return out.str();
}

// The value a box's text stands for: a number (or list) where TOML reads the
// text as one, and otherwise the text itself, for the reader to refuse with
// its message ("must be a number").
toml::table ValueOf(const KeyText& entry) {
    if (entry.kind != KeyKind::Text) {
        const std::string written =
            entry.kind == KeyKind::Numbers ? "[" + entry.text + "]" : entry.text;
        try {
            toml::table read = toml::parse("v = " + written);
            // Text holding a line break could add a second key to the little table; such text is
            // not taken as one value but kept whole as a string below.
            if (read.size() == 1) {
                return read;
            }
        } catch (const toml::parse_error&) {
        }
    }
    toml::table value;
    value.insert("v", entry.text);
    return value;
}

// Where a message names a line of the made-up text ("file:12: why" or
// "file:12:5: why"): the line, and where the reason after it begins.
struct Place {
    std::size_t line = 0;
    std::size_t reason = 0;
};
// Gives the line number and the index where the reason starts: "file:12: why" gives 12 and 9,
// "file:12:5: why" gives 12 and 11. Without digits closed by a colon after the first colon there
// is no place, and the caller keeps the message whole.
std::optional<Place> PlaceOf(const std::string& message) {
    const std::size_t colon = message.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    std::size_t at = colon + 1;
    std::size_t line = 0;
    const std::size_t digits = at;
    while (at < message.size() && message[at] >= '0' && message[at] <= '9') {
        line = line * 10 + static_cast<std::size_t>(message[at] - '0');
        ++at;
    }
    if (at == digits || at >= message.size() || message[at] != ':') {
        return std::nullopt;
    }
    ++at;
    // A column after the line, as a syntax error gives.
    std::size_t column = at;
    while (column < message.size() && message[column] >= '0' && message[column] <= '9') {
        ++column;
    }
    // Digits count as a column only when a colon closes them; otherwise they belong to the reason
    // and stay in it.
    if (column > at && column < message.size() && message[column] == ':') {
        at = column + 1;
    }
    if (at < message.size() && message[at] == ' ') {
        ++at;
    }
    return Place{line, at};
}

} // namespace

std::map<std::string, std::string> JobKeyTexts(const Job& job) {
    std::map<std::string, std::string> texts;
    const toml::table file = toml::parse(JobText(job));
    for (auto&& [name, table] : file) {
        if (const toml::table* keys = table.as_table()) {
            for (auto&& [key, node] : *keys) {
                // Only values directly under a top-level table get a text; deeper tables and
                // arrays of tables have no "table.key" form here.
                if (!node.is_table() && !node.is_array_of_tables()) {
                    texts[std::string(name.str()) + "." + std::string(key.str())] = ValueText(node);
                }
            }
        }
    }
    return texts;
}

// Keys without an entry keep the base's value, an empty text removes its key, and of two entries
// for one key the later wins.
Job JobFromKeyTexts(const Job& base, const std::vector<KeyText>& texts) {
    toml::table file = toml::parse(JobText(base));
    for (const KeyText& entry : texts) {
        const std::size_t dot = entry.key.find('.');
        const std::string name = entry.key.substr(0, dot);
        const std::string key = entry.key.substr(dot + 1);
        toml::table* table = file[name].as_table();
        if (entry.text.empty()) {
            if (table != nullptr) {
                table->erase(key);
                // The last key takes its table with it, so no bare header is left in the written
                // text.
                if (table->empty()) {
                    file.erase(name);
                }
            }
            continue;
        }
        if (table == nullptr) {
            file.insert(name, toml::table{});
            // Looked up again because the pointer must be to the table now held in the file, not
            // to the temporary inserted.
            table = file[name].as_table();
        }
        toml::table value = ValueOf(entry);
        table->insert_or_assign(key, std::move(*value.get("v")));
    }
    std::ostringstream out;
    out << file;
    const std::string text = out.str();
    try {
        Job job = ReadJob(text, "");
        // ReadJob saw only the made-up text and no file name, so the name and key lines come from
        // the base.
        job.fileName = base.fileName;
        job.keyLines = base.keyLines;
        return job;
    } catch (const JobError& error) {
        // The key written on the line the message names.
        const std::string what = error.what();
        const std::optional<Place> place = PlaceOf(what);
        const std::string message = place ? what.substr(place->reason) : what;
        if (place) {
            const std::size_t number = place->line;
            // Parsed afresh from the very text ReadJob was given: the nodes edited above carry
            // positions of other texts, and only these match the line in the message.
            const toml::table again = toml::parse(text);
            for (auto&& [name, table] : again) {
                if (const toml::table* keys = table.as_table()) {
                    for (auto&& [key, node] : *keys) {
                        if (node.source().begin.line == number) {
                            throw JobKeyError(
                                std::string(name.str()) + "." + std::string(key.str()), message);
                        }
                    }
                }
            }
        }
        // No key begins on the named line, or no line was named: the error goes on without a key.
        throw JobError(message);
    }
}

} // namespace drainage::job
