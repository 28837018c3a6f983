#include "tables/CsvReader.hpp"

#include "tables/ByteScan.hpp"
#include "tables/CsvFormatError.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drainage::cli {

namespace {

constexpr std::size_t InitialBufferSize = 64 * 1024;
// The length of most records, searched for their end in one go.
constexpr std::size_t ShortRecord = 256;
constexpr std::string_view SeparatorCandidates = ",;\t";
constexpr std::string_view SeparatorLinePrefix = "sep=";

constexpr bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

std::string ControlCharacterMessage(unsigned codePoint) {
    char name[8];
    std::snprintf(name, sizeof name, "U+%04X", codePoint);
    return std::string("a control character (") + name + "), which is not text";
}

// U+FDD0 to U+FDEF and the last two code points of every plane: kept by
// Unicode for a program's own use, never for text, and U+FFFE and U+FFFF are
// characters no XML document may hold, so that a chart or report holding one
// could not be read back.
bool IsNoncharacter(unsigned codePoint) {
    return (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE;
}

std::string NoncharacterMessage(unsigned codePoint) {
    char name[12];
    std::snprintf(name, sizeof name, "U+%04X", codePoint);
    return std::string("a noncharacter (") + name + "), which is not text";
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Splits plain text from `first` at `separator` into `fields`, eight bytes at
// a time, up to the first byte that is not plain printable text (or is the
// quote); gives that byte, or null where every byte up to `last` is plain.
// `field` is left at the start of the field it stops in. A tab that separates
// fields is read as a blank would be, for the test of plain text.
template <bool TabSeparates>
const char* SplitPlainText(const char* first, const char* last, char separator, const char*& field,
                           std::vector<std::string_view>& fields) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const char* p = first;
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor compares them at once: a
    // byte below the blank, as a signed byte, is a control character or one
    // of UTF-8's; DEL and the quote are the other bytes that are not plain.
    const __m128i separators16 = _mm_set1_epi8(separator);
    const __m128i blanks = _mm_set1_epi8(' ');
    const __m128i deletes = _mm_set1_epi8('\x7F');
    const __m128i quotes = _mm_set1_epi8('"');
    for (; last - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        auto separators =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separators16)));
        auto special = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmplt_epi8(bytes, blanks),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, deletes), _mm_cmpeq_epi8(bytes, quotes)))));
        if constexpr (TabSeparates) {
            special &= ~separators;
        }
        if (special != 0) {
            separators &= (special & (~special + 1)) - 1;
        }
        for (; separators != 0; separators &= separators - 1) {
            const char* const at = p + std::countr_zero(separators);
            fields.emplace_back(field, static_cast<std::size_t>(at - field));
            field = at + 1;
        }
        if (special != 0) {
            return p + std::countr_zero(special);
        }
    }
#endif
    for (; last - p >= 8; p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        std::uint64_t separators = detail::BytesEqual(word, separator);
        if constexpr (TabSeparates) {
            word ^= ((separators >> 7) * 0xFF) & (ones * ('\t' ^ ' '));
        }
        const std::uint64_t special = NotPlainPrintable(word);
        if (special != 0) {
            // Only the separators before the first byte that is not plain.
            separators &= (special & (~special + 1)) - 1;
        }
        for (; separators != 0; separators &= separators - 1) {
            const char* const at = p + std::countr_zero(separators) / 8;
            fields.emplace_back(field, static_cast<std::size_t>(at - field));
            field = at + 1;
        }
        if (special != 0) {
            return p + std::countr_zero(special) / 8;
        }
    }
    for (; p != last; ++p) {
        const char c = *p;
        if (c == separator) {
            fields.emplace_back(field, static_cast<std::size_t>(p - field));
            field = p + 1;
        } else if (!IsPrintableAscii(Byte(c)) || c == '"') {
            return p;
        }
    }
    return nullptr;
}

} // namespace

CsvReader::CsvReader(ByteSource& source, CsvReaderOptions options)
    : decoder_(source, options.encoding), input_(&decoder_), maxRecordSize_(options.maxRecordSize),
      separator_(options.separator), buffer_(InitialBufferSize) {
    UseSeparator(separator_);
}

