#include "cli/CsvBatch.hpp"

#include "cli/CommandName.hpp"
#include "cli/CsvField.hpp"
#include "cli/CsvFormatError.hpp"
#include "cli/CsvReader.hpp"
#include "cli/DetailColumns.hpp"
#include "cli/ExitStatus.hpp"
#include "cli/LateralCalculation.hpp"
#include "cli/MaterialName.hpp"
#include "cli/NameMatch.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace drainage::cli {

namespace {

enum class Column { Dc, Spacing, Diameter, Slope, Sediment, Area, Material, N };
constexpr std::size_t ColumnCount = std::size(CsvInputColumns);

std::string KnownColumnList() {
    std::string list;
    for (std::string_view name : CsvInputColumns) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

// Maps each header field to the input it names.
std::vector<Column> ReadHeader(const std::vector<std::string_view>& names, std::size_t line) {
    std::vector<Column> columns;
    std::array<bool, ColumnCount> seen{};
    for (std::string_view name : names) {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < ColumnCount; ++i) {
            if (MatchesName(name, CsvInputColumns[i])) {
                found = i;
            }
        }
        if (!found) {
            throw CsvFormatError(line, "unknown column \"" + std::string(name) +
                                           "\"; the columns are " + KnownColumnList());
        }
        if (seen[*found]) {
            throw CsvFormatError(line, "column \"" + std::string(CsvInputColumns[*found]) +
                                           "\" named twice");
        }
        seen[*found] = true;
        columns.push_back(static_cast<Column>(*found));
    }
    return columns;
}

void WriteHeader(const std::vector<std::string_view>& names, bool withDetails, OutputBuffer& out) {
    for (std::string_view name : names) {
        AppendCsvField(out, name);
        out.Append(',');
    }
    out.Append("max_length_ft,required_length_ft,status");
    if (withDetails) {
        for (const DetailColumn& column : DetailColumns) {
            out.Append(',');
            out.Append(column.csvName);
        }
    }
    out.Append('\n');
}

void WriteRow(const CsvReader& reader, const std::vector<Column>& columns, bool withDetails,
              OutputBuffer& out) {
    const std::vector<std::string_view>& fields = reader.Fields();
    LateralTexts inputs;
    std::optional<Material> material = StartMaterial;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        switch (columns[i]) {
        case Column::Dc:
            inputs.dc = field;
            break;
        case Column::Spacing:
            inputs.spacing = field;
            break;
        case Column::Diameter:
            inputs.diameter = field;
            break;
        case Column::Slope:
            inputs.slope = field;
            break;
        case Column::Sediment:
            inputs.sediment = field;
            break;
        case Column::Area:
            inputs.area = field;
            break;
        case Column::Material:
            material = MaterialFromName(field);
            break;
        case Column::N:
            inputs.n = field;
            break;
        }
    }
    // The row as it came, quoted afresh only where the input quoted something.
    if (reader.AnyQuoted()) {
        for (std::string_view field : fields) {
            AppendCsvField(out, field);
            out.Append(',');
        }
    } else {
        out.Append(reader.Text());
        out.Append(',');
    }

    LateralAnswer answer;
    std::string_view status = StatusUnknownMaterial;
    if (material) {
        answer = AnswerLateral(inputs, *material, withDetails);
        status = answer.ok ? StatusOk : answer.failure;
    }
    out.Append(WithoutSignPosition(answer.maxLength));
    out.Append(',');
    out.Append(answer.requiredLength);
    out.Append(',');
    AppendCsvField(out, status);
    if (withDetails) {
        for (const DetailColumn& column : DetailColumns) {
            out.Append(',');
            out.Append(answer.*column.value);
        }
    }
    out.Append('\n');
}

} // namespace

int RunCsvBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                std::ostream& errors, bool withDetails) {
    CsvReader reader(source);
    try {
        if (!reader.Next()) {
            throw CsvFormatError(1, "no header row naming the columns (" + KnownColumnList() + ")");
        }
        const std::vector<std::string_view> names = reader.Fields();
        const std::vector<Column> columns = ReadHeader(names, reader.Line());
        WriteHeader(names, withDetails, out);
        while (reader.Next()) {
            const std::vector<std::string_view>& fields = reader.Fields();
            if (fields.size() != columns.size()) {
                throw CsvFormatError(reader.Line(),
                                     std::to_string(fields.size()) +
                                         (fields.size() == 1 ? " field" : " fields") +
                                         " where the header has " + std::to_string(columns.size()));
            }
            WriteRow(reader, columns, withDetails, out);
        }
    } catch (const CsvFormatError& error) {
        out.Flush();
        errors << CommandName << ": " << sourceName << ", line " << error.Line() << ": "
               << error.what() << '\n';
        return Malformed;
    }
    out.Flush();
    return Done;
}

} // namespace drainage::cli
