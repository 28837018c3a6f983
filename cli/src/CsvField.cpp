#include "cli/CsvField.hpp"

namespace drainage::cli {

void AppendCsvField(OutputBuffer& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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

} // namespace drainage::cli
