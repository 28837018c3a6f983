#pragma once

#include "tables/ByteSource.hpp"
#include "tables/TextDecoder.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// How a CSV file is read.
struct CsvReaderOptions {
    // The field separator; 0 to find it from the first line: the one of comma,
    // semicolon and tab that stands there most often outside quotes (a comma
    // when none does).
    char separator = 0;
    // The longest record read, in bytes; a longer one stops the reading.
    std::size_t maxRecordSize = std::size_t{16} << 20;
    // The encoding --encoding names; unnamed, UTF-8 or what a byte order mark says.
    TextEncoding encoding = TextEncoding::Unnamed;
};

// Where a block of whole records cut from a file (CsvReader::CutBlock) starts in
// it: what a reader of the block alone needs to read it as the file's reader
// reads those records, and to name the file's own lines.
struct CsvBlockStart {
    char separator = ',';
    std::size_t line = 1;
    // The file's encoding, as messages name it; the block is UTF-8 already.
    std::string_view encoding = "UTF-8";
    // Whether --encoding named it (a named encoding's message suggests none).
    bool encodingNamed = false;
    std::size_t maxRecordSize = CsvReaderOptions{}.maxRecordSize;
};

// How CsvReader::CutBlock ended.
enum class BlockCut { Cut, End, NoRecordEnd };

// The default limit, as the option that raises it shows it.
inline constexpr std::string_view DefaultMaxRecordSizeText = "16M";

// Reads separated records one at a time from a stream of text (UTF-8 with or
// without its byte order mark, or UTF-16 with its mark), in a buffer that grows
// only to the longest record, so that a file of any length streams through in
// constant memory and in time linear in its length, however it arrives.
//
// A field in double quotes may hold separators, line breaks and doubled quotes,
// which stand for one quote. Lines end with LF, CR LF or CR. A line with nothing
// on it is a record of one empty field (Blank). An Excel "sep=X" first line sets
// the separator and is no record (SeparatorLine). Raises CsvFormatError, naming
// the line, for a quote inside an unquoted field, text after a closing quote, a
// quoted field that is never closed, a record longer than the limit, and bytes
// that are not text (not the file's encoding; control characters other than tab,
// C0, DEL and C1 alike; a line break inside quotes is text; the noncharacters,
// U+FFFE and U+FFFF among them, which no XML document may hold).
class CsvReader {
public:
    explicit CsvReader(ByteSource& source, CsvReaderOptions options = {});
    // Reads a block cut from a file, its bytes decoded already.
    CsvReader(ByteSource& block, const CsvBlockStart& start);

    // Moves the next records, whole, from the input into `block` (replacing
    // what it held) and sets `line` to the line the first starts on: at least
    // `size` bytes of records where the input has so many, up to the first
    // record end after them. Cut for a block; End where no record is left;
    // NoRecordEnd where no record ends within `limit` bytes, the records left
    // for Next. Where a record ends is found from the quotes before it alone,
    // exactly as Next finds it in every input up to its first fault, so that a
    // block's own reader comes to that fault as Next would.
    BlockCut CutBlock(std::string& block, std::size_t size, std::size_t limit, std::size_t& line);

    // Moves to the next record; false at the end of the input.
    bool Next();
    // The fields of the current record, valid until the next call of Next.
    const std::vector<std::string_view>& Fields() const { return fields_; }
    // The line on which the current record starts, counting from 1.
    std::size_t Line() const { return recordLine_; }
    // The record as it stands in the input (as UTF-8), without its line end, and
    // whether any of its fields was quoted: a record with none is its fields
    // joined by the separator, and can be copied as it is.
    std::string_view Text() const { return text_; }
    bool AnyQuoted() const { return anyQuoted_; }
    // Whether the record is a line with nothing on it.
    bool Blank() const { return text_.empty() && !anyQuoted_; }

    // Whether every byte of the input has been read as records.
    bool Exhausted() const { return atEnd_ && begin_ == end_; }

    // The separator, known once the first record has been read.
    char Separator() const { return separator_; }
    // Whether the file began with a "sep=X" line.
    bool SeparatorLine() const { return separatorLine_; }
    // "UTF-8", "UTF-16", "Windows-1252" or "Latin-1".
    std::string_view Encoding() const {
        return blockEncoding_.empty() ? decoder_.Encoding() : blockEncoding_;
    }
    // Whether --encoding named the encoding.
    bool EncodingNamed() const { return blockEncoding_.empty() ? decoder_.Named() : blockNamed_; }

private:
    // Where the search for a record's end stands between reads: outside quotes,
    // inside them, or just after a quote inside them (closing, or doubled).
    enum class Scan { Plain, Quoted, QuoteInQuoted };

    bool NextPlainRecord();
    bool FindRecordEnd(std::size_t& end, std::size_t& next);
    void Fill();
    void UseSeparator(char separator);
    char FoundSeparator(std::size_t end) const;
    void ParseRecord(std::size_t end);
    std::size_t ReadPlainField(std::size_t p, std::size_t end, std::size_t line);
    std::size_t ReadQuotedField(std::size_t p, std::size_t end, std::size_t& line);
    // Checks the character at buffer_[p], which is not plain printable ASCII, and
    // gives its length.
    std::size_t TextCharacter(std::size_t p, std::size_t end, std::size_t line) const;

    TextDecoder decoder_;
    // The decoder, or a block's bytes as they are.
    ByteSource* input_;
    std::string_view blockEncoding_;
    bool blockNamed_ = false;
    std::size_t maxRecordSize_;
    char separator_;
    bool separatorLine_ = false;
    bool firstRecord_ = true;
    // Bytes that end a run of plain text in an unquoted field: the separator (or
    // every candidate until it is known), the quote, line ends, control
    // characters and every byte of a UTF-8 sequence; and those that end a run
    // in a record's search: the quote and line ends.
    std::array<bool, 256> endsPlainText_{};
    std::array<bool, 256> endsScan_{};

    std::vector<char> buffer_;
    std::size_t begin_ = 0; // start of the current record's bytes
    std::size_t end_ = 0;   // end of the bytes read
    bool atEnd_ = false;    // the source has no more bytes
    // The search for the end of the record at begin_, kept across reads.
    Scan scan_ = Scan::Plain;
    std::size_t scanned_ = 0; // bytes after begin_ already searched
    std::size_t nextLine_ = 1;
    std::size_t recordLine_ = 0;
    // Quoted fields with doubled quotes, unescaped; reserved for a whole record
    // at its first doubled quote, so that the fields viewing it never move.
    std::string unescaped_;
    std::vector<std::string_view> fields_;
    std::string_view text_;
    bool anyQuoted_ = false;
};

} // namespace drainage::cli
