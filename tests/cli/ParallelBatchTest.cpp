#include "CliRun.hpp"

#include "cli/CsvBatch.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/DrainSpacingRows.hpp"
#include "work/RowBatch.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

enum class Batch { Laterals, Spacings };

// A batch on `jobs` threads in blocks of `blockSize` bytes, its input arriving
// `piece` bytes at a time.
CliResult RunBatch(const std::string& csv, unsigned jobs, std::size_t blockSize,
                   Batch batch = Batch::Laterals, drainage::cli::BatchSettings settings = {},
                   std::size_t piece = 1 << 20) {
    StringSource source(csv, piece);
    StringSink sink;
    drainage::cli::OutputBuffer out(sink);
    std::ostringstream err;
    settings.jobs = jobs;
    settings.blockSize = blockSize;
    CliResult result;
    if (batch == Batch::Laterals) {
        result.status =
            drainage::cli::RunCsvBatch(source, "a.csv", out, err, settings, true).status;
    } else {
        drainage::DrainedSoil method;
        method.drainRadius = 0.2;
        drainage::cli::DrainSpacingRows rows(method);
        result.status =
            drainage::cli::RunRowBatch(source, "a.csv", out, err, settings, rows).status;
    }
    result.out = sink.text;
    result.err = err.str();
    return result;
}

