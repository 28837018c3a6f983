#include "CliRun.hpp"

#include "cli/CsvBatch.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/LateralCells.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// What follows a refusal of bytes that are not UTF-8, where no encoding was named.
#define NotUtf8Advice "; a sheet saved as Windows-1252 reads with --encoding windows-1252"

// These cases are about reading rows: what a sheet lacks is given at its start value.
CliResult Batch(const std::string& csv) {
    return RunCli(WithStartValues({"--csv", "-"}, csv), csv);
}

// As the batch was read before numbers were read strictly.
CliResult WindowBatch(const std::string& csv) {
    return RunCli(WithStartValues({"--csv", "-", "--window-reading"}, csv), csv);
}

// The batch read through a source that hands over `piece` bytes at a time.
CliResult BatchInPieces(const std::string& csv, std::size_t piece) {
    StringSource source(csv, piece);
    StringSink sink;
    drainage::cli::OutputBuffer out(sink);
    std::ostringstream err;
    drainage::cli::BatchSettings settings;
    settings.windowReading = true;
    // The options WithStartValues gives, as the command line hands them on.
    settings.defaults.resize(drainage::cli::LateralColumns.size());
    const std::vector<std::string> starts = WithStartValues({}, csv);
    for (std::size_t i = 0; i + 1 < starts.size(); i += 2) {
        for (std::size_t column = 0; column < settings.defaults.size(); ++column) {
            if (starts[i] == "--" + std::string(drainage::cli::LateralColumns[column].name)) {
                settings.defaults[column] = starts[i + 1];
            }
        }
    }
    CliResult result;
    result.status =
        drainage::cli::RunCsvBatch(source, "standard input", out, err, settings, false).status;
    result.out = sink.text;
    result.err = err.str();
    return result;
}

struct BatchCase {
    const char* what;
    std::string csv;
    std::string out;
    std::string err = {}; // the summary, where some row is not ok
};

TEST(CsvBatch, WritesEachRowBackWithItsResults) {
    const BatchCase cases[] = {
        {"reordered columns, the rest at their start values",
         "slope,material,diameter\n0.05,smooth,3\n0.05,plastic,6\n0.3,plastic,12\n",
         "slope,material,diameter,max_length_ft,required_length_ft,status\n"
         "0.05,smooth,3,650,440,ok\n0.05,plastic,6,3010,440,ok\n0.3,plastic,12,41260,440,ok\n"},
        {"one column", "sediment\n20\n90\n", // 380 and 10 feet
         "sediment,max_length_ft,required_length_ft,status\n20,380,440,ok\n90,10,440,ok\n"},
        {"area and spacing", "area,spacing\n1,44\n0,100\n",
         "area,spacing,max_length_ft,required_length_ft,status\n1,44,1080,1000,ok\n0,100,480,0,"
         "ok\n"},
        {"column names in any case, with blanks, written back as they were",
         " Diameter ,MATERIAL\n6,Clay\n",
         " Diameter ,MATERIAL,max_length_ft,required_length_ft,status\n6,Clay,3470,440,ok\n"},
        {"a header row and no laterals", "dc,spacing\n",
         "dc,spacing,max_length_ft,required_length_ft,status\n"},
        {"no line end after the last row", "sediment\n20",
         "sediment,max_length_ft,required_length_ft,status\n20,380,440,ok\n"},
        {"blank lines are no rows under two columns or more", "\nsediment,dc\n\n20,0.375\n\n\n",
         "sediment,dc,max_length_ft,required_length_ft,status\n20,0.375,380,440,ok\n"},
        {"a byte order mark before the header",
         "\xEF\xBB\xBF"
         "dc\n0.375\n",
         "dc,max_length_ft,required_length_ft,status\n0.375,480,440,ok\n"},
        {"n is read only for other materials", "material,n\nclay,0.5\nother,0.013\nother,\n",
         "material,n,max_length_ft,required_length_ft,status\n"
         "clay,0.5,550,440,ok\nother,0.013,550,440,ok\nother,,650,440,ok\n"},
        {"a column of the file's own passes through", "id,diameter\nL1,3\nL2,6\n",
         "id,diameter,max_length_ft,required_length_ft,status\nL1,3,480,440,ok\nL2,6,3010,440,"
         "ok\n"},
        {"bad rows among good ones keep their places",
         "material,slope\nplastic,0.05\nwood,0.05\nplastic,-1\n,0.05\nsmooth,0.05\n",
         "material,slope,max_length_ft,required_length_ft,status\n"
         "plastic,0.05,480,440,ok\nwood,0.05,,,unknown material\nplastic,-1,,,invalid input\n"
         ",0.05,,,unknown material\nsmooth,0.05,650,440,ok\n",
         "drainage-laterals-cli: 5 rows: 2 ok, 2 unknown material, 1 invalid input\n"},
        {"material names in any case, with blanks", "material\n  Clay \nSMOOTH\n",
         "material,max_length_ft,required_length_ft,status\n  Clay "
         ",550,440,ok\nSMOOTH,650,440,ok\n"},
    };
    for (const BatchCase& c : cases) {
        const CliResult result = WindowBatch(c.csv);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(result.out, c.out) << c.what;
        EXPECT_EQ(result.err, c.err) << c.what;
    }
}

