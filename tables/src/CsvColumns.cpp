/*
 * Works out which field of a CSV header holds each column of a schema, and which column an
 * unrecognised header cell probably meant. MatchHeader splits each cell into a name and a
 * bracketed unit, matches the name exactly apart from case and blanks, and refuses a wrong unit or
 * a repeated column by throwing. ResembledColumn splits the cell the same way but then compares
 * loosely, by synonyms and edit distance, and gives a guess without throwing. The two share only
 * constant tables, so neither depends on an earlier call of the other.
 */
#include "tables/CsvColumns.hpp"

#include "tables/CsvFormatError.hpp"
#include "tables/NameMatch.hpp"
#include "tables/ShownText.hpp"
#include "tables/Suggestion.hpp"

#include <optional>
#include <string>

namespace drainage::cli {

namespace {

// The units a header may give, each with the spellings that stand for it. The
// first group of each is the one the program reads in.
struct Unit {
    std::string_view name;
    // An initializer_list only views its strings. They last here because the table is a
    // namespace-scope constant; a list copied out of a temporary Unit would dangle.
    std::initializer_list<std::string_view> spellings;
};

// Units that no column is read in still belong here: a known unit lets the error name it, where an
// unlisted one is reported as unknown. Each spelling should stand under one unit, since FindUnit
// takes the first match.
const Unit KnownUnits[] = {
    {"in", {"in", "inch", "inches", "in.", "\""}},
    {"ft", {"ft", "feet", "foot", "ft."}},
    {"%", {"%", "percent", "pct"}},
    {"inch/day", {"inch/day", "in/day", "in/d", "inch/d", "inches/day", "in./day", "in per day"}},
    {"acres", {"acres", "acre", "ac"}},
    {"in/hr", {"in/hr", "in/h", "inch/hr", "inch/hour", "in/hour", "inches/hour", "in per hour"}},
    {"mm", {"mm", "millimetre", "millimetres", "millimeter", "millimeters"}},
    {"cm", {"cm", "centimetre", "centimetres", "centimeter", "centimeters"}},
    {"m", {"m", "metre", "metres", "meter", "meters"}},
    {"km", {"km"}},
    {"yd", {"yd", "yard", "yards"}},
    {"mi", {"mi", "mile", "miles"}},
    {"ha", {"ha", "hectare", "hectares"}},
    {"m²", {"m2", "m²", "sq m", "m^2"}},
    {"km²", {"km2", "km²"}},
    {"ft²", {"ft2", "ft²", "sq ft", "ft^2"}},
    {"mm/day", {"mm/day", "mm/d"}},
    {"cm/day", {"cm/day", "cm/d"}},
    {"m/day", {"m/day", "m/d"}},
    {"cm/hr", {"cm/hr", "cm/h"}},
    {"mm/hr", {"mm/hr", "mm/h"}},
    {"ft/ft", {"ft/ft"}},
    {"m/m", {"m/m"}},
    {"‰", {"‰", "permille", "per mille"}},
    {"ratio", {"ratio", "fraction"}},
    {"-", {"-"}},
};

// Changes ASCII letters only, whatever the locale, so the bytes of "²" or "‰" pass through
// untouched.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The pointer is into the constant table and stays valid; null means no spelling matched, as for
// empty brackets.
const Unit* FindUnit(std::string_view spelling) {
    for (const Unit& unit : KnownUnits) {
        for (std::string_view known : unit.spellings) {
            if (SameIgnoringCase(spelling, known)) {
                return &unit;
            }
        }
    }
    return nullptr;
}

// A header cell split into its name and the unit in brackets after it.
struct NamedCell {
    std::string_view name;
    std::optional<std::string_view> unit;
};

// Only a bracket pair that closes at the very end counts as a unit, so "Slope (%) note" stays a
// whole name. "Diameter (in)" has 13 characters with the bracket at 9, so the unit is the 13 - 9 -
// 2 = 2 characters from 10, "in". The name keeps its trailing blank, which both callers tolerate.
NamedCell SplitCell(std::string_view cell) {
    const std::string_view trimmed = Trimmed(cell);
    const std::size_t open = trimmed.find_first_of("([");
    if (open == std::string_view::npos || trimmed.size() < 2) {
        return {cell, std::nullopt};
    }
    const char close = trimmed[open] == '(' ? ')' : ']';
    if (trimmed.back() != close) {
        return {cell, std::nullopt};
    }
    return {trimmed.substr(0, open), Trimmed(trimmed.substr(open + 1, trimmed.size() - open - 2))};
}

std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

// The schema's unit is compared with the table's own name for it, so it must be written exactly
// so: "in", not "inch". A column without a unit refuses every bracketed text, even empty brackets,
// because no table name is empty.
void CheckUnit(std::string_view cell, const CsvColumn& column, std::string_view given,
               std::size_t line) {
    const Unit* unit = FindUnit(given);
    if (unit != nullptr && unit->name == column.unit) {
        return;
    }
    const std::string reads =
        column.unit.empty() ? std::string(column.name) + " has no unit"
                            : std::string(column.name) + " is read in " + std::string(column.unit);
    if (unit == nullptr) {
        throw CsvFormatError(line, "column " + Quoted(cell) + " is in " + Quoted(given) +
                                       ", a unit the program does not know; " + reads);
    }
    throw CsvFormatError(line, "column " + Quoted(cell) + " is in " + std::string(unit->name) +
                                   "; " + reads);
}

// Words that stand for a column in a header, though they are not its name.
struct Synonyms {
    std::string_view column;
    std::initializer_list<std::string_view> words;
};

const Synonyms ColumnSynonyms[] = {
    {"area", {"acres", "acre", "ac", "hectares", "hectare", "ha"}},
    {"slope", {"grade", "gradient", "fall"}},
    {"diameter", {"dia", "diam", "bore"}},
    {"length", {"len"}},
};

std::string LowerText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = Lower(c);
    }
    return lower;
}

