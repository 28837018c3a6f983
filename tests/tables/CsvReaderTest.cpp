// The reader on its own: what it takes as text, what it refuses, how it finds
// a file's separator and encoding, and that it reads in bounded memory.
#include "ByteStrings.hpp"

#include "tables/CsvFormatError.hpp"
#include "tables/CsvReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using drainage::cli::CsvFormatError;
using drainage::cli::CsvReader;
using drainage::cli::CsvReaderOptions;

namespace {

// What follows a refusal of bytes that are not UTF-8, where no encoding was named.
#define NotUtf8Advice "; a sheet saved as Windows-1252 reads with --encoding windows-1252"

// Every record's fields, or the message and line of the fault that stopped it.
struct Read {
    std::vector<std::vector<std::string>> records;
    std::string fault;
};

Read ReadAll(const std::string& text, CsvReaderOptions options = {}, std::size_t piece = 1 << 20) {
    StringSource source(text, piece);
    CsvReader reader(source, options);
    Read read;
    try {
        while (reader.Next()) {
            read.records.emplace_back(reader.Fields().begin(), reader.Fields().end());
        }
    } catch (const CsvFormatError& error) {
        read.fault = "line " + std::to_string(error.Line()) + ": " + error.what();
    }
    return read;
}

// An encoding named is the one read, whatever the bytes would suggest: each
// byte's character, or the refusal of what that encoding does not hold.
TEST(CsvReader, ReadsTheEncodingNamedAndNoOther) {
    using drainage::cli::TextEncoding;
    struct Case {
        TextEncoding encoding;
        std::string bytes;
        std::string field; // as UTF-8, or empty where the line is refused
        std::string fault;
    };
    const Case cases[] = {
        {TextEncoding::Windows1252,
         "a\nSt\xFC"
         "ck \x80 \x84x\x93\n",
         "St\xC3\xBC"
         "ck \xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C",
         ""},
        {TextEncoding::Windows1252, "a\nx\x81y\n", "",
         "line 2: bytes that are not Windows-1252 text"},
        {TextEncoding::Windows1252,
         "\xEF\xBB\xBF"
         "a\nx\n",
         "", "line 1: bytes that are not Windows-1252 text"},
        {TextEncoding::Latin1, "a\n\xE4\xFF\n", "\xC3\xA4\xC3\xBF", ""},
        {TextEncoding::Latin1, "a\n\x80\n", "",
         "line 2: a control character (U+0080), which is not text"},
        {TextEncoding::Utf16, std::string("a\0\n\0\xE4\0\n\0", 8), "\xC3\xA4", ""},
        {TextEncoding::Utf16, std::string("\xFE\xFF\0a\0\n\0\xE4\0\n", 10), "\xC3\xA4", ""},
        {TextEncoding::Utf8,
         "\xEF\xBB\xBF"
         "a\n\xC3\xA4\n",
         "\xC3\xA4", ""},
        {TextEncoding::Utf8, "a\n\xE4\n", "", "line 2: bytes that are not UTF-8 text"},
        {TextEncoding::Utf8,
         std::string("\xFF\xFE"
                     "a\0\n\0",
                     6),
         "", "line 1: bytes that are not UTF-8 text"},
    };
    for (const Case& c : cases) {
        CsvReaderOptions options;
        options.encoding = c.encoding;
        for (const std::size_t piece : {std::size_t{1}, std::size_t{1} << 20}) {
            const Read read = ReadAll(c.bytes, options, piece);
            EXPECT_EQ(read.fault, c.fault) << testing::PrintToString(c.bytes);
            if (c.fault.empty()) {
                ASSERT_EQ(read.records.size(), 2u) << testing::PrintToString(c.bytes);
                EXPECT_EQ(read.records[0], std::vector<std::string>{"a"});
                EXPECT_EQ(read.records[1], std::vector<std::string>{c.field});
            }
        }
    }
}

TEST(CsvReader, TakesTheFirstAndLastCharacterOfEachUtf8RangeAndRefusesTheBytesBeyond) {
    // The lead bytes with the range of the byte after them, in which the first
    // and last are text; the byte just outside each end is not.
    struct Case {
        std::string first;
        std::string last;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        // C2 80 to C2 9F are the C1 controls, refused as control characters;
        // the last two code points of each plane are noncharacters, refused too,
        // so the last text there is the one before them.
        {"\xC2\xA0", "\xDF\xBF", {"\xC1\xBF", "\xC2\x7F", "\xC2\xC0", "\xDF\xC0"}},
        {"\xE0\xA0\x80", "\xE0\xBF\xBF", {"\xE0\x9F\xBF", "\xE0\xC0\x80", "\xE0\xA0\x7F"}},
        {"\xE1\x80\x80", "\xEC\xBF\xBF", {"\xE1\x7F\x80", "\xEC\xC0\x80", "\xEC\xBF\xC0"}},
        {"\xED\x80\x80", "\xED\x9F\xBF", {"\xED\x7F\x80", "\xED\xA0\x80"}},
        {"\xEE\x80\x80", "\xEF\xBF\xBD", {"\xEE\x7F\x80", "\xEF\xC0\x80"}},
        {"\xF0\x90\x80\x80", "\xF0\xBF\xBF\xBD", {"\xF0\x8F\xBF\xBF", "\xF0\xC0\x80\x80"}},
        {"\xF1\x80\x80\x80", "\xF3\xBF\xBF\xBD", {"\xF1\x7F\x80\x80", "\xF3\xBF\xBF\xC0"}},
        {"\xF4\x80\x80\x80", "\xF4\x8F\xBF\xBD", {"\xF4\x90\x80\x80", "\xF5\x80\x80\x80"}},
    };
    for (const Case& c : cases) {
        for (const std::string& text : {c.first, c.last}) {
            const Read read = ReadAll("a\n\"x" + text + "\"," + text + "y\n");
            EXPECT_EQ(read.fault, "") << testing::PrintToString(text);
            ASSERT_EQ(read.records.size(), 2u) << testing::PrintToString(text);
            EXPECT_EQ(read.records[1], (std::vector<std::string>{"x" + text, text + "y"}));
        }
        for (const std::string& text : c.refused) {
            EXPECT_EQ(ReadAll("a\n" + text + "\n").fault,
                      "line 2: bytes that are not UTF-8 text" NotUtf8Advice)
                << testing::PrintToString(text);
        }
    }
}

TEST(CsvReader, RefusesEveryControlCharacterButTabAndLineBreaksInQuotes) {
    for (unsigned c = 0; c < 0x20; ++c) {
        if (c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        char name[8];
        std::snprintf(name, sizeof name, "U+%04X", c);
        const std::string expected =
            std::string("line 2: a control character (") + name + "), which is not text";
        EXPECT_EQ(ReadAll("a\nx" + std::string(1, static_cast<char>(c)) + "\n").fault, expected);
        EXPECT_EQ(ReadAll("a\n\"x" + std::string(1, static_cast<char>(c)) + "\"\n").fault,
                  expected);
    }
    EXPECT_EQ(ReadAll("a\nx\x7F\n").fault,
              "line 2: a control character (U+007F), which is not text");
    EXPECT_EQ(ReadAll("a\nx\xC2\x80\n").fault,
              "line 2: a control character (U+0080), which is not text");
    EXPECT_EQ(ReadAll("a\nx\xC2\x9F\n").fault,
              "line 2: a control character (U+009F), which is not text");
    EXPECT_EQ(ReadAll("a\n\"\tx\r\ny\"\n").records.at(1), std::vector<std::string>{"\tx\r\ny"});
}

TEST(CsvReader, FindsTheSeparatorFromTheHeaderOrASepLine) {
    struct Case {
        const char* what;
        std::string text;
        char separator;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {"commas", "a,b\n1,2\n", ',', {"1", "2"}},
        {"semicolons", "a;b;c\n1,5;2;3\n", ';', {"1,5", "2", "3"}},
        {"tabs", "a\tb\n1,5\t2\n", '\t', {"1,5", "2"}},
        {"the most frequent outside quotes", "\"a;b;c\",d,e\n1,2,3\n", ',', {"1", "2", "3"}},
        {"one column", "a\n1;2\n", ',', {"1;2"}},
        {"an Excel sep line", "sep=;\na;b\n1;2\n", ';', {"1", "2"}},
        {"a sep line in capitals", "SEP=\t\na\tb\n1\t2\n", '\t', {"1", "2"}},
    };
    for (const Case& c : cases) {
        StringSource source(c.text);
        CsvReader reader(source);
        ASSERT_TRUE(reader.Next()) << c.what;
        EXPECT_EQ(reader.Separator(), c.separator) << c.what;
        EXPECT_EQ(reader.Line(),
                  c.text.rfind("sep=", 0) == 0 || c.text.rfind("SEP=", 0) == 0 ? 2u : 1u)
            << c.what;
        ASSERT_TRUE(reader.Next()) << c.what;
        EXPECT_EQ(std::vector<std::string>(reader.Fields().begin(), reader.Fields().end()),
                  c.second)
            << c.what;
    }
    CsvReaderOptions given;
    given.separator = ';';
    EXPECT_EQ(ReadAll("a,b;c\n", given).records.at(0), (std::vector<std::string>{"a,b", "c"}));
}

TEST(CsvReader, ReadsUtf16WithItsByteOrderMarkAsUtf8) {
    // "dc;n\n1;€😀\n": the euro sign one UTF-16 unit, the face a surrogate pair.
    const std::u16string text = u"dc;n\r\n1;\u20AC\U0001F600\r\n";
    std::string little = "\xFF\xFE";
    std::string big = "\xFE\xFF";
    for (char16_t unit : text) {
        little += static_cast<char>(unit & 0xFF);
        little += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit & 0xFF);
    }
    for (const std::string& file : {little, big}) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            const Read read = ReadAll(file, {}, piece);
            EXPECT_EQ(read.fault, "");
            ASSERT_EQ(read.records.size(), 2u);
            EXPECT_EQ(read.records[1],
                      (std::vector<std::string>{"1", "\xE2\x82\xAC\xF0\x9F\x98\x80"}));
        }
    }
    EXPECT_EQ(ReadAll(std::string("\xFF\xFE"
                                  "a\0\n\0\x00\xDC\n\0",
                                  10))
                  .fault,
              "line 2: bytes that are not UTF-16 text");
    EXPECT_EQ(ReadAll(std::string("\xFF\xFE"
                                  "a\0\n\0b",
                                  7))
                  .fault,
              "line 2: bytes that are not UTF-16 text");
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF"
                      "a\n1\n")
                  .records.at(0),
              std::vector<std::string>{"a"});
}