TEST(CsvBatch, ReadsQuotedFieldsAndLineEndsOfEveryKind) {
    const BatchCase cases[] = {
        {"quoted fields", "\"slope\",\"diameter\"\n\"0.05\",\"6\"\n",
         "slope,diameter,max_length_ft,required_length_ft,status\n0.05,6,3010,440,ok\n"},
        {"a comma inside quotes", "material,diameter\n\"clay, fired\",3\n",
         "material,diameter,max_length_ft,required_length_ft,status\n"
         "\"clay, fired\",3,,,unknown material\n"},
        {"a doubled quote stands for one", "diameter\n\"6\"\" tubing\"\n",
         "diameter,max_length_ft,required_length_ft,status\n\"6\"\" tubing\",3010,440,ok\n"},
        {"a line break inside quotes", "slope,diameter\n\"0.05\nfrom the survey\",6\n",
         "slope,diameter,max_length_ft,required_length_ft,status\n"
         "\"0.05\nfrom the survey\",6,3010,440,ok\n"},
        {"an empty quoted field", "diameter,n\n3,\"\"\n",
         "diameter,n,max_length_ft,required_length_ft,status\n3,,480,440,ok\n"},
        {"CR LF line ends", "sediment,diameter\r\n20,3\r\n0,6\r\n",
         "sediment,diameter,max_length_ft,required_length_ft,status\n20,3,380,440,ok\n"
         "0,6,3010,440,ok\n"},
        {"CR line ends", "sediment\r20\r90\r",
         "sediment,max_length_ft,required_length_ft,status\n20,380,440,ok\n90,10,440,ok\n"},
        {"a CR LF inside quotes is kept", "slope\r\n\"0.05\r\nsurvey\"\r\n",
         "slope,max_length_ft,required_length_ft,status\n\"0.05\r\nsurvey\",480,440,ok\n"},
        {"UTF-8 text and tabs",
         "material,n\nother,\"0.013\tcast ir\xC3\xB3n \xE2\x82\xAC \xF0\x9F\x98\x80\"\n",
         "material,n,max_length_ft,required_length_ft,status\n"
         "other,0.013\tcast ir\xC3\xB3n \xE2\x82\xAC \xF0\x9F\x98\x80,550,440,ok\n"},
    };
    for (const BatchCase& c : cases) {
        const CliResult result = WindowBatch(c.csv);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(result.out, c.out) << c.what;
        // Every record crosses the end of a read, and every line end too.
        const CliResult byBytes = BatchInPieces(c.csv, 1);
        EXPECT_EQ(byBytes.status, 0) << c.what << ", byte by byte\n" << byBytes.err;
        EXPECT_EQ(byBytes.out, c.out) << c.what << ", byte by byte";
    }
}

struct MalformedCase {
    const char* what;
    std::string csv;
    std::string message; // after "drainage-laterals-cli: standard input, "
    std::string out;     // the rows written before the fault
};

