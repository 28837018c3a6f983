// The reader decides eight bytes at a time whether a record is plain printable
// text; each kind of byte that decision turns on, at every place in a word
// (and in the bytes after the last whole word), must be read exactly as a
// reader that looked at one byte at a time would read it.
#include "ByteStrings.hpp"

#include "tables/CsvFormatError.hpp"
#include "tables/CsvReader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using drainage::cli::CsvFormatError;
using drainage::cli::CsvReader;
using drainage::cli::CsvReaderOptions;

namespace {

// A byte (or character) and how a byte-at-a-time reading takes it inside an
// unquoted field.
struct ByteKind {
    const char* name;
    std::string bytes;
    enum { Text, Control, Quote } taken;
};

const ByteKind Kinds[] = {
    {"NUL", std::string(1, '\0'), ByteKind::Control},
    {"U+0001", "\x01", ByteKind::Control},
    {"tab", "\t", ByteKind::Text},
    {"U+001F, the last below the blank", "\x1F", ByteKind::Control},
    {"blank, the first printable", " ", ByteKind::Text},
    {"!", "!", ByteKind::Text},
    {"the quote", "\"", ByteKind::Quote},
    {"#, after the quote", "#", ByteKind::Text},
    {"~, the last printable", "~", ByteKind::Text},
    {"DEL", "\x7F", ByteKind::Control},
    {"U+0085, a C1 control", "\xC2\x85", ByteKind::Control},
    {"U+00E9", "\xC3\xA9", ByteKind::Text},
    {"U+FFFF's neighbour U+FFFD", "\xEF\xBF\xBD", ByteKind::Text},
};

// The one record of `line` (a field, a comma, a field) as the reader gives it:
// its fields, or the fault's message.
std::vector<std::string> ReadLine(const std::string& line, std::string& fault) {
    StringSource source(line + "\n");
    CsvReaderOptions options;
    options.separator = ',';
    CsvReader reader(source, options);
    std::vector<std::string> fields;
    fault.clear();
    try {
        if (reader.Next()) {
            fields.assign(reader.Fields().begin(), reader.Fields().end());
        }
        if (reader.Next()) {
            fields.push_back("(a second record)");
        }
    } catch (const CsvFormatError& error) {
        fault = error.what();
    }
    return fields;
}

TEST(CsvWordScan, EachKindOfByteAtEachPlaceOfAWordIsReadAsOneByteAtATime) {
    // 19 bytes before the comma and 4 after: two whole words and a tail, so
    // that the byte stands in each of a word's eight places and in the tail.
    const std::string plain = "ABCDEFGHIJKLMNOPQRS,tuvw";
    for (const ByteKind& kind : Kinds) {
        for (std::size_t at = 0; at < plain.size(); ++at) {
            if (plain[at] == ',') {
                continue;
            }
            std::string line = plain;
            line.replace(at, 1, kind.bytes);
            const std::size_t comma = line.find(',', kind.bytes == "\"" ? 1 : 0);
            std::string fault;
            const std::vector<std::string> fields = ReadLine(line, fault);
            const std::string where = std::string(kind.name) + " at byte " + std::to_string(at);
            switch (kind.taken) {
            case ByteKind::Text:
                EXPECT_EQ(fault, "") << where;
                EXPECT_EQ(fields,
                          (std::vector<std::string>{line.substr(0, comma), line.substr(comma + 1)}))
                    << where;
                break;
            case ByteKind::Control:
                EXPECT_NE(fault.find("a control character"), std::string::npos)
                    << where << ": " << fault;
                break;
            case ByteKind::Quote:
                if (at == 0 || at == comma + 1) {
                    // A quote that opens a field is never closed.
                    EXPECT_NE(fault, "") << where;
                } else {
                    EXPECT_NE(fault.find("quote"), std::string::npos) << where << ": " << fault;
                }
                break;
            }
        }
    }
}

// Bytes just past the printable range's ends in every place of a word at once,
// as a file of them would be, and the bytes around them that borrow or carry.
TEST(CsvWordScan, AWholeWordOfOneKindAndItsNeighbours) {
    std::string fault;
    EXPECT_EQ(ReadLine(std::string(16, ' ') + "," + std::string(8, '~'), fault),
              (std::vector<std::string>{std::string(16, ' '), std::string(8, '~')}));
    EXPECT_EQ(fault, "");
    for (const char c : {'\x1F', '\x7F', '\x00'}) {
        ReadLine(std::string(16, c) + ",x", fault);
        EXPECT_NE(fault.find("a control character"), std::string::npos) << int(c);
    }
    // A byte of 0x20 after one of 0x00 (a borrow into it) and of 0x7E after
    // 0xFF-led text (a carry into it) are still text; only the first is found.
    ReadLine(std::string("\x00", 1) + "        ,x", fault);
    EXPECT_NE(fault.find("U+0000"), std::string::npos) << fault;
    EXPECT_EQ(ReadLine("\xEF\xBF\xBD~~~~~~~~,x", fault),
              (std::vector<std::string>{"\xEF\xBF\xBD~~~~~~~~", "x"}));
    EXPECT_EQ(fault, "");
}

} // namespace