TEST(CsvReader, ARecordBeyondTheLimitStopsTheReadingAtItsLine) {
    CsvReaderOptions options;
    options.maxRecordSize = 1000;
    const std::string fits(1000, 'x');
    const std::string over(1001, 'x');
    for (std::size_t piece : {std::size_t{7}, std::size_t{1} << 20}) {
        EXPECT_EQ(ReadAll("a\n" + fits + "\n", options, piece).fault, "");
        EXPECT_EQ(ReadAll("a\n" + fits + "\n\"" + over + "\"\n", options, piece).fault,
                  "line 3: a record longer than the limit of 1000 bytes");
        EXPECT_EQ(ReadAll("a\n\"" + over, options, piece).fault,
                  "line 2: a record longer than the limit of 1000 bytes");
    }
}

// A source that records the largest read it is asked for.
class RecordingSource : public StringSource {
public:
    using StringSource::StringSource;
    std::size_t Read(char* buffer, std::size_t size) override {
        largest = std::max(largest, size);
        return StringSource::Read(buffer, size);
    }
    std::size_t largest = 0;
};

// Records made as they are read: a field of one quote, written doubled, then a
// field of about a kilobyte with doubled quotes around it, then the record's
// number.
class DoubledQuoteRecords : public drainage::cli::ByteSource {
public:
    explicit DoubledQuoteRecords(int count) : count_(count) {}