CsvReader::CsvReader(ByteSource& block, const CsvBlockStart& start)
    : decoder_(block), input_(&block), blockEncoding_(start.encoding),
      blockNamed_(start.encodingNamed), maxRecordSize_(start.maxRecordSize),
      separator_(start.separator), firstRecord_(false), buffer_(InitialBufferSize),
      nextLine_(start.line) {
    UseSeparator(separator_);
}

BlockCut CsvReader::CutBlock(std::string& block, std::size_t size, std::size_t limit,
                             std::size_t& line) {
    // From begin_, a record's start: outside quotes wherever an even number of
    // quotes stands before (a doubled quote is two, a quoted field's own pair
    // two), which holds for every record Next reads without a fault.
    std::size_t p = 0; // bytes after begin_ searched
    std::size_t quotes = 0;
    std::size_t lineFeeds = 0;
    std::size_t cut = 0;
    for (;;) {
        const char* const b = buffer_.data() + begin_;
        const std::size_t have = end_ - begin_;
        const bool quoted = (quotes & 1) != 0;
        if (p == have || (p + 1 == have && b[p] == '\r' && !quoted && p >= size)) {
            if (atEnd_) {
                if (have == 0) {
                    return BlockCut::End;
                }
                cut = have;
                lineFeeds += CountLineFeeds(b + p, b + have);
                break;
            }
            if (p >= limit) {
                return BlockCut::NoRecordEnd;
            }
            Fill();
            continue;
        }
        if (p < size) {
            const std::size_t stop = std::min(size, have);
            const auto [q, lf] = CountQuotesAndLineFeeds(b + p, b + stop);
            quotes += q;
            lineFeeds += lf;
            p = stop;
            continue;
        }
        const std::size_t from = p;
        if (quoted) {
            const void* quote = std::memchr(b + p, '"', have - p);
            p = quote == nullptr
                    ? have
                    : static_cast<std::size_t>(static_cast<const char*>(quote) - b) + 1;
            quotes += quote == nullptr ? 0 : 1;
            lineFeeds += CountLineFeeds(b + from, b + p);
            continue;
        }
        while (p != have && !endsScan_[Byte(b[p])]) {
            ++p;
        }
        if (p == have || (b[p] == '\r' && p + 1 == have)) {
            continue; // more to read; where a CR ends the bytes, an LF may follow
        }
        if (b[p] == '"') {
            ++quotes;
            ++p;
            continue;
        }
        cut = p + 1 + (b[p] == '\r' && b[p + 1] == '\n' ? 1 : 0);
        lineFeeds += b[cut - 1] == '\n' ? 1 : 0;
        break;
    }
    block.assign(buffer_.data() + begin_, cut);
    line = nextLine_;
    // Every line end in whole records is one of the file's lines, in quotes or
    // not: an LF, a CR LF, or a CR alone.
    nextLine_ += lineFeeds;
    for (const char *cr = block.data(), *end = block.data() + block.size();
         (cr = static_cast<const char*>(std::memchr(cr, '\r', end - cr))) != nullptr; ++cr) {
        nextLine_ += cr + 1 == end || cr[1] != '\n' ? 1 : 0;
    }
    begin_ += cut;
    return BlockCut::Cut;
}

// Sets the bytes that end plain text and a record's search for `separator`, or
// for every candidate while it is 0.
void CsvReader::UseSeparator(char separator) {
    separator_ = separator;
    for (int c = 0; c < 256; ++c) {
        endsPlainText_[c] = !IsPrintableAscii(static_cast<unsigned char>(c)) || c == '"';
        endsScan_[c] = c == '"' || c == '\n' || c == '\r';
    }
    const std::string_view separators =
        separator == 0 ? SeparatorCandidates : std::string_view(&separator_, 1);
    for (char c : separators) {
        endsPlainText_[Byte(c)] = true;
    }
}

