#pragma once

#include "tables/ByteSource.hpp"
#include "tables/CsvColumns.hpp"
#include "tables/CsvReader.hpp"
#include "tables/OutputBuffer.hpp"
#include "tables/StrictNumber.hpp"
#include "work/ColumnNeeds.hpp"

#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// How a batch reads its file.
struct BatchSettings {
    CsvReaderOptions reader;
    // Numbers with a decimal comma, in and out; also so where the separator is
    // a semicolon, as spreadsheets write it where the decimal mark is a comma.
    bool decimalComma = false;
    // Each number read as the window reads its boxes, not strictly.
    bool windowReading = false;
    // For each column of the schema, the text given on the command line that
    // stands for the column where the file lacks it and for its empty cells.
    std::vector<std::optional<std::string>> defaults;
    // Whether a summary follows on `errors` when any row is not ok.
    bool summary = true;
    // The threads that work out the rows, where the work can be shared
    // (RowWork::Copy); the output is the same whatever their number. 1: all on
    // the calling thread, record by record.
    unsigned jobs = 1;
    // About how many bytes of whole records a thread takes at a time.
    std::size_t blockSize = std::size_t{256} << 10;
};

// One column a batch adds to each row: a number (written with the file's
// decimal mark), a text, or the row's status.
struct ResultColumn {
    enum Kind { Number, Text, Status };
    std::string_view name;
    Kind kind;
};

// A row's cells by the columns of the schema, with the defaults of the command
// line in place of absent columns and empty cells.
struct RowCells {
    bool Has(std::size_t column) const { return present[column]; }
    std::string_view Text(std::size_t column) const { return texts[column]; }

    std::vector<std::string_view> texts;
    // Whether the file has the column or a default stands for it.
    std::vector<char> present;
    // Whether the text is a default of the command line rather than the row's own.
    std::vector<char> fromDefault;
    NumberConvention convention = PointConvention;
    bool windowReading = false;
    // The line of the file the row starts on, counting from 1.
    std::size_t line = 0;
};

// What a batch works out for each row.
class RowWork {
public:
    virtual ~RowWork() = default;
    // The columns it reads, and those it adds, the status among them.
    virtual std::span<const CsvColumn> Columns() const = 0;
    virtual std::span<const ResultColumn> Results() const = 0;
    // Told once the header is read, before Results is asked for, which of its
    // columns the rows have (in the file, or a default of the command line
    // standing for it), so that the results may follow from them.
    virtual void ColumnsGiven(const std::vector<char>& /*given*/) {}
    // Then what it does for each column it needs where neither the file nor
    // an option gives it (those it needs not are silent: a start value the
    // window starts with, or nothing).
    virtual std::vector<ColumnNeed> Needs(const std::vector<char>& /*given*/) const { return {}; }
    // Works out one row: fills `results` (one text for each result column, "."
    // as the decimal mark, empty where there is none; the status column's is
    // not read) and gives the row's status, viewed until the next call.
    virtual std::string_view Work(const RowCells& cells, std::vector<std::string>& results) = 0;
    // Told of a row written back without being worked out (an empty or a
    // malformed row), with the line it starts on and its status.
    virtual void Skipped(std::size_t /*line*/, std::string_view /*status*/) {}
    // Whether the rows are written back; a work that only gathers them (a
    // first reading, its output thrown away) has none written.
    virtual bool WritesRows() const { return true; }
    // A work whose rows are each worked out on their own gives a copy of
    // itself as it stands, for another thread to work other rows with; null
    // (as here) where rows must be worked in their order on one thread.
    virtual std::unique_ptr<RowWork> Copy() const { return nullptr; }
};

// How a batch ended.
struct BatchOutcome {
    int status = 0;        // an ExitStatus
    bool complete = false; // every row has been written
    // How the file wrote its rows, once its header was read: for anything
    // written beside the answer in the file's own form.
    char separator = ',';
    bool decimalComma = false;
};

// Reads a CSV file of rows under a header row and writes each row back in its
// place, every cell as it came, with the work's result columns added. A column the work does not
// read passes through. Within a header of two or more columns a line with nothing on it is skipped;
// every other line is a row: one whose cells are all empty is written back with the status "empty
// row", and one with another number of fields than the header with the status
// "malformed row: ...", the batch going on. What cannot be read on from (an
// unclosed quote, bytes that are not text, a record beyond the limit) stops it,
// after the rows before, with a message on `errors` naming `sourceName` and the
// line. A summary follows on `errors` when any row is not ok.
//
// Status Done, or Malformed when a row was malformed or the file stopped.
BatchOutcome RunRowBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                         std::ostream& errors, const BatchSettings& settings, RowWork& work);

// A number cell read for a work: the text the core reads, or why there is none.
struct NumberCell {
    std::string_view text;
    // Empty when read; else "is empty" or "is not a number".
    std::string_view problem;
};

// Reads a number cell: strictly in the file's convention, or as the window
// reads its boxes (the text as it is). `scratch` holds the text read, where it
// differs from the cell's.
NumberCell ReadNumberCell(const RowCells& cells, std::size_t column, std::string& scratch);

} // namespace drainage::cli
