#include "ByteStrings.hpp"

#include "core/NumericText.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/FigureWork.hpp"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

using namespace drainage;
using namespace drainage::cli;

namespace {

constexpr std::array<CsvColumn, 1> Columns = {{{"x", ""}}};
constexpr std::array<ResultColumn, 4> Results = {{
    {"plain", ResultColumn::Number},
    {"held", ResultColumn::Number},
    {"none", ResultColumn::Number},
    {"status", ResultColumn::Status},
}};

// Each row's x as a 15-digit figure and a float's 7, and no third figure.
class Figures : public FigureWork {
public:
    std::span<const CsvColumn> Columns() const override { return ::Columns; }
    std::span<const ResultColumn> Results() const override { return ::Results; }
    std::string_view WorkFigures(const RowCells& cells, std::span<ResultFigure> figures) override {
        const double x = TextToNumber(cells.Text(0));
        figures[0] = {x / 3, ResultFigure::Plain};
        figures[1] = {x / 3, ResultFigure::FloatHeld};
        return "ok";
    }
};

std::string Batch(const std::string& csv, BatchSettings settings) {
    StringSource source(csv);
    StringSink sink;
    OutputBuffer out(sink);
    std::ostringstream errors;
    Figures work;
    RunRowBatch(source, "in.csv", out, errors, settings, work);
    return sink.text;
}

} // namespace

// A figure work's rows, written in place, hold what PlainText and
// FloatHeldText make of its figures; with a decimal comma, a comma, quoted
// where it is also the separator.
TEST(FigureWork, WritesItsFiguresAsTheirTexts) {
    EXPECT_EQ(Batch("x\n1\n", {}), "x,plain,held,none,status\n1,0.333333333333333,0.3333333,,ok\n");
    BatchSettings comma;
    comma.decimalComma = true;
    EXPECT_EQ(Batch("x\n1\n", comma),
              "x,plain,held,none,status\n1,\"0,333333333333333\",\"0,3333333\",,ok\n");
    EXPECT_EQ(Batch("x\n3\n", comma), "x,plain,held,none,status\n3,1,1,,ok\n");
    // Where semicolons separate, the comma needs no quotes.
    EXPECT_EQ(Batch("x;y\n1;\n", {}),
              "x;y;plain;held;none;status\n1;;0,333333333333333;0,3333333;;ok\n");
}

// Asked for texts, as a caller of any work may, it gives the same.
TEST(FigureWork, GivesTheSameTextsToWhoeverAsksForThem) {
    Figures work;
    RowCells cells;
    cells.texts = {"2"};
    cells.present = {1};
    cells.fromDefault = {0};
    std::vector<std::string> results(Results.size(), "left over");
    EXPECT_EQ(work.Work(cells, results), "ok");
    EXPECT_EQ(results[0], "0.666666666666667");
    EXPECT_EQ(results[1], "0.6666667");
    EXPECT_EQ(results[2], "");
}