// How far a word is from a column's name, where it is near enough to be taken
// for it: 0 for a synonym.
std::optional<std::size_t> Nearness(std::string_view word, std::string_view column) {
    // Synonyms are tried first because the length test below would reject short ones: "dia" is 3
    // letters, and 3 + 2 is less than the 8 of "diameter".
    for (const Synonyms& synonyms : ColumnSynonyms) {
        if (synonyms.column == column) {
            for (std::string_view synonym : synonyms.words) {
                if (word == synonym) {
                    return 0;
                }
            }
        }
    }
    const std::size_t allowed = column.size() <= 5 ? 1 : 2;
    // A word far shorter than the name is another word ("d" is not dc's typo).
    if (word.size() + allowed < column.size() || word.size() < 2) {
        return std::nullopt;
    }
    const std::size_t distance = EditDistance(word, column);
    return distance <= allowed ? std::optional(distance) : std::nullopt;
}

} // namespace

// The result is an index into the schema, not a position in the candidates, each of which must be
// a valid schema index.
std::optional<std::size_t> ResembledColumn(std::string_view cell, std::span<const CsvColumn> schema,
                                           std::span<const std::size_t> candidates) {
    const std::string name = LowerText(Trimmed(SplitCell(cell).name));
    if (name.empty()) {
        return std::nullopt;
    }
    // A cell naming another column of the schema is that column.
    for (const CsvColumn& column : schema) {
        if (name == column.name) {
            return std::nullopt;
        }
    }
    // These words view the lowered name, which must stay unchanged while they are used.
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = name.find_first_of(" _-./()[]", start);
        if (end != start) {
            words.push_back(std::string_view(name).substr(start, end - start));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::optional<std::size_t> best;
    std::size_t bestDistance = 0;
    for (const std::size_t candidate : candidates) {
        const std::string_view column = schema[candidate].name;
        // The whole name is tried as well as its words, so "di_ameter" is still one edit from
        // "diameter". For "diameter_in" the whole is three edits away, too far, but its word
        // "diameter" gives 0.
        std::optional<std::size_t> distance = Nearness(name, column);
        for (std::string_view word : words) {
            const std::optional<std::size_t> near = Nearness(word, column);
            if (near && (!distance || *near < *distance)) {
                distance = near;
            }
        }
        // The strict comparison keeps the earlier candidate on a tie.
        if (distance && (!best || *distance < bestDistance)) {
            best = candidate;
            bestDistance = *distance;
        }
    }
    return best;
}

CsvHeader MatchHeader(const std::vector<std::string_view>& cells, std::span<const CsvColumn> schema,
                      std::size_t line) {
    CsvHeader header;
    header.fieldOfColumn.assign(schema.size(), CsvHeader::Absent);
    for (std::size_t field = 0; field < cells.size(); ++field) {
        const NamedCell named = SplitCell(cells[field]);
        for (std::size_t i = 0; i < schema.size(); ++i) {
            if (!MatchesName(named.name, schema[i].name)) {
                continue;
            }
            // Tested before the unit, so a repeated column is reported as such even when its
            // second unit is wrong too.
            if (header.fieldOfColumn[i] != CsvHeader::Absent) {
                throw CsvFormatError(line,
                                     "column \"" + std::string(schema[i].name) + "\" named twice");
            }
            // A cell without brackets is accepted with no unit check.
            if (named.unit) {
                CheckUnit(cells[field], schema[i], *named.unit, line);
            }
            header.fieldOfColumn[i] = field;
            break;
        }
    }
    // Columns that no cell named are still Absent here, which is not an error at this point; the
    // caller has to look for them.
    return header;
}

} // namespace drainage::cli
