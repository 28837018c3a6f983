// The reader decides eight bytes at a time whether a record is plain printable
// text; each kind of byte that decision turns on, at every place in a word
// (and in the bytes after the last whole word), must be read exactly as a
// reader that looked at one byte at a time would read it.
#include "ByteStrings.hpp"

#include "tables/CsvFormatError.hpp"
#include "tables/CsvReader.hpp"

#include <gtest/gtest.h>

#include <random>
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

namespace {

// Everything a reader gives of its records, one line each, up to its fault.
std::string Transcript(const std::string& input, std::size_t piece, CsvReaderOptions options) {
    StringSource source(input, piece);
    CsvReader reader(source, options);
    std::string said;
    try {
        while (reader.Next()) {
            said += "line " + std::to_string(reader.Line()) + (reader.AnyQuoted() ? " q" : "") +
                    (reader.Blank() ? " blank" : "") + " sep " +
                    std::to_string(int(reader.Separator())) + ":";
            for (std::string_view field : reader.Fields()) {
                said += " [" + std::string(field) + "]";
            }
            if (!reader.AnyQuoted()) {
                said += " as {" + std::string(reader.Text()) + "}";
            }
            said += '\n';
        }
    } catch (const CsvFormatError& error) {
        said += "line " + std::to_string(error.Line()) + ": " + error.what() + '\n';
    }
    return said;
}

} // namespace

// Records read from a buffer that holds them whole are found and split in one
// pass where they are plain; read a byte at a time, none ever is. Both must
// give the same fields, lines and faults, wherever a byte of any kind stands in
// a word, whatever the separator and the limit on a record.
TEST(CsvWordScan, RecordsReadWholeAreReadAsRecordsReadAByteAtATime) {
    const std::vector<std::string> pieces = {
        "0.375", "66",   "a",        "",           "plastic",  "ABCDEFGHIJKLM",
        " ",     ",",    ",",        ",",          ";",        ";",
        "\t",    "\t",   "\n",       "\n",         "\n",       "\r\n",
        "\r",    "\"",   "\"q,\"",   "\"a\"\"b\"", "\"x\ny\"", "\xC3\xA9",
        "\x01",  "\x7F", "\xC2\x85", "\xFF",       "~",        "sep=;\n"};
    std::mt19937 pick(29);
    int plain = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string input;
        const std::size_t count = 1 + pick() % 40;
        for (std::size_t k = 0; k < count; ++k) {
            input += pieces[pick() % pieces.size()];
        }
        CsvReaderOptions options;
        options.separator = "\0,;\t"[pick() % 4];
        options.maxRecordSize =
            pick() % 3 == 0 ? 1 + pick() % 24 : CsvReaderOptions{}.maxRecordSize;
        const std::string whole = Transcript(input, input.size() + 1, options);
        EXPECT_EQ(whole, Transcript(input, 1, options))
            << "input " << i << " {" << input << "}, separator " << int(options.separator)
            << ", limit " << options.maxRecordSize;
        plain += whole.find(" as {") != std::string::npos ? 1 : 0;
    }
    // The table holds plenty of plain records, not only faults.
    EXPECT_GT(plain, 1000);
}
