// Job sheets as spreadsheets write them, each through --csv and held against the
// same rows written plainly: every variant must give the plain form's results,
// in its own separator and decimal mark, with its own cells written back.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string Plain = "diameter,slope,area\n4,0.12,1200\n6,0.1,2.5\n";

// A job sheet gives each lateral's pipe and area; the field's dc and spacing
// take their start values, said once each.
const std::string FieldWideStartValues =
    "drainage-laterals-cli: dc: no column and no --dc; 0.375 inch/day, the start value, used "
    "for every row\n"
    "drainage-laterals-cli: spacing: no column and no --spacing; 100 ft, the start value, used "
    "for every row\n";

struct Variant {
    const char* what;
    std::vector<std::string> options;
    std::string csv;
    std::string plain = Plain; // the same rows, plainly
    char separator = ',';
    bool decimalComma = false;
};

std::string Utf16LittleEndian(const std::string& ascii) {
    std::string text = "\xFF\xFE";
    for (char c : ascii) {
        text += c;
        text += '\0';
    }
    return text;
}

const Variant Variants[] = {
    {"semicolons and decimal commas, thousands with a point",
     {},
     "Diameter;Slope;Area\n4;0,12;1.200\n6;0,1;2,5\n",
     Plain,
     ';',
     true},
    {"tabs, thousands with a comma",
     {},
     "diameter\tslope\tarea\n4\t0.12\t1,200\n6\t0.1\t2.5\n",
     Plain,
     '\t'},
    {"an Excel sep line",
     {},
     "sep=;\ndiameter;slope;area\n4;0,12;1200\n6;0,1;2,5\n",
     Plain,
     ';',
     true},
    {"units in the header",
     {},
     "Diameter (in),Slope [%],Area (acres)\n4,0.12,\"1,200\"\n6,0.1,2.5\n"},
    {"id and notes columns",
     {},
     "id,diameter,notes,slope,area\nL1,4,north end,0.12,1200\nL2,6,\"wet, low\",0.1,2.5\n"},
    {"a trailing empty column", {}, "diameter,slope,area,\n4,0.12,1200,\n6,0.1,2.5,\n"},
    {"the window's captions of the materials",
     {},
     "diameter,slope,area,material\n4,0.12,1200,Corrugated plastic tubing\n"
     "6,0.1,2.5,CLAY AND CONCRETE TILE\n",
     "diameter,slope,area,material\n4,0.12,1200,plastic\n6,0.1,2.5,clay\n"},
    {"defaults from options for a missing column and an empty cell",
     {"--slope", "0.1", "--area", "2.5"},
     "diameter,area\n4,1200\n6,\n",
     "diameter,slope,area\n4,0.1,1200\n6,0.1,2.5\n"},
    {"a filled cell wins over its option", {"--area", "7"}, Plain},
    {"UTF-16 with its byte order mark, tab-separated",
     {},
     Utf16LittleEndian("diameter\tslope\tarea\r\n4\t0.12\t1200\r\n6\t0.1\t2.5\r\n"),
     Plain,
     '\t'},
    {"UTF-8 with its byte order mark and CR LF",
     {},
     "\xEF\xBB\xBF"
     "diameter,slope,area\r\n4,0.12,1200\r\n6,0.1,2.5\r\n"},
    {"a decimal comma asked for in a tab file",
     {"--decimal-comma"},
     "diameter\tslope\tarea\n4\t0,12\t1.200\n6\t0,1\t2,5\n",
     Plain,
     '\t',
     true},
    // The header has as many commas as tabs: found, the separator would be a comma.
    {"a separator given",
     {"--delimiter", "tab"},
     "diameter\tslope\tarea\tnotes, remarks, and more, if any\n4\t0.12\t1200\t\n"
     "6\t0.1\t2.5\tx, y\n",
     Plain,
     '\t'},
    {"details with decimal commas",
     {"--details"},
     "diameter;slope;area\n4;0,12;1200\n6;0,1;2,5\n",
     Plain,
     ';',
     true},
};

// The text after the cells of a row: its results, in the variant's separator
// and decimal mark.
std::string ResultsOf(const std::string& line, std::size_t cellsLength, const Variant& v) {
    std::string results = line.substr(cellsLength);
    for (char& c : results) {
        if (c == ',') {
            c = v.separator;
        } else if (c == '.' && v.decimalComma) {
            c = ',';
        }
    }
    return results;
}