TEST(CsvBatch, WhatCannotBeReadOnFromStopsTheBatchWithAMessageNamingTheLine) {
    const std::string header = "dc,max_length_ft,required_length_ft,status\n";
    const MalformedCase cases[] = {
        {"an empty file", "",
         "line 1: no header row naming the columns (dc, spacing, diameter, slope, sediment, "
         "area, material, n)",
         ""},
        {"blank lines only", "\n\r\n\n",
         "line 1: no header row naming the columns (dc, spacing, diameter, slope, sediment, "
         "area, material, n)",
         ""},
        {"no column the program reads", "length,width\n1,2\n",
         "line 1: no column the program reads; the columns are dc, spacing, diameter, slope, "
         "sediment, area, material, n",
         ""},
        {"a column named twice", "dc,spacing,DC\n", "line 1: column \"dc\" named twice", ""},
        {"a column named twice, once with its unit", "Diameter (in),diameter\n",
         "line 1: column \"diameter\" named twice", ""},
        {"a unit the program does not read the column in", "id,Diameter (mm)\nL1,100\n",
         "line 1: column \"Diameter (mm)\" is in mm; diameter is read in in", ""},
        {"an area in hectares", "Area [ha];dc\n",
         "line 1: column \"Area [ha]\" is in ha; area is read in acres", ""},
        {"a unit the program does not know", "Spacing (rods)\n",
         "line 1: column \"Spacing (rods)\" is in \"rods\", a unit the program does not know; "
         "spacing is read in ft",
         ""},
        {"a unit for a column that has none", "Material (pipe)\n",
         "line 1: column \"Material (pipe)\" is in \"pipe\", a unit the program does not know; "
         "material has no unit",
         ""},
        {"a header name's control characters escaped, its length cut",
         "dc,\"Slope [\rpercent" + std::string(100, 'x') + "]\"\n",
         "line 1: column \"Slope [\\rpercent" + std::string(45, 'x') + "...\" is in \"\\rpercent" +
             std::string(52, 'x') + "...\", a unit the program does not know; slope is read in %",
         ""},
        {"lines counted across blank lines and CR LF", "dc,id\r\n\r\n0.375,a\r\n\r\n\"1\r\n",
         "line 5: a quoted field is not closed",
         "dc,id,max_length_ft,required_length_ft,status\n0.375,a,480,440,ok\n"},
        {"lines counted inside quotes", "dc\n\"0.375\n\n\"\n1\"\n",
         "line 5: a quote inside a field that does not start with one",
         header + "\"0.375\n\n\",480,440,ok\n"},
        {"a CR LF inside quotes counted once", "dc\r\n\"0.375\r\n\"\r\n1\"\r\n",
         "line 4: a quote inside a field that does not start with one",
         header + "\"0.375\r\n\",480,440,ok\n"},
        {"a CR inside quotes counted as a line", "dc\r\"0.375\r\"\r1\"\r",
         "line 4: a quote inside a field that does not start with one",
         header + "\"0.375\r\",480,440,ok\n"},
        {"a quoted field never closed", "dc\n0.375\n\"0.375\n\n",
         "line 3: a quoted field is not closed", header + "0.375,480,440,ok\n"},
        {"text after a closing quote", "dc\n\"0.375\"x\n",
         "line 2: text after the closing quote of a field", header},
        {"a quote inside a field", "dc\n0.3\"75\n",
         "line 2: a quote inside a field that does not start with one", header},
        {"a byte that is no UTF-8", "dc\n0.375\n\xFF\n",
         "line 3: bytes that are not UTF-8 text" NotUtf8Advice, header + "0.375,480,440,ok\n"},
        {"a UTF-8 sequence cut short", "dc\n0.375\xC3\n",
         "line 2: bytes that are not UTF-8 text" NotUtf8Advice, header},
        {"a UTF-8 sequence cut by the end of the file", "dc\n0.375\xE2\x82",
         "line 2: bytes that are not UTF-8 text" NotUtf8Advice, header},
        {"an overlong UTF-8 form", "dc\n\xC0\xAF\n",
         "line 2: bytes that are not UTF-8 text" NotUtf8Advice, header},
        {"a UTF-16 surrogate", "dc\n\xED\xA0\x80\n",
         "line 2: bytes that are not UTF-8 text" NotUtf8Advice, header},
        {"a code point above U+10FFFF", "dc\n\xF4\x90\x80\x80\n",
         "line 2: bytes that are not UTF-8 text" NotUtf8Advice, header},
        {"U+FFFE, which no XML holds", "dc\n\"0.375\xEF\xBF\xBE\"\n",
         "line 2: a noncharacter (U+FFFE), which is not text", header},
        {"U+FFFF", "dc\n0.375\xEF\xBF\xBF\n", "line 2: a noncharacter (U+FFFF), which is not text",
         header},
        {"the first of the noncharacters in Arabic forms", "dc\n\xEF\xB7\x90\n",
         "line 2: a noncharacter (U+FDD0), which is not text", header},
        {"the last code point of a plane", "dc\n\xF4\x8F\xBF\xBF\n",
         "line 2: a noncharacter (U+10FFFF), which is not text", header},
        {"a NUL byte", std::string("dc\n0.375\0\n", 10),
         "line 2: a control character (U+0000), which is not text", header},
        {"a control character inside quotes", "dc\n\"0.375\x1B\"\n",
         "line 2: a control character (U+001B), which is not text", header},
        {"DEL", "dc\n0.375\x7F\n", "line 2: a control character (U+007F), which is not text",
         header},
        {"a C1 control", "dc\n\"0.375\xC2\x85\"\n",
         "line 2: a control character (U+0085), which is not text", header},
        {"a UTF-16 surrogate without its pair",
         std::string("\xFF\xFE"
                     "d\0c\0\n\0"
                     "1\0\x00\xD8\n\0",
                     14),
         "line 2: bytes that are not UTF-16 text", header},
    };
    for (const MalformedCase& c : cases) {
        const CliResult result = WindowBatch(c.csv);
        EXPECT_EQ(result.status, 2) << c.what;
        EXPECT_EQ(result.err, "drainage-laterals-cli: standard input, " + c.message + "\n")
            << c.what;
        EXPECT_EQ(result.out, c.out) << c.what;
        const CliResult byBytes = BatchInPieces(c.csv, 1);
        EXPECT_EQ(byBytes.status, 2) << c.what << ", byte by byte";
        EXPECT_EQ(byBytes.err, result.err) << c.what << ", byte by byte";
        EXPECT_EQ(byBytes.out, c.out) << c.what << ", byte by byte";
    }
}

