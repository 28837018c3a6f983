/*
 * Runs a CSV batch from its header to its outcome: the header's names are matched to the work's
 * columns, the header row is written, and the rows go to WorkRows or WorkRowsInBlocks. The work is
 * told which columns are given before it is asked what it needs, and a header fault raised before
 * the header row leaves no output. A CsvFormatError at any point ends the batch as Malformed,
 * keeping the rows already written. ReadNumberCell turns one cell into a number's text or the
 * reason it is none.
 */
#include "work/RowBatch.hpp"

#include "tables/CsvFormatError.hpp"
#include "work/BatchStatus.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/RowBlocks.hpp"
#include "work/RowLoop.hpp"
#include "work/RowTally.hpp"

#include <algorithm>
#include <string>

namespace drainage::cli {

namespace {

std::string ColumnList(std::span<const CsvColumn> schema) {
    std::string list;
    for (const CsvColumn& column : schema) {
        list += list.empty() ? "" : ", ";
        list += column.name;
    }
    return list;
}

// An empty text counts as blank too, since all_of holds for an empty range.
bool IsBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

NumberCell ReadNumberCell(const RowCells& cells, std::size_t column, std::string& scratch) {
    const std::string_view text = cells.Text(column);
    if (cells.windowReading) {
        return {text, {}};
    }
    // A default is an option's text, with a decimal point whatever the file's mark.
    const NumberConvention convention =
        cells.fromDefault[column] ? PointConvention : cells.convention;
    const std::optional<std::string_view> number = StrictNumberInLine(text, convention, scratch);
    // Blankness only chooses the message once the reading has failed: two spaces give "is empty",
    // while "abc" gives "is not a number".
    if (!number && IsBlankText(text)) {
        return {text, "is empty"};
    }
    if (!number) {
        return {text, "is not a number"};
    }
    return {*number, {}};
}

BatchOutcome RunRowBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                         std::ostream& errors, const BatchSettings& settings, RowWork& work) {
    const std::span<const CsvColumn> schema = work.Columns();
    CsvReader reader(source, settings.reader);
    RowTally tally;
    BatchOutcome outcome;
    try {
        bool any = reader.Next();
        while (any && reader.Blank()) {
            any = reader.Next();
        }
        if (!any) {
            throw CsvFormatError(1,
                                 "no header row naming the columns (" + ColumnList(schema) + ")");
        }
        // The header's fields view the reader's buffer, valid until the next record.
        const std::vector<std::string_view>& names = reader.Fields();
        // Kept as a count because the names are gone after the next record, while each row's field
        // count is still compared with it.
        const std::size_t headerSize = names.size();
        const CsvHeader header = MatchHeader(names, schema, reader.Line());
        // A semicolon separator implies decimal commas even where the setting is off.
        const bool decimalComma = settings.decimalComma || reader.Separator() == ';';
        outcome.separator = reader.Separator();
        outcome.decimalComma = decimalComma;
        std::vector<char> given(schema.size());
        // A default makes a column count as given. The list of defaults may be shorter than the
        // schema, hence the size test before the index.
        for (std::size_t i = 0; i < schema.size(); ++i) {
            given[i] = header.fieldOfColumn[i] != CsvHeader::Absent ||
                       (settings.defaults.size() > i && settings.defaults[i]);
        }
        work.ColumnsGiven(given);
        const std::vector<ColumnNeed> needs = work.Needs(given);
        CheckColumnNeeds(names, header, schema, given, needs, sourceName, reader.Line(), errors);
        // Only the file's own fields count here, so defaults for every column do not save a header
        // that names none of them.
        if (std::all_of(header.fieldOfColumn.begin(), header.fieldOfColumn.end(),
                        [](std::size_t field) { return field == CsvHeader::Absent; })) {
            throw CsvFormatError(reader.Line(), "no column the program reads; the columns are " +
                                                    ColumnList(schema));
        }
        WriteHeaderRow(out, reader, names, work.Results());
        const RowContext context{&settings, schema, header, headerSize, decimalComma};
        // This copy is only a probe and is dropped at once; a null one means that the work must
        // stay on one thread.
        if (settings.jobs > 1 && work.Copy() != nullptr) {
            WorkRowsInBlocks(reader, context, work, out, tally, settings.jobs, settings.blockSize);
        } else {
            WorkRows(reader, context, work, out, tally);
        }
        outcome.complete = true;
    } catch (const CsvFormatError& error) {
        // Flushed first, so that the finished rows are handed on before the message is written.
        out.Flush();
        errors << CommandName << ": " << sourceName << ", line " << error.Line() << ": "
               << error.what() << '\n';
        outcome.status = Malformed;
    }
    out.Flush();
    if (settings.summary && tally.AnyNotOk()) {
        errors << CommandName << ": " << tally.Summary() << '\n';
    }
    // A malformed row does not stop the batch, so its effect on the status is settled here, after
    // the last row.
    if (outcome.complete && tally.Of(StatusMalformedRow) > 0) {
        outcome.status = Malformed;
    }
    return outcome;
}

} // namespace drainage::cli
