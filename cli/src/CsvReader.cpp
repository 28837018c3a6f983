#include "cli/CsvReader.hpp"

#include "cli/CsvFormatError.hpp"

#include <array>
#include <cstdio>
#include <cstring>

namespace drainage::cli {

namespace {

constexpr std::size_t InitialBufferSize = 64 * 1024;

constexpr bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

// The bytes that end a run of plain text in an unquoted field: the separator,
// the quote, line ends, control characters and every byte of a UTF-8 sequence.
constexpr std::array<bool, 256> EndsPlainText = [] {
    std::array<bool, 256> ends{};
    for (int c = 0; c < 256; ++c) {
        ends[c] = !IsPrintableAscii(static_cast<unsigned char>(c)) || c == ',' || c == '"';
    }
    return ends;
}();

std::string ControlCharacterMessage(unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(c));
    return std::string("a control character (byte ") + hex + "), which is not text";
}

} // namespace

CsvReader::CsvReader(ByteSource& source) : source_(source), buffer_(InitialBufferSize) {}

bool CsvReader::Next() {
    for (;;) {
        switch (ParseRecord()) {
        case Parse::Record:
            return true;
        case Parse::End:
            fields_.clear();
            return false;
        case Parse::NeedMore:
            Fill();
            break;
        }
    }
}

// Keeps the bytes not yet parsed, moved to the front, and reads after them; the
// buffer doubles only when one record fills all of it.
void CsvReader::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);
    }
    const std::size_t read = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    if (read == 0) {
        atEnd_ = true;
    }
    end_ += read;
}

std::size_t CsvReader::TextCharacter(std::size_t p, std::size_t line) const {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    const unsigned char c = b[p];
    if (c == '\t') {
        return 1;
    }
    if (c < 0x80) {
        throw CsvFormatError(line, ControlCharacterMessage(c));
    }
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
        throw CsvFormatError(line, "bytes that are not UTF-8 text");
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i == end_) {
            if (!atEnd_) {
                return 0;
            }
            throw CsvFormatError(line, "bytes that are not UTF-8 text");
        }
        const unsigned char next = b[p + i];
        const bool fits = i == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits) {
            throw CsvFormatError(line, "bytes that are not UTF-8 text");
        }
    }
    return length;
}

// Parses one record from begin_. When the bytes run out before the record ends
// and the source has more, it asks for more and the record is parsed again from
// its start; only whole blank lines are consumed before that.
CsvReader::Parse CsvReader::ParseRecord() {
    if (!started_) {
        if (end_ - begin_ < 3 && !atEnd_) {
            return Parse::NeedMore;
        }
        if (end_ - begin_ >= 3 && std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0) {
            begin_ += 3;
        }
        started_ = true;
    }

    const char* const b = buffer_.data();
    std::size_t p = begin_;
    std::size_t line = nextLine_;

    for (;;) {
        if (p == end_) {
            return atEnd_ ? Parse::End : Parse::NeedMore;
        }
        if (b[p] == '\n') {
            ++p;
        } else if (b[p] == '\r') {
            if (p + 1 == end_ && !atEnd_) {
                return Parse::NeedMore;
            }
            p += p + 1 < end_ && b[p + 1] == '\n' ? 2 : 1;
        } else {
            break;
        }
        ++line;
        begin_ = p;
        nextLine_ = line;
    }

    const std::size_t recordLine = line;
    const std::size_t recordStart = p;
    std::size_t recordEnd = p;
    fields_.clear();
    anyQuoted_ = false;
    unescaped_.clear();
    // Unescaping never lengthens a text, so the record's fields fit in this.
    unescaped_.reserve(end_ - p);
    for (;;) {
        if (p < end_ && b[p] == '"') {
            anyQuoted_ = true;
            const std::size_t quoteLine = line;
            ++p;
            std::size_t piece = p;
            bool escaped = false;
            const std::size_t unescapedStart = unescaped_.size();
            for (;;) {
                if (p == end_) {
                    if (atEnd_) {
                        throw CsvFormatError(quoteLine, "a quoted field is not closed");
                    }
                    return Parse::NeedMore;
                }
                const auto c = static_cast<unsigned char>(b[p]);
                if (c == '"') {
                    if (p + 1 == end_ && !atEnd_) {
                        return Parse::NeedMore;
                    }
                    if (p + 1 == end_ || b[p + 1] != '"') {
                        break;
                    }
                    // A doubled quote stands for one.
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
                    if (p + 1 == end_ && !atEnd_) {
                        return Parse::NeedMore;
                    }
                    // CR LF is counted at its LF.
                    if (p + 1 == end_ || b[p + 1] != '\n') {
                        ++line;
                    }
                    ++p;
                } else {
                    const std::size_t length = TextCharacter(p, line);
                    if (length == 0) {
                        return Parse::NeedMore;
                    }
                    p += length;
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
            if (p == end_) {
                if (!atEnd_) {
                    return Parse::NeedMore;
                }
            } else if (b[p] != ',' && b[p] != '\n' && b[p] != '\r') {
                throw CsvFormatError(line, "text after the closing quote of a field");
            }
        } else {
            const std::size_t start = p;
            for (;;) {
                if (p == end_) {
                    if (!atEnd_) {
                        return Parse::NeedMore;
                    }
                    break;
                }
                const auto c = static_cast<unsigned char>(b[p]);
                if (!EndsPlainText[c]) {
                    ++p;
                } else if (c == ',') {
                    break;
                } else if (c == '"') {
                    throw CsvFormatError(line,
                                         "a quote inside a field that does not start with one");
                } else if (c == '\n' || c == '\r') {
                    break;
                } else {
                    const std::size_t length = TextCharacter(p, line);
                    if (length == 0) {
                        return Parse::NeedMore;
                    }
                    p += length;
                }
            }
            fields_.emplace_back(b + start, p - start);
        }

        recordEnd = p;
        if (p == end_) {
            break; // the last record, with no line end after it
        }
        if (b[p] == ',') {
            ++p;
            continue;
        }
        if (b[p] == '\r') {
            if (p + 1 == end_ && !atEnd_) {
                return Parse::NeedMore;
            }
            p += p + 1 < end_ && b[p + 1] == '\n' ? 2 : 1;
        } else {
            ++p;
        }
        ++line;
        break;
    }

    begin_ = p;
    nextLine_ = line;
    recordLine_ = recordLine;
    text_ = std::string_view(b + recordStart, recordEnd - recordStart);
    return Parse::Record;
}

} // namespace drainage::cli