// The variant's lines as they stand in its file (UTF-8, without line ends).
std::vector<std::string> InputLines(const Variant& v) {
    std::string text = v.csv;
    if (text.rfind("\xFF\xFE", 0) == 0) {
        std::string narrow;
        for (std::size_t i = 2; i < text.size(); i += 2) {
            narrow += text[i];
        }
        text = narrow;
    } else if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    std::vector<std::string> lines = Lines(text);
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    return lines;
}

TEST(JobSheet, EachVariantGivesThePlainFormsResultsInItsOwnConvention) {
    for (const Variant& v : Variants) {
        std::vector<std::string> plainArguments = {"--csv", "-"};
        std::vector<std::string> arguments = {"--csv", "-"};
        for (const std::string& option : v.options) {
            arguments.push_back(option);
        }
        if (std::find(v.options.begin(), v.options.end(), "--details") != v.options.end()) {
            plainArguments.push_back("--details");
        }
        const CliResult plain = RunCli(plainArguments, v.plain);
        ASSERT_EQ(plain.status, 0) << v.what << "\n" << plain.err;
        const CliResult result = RunCli(arguments, v.csv);
        EXPECT_EQ(result.status, 0) << v.what << "\n" << result.err;
        EXPECT_EQ(result.err, FieldWideStartValues) << v.what;

        const std::vector<std::string> plainIn = Lines(v.plain);
        const std::vector<std::string> plainOut = Lines(plain.out);
        const std::vector<std::string> in = InputLines(v);
        std::string expected;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i].rfind("sep=", 0) == 0) {
                expected += in[i] + "\n";
                continue;
            }
            const std::size_t row = i - (in[0].rfind("sep=", 0) == 0 ? 1 : 0);
            expected += in[i] + v.separator +
                        ResultsOf(plainOut.at(row), plainIn.at(row).size() + 1, v) + "\n";
        }
        EXPECT_EQ(result.out, expected) << v.what;
    }
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JobSheet, OutputReplacesItsFileOnlyWhenTheWholeBatchWasWritten) {
    const std::string output = TempPath("results.csv");
    std::ofstream(output) << "the previous results\n";

    const std::string good = WriteTempFile("good.csv", Plain);
    const CliResult written = RunBinary({"--csv", good, "--output", output});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadWhole(output), RunCli({"--csv", "-"}, Plain).out);

    // An unclosed quote stops the batch: the file keeps the last whole answer.
    const std::string before = ReadWhole(output);
    const std::string stops = WriteTempFile("stops.csv", Plain + "\"8,0.1,1\n");
    const CliResult stopped = RunBinary({"--csv", stops, "--output", output});
    EXPECT_EQ(stopped.status, 2);
    EXPECT_EQ(ReadWhole(output), before);

    // A ragged row is answered in its place, so the batch is whole and written.
    const std::string ragged = WriteTempFile("ragged.csv", Plain + "8,0.1\n");
    const CliResult raggedRun = RunBinary({"--csv", ragged, "--output", output});
    EXPECT_EQ(raggedRun.status, 2);
    EXPECT_EQ(Lines(ReadWhole(output)).back(),
              "8,0.1,,,malformed row: 2 fields where the header has 3");

    // A file that cannot be made leaves nothing behind.
    const CliResult noFolder =
        RunBinary({"--csv", good, "--output", TempPath("no-such-folder") + "/results.csv"});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("cannot write"), std::string::npos) << noFolder.err;
}

// The last `count` fields of a line: the results, which hold no quotes.
std::vector<std::string> LastFields(const std::string& line, char separator, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t end = line.size();
    while (fields.size() < count) {
        const std::size_t start = line.rfind(separator, end - 1);
        fields.insert(fields.begin(), line.substr(start + 1, end - start - 1));
        end = start;
    }
    return fields;
}