bool CsvReader::Next() {
    if (!firstRecord_ && NextPlainRecord()) {
        return true;
    }
    for (;;) {
        std::size_t end = 0;
        std::size_t next = 0;
        while (!FindRecordEnd(end, next)) {
            Fill();
        }
        if (next == begin_ && atEnd_) {
            fields_.clear();
            text_ = {};
            return false; // nothing after the last line end
        }
        if (firstRecord_) {
            firstRecord_ = false;
            const std::string_view first(buffer_.data() + begin_, end - begin_);
            if (first.size() == SeparatorLinePrefix.size() + 1 && first.back() != '"' &&
                std::equal(SeparatorLinePrefix.begin(), SeparatorLinePrefix.end(), first.begin(),
                           [](char a, char b) { return a == Lower(b); })) {
                separatorLine_ = true;
                if (separator_ == 0) {
                    UseSeparator(first.back());
                }
                begin_ = next;
                ++nextLine_;
                continue;
            }
            if (separator_ == 0) {
                // Searched again with the separator found, so that quotes count
                // only where it starts a field.
                UseSeparator(FoundSeparator(end));
                continue;
            }
        }
        ParseRecord(end);
        if (next > end) {
            ++nextLine_;
        }
        begin_ = next;
        return true;
    }
}

// Most records are printable ASCII with no quote, and their line end is in the
// buffer already: such a record is found and split in one pass, eight bytes at
// a time, up to the first byte that is not plain text. Anything else (a quote,
// a control character, a byte of UTF-8, a CR without its LF, the end of the
// bytes read, a record beyond the limit) is left, with nothing but the fields
// changed, to the search and parse below, which read every input alike.
bool CsvReader::NextPlainRecord() {
    if constexpr (std::endian::native != std::endian::little) {
        return false; // the first byte of a word is its lowest
    }
    const char* const b = buffer_.data();
    const char* const first = b + begin_;
    const char* const last = b + end_;
    fields_.clear();
    const char* field = first;
    const char* const stop = separator_ == '\t'
                                 ? SplitPlainText<true>(first, last, separator_, field, fields_)
                                 : SplitPlainText<false>(first, last, separator_, field, fields_);
    if (stop == nullptr || static_cast<std::size_t>(stop - first) > maxRecordSize_) {
        return false;
    }
    std::size_t lineEnd = 0;
    if (*stop == '\n') {
        lineEnd = 1;
    } else if (*stop == '\r' && last - stop >= 2 && stop[1] == '\n') {
        lineEnd = 2;
    } else {
        return false;
    }
    fields_.emplace_back(field, static_cast<std::size_t>(stop - field));
    anyQuoted_ = false;
    text_ = std::string_view(first, static_cast<std::size_t>(stop - first));
    recordLine_ = nextLine_++;
    begin_ = static_cast<std::size_t>(stop - b) + lineEnd;
    return true;
}

// Keeps the bytes of the current record, moved to the front, and reads after
// them; the buffer doubles only when one record fills all of it.
void CsvReader::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);
    }
    const std::size_t read = input_->Read(buffer_.data() + end_, buffer_.size() - end_);
    if (read == 0) {
        atEnd_ = true;
    }
    end_ += read;
}

