// What the reading of a file and of the options must carry through whole: a
// UTF-16 file's characters of every UTF-8 length, a unit in a header written
// in any case, a design table's spacing on to its chart.
#include "CliRun.hpp"

#include "tables/CsvFormatError.hpp"
#include "tables/CsvReader.hpp"
#include "tables/StrictNumber.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using drainage::cli::CsvFormatError;
using drainage::cli::CsvReader;

namespace {

// The first and last character of each UTF-8 length that is text (U+0080 to
// U+009F are the C1 controls), and the first and last beyond the BMP.
TEST(ReadingEdges, AUtf16FileGivesEachCharacterInItsUtf8Bytes) {
    struct Character {
        char32_t code;
        std::string utf8;
    };
    const Character characters[] = {
        {U'\u0041', "A"},
        {U'\u007E', "~"},
        {U'\u00A0', "\xC2\xA0"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u07FF', "\xDF\xBF"},
        {U'\u0800', "\xE0\xA0\x80"},
        {U'\uFFFD', "\xEF\xBF\xBD"},
        {U'\U00010000', "\xF0\x90\x80\x80"},
        // The last code point that is a character: U+10FFFE and U+10FFFF are
        // noncharacters, which the reader refuses.
        {U'\U0010FFFD', "\xF4\x8F\xBF\xBD"},
    };
    for (const Character& c : characters) {
        std::u16string text = u"a;b\n1;";
        if (c.code < 0x10000) {
            text += static_cast<char16_t>(c.code);
        } else {
            const char32_t v = c.code - 0x10000;
            text += static_cast<char16_t>(0xD800 + (v >> 10));
            text += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
        text += u"x\n";
        for (const bool little : {true, false}) {
            std::string file = little ? "\xFF\xFE" : "\xFE\xFF";
            for (const char16_t unit : text) {
                const char low = static_cast<char>(unit & 0xFF);
                const char high = static_cast<char>(unit >> 8);
                file += little ? std::string{low, high} : std::string{high, low};
            }
            StringSource source(file);
            CsvReader reader(source);
            std::vector<std::string> fields;
            try {
                ASSERT_TRUE(reader.Next());
                ASSERT_TRUE(reader.Next());
                fields.assign(reader.Fields().begin(), reader.Fields().end());
            } catch (const CsvFormatError& error) {
                ADD_FAILURE() << error.what();
            }
            EXPECT_EQ(fields, (std::vector<std::string>{"1", c.utf8 + "x"}))
                << "U+" << std::hex << static_cast<unsigned>(c.code)
                << (little ? " little-endian" : " big-endian");
        }
    }
}

// A source that has said it has ended is not asked again: a terminal would
// wait there for a second end of input.
class EndedOnce : public drainage::cli::ByteSource {
public:
    explicit EndedOnce(std::string text) : text_(std::move(text)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        EXPECT_FALSE(ended_) << "asked again after its end: \"" << text_ << "\"";
        const std::size_t count = std::min(size, text_.size() - at_);
        std::copy_n(text_.data() + at_, count, buffer);
        at_ += count;
        ended_ = count == 0;
        return count;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    bool ended_ = false;
};

TEST(ReadingEdges, ASourceIsNotReadPastItsEnd) {
    for (const char* text : {"", "a", "ab", "abc", "a\nb", "abcd\n", "\xEF\xBB", "\xFF\xFE"}) {
        EndedOnce source(text);
        CsvReader reader(source);
        try {
            while (reader.Next()) {
            }
        } catch (const CsvFormatError&) {
        }
    }
}

// A unit in brackets is known however its letters are cased.
TEST(ReadingEdges, AUnitInAHeaderInAnyCase) {
    for (const char* header : {"id,to,Length (FT),Slope (%),area", "id,to,length (Ft),slope,area",
                               "ID,To,LENGTH (ft),SLOPE,AREA"}) {
        const CliResult result =
            RunCli({"--network", "-", "--dc", "0.375"}, std::string(header) + "\nA,,100,0.1,1\n");
        EXPECT_EQ(result.status, 0) << header << ": " << result.err;
    }
    // A unit it does not know is still refused, in capitals too.
    const CliResult unknown = RunCli({"--network", "-"}, "id,to,length (FURLONG),slope\nA,,1,1\n");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("a unit the program does not know"), std::string::npos)
        << unknown.err;
}

TEST(ReadingEdges, ADesignTablesSpacingReachesItsChart) {
    if (!DRAINAGE_REPORT_BUILT) {
        GTEST_SKIP() << "this build has no report library";
    }
    const std::string svg = TempPath("table.svg");
    const CliResult result = RunBinary({"--table", "--spacing", "80", "--chart", svg});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string picture = ReadWholeFile(svg);
    EXPECT_NE(picture.find("spacing 80 feet"), std::string::npos);
    EXPECT_EQ(picture.find("spacing 100 feet"), std::string::npos);
}

// Thousands separators only between groups of three after a first group of
// one to three digits; anything else is not a number (it may be a list).
TEST(ReadingEdges, ThousandsSeparatorsOnlyBetweenGroupsOfThree) {
    using drainage::cli::CommaConvention;
    using drainage::cli::PointConvention;
    using drainage::cli::StrictNumber;
    std::string scratch;
    for (const char* good : {"1,000", "12,345,678", "999,999.5", "1000"}) {
        const auto read = StrictNumber(good, PointConvention, scratch);
        ASSERT_TRUE(read.has_value()) << good;
        std::string plain(good);
        plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
        EXPECT_EQ(std::string(*read), plain) << good;
    }
    for (const char* bad :
         {"1,00,000", "1000,000", ",100", "1,,000", "1,0000", "1,00", "12,34,567"}) {
        EXPECT_FALSE(StrictNumber(bad, PointConvention, scratch).has_value()) << bad;
    }
    EXPECT_FALSE(StrictNumber("1.00.000", CommaConvention, scratch).has_value());
    EXPECT_TRUE(StrictNumber("1.000.000", CommaConvention, scratch).has_value());
}

TEST(ReadingEdges, ANetworksSedimentReachesItsChart) {
    if (!DRAINAGE_REPORT_BUILT) {
        GTEST_SKIP() << "this build has no report library";
    }
    const std::string svg = TempPath("network.svg");
    const CliResult result = RunBinary({"--network",
                                        WriteTempFile("field.csv", "id,to,length,area,slope\n"
                                                                   "A,,100,2,0.1\n"),
                                        "--sediment", "20", "--chart", svg});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string picture = ReadWholeFile(svg);
    EXPECT_NE(picture.find("20 % sediment"), std::string::npos);
    EXPECT_EQ(picture.find(" 0 % sediment"), std::string::npos);
}

} // namespace