TEST(JobSheet, SheetsSavedByASpreadsheetsOwnCsvFilterGiveThePlainFormsResults) {
    // The sheet's rows plainly; the sheet has an empty row before the last.
    const std::string plain = "diameter,slope,area,material\n4,0.12,1200,plastic\n"
                              "6,0.1,2.5,clay\n5,0.05,12500.5,smooth\n";
    const std::vector<std::string> plainOut = Lines(RunCli({"--csv", "-"}, plain).out);
    ASSERT_EQ(plainOut.size(), 4u);
    struct Sheet {
        const char* file;
        char separator;
    };
    const Sheet sheets[] = {
        {"job-comma.csv", ','},     // "as shown": "1,200" quoted
        {"job-semicolon.csv", ';'}, // a German locale: 0,12 and 1.200
        {"job-tab.csv", '\t'},
        {"job-utf16.csv", '\t'}, // "Unicode text"
    };
    for (const Sheet& sheet : sheets) {
        const CliResult result =
            RunCli({"--csv", std::string(DRAINAGE_SHEETS_DIR) + "/" + sheet.file});
        EXPECT_EQ(result.status, 0) << sheet.file << "\n" << result.err;
        EXPECT_EQ(result.err,
                  FieldWideStartValues + "drainage-laterals-cli: 4 rows: 3 ok, 1 empty row\n")
            << sheet.file;
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 5u) << sheet.file;
        EXPECT_EQ(lines[0].substr(0, 8), "Lateral" + std::string(1, sheet.separator));
        for (std::size_t row : {1, 2, 4}) {
            const std::size_t plainRow = row == 4 ? 3 : row;
            EXPECT_EQ(LastFields(lines[row], sheet.separator, 3),
                      LastFields(plainOut[plainRow], ',', 3))
                << sheet.file << ", row " << row;
        }
        EXPECT_EQ(lines[3], std::string(9, sheet.separator) + "empty row") << sheet.file;
        // Every cell written back as the sheet has it: the notes with their quotes.
        EXPECT_NE(lines[4].find("a 5\"\" main\""), std::string::npos) << sheet.file;
    }
}

// A German sheet saved by the spreadsheet's CSV filter as Windows-1252 (its
// "Western Europe" text): read only when the encoding is named, its
// pass-through text then written as UTF-8, euro sign and all.
TEST(JobSheet, AWindows1252SheetIsReadOnlyWhenNamed) {
    const std::string file = std::string(DRAINAGE_SHEETS_DIR) + "/job-windows1252.csv";
    const std::string plain = "diameter,slope,area,material\n4,0.12,1200,plastic\n"
                              "6,0.1,2.5,clay\n5,0.05,12500.5,smooth\n";
    const std::vector<std::string> plainOut = Lines(RunCli({"--csv", "-"}, plain).out);
    ASSERT_EQ(plainOut.size(), 4u);

    const CliResult unnamed = RunCli({"--csv", file});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_NE(unnamed.err.find("line 2: bytes that are not UTF-8 text; a sheet saved as "
                               "Windows-1252 reads with --encoding windows-1252\n"),
              std::string::npos)
        << unnamed.err;

    const CliResult named = RunCli({"--csv", file, "--encoding", "windows-1252"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.err,
              FieldWideStartValues + "drainage-laterals-cli: 4 rows: 3 ok, 1 empty row\n");
    const std::vector<std::string> lines = Lines(named.out);
    ASSERT_EQ(lines.size(), 5u);
    const std::string first = "L1;Nordst\xC3\xBC"
                              "ck;4;0,12;1.200;plastic;Gef\xC3\xA4lle";
    EXPECT_EQ(lines[1].substr(0, first.size()), first);
    EXPECT_NE(lines[1].find("Gef\xC3\xA4lle pr\xC3\xBC"
                            "fen"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find("Kosten 12 \xE2\x82\xAC"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[4].substr(0, 7), "L3;S\xC3\xBC"
                                     "d");
    for (std::size_t row : {1, 2, 4}) {
        EXPECT_EQ(LastFields(lines[row], ';', 3), LastFields(plainOut[row == 4 ? 3 : row], ',', 3))
            << "row " << row;
    }

    // Latin-1 has no euro sign: its byte there is a control character. Named
    // UTF-8 is refused as ever, with nothing to suggest.
    const CliResult latin = RunCli({"--csv", file, "--encoding", "latin-1"});
    EXPECT_EQ(latin.status, 2);
    EXPECT_NE(latin.err.find("line 3: a control character (U+0080), which is not text"),
              std::string::npos)
        << latin.err;
    const CliResult utf8 = RunCli({"--csv", file, "--encoding", "UTF-8"});
    EXPECT_EQ(utf8.status, 2);
    EXPECT_NE(utf8.err.find("line 2: bytes that are not UTF-8 text\n"), std::string::npos)
        << utf8.err;
    const CliResult unknown = RunCli({"--csv", file, "--encoding", "ebcdic"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--encoding ebcdic: name utf-8, utf-16, windows-1252 or latin-1"),
              std::string::npos)
        << unknown.err;
}

} // namespace