TEST(CsvBatch, ARowOfAnotherLengthIsWrittenBackAndTheBatchGoesOn) {
    const CliResult result =
        Batch("id,dc,spacing\nL1,0.375,100\nL2,0.375\nL3,0.375,100,x\n\nL5,0.375,100\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "id,dc,spacing,max_length_ft,required_length_ft,status\n"
                          "L1,0.375,100,480,440,ok\n"
                          "L2,0.375,,,malformed row: 2 fields where the header has 3\n"
                          "L3,0.375,100,x,,,malformed row: 4 fields where the header has 3\n"
                          "L5,0.375,100,480,440,ok\n");
    EXPECT_EQ(result.err,
              "drainage-laterals-cli: 4 rows: 2 ok, 2 malformed rows, the first at line 3\n");
}

TEST(CsvBatch, EveryLineOfAOneColumnFileIsARowAndAnEmptyRowKeepsItsPlace) {
    struct Case {
        const char* what;
        std::string csv;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        // 1 acre at 100 feet is 435.6 feet of lateral, 2 acres 871.2; the 10-foot
        // steps count from half a step up: 44.06 and 87.62 steps.
        {"empty lines of a one-column file", "area\n1\n\n2\n\n",
         "area,max_length_ft,required_length_ft,status\n1,480,440,ok\n,,,empty row\n"
         "2,480,880,ok\n,,,empty row\n",
         "drainage-laterals-cli: 4 rows: 2 ok, 2 empty rows\n"},
        {"a spreadsheet's empty row, bare separators", "id,area,notes\nL1,1,\n,,\nL3,2,x\n",
         "id,area,notes,max_length_ft,required_length_ft,status\nL1,1,,480,440,ok\n"
         ",,,,,empty row\nL3,2,x,480,880,ok\n",
         "drainage-laterals-cli: 3 rows: 2 ok, 1 empty row\n"},
        {"an empty row in a semicolon file", "area;notes\n;\n",
         "area;notes;max_length_ft;required_length_ft;status\n;;;;empty row\n",
         "drainage-laterals-cli: 1 row: 1 empty row\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = Batch(c.csv);
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(result.out, c.out) << c.what;
        EXPECT_EQ(result.err, c.err) << c.what;
    }
}

TEST(CsvBatch, TheMaterialAndNGivenAsOptionsStandForEmptyCellsNOnlyForOther) {
    // Clay tile's n is 0.013, which --n gives "other" too: 550 feet either way;
    // the smooth wall's 0.011 gives 650.
    const std::string sheet = "id,material,n\nL1,clay,\nL2,other,\nL3,,\nL4,other,0.011\n";
    const CliResult result = RunCli(
        WithStartValues({"--csv", "-", "--n", "0.013", "--material", "smooth"}, sheet), sheet);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "id,material,n,max_length_ft,required_length_ft,status\n"
                          "L1,clay,,550,440,ok\nL2,other,,550,440,ok\nL3,,,650,440,ok\n"
                          "L4,other,0.011,650,440,ok\n");
}

