/*
 * Writes a field as CSV text, quoted only where a separator, a quote or a line end in it would
 * break the record, or always through the pointer variant.
 */
#include "tables/CsvField.hpp"

namespace drainage::cli {

namespace {

bool NeedsQuotes(std::string_view field, char separator) {
    for (char c : field) {
        if (c == separator || c == '"' || c == '\n' || c == '\r') {
            return true;
        }
    }
    return false;
}

} // namespace

void AppendCsvField(OutputBuffer& out, std::string_view field, char separator) {
    if (!NeedsQuotes(field, separator)) {
        out.Append(field);
        return;
    }
    out.Append('"');
    for (char c : field) {
        if (c == '"') {
            out.Append('"');
        }
        out.Append(c);
    }
    out.Append('"');
}

// The caller provides the room: at most twice the field's size plus two, since each quote is
// doubled.
char* PutQuotedCsvField(char* at, std::string_view field) {
    *at++ = '"';
    for (char c : field) {
        if (c == '"') {
            *at++ = '"';
        }
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

} // namespace drainage::cli
