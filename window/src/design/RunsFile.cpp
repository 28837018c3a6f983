/*
 * Turns CSV bytes into a table of texts and back. Reading takes the first record as the header and
 * the others as runs; writing can also report the line each run starts on, so that a message about
 * a line can be traced to its run.
 */
#include "window/design/RunsFile.hpp"

#include "tables/CsvField.hpp"
#include "tables/CsvReader.hpp"
#include "tables/OutputBuffer.hpp"

#include <algorithm>
#include <cstring>

namespace drainage::window {

std::size_t HeldBytes::Read(char* buffer, std::size_t size) {
    // at_ never passes the end, so the subtraction cannot wrap; at the end the count is 0.
    const std::size_t count = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
}

RunsCells ReadRunsCells(cli::ByteSource& source) {
    cli::CsvReader reader(source);
    RunsCells cells;
    bool header = true;
    while (reader.Next()) {
        const std::vector<std::string_view>& fields = reader.Fields();
        if (header) {
            cells.columns.assign(fields.begin(), fields.end());
            cells.separator = reader.Separator();
            header = false;
            continue;
        }
        // A line with nothing on it holds no run.
        if (reader.Blank()) {
            continue;
        }
        cells.rows.emplace_back(fields.begin(), fields.end());
    }
    return cells;
}

std::string RunsCellsText(const RunsCells& cells, std::vector<std::size_t>* rowLines) {
    std::string text;
    TextSink sink(text);
    cli::OutputBuffer out(sink);
    std::size_t line = 1;
    const auto row = [&](const std::vector<std::string>& fields) {
        // The header is told from the runs by its address, and its line is not recorded.
        if (rowLines != nullptr && &fields != &cells.columns) {
            rowLines->push_back(line);
        }
        ++line;
        // The header sets the width: a short run is filled with empty fields, a longer one is cut.
        for (std::size_t i = 0; i < cells.columns.size(); ++i) {
            if (i > 0) {
                out.Append(cells.separator);
            }
            const std::string_view field = i < fields.size() ? std::string_view(fields[i]) : "";
            line += static_cast<std::size_t>(std::count(field.begin(), field.end(), '\n'));
            cli::AppendCsvField(out, field, cells.separator);
        }
        out.Append('\n');
    };
    row(cells.columns);
    for (const auto& fields : cells.rows) {
        row(fields);
    }
    out.Flush();
    return text;
}

} // namespace drainage::window