    static std::string LongText(int i) {
        return std::string(1000 + i % 37, static_cast<char>('a' + i % 26));
    }

    std::size_t Read(char* buffer, std::size_t size) override {
        while (pending_.size() - at_ < size && made_ < count_) {
            pending_.erase(0, at_);
            at_ = 0;
            pending_ += R"("""","x"")" + LongText(made_) + R"(""",)" + std::to_string(made_) + "\n";
            ++made_;
        }
        const std::size_t n = std::min(size, pending_.size() - at_);
        std::copy_n(pending_.data() + at_, n, buffer);
        at_ += n;
        return n;
    }

private:
    int count_;
    int made_ = 0;
    std::string pending_;
    std::size_t at_ = 0;
};

// Fields with doubled quotes keep their values over many records, each record
// unescaped afresh into an emptied store. Were the store to keep the records
// before, it would grow past 64 MB over these 40 MB of records, and one of its
// moves would leave the short first field of a record viewing a block already
// returned to the system: a wrong value, or a crash, in any build.
TEST(CsvReader, FieldsWithDoubledQuotesKeepTheirValuesOverManyRecords) {
    constexpr int count = 40000;
    DoubledQuoteRecords source(count);
    CsvReader reader(source);
    int records = 0;
    while (reader.Next()) {
        const std::vector<std::string> fields(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string> expected = {
            "\"", "x\"" + DoubledQuoteRecords::LongText(records) + "\"", std::to_string(records)};
        ASSERT_EQ(fields, expected) << "record " << records + 1;
        ++records;
    }
    EXPECT_EQ(records, count);
}

// Each kind of line end, and a last line with none, gives the same records
// however the bytes arrive: read a byte at a time, a CR that ends the file
// is known to be the last line's end only once the source says no more.
// (Read in small pieces, the buffer past the data still holds the bytes of
// lines read before, so the search for a CR's LF must stop at the data's end.)
TEST(CsvReader, EveryLineEndReadsTheSameInPiecesOfAnySize) {
    using Records = std::vector<std::vector<std::string>>;
    struct Case {
        std::string text;
        Records records;
    };
    const Case cases[] = {
        {"ab\nab\nx\r", {{"ab"}, {"ab"}, {"x"}}},
        {"ab\r\nab\r\nx\r", {{"ab"}, {"ab"}, {"x"}}},
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a\n\r\nb\r\rc\n", {{"a"}, {""}, {"b"}, {""}, {"c"}}},
        {"long,line\nx\r\n\r", {{"long", "line"}, {"x"}, {""}}},
    };
    for (const Case& c : cases) {
        for (std::size_t piece = 1; piece <= c.text.size() + 1; ++piece) {
            const Read read = ReadAll(c.text, {}, piece);
            EXPECT_EQ(read.fault, "")
                << testing::PrintToString(c.text) << " in pieces of " << piece;
            EXPECT_EQ(read.records, c.records)
                << testing::PrintToString(c.text) << " in pieces of " << piece;
        }
    }
}

TEST(CsvReader, ManyShortRowsStreamThroughABufferThatDoesNotGrow) {
    std::string text = "a,b\n";
    while (text.size() < (std::size_t{4} << 20)) {
        text += "12345,678\n";
    }
    // Reads of 1000 bytes: the buffer is emptied of what was read before it is
    // filled again, so it never needs to grow beyond its first size.
    RecordingSource source(text, 1000);
    CsvReader reader(source);
    std::size_t records = 0;
    while (reader.Next()) {
        ++records;
    }
    EXPECT_EQ(records, (text.size() - 4) / 10 + 1);
    EXPECT_LE(source.largest, std::size_t{64} << 10);
}

} // namespace
