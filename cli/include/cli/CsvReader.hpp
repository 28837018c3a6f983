#pragma once

#include "cli/ByteSource.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// Reads comma-separated records one at a time from a stream of UTF-8 text, in a
// buffer that grows only to the longest record, so that a file of any length
// streams through in constant memory.
//
// Fields are separated by commas; a field in double quotes may hold commas, line
// breaks and doubled quotes, which stand for one quote. Lines end with LF, CR LF
// or CR. A UTF-8 byte order mark at the start is skipped, and so are lines with
// nothing on them. Raises CsvFormatError, naming the line, for a quote inside an
// unquoted field, text after a closing quote, a quoted field that is never closed,
// and bytes that are not text (invalid UTF-8, control characters other than tab).
class CsvReader {
public:
    explicit CsvReader(ByteSource& source);

    // Moves to the next record; false at the end of the input.
    bool Next();
    // The fields of the current record, valid until the next call of Next.
    const std::vector<std::string_view>& Fields() const { return fields_; }
    // The line on which the current record starts, counting from 1.
    std::size_t Line() const { return recordLine_; }
    // The record as it stands in the input, without its line end, and whether
    // any of its fields was quoted: a record with none is its fields joined by
    // commas, and can be copied as it is.
    std::string_view Text() const { return text_; }
    bool AnyQuoted() const { return anyQuoted_; }

private:
    enum class Parse { Record, NeedMore, End };

    Parse ParseRecord();
    void Fill();
    // Checks one byte of text at buffer_[p] that is not plain printable ASCII and
    // gives the length of its character, or 0 when more input is needed to tell.
    std::size_t TextCharacter(std::size_t p, std::size_t line) const;

    ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // start of the unparsed bytes
    std::size_t end_ = 0;   // end of the bytes read
    bool atEnd_ = false;    // the source has no more bytes
    bool started_ = false;  // the byte order mark has been looked for
    std::size_t nextLine_ = 1;
    std::size_t recordLine_ = 0;
    // Quoted fields with doubled quotes, unescaped; reserved for a whole record
    // before it is parsed, so that the fields viewing it never move.
    std::string unescaped_;
    std::vector<std::string_view> fields_;
    std::string_view text_;
    bool anyQuoted_ = false;
};

} // namespace drainage::cli