// Searches for the end of the record at begin_ from where the last search
// stopped, so that a long record arriving in small reads is searched once. Gives
// true with `end` before its line end (or just after a fault that parsing will
// name) and `next` after the line end; false when more input is needed.
bool CsvReader::FindRecordEnd(std::size_t& end, std::size_t& next) {
    const char* const b = buffer_.data();
    std::size_t p = begin_ + scanned_;
    Scan scan = scan_;
    const auto isSeparator = [this](char c) {
        return separator_ == 0 ? SeparatorCandidates.find(c) != std::string_view::npos
                               : c == separator_;
    };
    for (;;) {
        if (scan == Scan::Plain) {
            // Outside quotes only a quote and a line end matter. Most records
            // are short and hold neither a quote nor a CR before their LF:
            // found at once. (The search for the LF is bounded, so that a file
            // with no LF in it is not searched to its end for every record.)
            const void* lf = std::memchr(b + p, '\n', std::min(end_ - p, ShortRecord));
            if (lf != nullptr) {
                const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - b);
                if (std::memchr(b + p, '"', at - p) == nullptr &&
                    std::memchr(b + p, '\r', at - p) == nullptr) {
                    p = at;
                }
            }
            while (p != end_ && !endsScan_[Byte(b[p])]) {
                ++p;
            }
        } else if (scan == Scan::Quoted) {
            const void* quote = std::memchr(b + p, '"', end_ - p);
            if (quote != nullptr) {
                p = static_cast<std::size_t>(static_cast<const char*>(quote) - b) + 1;
                scan = Scan::QuoteInQuoted;
            } else {
                p = end_;
            }
        }
        if (p == end_) {
            if (atEnd_) {
                end = next = p;
                break;
            }
            if (end_ - begin_ > maxRecordSize_) {
                throw CsvFormatError(nextLine_, "a record longer than the limit of " +
                                                    std::to_string(maxRecordSize_) + " bytes");
            }
            scan_ = scan;
            scanned_ = p - begin_;
            return false;
        }
        if (scan == Scan::Quoted) {
            continue;
        }
        const char c = b[p];
        if (c == '"') {
            if (scan == Scan::QuoteInQuoted) {
                ++p; // a doubled quote
                scan = Scan::Quoted;
                continue;
            }
            if (p == begin_ || isSeparator(b[p - 1])) {
                ++p; // a quoted field starts
                scan = Scan::Quoted;
                continue;
            }
            end = next = p + 1; // a quote inside a field, which parsing names
            break;
        }
        const bool lineEnd = c == '\n' || c == '\r';
        if (scan == Scan::QuoteInQuoted && !lineEnd) {
            scan = Scan::Plain;
            if (isSeparator(c)) {
                ++p;
                continue;
            }
            end = next = p + 1; // text after a closing quote, which parsing names
            break;
        }
        if (c == '\r' && p + 1 == end_ && !atEnd_) {
            scan_ = scan;
            scanned_ = p - begin_;
            return false; // an LF may follow
        }
        end = p;
        next = p + (c == '\r' && p + 1 < end_ && b[p + 1] == '\n' ? 2 : 1);
        break;
    }
    if (end - begin_ > maxRecordSize_) {
        throw CsvFormatError(nextLine_, "a record longer than the limit of " +
                                            std::to_string(maxRecordSize_) + " bytes");
    }
    scan_ = Scan::Plain;
    scanned_ = 0;
    return true;
}

// The candidate that stands most often outside quotes in the first record; a
// comma when none does.
char CsvReader::FoundSeparator(std::size_t end) const {
    std::size_t counts[SeparatorCandidates.size()] = {};
    bool quoted = false;
    for (std::size_t p = begin_; p < end; ++p) {
        const char c = buffer_[p];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            const std::size_t i = SeparatorCandidates.find(c);
            if (i != std::string_view::npos) {
                ++counts[i];
            }
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < SeparatorCandidates.size(); ++i) {
        if (counts[i] > counts[best]) {
            best = i;
        }
    }
    return SeparatorCandidates[best];
}

std::size_t CsvReader::TextCharacter(std::size_t p, std::size_t end, std::size_t line) const {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    const unsigned char c = b[p];
    if (c == '\t') {
        return 1;
    }
    if (c < 0x80) {
        throw CsvFormatError(line, ControlCharacterMessage(c));
    }
    // A sheet a spreadsheet saved in a western European locale is most often
    // Windows-1252; the reader never takes it for that unasked.
    const std::string notText =
        "bytes that are not " + std::string(Encoding()) + " text" +
        (EncodingNamed() || Encoding() != "UTF-8"
             ? std::string()
             : std::string("; a sheet saved as Windows-1252 reads with --encoding windows-1252"));
    // UTF-8: the lead byte gives the length, and the second byte's range rules
    // out overlong forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : low;
        high = c == 0xED ? 0x9F : high;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : low;
        high = c == 0xF4 ? 0x8F : high;
    } else {
        throw CsvFormatError(line, notText);
    }
    if (end - p < length) {
        throw CsvFormatError(line, notText);
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = b[p + i];
        const bool fits = i == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits) {
            throw CsvFormatError(line, notText);
        }
    }
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
    if (c == 0xC2 && b[p + 1] < 0xA0) {
        throw CsvFormatError(line, ControlCharacterMessage(b[p + 1]));
    }
    if (length >= 3) {
        unsigned codePoint = c & (length == 3 ? 0x0F : 0x07);
        for (std::size_t i = 1; i < length; ++i) {
            codePoint = codePoint << 6 | (b[p + i] & 0x3F);
        }
        if (IsNoncharacter(codePoint)) {
            throw CsvFormatError(line, NoncharacterMessage(codePoint));
        }
    }
    return length;
}