TEST(CsvBatch, DetailsAddSixColumnsLeftEmptyWhereARowFails) {
    const std::string sheet = "sediment,slope\n0,0.05\n20,0.05\n0,-1\n";
    const CliResult result = RunCli(WithStartValues({"--csv", "-", "--details"}, sheet), sheet);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "sediment,slope,max_length_ft,required_length_ft,status,n_used,"
                        "flow_area_ft2,capacity_ft3_per_s,velocity_ft_per_s,lateral_area_acres,"
                        "capacity_length_ft");
    // A 0.0490873866 ft2, Q 0.0171252069 ft3/s, Q / A 0.348871841347979 ft/s, a
    // 480-foot lateral 100 feet apart drains 48000 / 43560 acres, and the
    // capacity length before stepping is 473.477722 feet.
    EXPECT_EQ(lines[1], "0,0.05,480,440,ok,0.015,0.04908739,0.0171252069425391,"
                        "0.348871841347979,1.10192837465565,473.4777");
    // With 20 % sediment A is 0.0420983993 ft2; 380 x 100 / 43560 acres; 376.79187 feet.
    EXPECT_EQ(lines[2].substr(0, 38), "20,0.05,380,440,ok,0.015,0.0420984,0.0");
    EXPECT_EQ(lines[2].substr(lines[2].rfind(',') - 17), "0.872359963269054,376.7919");
    EXPECT_EQ(lines[3], "0,-1,,,invalid input: slope must be 0 or above,,,,,,");
}

TEST(CsvBatch, RowsBeyondOneReadAndFieldsLongerThanTheBufferStreamThrough) {
    std::string csv = "diameter,slope,notes\n";
    std::string expected = "diameter,slope,notes,max_length_ft,required_length_ft,status\n";
    for (int i = 0; i < 20000; ++i) {
        csv += i % 2 == 0 ? "3,0.05,\n" : "6,0.05,\n";
        expected += i % 2 == 0 ? "3,0.05,,480,440,ok\n" : "6,0.05,,3010,440,ok\n";
    }
    const std::string longText(200000, 'x');
    csv += "3,0.05,\"" + longText + "\"\n";
    expected += "3,0.05," + longText + ",480,440,ok\n";
    const CliResult result = Batch(csv);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out == expected) << "the output differs from the expected rows";
}

// A row is written in place where it fits the output's room, and a piece at a
// time where it does not: rows on both sides of that size, and of a whole
// output block, plain and quoted, each come out whole and in their order.
TEST(CsvBatch, RowsOfEveryLengthAroundTheOutputsRoomComeOutWhole) {
    std::string csv = "diameter,slope,notes\n";
    std::string expected = "diameter,slope,notes,max_length_ft,required_length_ft,status\n";
    for (const std::size_t length :
         {480, 500, 510, 520, 540, 960, 980, 990, 1000, 1010, 1040, 65530, 65536, 70000}) {
        for (std::size_t shift = 0; shift < 8; ++shift) {
            const std::string notes(length + shift, 'x');
            csv += "3,0.05," + notes + "\n";
            expected += "3,0.05," + notes + ",480,440,ok\n";
            // A quote doubled: quoted again on the way out.
            csv += "6,0.05,\"" + notes + "\"\"\"\n";
            expected += "6,0.05,\"" + notes + "\"\"\",3010,440,ok\n";
        }
    }
    for (const char* jobs : {"1", "4"}) {
        const CliResult result = RunCli(WithStartValues({"--csv", "-", "--jobs", jobs}, csv), csv);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.out == expected) << "the output differs with --jobs " << jobs;
    }
}

