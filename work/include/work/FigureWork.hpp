#pragma once

#include "work/RowBatch.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// A result given as a number, written into the output as the text PlainText
// (or FloatHeldText) makes of it: none, where the row has no such result.
struct ResultFigure {
    enum Form : std::uint8_t { None, Plain, FloatHeld };
    double value = 0;
    Form form = None;
};

// Writes a figure's text at `at` (at most NumberWriter::NumberTextMost
// characters) and gives its end.
char* WriteFigure(char* at, const ResultFigure& figure);

// A work whose results are all numbers, given as figures: the batch writes
// their digits straight into its output, with no text made for each.
class FigureWork : public RowWork {
public:
    // Works out one row: fills `figures`, one for each result column, all
    // None to begin with (the status column's is not read), and gives the
    // row's status, viewed until the next call.
    virtual std::string_view WorkFigures(const RowCells& cells,
                                         std::span<ResultFigure> figures) = 0;
    // The same, each figure made into its text, for whoever asks for texts.
    std::string_view Work(const RowCells& cells, std::vector<std::string>& results) final;

private:
    std::vector<ResultFigure> figures_;
};

} // namespace drainage::cli