// Parses the whole record from begin_ to `end`, which is in the buffer.
void CsvReader::ParseRecord(std::size_t end) {
    fields_.clear();
    anyQuoted_ = false;
    unescaped_.clear();
    std::size_t line = nextLine_;
    std::size_t p = begin_;
    const char* const b = buffer_.data();
    if (AllPlainPrintable(b + begin_, b + end)) {
        // Only the separator ends a field: no character to check, no quote.
        for (;;) {
            const std::size_t start = p;
            while (p != end && b[p] != separator_) {
                ++p;
            }
            fields_.emplace_back(b + start, p - start);
            if (p == end) {
                break;
            }
            ++p; // the separator
        }
    } else {
        for (;;) {
            if (p < end && b[p] == '"') {
                anyQuoted_ = true;
                p = ReadQuotedField(p, end, line);
            } else {
                p = ReadPlainField(p, end, line);
            }
            if (p == end) {
                break;
            }
            ++p; // the separator
        }
    }
    recordLine_ = nextLine_;
    nextLine_ = line;
    text_ = std::string_view(buffer_.data() + begin_, end - begin_);
}

// Reads an unquoted field from p; gives where it ends, at the separator or `end`.
std::size_t CsvReader::ReadPlainField(std::size_t p, std::size_t end, std::size_t line) {
    const char* const b = buffer_.data();
    const std::size_t start = p;
    while (p != end) {
        const unsigned char c = Byte(b[p]);
        if (!endsPlainText_[c]) {
            ++p;
        } else if (c == Byte(separator_)) {
            break;
        } else if (c == '"') {
            throw CsvFormatError(line, "a quote inside a field that does not start with one");
        } else {
            p += TextCharacter(p, end, line);
        }
    }
    fields_.emplace_back(b + start, p - start);
    return p;
}

// Reads a quoted field from its opening quote at p, counting the lines it
// spans; gives where it ends, at the separator or `end`.
std::size_t CsvReader::ReadQuotedField(std::size_t p, std::size_t end, std::size_t& line) {
    const char* const b = buffer_.data();
    const std::size_t quoteLine = line;
    ++p;
    std::size_t piece = p;
    bool escaped = false;
    const std::size_t unescapedStart = unescaped_.size();
    for (;;) {
        if (p == end) {
            throw CsvFormatError(quoteLine, "a quoted field is not closed");
        }
        const unsigned char c = Byte(b[p]);
        if (c == '"') {
            if (p + 1 == end || b[p + 1] != '"') {
                break;
            }
            // A doubled quote stands for one. The first field of a record with
            // one reserves room for all: unescaping never lengthens a text, so
            // the fields viewing it never move.
            if (unescaped_.empty()) {
                unescaped_.reserve(end - begin_);
            }
            escaped = true;
            unescaped_.append(b + piece, p + 1 - piece);
            p += 2;
            piece = p;
        } else if (IsPrintableAscii(c)) {
            ++p;
        } else if (c == '\n') {
            ++line;
            ++p;
        } else if (c == '\r') {
            // CR LF is counted at its LF.
            if (p + 1 == end || b[p + 1] != '\n') {
                ++line;
            }
            ++p;
        } else {
            p += TextCharacter(p, end, line);
        }
    }
    if (escaped) {
        unescaped_.append(b + piece, p - piece);
        fields_.emplace_back(unescaped_.data() + unescapedStart,
                             unescaped_.size() - unescapedStart);
    } else {
        fields_.emplace_back(b + piece, p - piece);
    }
    ++p; // the closing quote
    if (p != end && b[p] != separator_) {
        throw CsvFormatError(line, "text after the closing quote of a field");
    }
    return p;
}

} // namespace drainage::cli