TEST(CsvBatch, ManyRowsWithDoubledQuotesEachKeepEveryField) {
    // Each row unescapes two fields into one text, which must start afresh with
    // each row: grown across rows, it moves under the fields of a row already
    // read (which the address sanitizer sees).
    std::string csv = "id,diameter,notes\n";
    std::string expected = "id,diameter,notes,max_length_ft,required_length_ft,status\n";
    for (int i = 0; i < 20000; ++i) {
        const std::string id = "\"L" + std::to_string(i) + " \"\"north\"\"\"";
        const std::string diameter = i % 2 == 0 ? "3" : "6";
        const std::string notes =
            "\"a \"\"6\"\" pipe, " + std::string(i % 200, '-') + std::to_string(i) + "\"";
        csv += id + "," + diameter + "," + notes + "\n";
        expected +=
            id + "," + diameter + "," + notes + (i % 2 == 0 ? ",480" : ",3010") + ",440,ok\n";
    }
    const CliResult result = Batch(csv);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out == expected) << "the output differs from the expected rows";
}

TEST(CsvBatch, TheProgramReadsAFileOrItsStandardInputAndSaysWhyItCannot) {
    const std::string csv = "sediment\r\n20\r\n";
    const std::string expected =
        "sediment,max_length_ft,required_length_ft,status\n20,380,440,ok\n";
    const std::string file = WriteTempFile("laterals.csv", csv);

    const CliResult fromFile = RunBinary(WithStartValues({"--csv", file}, csv));
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, expected);

    const CliResult fromStandardInput = RunBinary(WithStartValues({"--csv", "-"}, csv), csv);
    EXPECT_EQ(fromStandardInput.status, 0) << fromStandardInput.err;
    EXPECT_EQ(fromStandardInput.out, expected);

    const std::string missing = TempPath("no-such-file.csv");
    const CliResult notThere = RunBinary({"--csv", missing});
    EXPECT_EQ(notThere.status, 1);
    EXPECT_EQ(notThere.err,
              "drainage-laterals-cli: cannot read " + missing + ": No such file or directory\n");
    EXPECT_EQ(notThere.out, "");

    const CliResult folder = RunBinary({"--csv", ::testing::TempDir()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err,
              "drainage-laterals-cli: cannot read " + ::testing::TempDir() + ": Is a directory\n");

    const std::string unclosed = WriteTempFile("unclosed.csv", "dc\n\"1\n");
    const CliResult malformed = RunBinary(WithStartValues({"--csv", unclosed}, "dc\n"));
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.err,
              "drainage-laterals-cli: " + unclosed + ", line 2: a quoted field is not closed\n");

    // A full disk: the output cannot be written.
    const CliResult full = RunBinaryInto("/dev/full", WithStartValues({"--csv", file}, csv));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              "drainage-laterals-cli: cannot write standard output: No space left on device\n");

    // Invalid rows are answered in their status column, not in the exit status.
    const std::string invalid = "dc,material\n0,plastic\n1,wood\n";
    const CliResult invalidRows = RunBinary(WithStartValues({"--csv", "-"}, invalid), invalid);
    EXPECT_EQ(invalidRows.status, 0);
    EXPECT_EQ(invalidRows.out, "dc,material,max_length_ft,required_length_ft,status\n"
                               "0,plastic,,,invalid input: dc must be above 0\n"
                               "1,wood,,,unknown material\n");
}

} // namespace

namespace {

// An option standing for a column is the option's text, with its decimal point,
// even in a file whose numbers have a decimal comma.
TEST(CsvBatchDefaults, AnOptionKeepsItsDecimalPointInADecimalCommaFile) {
    const CliResult one = RunCli({"--dc", "0.5", "--diameter", "4", "--slope", "0.1"});
    ASSERT_EQ(one.status, 0) << one.err;
    const CliResult batch = RunCli({"--csv", "-", "--dc", "0.5"}, "diameter;slope\n4;0,1\n");
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, "diameter;slope;max_length_ft;required_length_ft;status\n4;0,1;" +
                             ValueAfter(one.out, "Maximum length (feet)") + ";" +
                             ValueAfter(one.out, "Amount Required  (feet)") + ";ok\n");
}

} // namespace