// Whether a batch gives on threads, in blocks of every size from 1 byte to
// `largest`, what it gives on one.
void ExpectSameOnThreads(const std::string& what, const std::string& csv, std::size_t largest,
                         Batch batch = Batch::Laterals,
                         const drainage::cli::BatchSettings& settings = {}) {
    const CliResult one = RunBatch(csv, 1, 0, batch, settings);
    for (std::size_t blockSize = 1; blockSize <= largest; ++blockSize) {
        for (unsigned jobs : {2u, 5u}) {
            const CliResult many = RunBatch(csv, jobs, blockSize, batch, settings, 7);
            const std::string where = what + ", " + std::to_string(jobs) +
                                      " threads in blocks of " + std::to_string(blockSize) +
                                      " bytes";
            ASSERT_EQ(many.out, one.out) << where;
            ASSERT_EQ(many.err, one.err) << where;
            ASSERT_EQ(many.status, one.status) << where;
        }
    }
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Rows of every status, quoted fields holding separators, quotes and line
// breaks of each kind, lines ending in LF, CR LF and CR, and blank lines.
const std::string LateralRows = "L1,6,0.1,,12,plastic\n"
                                "\"L2, the corner\",8,0.2,10,40,clay\r\n"
                                "L3,x,0.1,,,plastic\n"
                                "L4,6,0.1,,12,steel\r"
                                ",,,,,\n"
                                "L6,6,0.1\n"
                                "\n"
                                "\"L7 \"\"wet\"\"\nend\",5,\"0,3\",,2,smooth\n"
                                "\"L8\r\nover two lines\",12,1.5,0,90,\"plastic\"\n"
                                "L9,6,0.1,,12,plastic,more\n"
                                "L10,-4,0.1,,12,plastic\n";
const std::string LateralHeader = "id,diameter,slope,sediment,area,material\n";
// What a batch of such a sheet says of the figures it lacks.
const std::string FieldWideStartValues =
    "drainage-laterals-cli: dc: no column and no --dc; 0.375 inch/day, the start value, used "
    "for every row\n"
    "drainage-laterals-cli: spacing: no column and no --spacing; 100 ft, the start value, used "
    "for every row\n";

TEST(BatchOnThreads, WritesWhatOneThreadWritesWhereverTheBlocksEnd) {
    ExpectSameOnThreads("rows of every status", LateralHeader + Repeated(LateralRows, 3), 90);
    ExpectSameOnThreads("the last row without its line end",
                        LateralHeader + LateralRows + "L11,6,0.1,,12,plastic", 40);
    ExpectSameOnThreads("a sheet that ends in a lone CR", LateralHeader + "L1,6,0.1,,12,plastic\r",
                        30);
    drainage::cli::BatchSettings metric;
    metric.decimalComma = true;
    metric.defaults = {std::string("0.5")};
    ExpectSameOnThreads("semicolons, decimal commas and a default",
                        "sep=;\nid;dc;diameter;slope\nL1;;6;0,1\nL2;0,25;\"8\";0,2\n\nL3;x;6\n", 40,
                        Batch::Laterals, metric);
    ExpectSameOnThreads("drain spacings of every status",
                        Repeated("field,k,drain_depth,water_table,barrier_depth,dc,diameter\n"
                                 "north,1,3.5,1,10,0.375,6\n"
                                 "deep,1,3.5,1,,0.375,\n"
                                 "wet,1,3.5,3.5,10,0.375,6\n"
                                 "\"typo\",1,3.5,1 ft,10,0.375,6\n"
                                 "no rate,1,3.5,1,10,,6\n"
                                 ",,,,,,\n"
                                 "short,1\n",
                                 1),
                        60, Batch::Spacings);
}

// A fault of the file stops the batch after the rows before it, with the
// message naming its line, wherever the blocks end around it.
TEST(BatchOnThreads, StopsAtTheFirstFaultAsOneThreadDoes) {
    const std::string before = LateralHeader + LateralRows;
    const struct {
        const char* what;
        std::string csv;
    } cases[] = {
        {"a quote inside a field", before + "L12,6\"x,0.1,,12,plastic\n" + LateralRows},
        {"text after a closing quote", before + "\"L12\"x,6,0.1,,12,plastic\n" + LateralRows},
        {"a quoted field never closed", before + "\"L12,6,0.1,,12,plastic\nL13,6\n"},
        {"a control character", before + "L12,6,0.1,\x01,12,plastic\n" + LateralRows},
        {"bytes that are not UTF-8", before + "L12,6,0.1,\xC3,12,plastic\n" + LateralRows},
        {"a fault after a malformed row", before + "L12,6\nL13,\"6\"\"\n"},
    };
    for (const auto& c : cases) {
        ExpectSameOnThreads(c.what, c.csv, 120);
    }
    drainage::cli::BatchSettings shortRecords;
    shortRecords.reader.maxRecordSize = 30;
    ExpectSameOnThreads("a record past the limit",
                        LateralHeader +
                            "L1,6,0.1,,12,plastic\n\"L2 is a long, long lateral\",6,0.1,"
                            ",12,plastic\nL3,6\n",
                        90, Batch::Laterals, shortRecords);
}

TEST(BatchOnThreads, NamesTheLineOfTheFirstMalformedRowInItsSummary) {
    const std::string csv = LateralHeader + "L1,6,0.1,,12,plastic\n\"L2\nL2\",6\n" +
                            Repeated("L,6,0.1,,12,plastic\n", 20) + "L24,6\n";
    // The sheet gives no dc or spacing: their start values are said first.
    const std::string summary =
        FieldWideStartValues +
        "drainage-laterals-cli: 23 rows: 21 ok, 2 malformed rows, the first at line 3\n";
    EXPECT_EQ(RunBatch(csv, 1, 0).err, summary);
    EXPECT_EQ(RunBatch(csv, 4, 20).err, summary);
    EXPECT_EQ(RunBatch(csv, 1, 0).status, 2);
}

// A quoted field longer than a block may grow to, so that the record is read
// on one thread; and UTF-16, whose faults are named as UTF-16's.
TEST(BatchOnThreads, ReadsRecordsPastABlockAndUtf16AsOneThreadDoes) {
    const std::string longNote = "\"" + Repeated("a long note,\n", 100000) + "\"";
    ExpectSameOnThreads(
        "a record of more than a megabyte",
        "id,diameter,note\nL1,6,x\n" + Repeated("L2,6," + longNote + "\n", 2) + "L3,8,y\n", 3);
    std::string utf16 = "\xFF\xFE";
    for (char c : LateralHeader + "L1,6,0.1,,12,plastic\nL2,8,0.2,,12,clay\n") {
        utf16 += c;
        utf16 += '\0';
    }
    ExpectSameOnThreads("UTF-16", utf16, 20);
    ExpectSameOnThreads("UTF-16 with half a surrogate pair",
                        utf16 + std::string("L\0\x00\xD8,\0\n\0", 8), 20);
}

struct ShellResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A shell command line, its standard output and error kept.
ShellResult Shell(const std::string& command) {
    const std::string out = TempPath("shell-stdout");
    const std::string err = TempPath("shell-stderr");
    const int wait =
        std::system(("bash -c '" + command + " > " + out + " 2> " + err + "'").c_str());
    ShellResult result;
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    return result;
}

// A sheet of many blocks, a malformed row in the middle of it.
std::string LargeSheet() {
    std::string csv = LateralHeader;
    for (int i = 0; i < 60000; ++i) {
        csv += i == 30000 ? "L,6\n"
                          : "L" + std::to_string(i) + ",6,0." + std::to_string(i % 9 + 1) + ",," +
                                std::to_string(i % 97 + 1) + ",plastic\n";
    }
    return csv;
}

// The program itself on threads, from a file, from a pipe, into a pipe that
// closes, and where an address space too small for threads leaves it one.
TEST(BatchOnThreads, TheProgramWritesTheSameFromAFileAndAPipe) {
    const std::string sheet = WriteTempFile("large.csv", LargeSheet());
    const std::string program = DRAINAGE_CLI_PROGRAM;
    const ShellResult one = Shell(program + " --csv " + sheet + " --jobs 1");
    ASSERT_EQ(one.status, 2);
    EXPECT_EQ(one.err, FieldWideStartValues +
                           "drainage-laterals-cli: 60000 rows: 59999 ok, 1 malformed row, the "
                           "first at line 30002\n");
    for (const std::string& command :
         {program + " --csv " + sheet + " --jobs 4", program + " --csv " + sheet,
          "cat " + sheet + " | " + program + " --csv - --jobs 3"}) {
        const ShellResult many = Shell(command);
        EXPECT_EQ(many.out, one.out) << command;
        EXPECT_EQ(many.err, one.err) << command;
        EXPECT_EQ(many.status, one.status) << command;
    }
    // Whatever ends the program when its output closes ends it on threads too.
    const auto closed = [&](const std::string& jobs) {
        return Shell("{ " + program + " --csv " + sheet + " --jobs " + jobs +
                     " | head -c 1000 >/dev/null; exit ${PIPESTATUS[0]}; }");
    };
    const ShellResult closedOne = closed("1");
    const ShellResult closedMany = closed("4");
    EXPECT_EQ(closedMany.status, closedOne.status);
    EXPECT_EQ(closedMany.err, closedOne.err);
    EXPECT_NE(closedOne.status, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Room for one or two threads' stacks, not fifteen.
    const ShellResult small =
        Shell("ulimit -v 40000; " + program + " --csv " + sheet + " --jobs 15");
    EXPECT_EQ(small.out, one.out);
    EXPECT_EQ(small.err, one.err);
    EXPECT_EQ(small.status, one.status);
#endif
}

} // namespace
